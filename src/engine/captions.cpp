// Captions of measured objects by the caption rule of each step code.
#include "engine/captions.h"

#include "engine/formula.h"
#include "model/fields.h"
#include "model/fixed_text.h"
#include "model/step_table.h"
#include "model/number_text.h"

namespace ov {

namespace {

// Any kind other than point, line or circle is measured against Numbers.
std::size_t TableSize(const Figure& fig, i16 kind) {
    switch (kind) {
        case KindPoint:
            return fig.Points.size();
        case KindLine:
            return fig.Lines.size();
        case KindCircle:
            return fig.Circles.size();
        default:
            return fig.Numbers.size();
    }
}

// The reference with the kind the code implies (the stored kind is not trusted); empty when
// its index lies outside that table.
std::optional<ObjRef> SlotRef(const Figure& fig, ObjRef stored, char letter) {
    // Index 0 passes this test; only negative indexes and those at or past the table's size are
    // refused.
    ObjRef ref{KindOfLetter(letter), stored.index};
    if (ref.index < 0 || static_cast<std::size_t>(ref.index) >= TableSize(fig, ref.kind))
        return std::nullopt;
    return ref;
}

// What a formula operand stands for in a caption: the number's name, else its value.
std::optional<std::string> OperandCaption(const Figure& fig, std::string_view operand) {
    // OperandIndex gives -1 for an index beyond 16 bits, so the negative test refuses that as
    // well.
    i16 i = OperandIndex(operand);
    if (i < 0 || static_cast<std::size_t>(i) >= fig.Numbers.size()) return std::nullopt;
    std::string name = GetObjName(fig, {KindNumber, i});
    return name.empty() ? NumberText(fig.Numbers[i].value) : name;
}

}  // namespace

std::optional<std::string> FormulaCaption(const Figure& fig, std::string_view formula) {
    // Padding gives a formula that ends in an operator a blank last operand, which the trim test
    // refuses; only a formula that already fills the width reaches the empty-rest test instead.
    const std::string padded = PadRight(formula, kFormulaWidth);
    std::string_view rest = padded;
    std::string caption;
    while (true) {
        std::string operand = NthField(rest, kFormulaOperators, 1);
        // NthField returned the whole rest, so no operator follows and this is the last operand.
        if (operand.size() == rest.size()) {
            if (Trim(operand).empty()) return std::nullopt;  // ends with an operator, or blank
            std::optional<std::string> t = OperandCaption(fig, operand);
            if (!t) return std::nullopt;
            return caption + *t;
        }
        std::optional<std::string> t = OperandCaption(fig, operand);
        if (!t) return std::nullopt;
        caption += *t;
        // The operator is copied as it stands: "N1*N3" with N1 named AB yields "AB*" here before
        // the second operand is read.
        caption += rest[operand.size()];
        rest = rest.substr(operand.size() + 1);
        if (rest.empty()) return std::nullopt;  // a full field that ends with an operator
    }
}

std::optional<std::string> StepCaption(const Figure& fig, int k) {
    if (k < 1 || static_cast<std::size_t>(k) >= fig.StepOps.size() ||
        static_cast<std::size_t>(k) >= fig.StepInputs.size())
        return std::nullopt;
    const StepInfo& info = InfoOf(fig.StepOps[k]);
    if (info.caption == CaptionRule::None) return std::nullopt;

    // Names of the inputs in slot order, as many as the code reads (three at the most).
    std::string in[4];
    // in[1] to in[3] follow the slots and in[0] stays empty; a code with two input letters fills
    // in[1] and in[2] only.
    for (std::size_t s = 1; s <= info.inputs.size() && s <= 3; ++s) {
        std::optional<ObjRef> ref = SlotRef(fig, fig.StepInputs[k][s], info.inputs[s - 1]);
        // One input outside its table refuses the caption, even under a rule that does not print
        // that input.
        if (!ref) return std::nullopt;
        in[s] = GetObjName(fig, *ref);
    }

    switch (info.caption) {
        case CaptionRule::None:
            return std::nullopt;
        case CaptionRule::Join2:
            // Points A and B give "AB"; Angle3 and Area3 below join three names the same way, as
            // "∠ABC".
            return in[1] + in[2];
        case CaptionRule::DistLines:
            return "距離(直線" + in[1] + ", 直線" + in[2] + ")";
        case CaptionRule::DistCircles:
            return "距離(円" + in[1] + ", 円" + in[2] + ")";
        case CaptionRule::DistLineCircle:
            return "距離(直線" + in[1] + ", 円" + in[2] + ")";
        case CaptionRule::DistPointCircle:
            return "距離(" + in[1] + ", 円" + in[2] + ")";
        case CaptionRule::DistPointLine:
            return "距離(" + in[1] + ", 直線" + in[2] + ")";
        case CaptionRule::Angle3:
            return "∠" + in[1] + in[2] + in[3];
        case CaptionRule::Area3:
            return "Δ" + in[1] + in[2] + in[3];
        case CaptionRule::AngleLines:
            return "角度(直線" + in[1] + ", 直線" + in[2] + ")";
        case CaptionRule::Circumference:
            return "円" + in[1] + "の円周";
        case CaptionRule::Radius:
            return "円" + in[1] + "の半径";
        case CaptionRule::Sin:
            return "SIN(" + in[1] + ")";
        case CaptionRule::Cos:
            return "COS(" + in[1] + ")";
        case CaptionRule::Tan:
            return "TAN(" + in[1] + ")";
        case CaptionRule::Formula: {
            if (static_cast<std::size_t>(k) >= fig.StepOutputs.size()) return std::nullopt;
            // The formula lives on the step's first output, which is read as a number whatever its
            // stored kind.
            std::optional<ObjRef> out = SlotRef(fig, fig.StepOutputs[k][1], 'N');
            if (!out) return std::nullopt;
            return FormulaCaption(fig, fig.Numbers[out->index].formula.View());
        }
    }
    // Reached only for a caption value that no case names.
    return std::nullopt;
}

void NameMeasuredObjects(Figure& fig) {
    // The last step is also kept below StepOutputs' size so that StepOutputs[k] stays in range;
    // StepCount 10 with 8 output entries stops at step 7.
    int last = std::min<int>(fig.StepCount, static_cast<int>(fig.StepOutputs.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        std::optional<std::string> caption = StepCaption(fig, k);
        if (!caption) continue;
        // A code without outputs has nothing to name; otherwise its first output letter sets the
        // kind of the object that is named.
        std::string_view outputs = InfoOf(fig.StepOps[k]).outputs;
        if (outputs.empty()) continue;
        std::optional<ObjRef> out = SlotRef(fig, fig.StepOutputs[k][1], outputs[0]);
        if (out) SetObjName(fig, *out, *caption);
    }
}

}  // namespace ov
