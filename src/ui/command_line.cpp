// The window program's command line: an optional construction file, --edit, --help and
// --version.
#include "ui/command_line.h"

namespace ov {

const char kWindowHelp[] =
    "使い方: orvanta [--edit] [FILE]\n"
    "\n"
    "Orvanta を起動します。FILE を指定すると、その作図ファイル (*.ovw) を読み込んで開きます。\n"
    "--edit を付けると編集モードで起動し、図を保存できます（「ﾌｧｲﾙ」の「保存」と\n"
    "「名前を付けて保存」）。保存していない変更があるときは、図を閉じる前に確かめます。\n"
    "\n"
    "  FILE          読み込む作図ファイル\n"
    "  --edit        編集モードで起動する\n"
    "  -h, --help    この説明を表示して終了する\n"
    "  --version     バージョンを表示して終了する\n";

const char kWindowUsageHint[] = "使い方: orvanta [--edit] [FILE]  (詳しくは orvanta --help)\n";

namespace {

// A command line that only does one thing: help, version or an error.
CommandLine Only(CommandLine::Action action, std::string error = {}) {
    CommandLine line;
    line.action = action;
    line.error = std::move(error);
    return line;
}

}  // namespace

// Scans left to right. Help, version or an error returns at once, so whichever comes first decides
// the result, and later arguments are never read. After "--", even "--help" is taken as the file
// name. An empty argument counts as the file.
CommandLine ParseCommandLine(std::span<const std::string> args) {
    CommandLine line;
    bool options = true;
    bool haveFile = false;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            return Only(CommandLine::Action::Help);
        } else if (options && a == "--version") {
            return Only(CommandLine::Action::Version);
        } else if (options && a == "--edit") {
            line.edit = true;
        } else if (options && !a.empty() && a[0] == '-') {
            // Before "--", any other argument that starts with a dash is refused, a lone "-"
            // included.
            return Only(CommandLine::Action::Error, "「" + a + "」というオプションはありません");
        } else if (haveFile) {
            return Only(CommandLine::Action::Error, "開けるファイルは1つだけです");
        } else {
            line.file = a;
            haveFile = true;
        }
    }
    return line;
}

}  // namespace ov
