// The message about a figure that could not be saved, worded from the writer's reason.
#include "ui/save_messages.h"

#include "model/fields.h"
#include "ui/load_messages.h"

namespace ov {
namespace {

// Wraps text in the corner brackets 「」 that the messages use around the file title and the field
// text.
std::string Quoted(std::string_view text) {
    return "「" + std::string(text) + "」";
}

// What is wrong, without the file.
std::string Detail(const WriteResult& r) {
    // Built before the switch, but only the four text reasons use it; NotFinite names the place
    // without the field's text, and the file-level reasons name neither.
    const std::string text = PlaceText(r.place) + Quoted(r.fieldText);
    switch (r.reason) {
        case WriteReason::None:
            return {};
        case WriteReason::TextNotCp932:
            return text + "に、作図ファイルの文字コード（Shift-JIS）で書けない文字があります。";
        case WriteReason::TextWithQuote:
            return text + "に「\"」があります。作図ファイルの文字列には書けません。";
        case WriteReason::TextWithLineEnd:
            return text + "に改行があります。作図ファイルの文字列には書けません。";
        case WriteReason::TextWithAt:
            return text + "に「@」があります。作図ファイルでは名前と式の区切りなので、書けません。";
        case WriteReason::NotFinite:
            return PlaceText(r.place) + "が有限の数ではありません。";
        case WriteReason::IsFolder:
            return "フォルダの名前です。ファイルの名前を指定してください。";
        case WriteReason::NotRegularFile:
            return "ふつうのファイルではないので、置き換えられません。";
        case WriteReason::FolderNotFound:
            return "保存先のフォルダがありません。";
        case WriteReason::NoPermission:
            return "このフォルダかファイルに書き込む権限がありません。";
        case WriteReason::NoSpace:
            return "ディスクの空きが足りないか、ファイルの大きさの上限を超えました。";
        case WriteReason::CannotWrite:
            return "ファイルを書き込めませんでした。";
    }
    // Reached only for a reason value outside the listed enumerators, which gets no detail, as
    // None does.
    return {};
}

}  // namespace

std::string SaveRefusalMessage(const WriteResult& r) {
    if (r.Ok()) return {};
    // When FileTitle gives nothing for the name, the whole file name is quoted instead, so the
    // message never opens with empty brackets.
    std::string title = FileTitle(r.fileName);
    if (title.empty()) title = r.fileName;
    // Three parts joined: the quoted title with "could not be saved", the detail, and the closing
    // "the file is unchanged".
    return Quoted(title) + "に保存できませんでした。" + Detail(r) + "ファイルは元のままです。";
}

}  // namespace ov
