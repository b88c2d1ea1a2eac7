// The Japanese messages about refused and missing files, and the load of a file named at
// start-up.
#include "ui/load_messages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "figure_builder.h"
#include "io/construction_writer.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

using namespace testing;

// One step only, L1 through A (0, 0) and B (3, 4), so the file has no numbers table.
ConstructionFile Segment() {
    ConstructionFile f;
    f.steps = {{"L1", {Pt(1), Pt(2)}, {Ln(1)}}};
    f.points = {FilePoint{.x = 0, .y = 0, .attr2 = -1, .name = "A"},
                FilePoint{.x = 3, .y = 4, .attr2 = -1, .name = "B"}};
    f.lines = {FileLine{.lineKind = 1}};
    return f;
}

// Reads the path into a fresh Figure and returns the message LoadRefusalMessage builds from the
// result; a file that loads gives the empty string, as the last case of the second test shows.
std::string Loaded(const std::string& path) {
    Figure fig;
    RecordingAlerts alerts;
    return LoadRefusalMessage(LoadConstructionInto(fig, path, alerts));
}

TEST(LoadRefusalMessage, NamesTheFileAndWhatIsWrongWithIt) {
    ConstructionFile tooMany = Segment();
    // counts[1] becomes 31, one past the limit of 30 points that the expected message names.
    tooMany.counts[1] = 31;
    ConstructionFile badKind = Segment();
    badKind.steps[0].inputs[1] = {7, 2};
    // Header, code, five input and five output lines, eleven counts: the points start on
    // line 24.
    std::string early = Write(Segment());
    std::size_t end = 0;
    for (int line = 1; line <= 23; ++line)
        end = early.find("\r\n", end) + 2;
    early.resize(end);
    std::string badY = Write(Segment());
    badY.replace(badY.find("\r\n3,4\r\n"), 7, "\r\n3,4x\r\n");

    const struct {
        std::string bytes;
        const char* name;
        const char* message;
    } cases[] = {
        {"garbage\r\n", "garbage.ovw",
         "「garbage.ovw」を読み込めませんでした。作図ファイルではないか、内容が壊れています"
         "（1行目：手順の数「garbage」が数値ではありません）。"},
        {"", "空.ovw",
         "「空.ovw」を読み込めませんでした。作図ファイルではないか、内容が壊れています"
         "（ファイルが空です）。"},
        {Write(tooMany), "many.ovw",
         "「many.ovw」を読み込めませんでした。図形が大きすぎて、このプログラムでは扱えません"
         "（点の数が31で、上限の30を超えています）。"},
        {Write(badKind), "kind.ovw",
         "「kind.ovw」を読み込めませんでした。作図ファイルではないか、内容が壊れています"
         "（4行目：1番目の手順の入力2の種類が7で、図形の種類（0～3）ではありません）。"},
        {early, "early.ovw",
         "「early.ovw」を読み込めませんでした。作図ファイルではないか、内容が壊れています"
         "（1番目の点のx座標を読む前にファイルが終わっています）。"},
        {badY, "y.ovw",
         "「y.ovw」を読み込めませんでした。作図ファイルではないか、内容が壊れています"
         "（33行目：2番目の点のy座標「4x」が数値ではありません）。"},
    };
    // Each case is written under its own name, and the messages quote only that file name, not the
    // folder.
    for (const auto& c : cases) {
        TempFile file(c.bytes, c.name);
        EXPECT_EQ(Loaded(file.Path()), c.message);
    }
}

TEST(LoadRefusalMessage, SaysWhenAFileCannotBeReadAtAll) {
    // The valid file's folder holds every case; AddUnreadableFiles fills it with the entries that
    // the pipe and huge cases name.
    TempFile dir(Write(Segment()), "図形.ovw");
    const std::string folder = dir.Folder();
    AddUnreadableFiles(folder);
    // A folder given without a trailing slash is quoted by its last component; with the slash, the
    // whole path is quoted as given.
    const std::string folderName = std::filesystem::path(folder).filename().string();

    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {folder + "/ない.ovw", "「ない.ovw」が見つかりません。"},
        {folder + "/none/x.ovw",
         "「x.ovw」が見つかりません。ファイルのあるはずのフォルダがありません。"},
        {folder, "「" + folderName + "」はフォルダです。作図ファイルを選んでください。"},
        {folder + "/", "「" + folder + "/」はフォルダです。作図ファイルを選んでください。"},
        {folder + "/pipe.ovw", "「pipe.ovw」はふつうのファイルではないので、読み込めません。"},
        {folder + "/huge.ovw",
         "「huge.ovw」は作図ファイルとしては大きすぎるので、読み込めません（64 MB まで）。"},
        {dir.Path(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(c.path), c.message) << c.path;
}

// Starts the program's state and loads the file named on its command line.
struct StartFile : ::testing::Test {
    HeadlessApp headless;
    AppState& app = headless.app;

    void SetUp() override { app.StartUp(641, 401); }
};

TEST_F(StartFile, AMissingFileIsReportedAndTheWindowStaysUntitled) {
    TempFile dir("", "x.ovw");
    // Whether only the file is missing or its folder too, the start-up load gives the same plain
    // warning, one beep, and leaves the window untitled.
    for (std::string path : {dir.Folder() + "/三角形.ovw", dir.Folder() + "/none/三角形.ovw"}) {
        headless.alerts.Clear();
        LoadStartFile(app, path);
        EXPECT_EQ(headless.alerts.Warnings("「三角形.ovw」が見つかりません。"), 1) << path;
        EXPECT_EQ(headless.alerts.Beeps(), 1);
        EXPECT_EQ(app.settings.CurrentFile, "untitled");
        EXPECT_EQ(headless.view.panels[2], "untitled");
        EXPECT_EQ(headless.view.caption, "[untitled] Orvanta / win 0.1");
        EXPECT_EQ(app.figure.Counts[KindPoint], 0);
        EXPECT_EQ(app.CurrentMode(), ModeStandard);
        // The mode stack is back at its start-up depth, with the standard mode on top.
        EXPECT_EQ(app.modes.ModeTop, 1);
    }
}

TEST_F(StartFile, AnExistingFileLoadsAsFromTheDialogAndABlankNameDoesNothing) {
    // A name of spaces only is ignored: no alert, and the window stays untitled.
    LoadStartFile(app, "  ");
    EXPECT_TRUE(headless.alerts.events.empty());
    EXPECT_EQ(app.settings.CurrentFile, "untitled");

    TempFile file(Segment(), "segment.ovw");
    LoadStartFile(app, file.Path());
    EXPECT_TRUE(headless.alerts.events.empty());
    EXPECT_EQ(app.settings.CurrentFile, file.Path());
    EXPECT_EQ(app.figure.Counts[KindPoint], 2);
    EXPECT_EQ(headless.view.panels[2], "segment.ovw");
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
    EXPECT_TRUE(headless.dialogs.openReplies.empty());
}

// A file manager hands over the name as it is on disk; a shell may give it relative.
TEST_F(StartFile, ARelativeNameWithJapaneseLettersLoads) {
    TempFile file(Segment(), "三角形 (1).ovw");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder moves to the temp folder's parent so that the relative name resolves, and
    // it is restored right after the load, before any check.
    std::filesystem::current_path(std::filesystem::path(file.Folder()).parent_path());
    const std::string relative =
        std::filesystem::path(file.Folder()).filename().string() + "/三角形 (1).ovw";
    LoadStartFile(app, relative);
    std::filesystem::current_path(before);
    EXPECT_TRUE(headless.alerts.events.empty());
    // CurrentFile keeps the name as it was given, relative, while panel 2 shows only the file
    // name.
    EXPECT_EQ(app.settings.CurrentFile, relative);
    EXPECT_EQ(app.figure.Counts[KindPoint], 2);
    EXPECT_EQ(headless.view.panels[2], "三角形 (1).ovw");
}

}  // namespace
}  // namespace ov
