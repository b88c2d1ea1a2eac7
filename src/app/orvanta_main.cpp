// orvanta: the desktop program. An optional FILE is loaded as if chosen in the open dialog;
// --edit starts the edit mode.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt/qt_japanese.h"
#include "ui/command_line.h"
#include "ui/load_messages.h"
#include "ui/qt/ov_win.h"

int main(int argc, char** argv) {
    // Read before Qt starts, so that --help needs no display and the file name keeps the
    // bytes the shell or the file manager gave.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ov::CommandLine line = ov::ParseCommandLine(args);
    switch (line.action) {
        case ov::CommandLine::Action::Help:
            std::fputs(ov::kWindowHelp, stdout);
            return 0;
        case ov::CommandLine::Action::Version:
            std::printf("orvanta %s\n", ORVANTA_VERSION);
            return 0;
        case ov::CommandLine::Action::Error:
            std::fprintf(stderr, "orvanta: %s\n%s", line.error.c_str(), ov::kWindowUsageHint);
            return ov::kExitUsage;
        case ov::CommandLine::Action::Run:
            break;
    }

    // Qt sees no arguments: they were all ours, and a file name must not pass for its options.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (!ov::InstallJapanese(app))
        std::fputs(
            "orvanta: Qt's Japanese translations (qtbase_ja.qm) are not installed; the "
            "file dialog and the dialog buttons stay English\n",
            stderr);
    ov::OVwin win(line.edit ? ov::WindowKind::Edit : ov::WindowKind::Classic);
    win.show();
    if (!line.file.empty()) ov::LoadStartFile(win.State(), line.file);
    return QApplication::exec();
}
