// The gallery's measuring figures keep the property each one teaches while they are dragged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "render/canvas.h"
#include "render/figure_drawing.h"
#include "ui/app_state.h"
#include "ui/headless_app.h"

namespace ov::testing {
namespace {

// Default tolerance; the law-of-cosines, complex-number and midpoint checks pass their own, looser
// or tighter, bounds instead.
constexpr double kTol = 1e-9;
// Converts the figure's rotation angle from degrees to radians in the trail-points case.
constexpr double kPi = 3.14159265358979;

std::string Example(const char* name) {
    return (std::filesystem::path(ORVANTA_EXAMPLES) / name).string();
}

// The number whose name (a caption, for measured numbers) starts with prefix.
double Value(const Figure& fig, std::string_view prefix) {
    // Scans numbers 1 to Counts in order, so when two names share the prefix the lower index wins.
    // A miss records a non-fatal failure and returns NaN, which makes any comparison on it fail as
    // well.
    for (int i = 1; i <= fig.Counts[KindNumber]; ++i)
        if (fig.Numbers[i].name.View().starts_with(prefix)) return fig.Numbers[i].value;
    ADD_FAILURE() << "no number named " << prefix;
    return NAN;
}

// Matches the whole name, unlike Value. A miss records a failure and returns 1, so the caller
// keeps going with point 1 instead of indexing out of range.
int PointIndex(const Figure& fig, std::string_view name) {
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i)
        if (fig.Points[i].name == name) return i;
    ADD_FAILURE() << "no point named " << name;
    return 1;
}

Vec2 At(const Figure& fig, std::string_view name) {
    const PointRec& p = fig.Points[PointIndex(fig, name)];
    return {p.x, p.y};
}

// Checks each coordinate on its own and labels a failure with what, so the failing image or trail
// is named.
void ExpectNear(Vec2 actual, Vec2 expected, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

struct FigureCase {
    const char* file;
    std::vector<std::pair<const char*, Vec2>> drags;  // point name, pointer position
    std::function<void(const Figure&)> holds;         // after loading and after every drag
};

// Numbers are found by the captions the program gives them, e.g. the semi-perimeter s is looked up
// as "BC/2+CA/2+AB/2".
const std::vector<FigureCase> kCases = {
    {"heron_formula.ovw",
     {{"C", {4, 8}}, {"C", {-7, 3}}, {"A", {2, 5}}, {"C", {3, -6}}, {"B", {-1, -1.5}}},
     [](const Figure& fig) {
         const double area = Value(fig, "ΔABC");
         EXPECT_GT(area, 1);
         EXPECT_NEAR(Value(fig, "ヘロンの公式"), area, kTol);
         EXPECT_NEAR(Value(fig, "BC/2+CA/2+AB/2"),
                     (Value(fig, "BC") + Value(fig, "CA") + Value(fig, "AB")) / 2, kTol);
     }},
    {"law_of_cosines.ovw",
     {{"C", {4, 2}}, {"C", {-6, 1}}, {"C", {6, -8}}, {"A", {-8, 5}}, {"B", {0, -6}}},
     [](const Figure& fig) {
         // A looser bound, as these values are of the order of c squared: for the loaded A(-2,-2),
         // B(11,-3), AB² = 169 + 1 = 170.
         EXPECT_NEAR(Value(fig, "BC^2+CA^2-2*BC*CA*COS(∠ACB)"), Value(fig, "AB^2"), 1e-8);
         EXPECT_NEAR(Value(fig, "BC*CA*SIN(∠ACB)/2"), Value(fig, "ΔABC"), 1e-8);
     }},
    {"complex_numbers.ovw",
     {{"z", {-2, 3}}, {"w", {2, -3}}, {"z", {4, -1}}, {"w", {-3, -2}}, {"z", {0.5, 0.8}}},
     [](const Figure& fig) {
         EXPECT_NEAR(Value(fig, "Ozw"), Value(fig, "Oz*Ow"), 1e-9);
         // Wraps the sum of the arguments into 360 degrees; for the loaded z(3,1), w(1,2.5) it is
         // about 18.4 + 68.2 = 86.6, below 360, so fmod leaves it unchanged.
         const double sum = std::fmod(Value(fig, "∠1Oz+∠1Ow"), 360);
         EXPECT_NEAR(Value(fig, "∠1Ozw"), sum, 1e-6);
     }},
    {"parabola_locus.ovw",
     {{"P", {-7, -1}}, {"P", {6, -9}}, {"F", {2, 3}}, {"P", {-3, 0}}, {"D", {-9, -6}}},
     [](const Figure& fig) {
         const double focal = Value(fig, "XF");
         // Keeps X away from F, so the equal distances are not both near zero.
         EXPECT_GT(focal, 0.5);
         EXPECT_NEAR(Value(fig, "距離(X, 直線DE)"), focal, 1e-9);
         EXPECT_NEAR(Value(fig, "距離(直線DE, 直線t)"), Value(fig, "VF"), 1e-9);
     }},
    {"midpoint_locus.ovw",
     {{"P", {-5, 9}}, {"P", {-12, -1}}, {"P", {0, -6}}, {"A", {6, 6}}, {"Q", {-2, 1}}},
     [](const Figure& fig) {
         const Vec2 o = At(fig, "O"), p = At(fig, "P"), n = At(fig, "N"), m = At(fig, "M");
         const double r = std::hypot(p.x - o.x, p.y - o.y);
         // N and M are the midpoints of AO and AP, so NM is half of OP.
         EXPECT_NEAR(std::hypot(m.x - n.x, m.y - n.y), r / 2, 1e-9);
         EXPECT_NEAR(Value(fig, "円Kの半径/NM"), 2, 1e-12);
     }},
    {"trail_points.ovw",
     {{"P", {-5, 5}}, {"P", {3, -2}}, {"O", {1, 1}}, {"T", {2, 8}}, {"P", {-8, -4}}},
     [](const Figure& fig) {
         const Vec2 p = At(fig, "P"), o = At(fig, "O"), s = At(fig, "S"), t = At(fig, "T");
         const double turn = Value(fig, "回転の角") * kPi / 180;
         const Vec2 d{p.x - o.x, p.y - o.y};
         const Vec2 turned{o.x + d.x * std::cos(turn) - d.y * std::sin(turn),
                           o.y + d.x * std::sin(turn) + d.y * std::cos(turn)};
         // Projects P onto ST: k is the parameter of the foot along u, and the reflection is twice
         // the foot less P. Loaded S(-2.5,-9), T(-2.5,9), P(-6,4): u = (0,18), k = 234/324, foot
         // (-2.5,4), image (1,4).
         const Vec2 u{t.x - s.x, t.y - s.y};
         const double k = ((p.x - s.x) * u.x + (p.y - s.y) * u.y) / (u.x * u.x + u.y * u.y);
         const Vec2 foot{s.x + k * u.x, s.y + k * u.y};
         // Each image and its trail twin must both stand at the expected place.
         for (auto [image, trail, expected] :
              {std::tuple{"P", "Pの跡", p},
               {"回転像", "回転の跡", turned},
               {"線対称像", "線対称の跡", Vec2{2 * foot.x - p.x, 2 * foot.y - p.y}},
               {"点対称像", "点対称の跡", Vec2{2 * o.x - p.x, 2 * o.y - p.y}},
               {"縮小像", "縮小の跡", Vec2{(o.x + p.x) / 2, (o.y + p.y) / 2}}}) {
             ExpectNear(At(fig, image), expected, image);
             ExpectNear(At(fig, trail), expected, trail);
         }
     }},
};

TEST(MeasureFigures, KeepTheirPropertyWhileDragged) {
    for (const FigureCase& c : kCases) {
        SCOPED_TRACE(c.file);
        // A fresh app for each case, so drags from one file never carry into the next.
        HeadlessApp h;
        h.app.StartUp(1024, 768);
        ASSERT_EQ(h.app.LoadFile(Example(c.file)).status, ReadResult::Status::Ok);
        c.holds(h.app.figure);
        for (const auto& [name, to] : c.drags) {
            SCOPED_TRACE(std::string("drag ") + name + " to " + std::to_string(to.x) + ", " +
                         std::to_string(to.y));
            // Looks the index up by name again before each drag.
            h.app.DragPointTo(i16(PointIndex(h.app.figure, name)), to);
            c.holds(h.app.figure);
        }
        // No alert may be raised while loading or dragging any case.
        EXPECT_TRUE(h.alerts.events.empty());
    }
}

// The trail points are not in the figure at rest; a drag step marks each one where it stood,
// with a pixel or a ring of its own (the images' ordinary marks are rings of 4 pixels).
TEST(MeasureFigures, TrailPointsMarkWhereTheImagesWere) {
    HeadlessApp h;
    h.app.StartUp(1024, 768);
    ASSERT_EQ(h.app.LoadFile(Example("trail_points.ovw")).status, ReadResult::Status::Ok);
    const Figure& fig = h.app.figure;
    const double dp = h.app.settings.dp;
    // A mark is any pixel, or a circle whose radius differs from the ordinary 4·dp ring by more
    // than half a dp. Background-coloured calls are left out, and the call's anchor must match
    // where exactly.
    auto trailMarkAt = [&](Vec2 where) {
        for (const RecordingCanvas::Call& call : h.recording.calls) {
            const bool mark =
                call.op == RecordingCanvas::Op::Pixel ||
                (call.op == RecordingCanvas::Op::Circle && std::abs(call.radius - 4 * dp) > dp / 2);
            if (mark && call.color != kBackground &&
                std::hypot(call.a.x - where.x, call.a.y - where.y) < 1e-9)
                return true;
        }
        return false;
    };

    std::vector<std::pair<int, Vec2>> trails;
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i)
        if (fig.Points[i].attr1 >= 10) trails.push_back({i, {fig.Points[i].x, fig.Points[i].y}});
    ASSERT_EQ(trails.size(), 5u);
    for (const auto& [i, where] : trails)
        EXPECT_FALSE(trailMarkAt(where)) << fig.Points[i].name.View();

    // Cleared so that only what the drag draws is searched.
    h.recording.calls.clear();
    h.app.DragPointTo(i16(PointIndex(fig, "P")), {-4, 6});
    for (const auto& [i, where] : trails)
        EXPECT_TRUE(trailMarkAt(where)) << fig.Points[i].name.View();
}

}  // namespace
}  // namespace ov::testing
