// The window program's command line: an optional construction file, --help and --version.
#include "ui/command_line.h"

namespace ov {

const char kWindowHelp[] =
    "使い方: orvanta [FILE]\n"
    "\n"
    "Orvanta を起動します。FILE を指定すると、その作図ファイル (*.ovw) を読み込んで開きます。\n"
    "\n"
    "  FILE          読み込む作図ファイル\n"
    "  -h, --help    この説明を表示して終了する\n"
    "  --version     バージョンを表示して終了する\n";

const char kWindowUsageHint[] = "使い方: orvanta [FILE]  (詳しくは orvanta --help)\n";

CommandLine ParseCommandLine(std::span<const std::string> args) {
    CommandLine line;
    bool options = true;
    bool haveFile = false;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            return {CommandLine::Action::Help, {}, {}};
        } else if (options && a == "--version") {
            return {CommandLine::Action::Version, {}, {}};
        } else if (options && !a.empty() && a[0] == '-') {
            return {CommandLine::Action::Error, {}, "「" + a + "」というオプションはありません"};
        } else if (haveFile) {
            return {CommandLine::Action::Error, {}, "開けるファイルは1つだけです"};
        } else {
            line.file = a;
            haveFile = true;
        }
    }
    return line;
}

}  // namespace ov
