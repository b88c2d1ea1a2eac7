// Saving through the program's state, as the window's save does, and the Japanese messages
// about figures that could not be saved.
#include "ui/save_messages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "io/construction_writer.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

namespace fs = std::filesystem;
using testing::Slurp;
using testing::TempFile;

// Joins the ORVANTA_EXAMPLES folder and the file name, then gives the result as a string, the form
// LoadFile takes.
std::string Example(const char* name) {
    return (fs::path(ORVANTA_EXAMPLES) / name).string();
}

// After point 4 is dragged to (0, 8), a save to a path with a Japanese name must succeed with no
// alert. That path becomes the current file, its name goes into panel 2, and the caption shows it
// in brackets.
TEST(SaveFile, WritesTheDraggedFigureAndNamesItTheCurrentFile) {
    HeadlessApp h;
    h.app.StartUp(640, 480);
    ASSERT_TRUE(h.app.LoadFile(Example("ellipse_envelope.ovw")).Ok());
    h.app.DragPointTo(4, {0, 8});
    // The scratch file is made only for its folder; the figure is saved next to it under another
    // name.
    TempFile scratch(std::string_view{}, "unused");
    const std::string path = (fs::path(scratch.Folder()) / "楕円.ovw").string();

    ASSERT_TRUE(h.app.SaveFile(path).Ok());
    EXPECT_TRUE(h.alerts.events.empty());
    EXPECT_EQ(h.app.settings.CurrentFile, path);
    EXPECT_EQ(h.view.panels[2], "楕円.ovw");
    EXPECT_NE(h.view.caption.find("[楕円.ovw]"), std::string::npos) << h.view.caption;

    // Loaded again, every point is where the drag left it.
    HeadlessApp again;
    again.app.StartUp(640, 480);
    ASSERT_TRUE(again.app.LoadFile(path).Ok());
    // The tables start at index 1, and h's point count sets how many points are compared.
    for (int i = 1; i <= h.app.figure.Counts[KindPoint]; ++i) {
        EXPECT_EQ(again.app.figure.Points[i].x, h.app.figure.Points[i].x) << i;
        EXPECT_EQ(again.app.figure.Points[i].y, h.app.figure.Points[i].y) << i;
    }
}

// Point 2's name is given "B¥", which the save is expected to refuse with the reason TextNotCp932.
// The refusal must leave the old file holding "old" and keep the loaded file as the current file
// and in panel 2.
TEST(SaveFile, AFailedSaveSaysWhyAndKeepsTheCurrentFile) {
    HeadlessApp h;
    h.app.StartUp(640, 480);
    const std::string loaded = Example("euler_line.ovw");
    ASSERT_TRUE(h.app.LoadFile(loaded).Ok());
    TempFile old(std::string_view("old"), "old.ovw");
    h.app.figure.Points[2].name.Set("B¥");

    const WriteResult r = h.app.SaveFile(old.Path());
    EXPECT_EQ(r.reason, WriteReason::TextNotCp932);
    EXPECT_EQ(h.alerts.Warnings(
                  "「old.ovw」に保存できませんでした。2番目の点の名前「B¥」に、作図ファイルの"
                  "文字コード（Shift-JIS）で書けない文字があります。ファイルは元のままです。"),
              1);
    EXPECT_EQ(Slurp(old.Path()), "old");
    EXPECT_EQ(h.app.settings.CurrentFile, loaded);
    EXPECT_EQ(h.view.panels[2], "euler_line.ovw");
}

// Each refusal is the file name in a fixed head, a detail made from the reason and from the place
// (section, ordinal, field) and field text, then a fixed tail.
TEST(SaveRefusalMessage, NamesTheFileAndTheReason) {
    const auto result = [](WriteReason reason, ReadPlace place = {}, std::string text = {}) {
        WriteResult r;
        r.reason = reason;
        r.fileName = "図.ovw";
        r.place = place;
        r.fieldText = std::move(text);
        return r;
    };
    const std::string head = "「図.ovw」に保存できませんでした。";
    const std::string tail = "ファイルは元のままです。";
    const std::pair<WriteResult, std::string> cases[] = {
        {result(WriteReason::TextWithQuote, {ReadSection::Line, 3, 0, RecordField::Name}, "a\"b"),
         "3番目の線の名前「a\"b」に「\"」があります。作図ファイルの文字列には書けません。"},
        {result(WriteReason::TextWithAt, {ReadSection::Number, 2, 0, RecordField::Text}, "A@B"),
         "2番目の数値の名前と式「A@B」に「@」があります。作図ファイルでは名前と式の区切りなので、"
         "書けません。"},
        {result(WriteReason::NotFinite, {ReadSection::Circle, 1, 0, RecordField::Radius}),
         "1番目の円の半径が有限の数ではありません。"},
        {result(WriteReason::NoPermission), "このフォルダかファイルに書き込む権限がありません。"},
        {result(WriteReason::NoSpace),
         "ディスクの空きが足りないか、ファイルの大きさの上限を超えました。"},
        {result(WriteReason::FolderNotFound), "保存先のフォルダがありません。"},
    };
    for (const auto& [r, detail] : cases)
        EXPECT_EQ(SaveRefusalMessage(r), head + detail + tail);
    // A WriteResult left at its defaults has nothing to report, so the message is empty.
    EXPECT_EQ(SaveRefusalMessage(WriteResult{}), "");
}

}  // namespace
}  // namespace ov
