// The window program's command line: a file, --help, --version and what it refuses.
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace ov {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsOneFileHelpAndVersion) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string file;
    };
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"figure.ovw"}, Action::Run, "figure.ovw"},
        {{"図形/三角形 1.ovw"}, Action::Run, "図形/三角形 1.ovw"},
        {{"--", "-odd.ovw"}, Action::Run, "-odd.ovw"},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"figure.ovw", "--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line.file, c.file) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line.error, "");
    }
}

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
