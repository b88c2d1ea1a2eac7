// The window program's command line: a file, --edit, --help, --version and what it refuses.
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace ov {
namespace {

using Action = CommandLine::Action;

// With no arguments the program runs with no file. A lone "--" makes every later word a file name,
// even one that looks like an option. --edit works before or after the file. --help or -h wins
// over a file or --edit and leaves both empty, and non-ASCII names with spaces pass through
// unchanged.
TEST(CommandLine, ReadsOneFileTheEditModeHelpAndVersion) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string file;
        bool edit;
    };
    const Case cases[] = {
        {{}, Action::Run, "", false},
        {{"figure.ovw"}, Action::Run, "figure.ovw", false},
        {{"図形/三角形 1.ovw"}, Action::Run, "図形/三角形 1.ovw", false},
        {{"--", "-odd.ovw"}, Action::Run, "-odd.ovw", false},
        {{"--", "--help"}, Action::Run, "--help", false},
        {{"--edit"}, Action::Run, "", true},
        {{"--edit", "figure.ovw"}, Action::Run, "figure.ovw", true},
        {{"figure.ovw", "--edit"}, Action::Run, "figure.ovw", true},
        {{"--", "--edit"}, Action::Run, "--edit", false},
        {{"--help"}, Action::Help, "", false},
        {{"-h"}, Action::Help, "", false},
        {{"figure.ovw", "--help"}, Action::Help, "", false},
        {{"--edit", "--help"}, Action::Help, "", false},
        {{"--version"}, Action::Version, "", false},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line.file, c.file) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line.edit, c.edit) << ::testing::PrintToString(c.args);
        // Every accepted command line leaves the error text empty.
        EXPECT_EQ(line.error, "");
    }
}

// The first unknown option is reported even when --help follows, and a lone "-" counts as an
// option. A second file name is refused even when "--" stands between the two.
TEST(CommandLine, RefusesUnknownOptionsAndASecondFile) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "「--bogus」というオプションはありません"},
        {{"-"}, "「-」というオプションはありません"},
        {{"--bogus", "--help"}, "「--bogus」というオプションはありません"},
        {{"figure.ovw", "-platform"}, "「-platform」というオプションはありません"},
        {{"a.ovw", "b.ovw"}, "開けるファイルは1つだけです"},
        {{"a.ovw", "--", "b.ovw"}, "開けるファイルは1つだけです"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, Action::Error) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line.error, c.error);
    }
}

}  // namespace
}  // namespace ov
