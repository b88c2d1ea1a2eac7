// The worked example of the user guide: the file shown in docs/user-guide.md is the file
// docs/user-guide-example.ovw, and that file loads into a triangle with its circumcircle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "io/construction_reader.h"
#include "io/construction_writer.h"
#include "engine/captions.h"
#include "engine/recompute.h"

namespace ov {
namespace {

const std::string kGuide = std::string(ORVANTA_DOCS) + "/user-guide.md";
const std::string kExample = std::string(ORVANTA_DOCS) + "/user-guide-example.ovw";
constexpr std::string_view kMarker = "<!-- example: docs/user-guide-example.ovw -->";

using testing::Slurp;

std::string WithoutCr(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// The text of the ```text block that follows the marker, each line ending in "\n"; none when
// the marker, the opening fence or the closing fence is missing.
std::optional<std::string> BlockAfterMarker(const std::string& guide) {
    std::istringstream in(WithoutCr(guide));
    std::string line;
    bool marked = false;
    while (std::getline(in, line) && !marked)
        marked = line == kMarker;
    if (!marked) return std::nullopt;
    // Blank lines may part the marker from the fence, nothing else.
    while (line.empty() && std::getline(in, line)) {
    }
    if (line != "```text") return std::nullopt;
    std::string block;
    while (std::getline(in, line)) {
        if (line == "```") return block;
        block += line + "\n";
    }
    return std::nullopt;
}

TEST(UserGuide, ShownExampleIsTheExampleFile) {
    const std::string guide = Slurp(kGuide);
    ASSERT_FALSE(guide.empty()) << kGuide;
    const std::optional<std::string> shown = BlockAfterMarker(guide);
    ASSERT_TRUE(shown) << "no ```text block after " << kMarker;

    const std::string file = Slurp(kExample);
    ASSERT_FALSE(file.empty()) << kExample;
    EXPECT_EQ(*shown, WithoutCr(file));

    // Construction files end their lines with CR LF, and so does the example.
    const auto lf = std::count(file.begin(), file.end(), '\n');
    EXPECT_EQ(static_cast<std::size_t>(lf), file.size() - WithoutCr(file).size());
    EXPECT_EQ(file.back(), '\n');
}

double Dist(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// O is the centre of circle 1, which passes through A, B and C, and number 1 is its radius.
void ExpectCircumcircle(const Figure& fig) {
    const CircleRec& k = fig.Circles[1];
    const Vec2 o = PosOf(fig.Points[4]);
    EXPECT_NEAR(Dist(k.center, o), 0, 1e-9);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(Dist(o, PosOf(fig.Points[i])), k.radius, 1e-9) << fig.Points[i].name.View();
    EXPECT_DOUBLE_EQ(fig.Numbers[1].value, k.radius);
}

TEST(UserGuide, ExampleLoadsIntoTriangleWithCircumcircle) {
    Figure fig;
    RecordingAlerts alerts;
    const ReadResult read = LoadConstructionInto(fig, kExample, alerts);
    ASSERT_EQ(read.status, ReadResult::Status::Ok) << read.error;
    EXPECT_TRUE(read.newerVariant);
    NameMeasuredObjects(fig);
    RecomputeForRedraw(fig, alerts);
    EXPECT_TRUE(alerts.events.empty());

    EXPECT_EQ(fig.StepCount, 6);
    EXPECT_EQ(fig.Counts[KindNumber], 1);
    EXPECT_EQ(fig.Counts[KindPoint], 4);
    EXPECT_EQ(fig.Counts[KindLine], 3);
    EXPECT_EQ(fig.Counts[KindCircle], 1);
    for (const i16 kind : {KindNumber, KindPoint, KindLine, KindCircle})
        for (int i = 1; i <= fig.Counts[kind]; ++i)
            EXPECT_NE(GetObjChk(fig, {kind, static_cast<i16>(i)}), 0)
                << "kind " << kind << " " << i;

    // As the guide explains the file: three movable vertices, the captions the program gives.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(fig.Points[i].attr2, 0) << i;
    EXPECT_EQ(fig.Points[4].attr2, 0);
    EXPECT_EQ(fig.Numbers[1].name.View(), "円Oの半径");
    EXPECT_EQ(fig.Lines[2].name.View(), "BC");
    EXPECT_NEAR(fig.Points[4].x, 0.5, 1e-12);
    EXPECT_NEAR(fig.Points[4].y, -2.0 / 3, 1e-12);
    ExpectCircumcircle(fig);

    // The figure follows a moved vertex.
    fig.Points[3].x = 3;
    fig.Points[3].y = 6;
    RecomputeForRedraw(fig, alerts);
    EXPECT_TRUE(alerts.events.empty());
    ExpectCircumcircle(fig);
}

}  // namespace
}  // namespace ov
