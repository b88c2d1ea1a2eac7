// The edit mode's commands: new figure, constructions, value changes, undo and the edits.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/captions.h"
#include "model/number_text.h"
#include "ui/app_state.h"
#include "ui/selection.h"
#include "ui/settings_commands.h"

namespace ov {
namespace {

// The slot a click or a list fills: the step's input letter, or for the point choices
// F (a point where the click is, free or on a line or circle) and B (a line or circle).
char SlotLetter(const ConstructionChoice& c, std::size_t slot) {
    // The Unknown op always gets F and PBND always gets B, whatever the slot. Other ops read the
    // slot-th letter of their input letters, so slot must be below their count.
    if (c.op == StepOp::Unknown) return 'F';
    if (c.op == StepOp::PBND) return 'B';
    return InfoOf(c.op).inputs[slot];
}

// Any letter other than P, L or C, N included, reads as a number.
std::string_view WordOfLetter(char letter) {
    switch (letter) {
        case 'P':
            return "点";
        case 'L':
            return "直線";
        case 'C':
            return "円";
        default:
            return "数";
    }
}

// "2つ目の点を選んでください", or without the count when the step takes one of the kind.
std::string SlotPrompt(const ConstructionChoice& c, std::size_t slot) {
    const char letter = SlotLetter(c, slot);
    if (letter == 'F') return "点を置く位置をクリックしてください";
    if (letter == 'B') return "点を置く直線か円をクリックしてください";
    // A role the step names for this slot takes priority over counting by kind.
    if (const std::string_view role = SlotRole(c.op, static_cast<int>(slot)); !role.empty())
        return std::string(role) + "を選んでください";
    // same counts the picked slots with this letter; nth counts those up to and including this
    // one. Example: for inputs "PPL", slot 1 gives "2つ目の点を選んでください", while slot 2 is the only L and
    // gives "直線を選んでください".
    int same = 0, nth = 0;
    for (int s = 0; s < PickedSlots(c); ++s)
        if (SlotLetter(c, static_cast<std::size_t>(s)) == letter) {
            ++same;
            if (s <= static_cast<int>(slot)) ++nth;
        }
    std::string prompt = same > 1 ? std::to_string(nth) + "つ目の" : std::string();
    return prompt + std::string(WordOfLetter(letter)) + "を選んでください";
}

// Indexed by palette entry. RecolorCommand lists the first kPaletteEntries of these names, so that
// count must not exceed the 16 here.
constexpr std::array<std::string_view, 16> kColorNames = {
    "背景の色(見えなくなる)",
    "紺",
    "緑",
    "青緑",
    "えんじ",
    "紫",
    "オリーブ",
    "黒",
    "灰色",
    "青",
    "黄緑",
    "水色",
    "赤",
    "赤紫",
    "黄",
    "白",
};

struct MarkName {
    int mark;
    std::string_view name;
};
// The listing order. The marks are not contiguous, so a chosen row is mapped back to its mark
// through this table, never used as the mark itself.
constexpr auto kMarkNames = std::to_array<MarkName>({
    {0, "1画素の点"},
    {1, "×印"},
    {2, "小さな円"},
    {3, "四角"},
    {4, "塗りつぶした四角"},
    {5, "三角"},
    {20, "二重の円"},
    {21, "とても小さな円"},
    {22, "円と十字"},
    {23, "円と横線"},
    {10, "動かしたときの跡だけ(色0)"},
    {11, "動かしたときの跡だけ(色1)"},
    {12, "動かしたときの跡だけ(色2)"},
    {13, "動かしたときの跡だけ(色3)"},
    {14, "動かしたときの跡だけ(色4)"},
    {15, "動かしたときの跡だけ(色5)"},
    {16, "動かしたときの跡だけ(色6)"},
    {17, "動かしたときの跡だけ(色7)"},
});

ChoiceList Listing(std::string_view prompt, std::string_view title,
                   ChoiceLook look = ChoiceLook::Text) {
    ChoiceList list;
    list.prompt = prompt;
    list.title = title;
    list.look = look;
    return list;
}

bool NameAllowed(std::string_view name) {
    // Refuses double quotes, @ and control bytes. Bytes from 0x80 up pass the unsigned test, so
    // multi-byte Japanese names are allowed.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '"' || c == '@' || static_cast<unsigned char>(c) < 0x20;
    });
}

}  // namespace

void AppState::FigureEdited() {
    RedrawAll();
    SetFigureChanged(true);
}

// A running construction is cancelled first, so its partial tables are restored before any save
// question. When AskToSaveChanges returns false, nothing else changes. The history is cleared
// because its patches belong to the old tables.
void AppState::NewFigure() {
    if (CurrentMode() == ModeConstruct) CancelConstruction();
    if (!AskToSaveChanges()) return;
    canvas_.Clear(kBackground);
    settings.MaxOfObj = kDefaultCapacity;
    ResetFigure(figure, settings.MaxOfObj);
    history.Clear();
    settings.CurrentFile = kUntitledFile;
    figureChanged_ = false;
    RedrawAll();
}

void AppState::ChooseConstruction(ChoiceMenu menu) {
    if (CurrentMode() == ModeConstruct) CancelConstruction();
    ChoiceList list = Listing("作るものを選んでください", ChoiceMenuTitle(menu));
    // rows maps each listed row back to its index in ConstructionChoices, since only this menu's
    // choices are shown.
    std::vector<int> rows;
    const auto choices = ConstructionChoices();
    for (int i = 0; i < static_cast<int>(choices.size()); ++i)
        if (choices[i].menu == menu) {
            rows.push_back(i);
            list.items.emplace_back(choices[i].text);
        }
    const std::optional<int> chosen = dialogs_.Choose(list);
    if (chosen) BeginConstruction(rows[*chosen]);
}

void AppState::BeginConstruction(int choice) {
    if (choice < 0 || choice >= static_cast<int>(ConstructionChoices().size())) return;
    if (CurrentMode() == ModeConstruct) CancelConstruction();
    if (!PushMode(ModeConstruct)) return;
    // before starts empty; the tables are captured only when a step of the construction first
    // changes them.
    construction = Construction{choice, {}, std::nullopt};
    AskNextInput();
}

void AppState::ConstructionTouches() {
    // Only the first change captures, so before holds the tables as they were when the
    // construction began, and both cancel and undo return there.
    if (!construction.before) construction.before = CaptureTables(figure);
}

void AppState::AskNextInput() {
    // Runs until an input needs a click. CALC asks only for its formula. A number slot is filled
    // by a dialog and the loop moves on. Once every slot is filled, the step is appended.
    while (construction.choice >= 0) {
        const ConstructionChoice& c = ConstructionChoices()[construction.choice];
        if (c.op == StepOp::CALC) {
            const std::optional<std::string> formula = dialogs_.InputBox(
                "式を入力してください(変数は N と番号で: N1*N2, N3/2 は N3/N4 のように)", "計算",
                "");
            // A cancelled or blank formula cancels the whole construction.
            if (!formula || Trim(*formula).empty()) return CancelConstruction();
            return FinishConstruction(Trim(*formula));
        }
        const std::size_t slot = construction.inputs.size();
        if (static_cast<int>(slot) >= PickedSlots(c)) return FinishConstruction();
        if (SlotLetter(c, slot) == 'N') {
            if (!AskNumberInput(SlotPrompt(c, slot))) return CancelConstruction();
            continue;
        }
        view_.SetPanel(kSelPanel, SlotPrompt(c, slot));
        return;
    }
}

bool AppState::AskNumberInput(std::string_view prompt) {
    ChoiceList list = Listing(prompt, "数の入力");
    std::vector<ObjRef> refs;
    // Only defined numbers are offered, each as "N3 name = value" or "N3 value"; a row after them
    // lets the user type a new value.
    for (int i = 1; i <= TableCount(figure, KindNumber); ++i) {
        const NumberRec& n = figure.Numbers[i];
        if (n.chk == 0) continue;
        refs.push_back({KindNumber, static_cast<i16>(i)});
        std::string item = "N";
        item.append(std::to_string(i)).append(" ");
        const std::string_view name = Trim(n.name.View());
        if (!name.empty()) item.append(name).append(" = ");
        item.append(TrimLeft(NumberText(n.value)));
        list.items.push_back(std::move(item));
    }
    list.items.emplace_back("値を入力する");
    const std::optional<int> chosen = dialogs_.Choose(list);
    if (!chosen) return false;
    // A row past the existing numbers can only be the last one, "値を入力する".
    if (*chosen < static_cast<int>(refs.size())) {
        construction.inputs.push_back(refs[*chosen]);
        return true;
    }
    const std::optional<std::string> answer =
        dialogs_.InputBox("数値を入力してください", "数の入力", "");
    const std::optional<double> value = answer ? LeadingNumber(*answer) : std::nullopt;
    // An unreadable or infinite value gives false, which makes the caller cancel the construction.
    if (!value || !std::isfinite(*value)) return false;
    const LimitCheck check = CheckLimits(figure, 0, {1, 0, 0, 0});
    if (check.refusal != LimitRefusal::None) {
        alerts_.Warning(LimitMessage(figure, check));
        return false;
    }
    // Touched before the constant is added, so a later cancel removes the constant again.
    ConstructionTouches();
    construction.inputs.push_back(AddConstant(figure, *value, false));
    RedrawAll();
    return true;
}

void AppState::ConstructionClick(Vec2 world) {
    if (construction.choice < 0) return;
    const ConstructionChoice& c = ConstructionChoices()[construction.choice];
    const char letter = SlotLetter(c, construction.inputs.size());
    const double tolerance = kPickPixels * settings.dp;
    std::optional<ObjRef> picked;
    auto refused = [&](std::array<int, 4> objects, int steps) {
        const LimitCheck check = CheckLimits(figure, steps, objects);
        if (check.refusal == LimitRefusal::None) return false;
        alerts_.Warning(LimitMessage(figure, check));
        return true;
    };
    switch (letter) {
        case 'P':
        case 'F':
            // Both letters look for an existing point first. For F, a point already within
            // tolerance is refused with a beep, because F places a new point.
            picked = NearestObject(figure, KindPoint, world, tolerance);
            if (picked && letter == 'F') {
                alerts_.Beep();  // a point is there already
                return;
            }
            if (picked) break;
            // When no point is near, P makes one: a bound point on a nearby line or circle (a step
            // and a point), or else a free point (a point and no step).
            if (const std::optional<ObjRef> carrier = NearestCarrier(figure, world, tolerance)) {
                if (refused({0, 1, 0, 0}, 1)) return;
                ConstructionTouches();
                picked = AddBoundPoint(figure, *carrier, world);
            } else {
                if (refused({0, 1, 0, 0}, 0)) return;
                ConstructionTouches();
                picked = AddFreePoint(figure, world);
            }
            break;
        case 'B': {
            const std::optional<ObjRef> carrier = NearestCarrier(figure, world, tolerance);
            if (!carrier) {
                alerts_.Beep();
                return;
            }
            if (refused({0, 1, 0, 0}, 1)) return;
            ConstructionTouches();
            picked = AddBoundPoint(figure, *carrier, world);
            break;
        }
        default:
            picked = NearestObject(figure, KindOfLetter(letter), world, tolerance);
            if (!picked) {
                alerts_.Beep();
                return;
            }
            break;
    }
    // For F and B the new point is the whole construction, so the tables from before the click go
    // into the history at once and before is emptied for the next point.
    if (letter == 'F' || letter == 'B') {
        // The point is the whole construction.
        history.Record(std::move(*construction.before));
        construction.before.reset();
        FigureEdited();
        AskNextInput();
        return;
    }
    construction.inputs.push_back(*picked);
    // When the construction has changed the tables, a redraw comes first so the highlight lands on
    // a picture that already shows the new point.
    if (construction.before) RedrawAll();  // shows the point the click made
    HighlightObj(figure, *picked, Draw());
    AskNextInput();
}

void AppState::FinishConstruction(std::string_view formula) {
    const ConstructionChoice& c = ConstructionChoices()[construction.choice];
    // Limits cover the step's outputs plus one hidden number for each fixed number the choice
    // carries, checked before anything is added.
    std::array<int, 4> objects = OutputsOf(c.op);
    objects[KindNumber] += FixedSlots(c);
    const LimitCheck check = CheckLimits(figure, 1, objects);
    if (check.refusal != LimitRefusal::None) {
        alerts_.Warning(LimitMessage(figure, check));
        CancelConstruction();
        return;
    }
    // A formula that FormulaCaption cannot read is refused before anything is added, and the
    // construction is cancelled.
    if (c.op == StepOp::CALC && !FormulaCaption(figure, formula)) {
        alerts_.Warning("式が読めません。変数は N1 のように N と番号で書いてください");
        CancelConstruction();
        return;
    }
    ConstructionTouches();
    std::vector<ObjRef> inputs = construction.inputs;
    // Fixed numbers follow the picked inputs as hidden constants; kNoFixed marks an unused one.
    for (double fixed : {c.fixed1, c.fixed2})
        if (fixed != ConstructionChoice::kNoFixed)
            inputs.push_back(AddConstant(figure, fixed, true));
    AppendStep(figure, c, inputs, formula);
    history.Record(std::move(*construction.before));
    construction.before.reset();
    // Clearing the inputs while keeping the choice restarts the same construction at its first
    // slot.
    construction.inputs.clear();
    FigureEdited();
    AskNextInput();  // the same construction again, until Escape
}

void AppState::CancelConstruction() {
    const bool touched = construction.before.has_value();
    // Only a touched construction is restored, which takes back the points and constants its
    // clicks and typed values made.
    if (touched) RestoreTables(figure, *construction.before);
    construction = Construction{};
    ClearSelName(view_);
    if (CurrentMode() == ModeConstruct) PushMode(kPopMode);
    RedrawAll();
}

std::optional<ObjRef> AppState::ChooseObject(std::string_view title,
                                             const std::vector<ObjRef>& refs) {
    // An empty list only shows a message and gives nothing.
    if (refs.empty()) {
        alerts_.Message("選べるものがありません");
        return std::nullopt;
    }
    ChoiceList list = Listing("どれにしますか", title);
    for (ObjRef r : refs)
        list.items.push_back(ObjectLabel(figure, r));
    const std::optional<int> chosen = dialogs_.Choose(list);
    if (!chosen) return std::nullopt;
    return refs[*chosen];
}

namespace {

// Lists points, then lines, then circles, then numbers if asked for. Every index up to the count
// is listed, undefined objects included.
std::vector<ObjRef> AllObjects(const Figure& fig, bool numbers) {
    std::vector<ObjRef> refs;
    for (i16 kind : {KindPoint, KindLine, KindCircle, KindNumber}) {
        if (kind == KindNumber && !numbers) continue;
        for (int i = 1; i <= TableCount(fig, kind); ++i)
            refs.push_back({kind, static_cast<i16>(i)});
    }
    return refs;
}

// Any kind other than point or line is treated as a circle, so callers must pass no numbers;
// AllObjects(fig, false) gives none.
i16& ColorField(Figure& fig, ObjRef ref, bool locus) {
    switch (ref.kind) {
        case KindPoint:
            return locus ? fig.Points[ref.index].locusColor : fig.Points[ref.index].color;
        case KindLine:
            return locus ? fig.Lines[ref.index].locusColor : fig.Lines[ref.index].color;
        default:
            return locus ? fig.Circles[ref.index].locusColor : fig.Circles[ref.index].color;
    }
}

}  // namespace

void AppState::ChangeValueCommand() {
    const std::optional<ObjRef> ref =
        ChooseObject("変数の値を変える", UnwrittenObjects(figure, KindNumber));
    if (!ref) return;
    NumberRec& n = figure.Numbers[ref->index];
    const std::optional<std::string> answer =
        dialogs_.InputBox("新しい値を入力してください", "変数の値を変える",
                          std::string(TrimLeft(NumberText(n.value))));
    const std::optional<double> value = answer ? LeadingNumber(*answer) : std::nullopt;
    if (!value || !std::isfinite(*value)) return;
    // Recorded only after a valid value, so a cancelled or bad input leaves no undo entry. Setting
    // chk makes an undefined constant defined.
    history.Record(CaptureTables(figure));
    n.value = *value;
    n.chk = kTrue;
    FigureEdited();
}

void AppState::UndoCommand() {
    // A running construction is restored first, so the history applies to tables without its
    // half-made objects.
    if (CurrentMode() == ModeConstruct) CancelConstruction();
    if (history.Undo(figure)) FigureEdited();
}

void AppState::RedoCommand() {
    if (CurrentMode() == ModeConstruct) CancelConstruction();
    if (history.Redo(figure)) FigureEdited();
}

void AppState::DeleteLastStepCommand() {
    if (CurrentMode() == ModeConstruct) CancelConstruction();
    // Captured before the deletion because DeleteLastStep changes the figure. A refusal changes
    // nothing, and then nothing is recorded.
    FigureTables before = CaptureTables(figure);
    if (const std::optional<std::string> why = DeleteLastStep(figure)) {
        alerts_.Warning(*why);
        return;
    }
    history.Record(std::move(before));
    FigureEdited();
}

void AppState::RenameCommand() {
    const std::optional<ObjRef> ref = ChooseObject("名前を変える", AllObjects(figure, true));
    if (!ref) return;
    const std::optional<std::string> answer =
        dialogs_.InputBox("新しい名前を入力してください", "名前を変える", GetObjName(figure, *ref));
    // A blank or cancelled answer is ignored without a message. The check runs on the untrimmed
    // text, and the trimmed text is stored.
    if (!answer || Trim(*answer).empty()) return;
    if (!NameAllowed(*answer)) {
        alerts_.Warning("名前に \" と @ は使えません");
        return;
    }
    history.Record(CaptureTables(figure));
    SetObjName(figure, *ref, Trim(*answer));
    FigureEdited();
}

void AppState::RecolorCommand() {
    const std::optional<ObjRef> ref = ChooseObject("色を変える", AllObjects(figure, false));
    if (!ref) return;
    ChoiceList which = Listing("どちらの色を変えますか", "色を変える");
    which.items = {"図形の色", "軌跡の色"};
    // Row 0 is the object's colour and row 1 its trail colour.
    const std::optional<int> locus = dialogs_.Choose(which);
    if (!locus) return;
    ChoiceList list = Listing("色を選んでください", "色を変える", ChoiceLook::Colors);
    for (int i = 0; i < kPaletteEntries; ++i) {
        list.items.emplace_back(kColorNames[i]);
        list.values.push_back(i);
    }
    const i16 current = ColorField(figure, *ref, *locus == 1);
    // A current colour outside the palette shows entry 0 as current.
    list.current = current >= 0 && current < kPaletteEntries ? current : 0;
    const std::optional<int> color = dialogs_.Choose(list);
    if (!color) return;
    history.Record(CaptureTables(figure));
    // The list's values equal its rows here, so the chosen row is the colour.
    ColorField(figure, *ref, *locus == 1) = static_cast<i16>(*color);
    FigureEdited();
}

void AppState::RemarkCommand() {
    const std::optional<ObjRef> ref = ChooseObject("印を変える", AllObjects(figure, false));
    if (!ref) return;
    if (ref->kind != KindPoint) {
        alerts_.Message("印を変えられるのは点だけです");
        return;
    }
    ChoiceList list = Listing("印を選んでください", "印を変える", ChoiceLook::Marks);
    const i16 current = figure.Points[ref->index].attr1;
    for (const MarkName& m : kMarkNames) {
        // The row whose mark matches becomes current; with no match, list.current keeps its
        // default.
        if (m.mark == current) list.current = static_cast<int>(list.items.size());
        list.items.emplace_back(m.name);
        list.values.push_back(m.mark);
    }
    const std::optional<int> mark = dialogs_.Choose(list);
    if (!mark) return;
    history.Record(CaptureTables(figure));
    // The chosen row is mapped back to its mark through kMarkNames.
    figure.Points[ref->index].attr1 = static_cast<i16>(kMarkNames[*mark].mark);
    FigureEdited();
}

void AppState::ToggleMovableCommand() {
    const std::vector<ObjRef> points = UnwrittenObjects(figure, KindPoint);
    ChoiceList list =
        Listing("動かせる点と固定した点を入れ替えます", "動かせる点にする / 固定する");
    for (ObjRef r : points)
        list.items.push_back(ObjectLabel(figure, r) +
                             (figure.Points[r.index].attr2 != 0 ? "(動かせる)" : "(固定)"));
    if (points.empty()) {
        alerts_.Message("選べるものがありません");
        return;
    }
    const std::optional<int> chosen = dialogs_.Choose(list);
    if (!chosen) return;
    history.Record(CaptureTables(figure));
    PointRec& p = figure.Points[points[*chosen].index];
    // Any nonzero attr2 becomes 0, and 0 becomes 1.
    p.attr2 = p.attr2 != 0 ? 0 : 1;
    FigureEdited();
}

void AppState::ToggleNamesCommand() {
    // Only a setting changes: nothing goes into the history, and the figure is not marked as
    // changed.
    settings.ShowNames = !settings.ShowNames;
    RedrawAll();
}

}  // namespace ov
