// The messages about files that could not be loaded, worded from the reader's reason.
#include "ui/load_messages.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "model/fields.h"
#include "ui/app_state.h"

namespace ov {
namespace {

// The table is indexed by the field's enum value. The static_assert ties its length to
// ReadField::Index plus one, so a word count that no longer matches the enum fails the build. The
// first entry is empty.
const char* FieldText(ReadField f) {
    static constexpr const char* kWords[] = {"",
                                             "値",
                                             "状態",
                                             "名前と式",
                                             "属性",
                                             "x座標",
                                             "y座標",
                                             "色",
                                             "軌跡の色",
                                             "属性1",
                                             "属性2",
                                             "乗っている図形の種類",
                                             "乗っている図形の番号",
                                             "位置",
                                             "名前",
                                             "始点のx座標",
                                             "始点のy座標",
                                             "終点のx座標",
                                             "終点のy座標",
                                             "種類",
                                             "向きのx成分",
                                             "向きのy成分",
                                             "中心のx座標",
                                             "中心のy座標",
                                             "半径",
                                             "種類",
                                             "番号"};
    static_assert(std::size(kWords) == static_cast<std::size_t>(ReadField::Index) + 1);
    return kWords[static_cast<std::size_t>(f)];
}

std::string Quoted(std::string_view text) {
    // Wraps the text in Japanese corner brackets.
    return "「" + std::string(text) + "」";
}

// The file as the status bar names it; the whole name when that leaves nothing.
std::string Title(std::string_view name) {
    // Falls back to the name as given when FileTitle returns nothing.
    std::string title = FileTitle(name);
    return title.empty() ? std::string(name) : title;
}

// What is wrong with the field, without the file.
std::string Detail(const ReadResult& r) {
    const std::string place = PlaceText(r.place);
    const std::string value = std::to_string(r.value);
    // The range is built for every reason, though only some use it. Low 1 and high 40 give （1～40）.
    const std::string range = "（" + std::to_string(r.low) + "～" + std::to_string(r.high) + "）";
    switch (r.reason) {
        case ReadReason::EndsEarly:
            // An early end while the step count is wanted is worded as an empty file.
            if (r.place.section == ReadSection::StepCount) return "ファイルが空です";
            return place + "を読む前にファイルが終わっています";
        case ReadReason::NotANumber:
            // An empty field text is worded as a blank field rather than as a non-number.
            if (r.fieldText.empty()) return place + "が空欄です";
            return place + Quoted(r.fieldText) + "が数値ではありません";
        case ReadReason::NumberOutOfRange:
            return place + Quoted(r.fieldText) + "が扱える数値の範囲を超えています";
        case ReadReason::NotInt16:
            return place + Quoted(r.fieldText) + "が範囲" + range + "を超えています";
        case ReadReason::NotAKind:
            return place + "が" + value + "で、図形の種類" + range + "ではありません";
        case ReadReason::IndexOutsideTable:
            return place + "が" + value + "で、範囲" + range + "の外です";
        case ReadReason::NegativeCount:
            return place + "が負の数（" + value + "）です";
        case ReadReason::CountOverCapacity:
            return place + "が" + value + "で、上限の" + std::to_string(r.high) + "を超えています";
        case ReadReason::UnclosedQuote:
            return place + "の文字列が「\"」で閉じていません";
        case ReadReason::TextAfterQuote:
            return place + "の「\"」の後に余計な文字があります";
        case ReadReason::NotCp932:
            return place + "に Shift-JIS として読めない文字があります";
        case ReadReason::NotUtf8:
            return place + "に UTF-8 として読めない文字があります";
        case ReadReason::NoCp932Form:
            return place + "に Shift-JIS で書けない文字があります";
        // Any other reason has no detail, so the generic refusal then shows only the line, if
        // there is one, inside its brackets.
        default:
            return {};
    }
}

}  // namespace

std::string PlaceText(const ReadPlace& p) {
    // The prefix is built for every section but used only by the sections that have an index.
    const std::string i = std::to_string(p.index) + "番目の";
    switch (p.section) {
        case ReadSection::None:
            return {};
        case ReadSection::StepCount:
            return "手順の数";
        case ReadSection::StepCode:
            return i + "手順のコード";
        case ReadSection::StepInput:
        case ReadSection::StepOutput: {
            const char* io = p.section == ReadSection::StepInput ? "入力" : "出力";
            return i + "手順の" + io + std::to_string(p.slot) + "の" + FieldText(p.field);
        }
        case ReadSection::Count: {
            static constexpr const char* kCounts[] = {"数値の数", "点の数", "線の数", "円の数"};
            // The count's index picks the kind; any other index is named by its number.
            if (p.index >= 0 && p.index < static_cast<int>(std::size(kCounts)))
                return kCounts[p.index];
            return "個数の欄" + std::to_string(p.index);
        }
        case ReadSection::Number:
            return i + "数値の" + FieldText(p.field);
        case ReadSection::Point:
            return i + "点の" + FieldText(p.field);
        case ReadSection::Line:
            return i + "線の" + FieldText(p.field);
        case ReadSection::Circle:
            return i + "円の" + FieldText(p.field);
    }
    // Reached only for a section value that the switch does not list.
    return {};
}

std::string MissingFileMessage(std::string_view fileName) {
    return Quoted(fileName) + "が見つかりません。";
}

std::string LoadRefusalMessage(const ReadResult& r) {
    // Reasons about the file itself get their own sentence. Reasons about a field fall through to
    // the generic sentence below.
    const std::string file = Quoted(Title(r.fileName));
    const std::string cannot = file + "を読み込めませんでした。";
    switch (r.reason) {
        // A result with no reason gives no message.
        case ReadReason::None:
            return {};
        case ReadReason::NotFound:
            return MissingFileMessage(Title(r.fileName));
        case ReadReason::FolderNotFound:
            return file + "が見つかりません。ファイルのあるはずのフォルダがありません。";
        case ReadReason::IsFolder:
            return file + "はフォルダです。作図ファイルを選んでください。";
        case ReadReason::NotRegularFile:
            return file + "はふつうのファイルではないので、読み込めません。";
        case ReadReason::CannotOpen:
            return file + "を開けませんでした。ファイルを読む権限があるか確かめてください。";
        case ReadReason::CannotRead:
            return cannot + "ファイルを最後まで読み取れませんでした。";
        case ReadReason::TooLarge:
            return file + "は作図ファイルとしては大きすぎるので、読み込めません（" +
                   std::to_string(kMaxConstructionFileBytes >> 20) + " MB まで）。";
        case ReadReason::NotReset:
            return cannot + "（プログラムの内部の誤りです）";
        case ReadReason::CountOverCapacity:
            // A count over capacity gets its detail but not its line.
            return cannot + "図形が大きすぎて、このプログラムでは扱えません（" + Detail(r) + "）。";
        default:
            break;
    }
    // The line is shown only when the reader gives one above 0.
    const std::string where = r.line > 0 ? std::to_string(r.line) + "行目：" : "";
    return cannot + "作図ファイルではないか、内容が壊れています（" + where + Detail(r) + "）。";
}

void LoadStartFile(AppState& app, const std::string& path) {
    // A path of only spaces, or an empty one, loads nothing.
    if (std::all_of(path.begin(), path.end(), [](char c) { return c == ' '; })) return;
    std::error_code ec;
    // The error_code form of status does not throw. A missing path reports not_found, and any
    // other failure goes on to the load command, which reports it.
    if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
        // A missing start file beeps and warns here instead of reaching the load.
        app.GetAlerts().Beep();
        app.GetAlerts().Warning(MissingFileMessage(Title(path)));
        return;
    }
    app.LoadCommand(path);
}

}  // namespace ov
