// The mode stack, the mode names and the caption and status-bar refresh.
#include "ui/mode_stack.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

// Each test starts from the state the app reaches at start-up; Target bundles the settings, view
// and alerts that every push and refresh writes to.
struct ModeFixture : ::testing::Test {
    // The start-up state: 2 in entries 0 and 1, ModeTop 1.
    void SetUp() override { PushMode(modes, ModeStandard, Target()); }
    StatusTarget Target() { return {settings, view, alerts}; }

    Settings settings;
    RecordingStatusView view;
    RecordingAlerts alerts;
    ModeStack modes;
};

// A bare ModeStack holds only mode 2 in entry 0 at top 0, and every other entry is zero.
TEST(ModeStackTest, StartsWithTheStandardModeAtTheBottom) {
    ModeStack modes;
    EXPECT_EQ(modes.ModeTop, 0);
    EXPECT_EQ(modes.Entries[0], 2);
    for (int i = 1; i < kModeStackEntries; ++i)
        ASSERT_EQ(modes.Entries[i], 0) << i;
    EXPECT_EQ(CurrentMode(modes), ModeStandard);
}

// The first push refreshes the status: the caption and panel 2 take the untitled file name, and
// panel 3 shows traces off.
TEST_F(ModeFixture, StartUpStateAndFirstRefresh) {
    EXPECT_EQ(modes.ModeTop, 1);
    EXPECT_EQ(modes.Entries[0], 2);
    EXPECT_EQ(modes.Entries[1], 2);
    EXPECT_EQ(view.caption, "[untitled] Orvanta / win 0.1");
    EXPECT_EQ(view.panels[1], "標準");
    EXPECT_EQ(view.panels[2], "untitled");
    EXPECT_EQ(view.panels[3], "×軌");
    EXPECT_EQ(view.panels[4], "");  // the refresh leaves panel 4 to the selection
    EXPECT_EQ(alerts.Beeps(), 0);
}

TEST_F(ModeFixture, MoveOnePointNestsDeformAndSelectThenPopsBack) {
    // Moving one point stacks the deform mode (6) on the standard mode, then the select mode (13)
    // on top of it.
    PushMode(modes, ModeDeform, Target());
    PushMode(modes, ModeSelect, Target());
    EXPECT_EQ(modes.ModeTop, 3);
    EXPECT_EQ((std::array<i16, 4>{modes.Entries[0], modes.Entries[1], modes.Entries[2],
                                  modes.Entries[3]}),
              (std::array<i16, 4>{2, 2, 6, 13}));
    EXPECT_EQ(view.panels[1], "選択");

    // kPopMode, passed as the mode, pops the top entry instead of pushing one.
    PushMode(modes, kPopMode, Target());
    EXPECT_EQ(view.panels[1], "変形");
    EXPECT_EQ(modes.Entries[3], 0);  // a pop clears the entry it leaves
    PushMode(modes, kPopMode, Target());
    EXPECT_EQ(view.panels[1], "標準");
    EXPECT_EQ(CurrentMode(modes), ModeStandard);
}

TEST_F(ModeFixture, PopsNeverRemoveEntryZeroButStillRefresh) {
    // The pop from top 1 succeeds; the next one, at top 0, returns false and keeps entry 0.
    EXPECT_TRUE(PushMode(modes, kPopMode, Target()));
    EXPECT_EQ(modes.ModeTop, 0);
    EXPECT_EQ(CurrentMode(modes), ModeStandard);

    // The caption is cleared first, so that its text and the extra caption write prove that the
    // refused pop still refreshed.
    view.caption.clear();
    const int writes = view.captionWrites;
    EXPECT_FALSE(PushMode(modes, kPopMode, Target()));
    EXPECT_EQ(modes.ModeTop, 0);
    EXPECT_EQ(modes.Entries[0], 2);
    EXPECT_EQ(view.captionWrites, writes + 1);
    EXPECT_EQ(view.caption, "[untitled] Orvanta / win 0.1");
    EXPECT_EQ(view.panels[1], "標準");
}

TEST_F(ModeFixture, FullStackRefusesThePushWithABeep) {
    // Guard entries on both sides show any write outside the 101 entries.
    struct Guarded {
        // before and after flank the stack in one struct and are filled with 0x5555, so any write
        // past either end of Entries changes them.
        std::array<i16, 8> before;
        ModeStack modes;
        std::array<i16, 8> after;
    };
    Guarded g{};
    g.before.fill(0x5555);
    g.after.fill(0x5555);
    g.modes = modes;
    // From top 1, 99 pushes reach top 100, the last of the 101 entries 0 to 100.
    for (int i = 2; i <= 100; ++i)
        ASSERT_TRUE(PushMode(g.modes, ModeDeform, Target())) << i;
    EXPECT_EQ(g.modes.ModeTop, 100);
    EXPECT_EQ(alerts.Beeps(), 0);

    // The next push is refused with one beep, and the top and its deform mode stay.
    EXPECT_FALSE(PushMode(g.modes, ModeSelect, Target()));
    EXPECT_EQ(g.modes.ModeTop, 100);
    EXPECT_EQ(g.modes.Entries[100], ModeDeform);
    EXPECT_EQ(alerts.Beeps(), 1);
    EXPECT_EQ(view.panels[1], "変形");
    for (i16 v : g.before)
        EXPECT_EQ(v, 0x5555);
    for (i16 v : g.after)
        EXPECT_EQ(v, 0x5555);

    // Pops work again from the full stack.
    EXPECT_TRUE(PushMode(g.modes, kPopMode, Target()));
    // After one pop there is room again, so the select push succeeds.
    EXPECT_EQ(g.modes.ModeTop, 99);
    EXPECT_TRUE(PushMode(g.modes, ModeSelect, Target()));
    EXPECT_EQ(view.panels[1], "選択");
}

TEST(ModeNameTest, EveryNamedMode) {
    const char* names[] = {
        "スタート", "標準",     "ｵﾌﾟｼｮﾝ",   "補助", "ヘルプ",   "変形",     "ズーム",
        "例__読込", "保存中",   "編集",     "軌跡", "関数選択", "選択",     "複数選択",
        "計算中",   "作図構成", "作図開始", "測定", "ﾌｧｲﾙ消去", "数式入力", "数値変化",
        "ｻﾌﾞﾒﾆｭｰ",  "マクロ",   "図形追加", "回転", "ﾌｧｲﾙ改名",
    };
    RecordingAlerts alerts;
    // Modes 1 to 26 map to names[m - 1], and none of them beeps.
    for (int m = 1; m <= 26; ++m)
        EXPECT_EQ(ModeName(i16(m), alerts), names[m - 1]) << m;
    EXPECT_EQ(alerts.Beeps(), 0);
}

TEST(ModeNameTest, NumbersOutsideTheTableBeepEachTime) {
    RecordingAlerts alerts;
    // The values include 0 and 27 just outside the range 1 to 26, plus both ends of i16.
    const i16 unknown[] = {0, -1, 27, 100, -32768, 32767};
    for (i16 m : unknown)
        EXPECT_EQ(ModeName(m, alerts), "________") << m;
    EXPECT_EQ(alerts.Beeps(), 6);
}

TEST_F(ModeFixture, UnknownModeOnTopShowsLowLinesAndBeepsOnEveryRefresh) {
    // Mode 40 has no name: each refresh shows low lines and beeps, and the pop back to standard
    // ends the beeps.
    PushMode(modes, 40, Target());
    EXPECT_EQ(view.panels[1], "________");
    EXPECT_EQ(alerts.Beeps(), 1);
    RefreshStatus(modes, Target());
    EXPECT_EQ(alerts.Beeps(), 2);
    PushMode(modes, kPopMode, Target());
    EXPECT_EQ(view.panels[1], "標準");
    EXPECT_EQ(alerts.Beeps(), 2);
}

TEST_F(ModeFixture, RefreshShowsFileTitleAndLocusSwitch) {
    struct Case {
        const char* file;
        i16 locus;
        const char* caption;
        const char* title;
        const char* locusText;
    };
    // The title is what follows the last backslash, so a path ending in a backslash gives an empty
    // title.
    const Case cases[] = {
        {"C:\\figs\\tri.ovw", kTrue, "[tri.ovw] Orvanta / win 0.1", "tri.ovw", "軌"},
        {"C:\\figs\\", kFalse, "[] Orvanta / win 0.1", "", "×軌"},
        {"untitled", 1, "[untitled] Orvanta / win 0.1", "untitled", "軌"},  // any nonzero is on
    };
    for (const Case& c : cases) {
        settings.CurrentFile = c.file;
        settings.LocusSW = c.locus;
        RefreshStatus(modes, Target());
        EXPECT_EQ(view.caption, c.caption) << c.file;
        EXPECT_EQ(view.panels[1], "標準") << c.file;
        EXPECT_EQ(view.panels[2], c.title) << c.file;
        EXPECT_EQ(view.panels[3], c.locusText) << c.file;
    }
}

}  // namespace
}  // namespace ov
