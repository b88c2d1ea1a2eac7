// orvanta-cli as a user runs it: the example figures against plane geometry, the JSON shape
// and the command line's exit codes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "figure_builder.h"
#include "io/construction_writer.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ConstructionFile;
using testing::Slurp;
using testing::TempFile;

// Absolute tolerance for coordinate and measured-value comparisons; the ellipse check in the
// replayed-drag test loosens it to 1e-6 because that point goes through more arithmetic.
constexpr double kTol = 1e-9;

// What one run of the command line left behind: the exit code, which stays -1 unless the process
// ended normally, and the whole text it wrote to stdout and to stderr.
struct CliRun {
    int exit = -1;
    std::string out;
    std::string err;
};

// Wraps s in single quotes for /bin/sh, inside which no character is special. Each embedded quote
// closes the quoting, adds an escaped quote and reopens, so it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& s) {
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'')
            q.append("'\\''");
        else
            q.push_back(c);
    }
    q.push_back('\'');
    return q;
}

// env: assignments put before the command, as a shell line writes them.
CliRun RunCli(const std::vector<std::string>& args, const std::string& env = "") {
    // Only the folder of this scratch file is used, to hold the two capture files. Its content is
    // empty and its name is never read.
    TempFile scratch(std::string_view{}, "unused");
    const fs::path out = fs::path(scratch.Folder()) / "out";
    const fs::path err = fs::path(scratch.Folder()) / "err";
    // Assignments in front of a command set those variables for that one command only. With an
    // empty env the line just begins with a blank, which the shell ignores.
    std::string cmd = env + " " + ShellQuoted(ORVANTA_CLI);
    for (const std::string& a : args)
        cmd.append(" ").append(ShellQuoted(a));
    // Output goes to files rather than a pipe, so stdout and stderr stay apart and are read only
    // once the program has ended.
    cmd.append(" >").append(ShellQuoted(out.string()));
    cmd.append(" 2>").append(ShellQuoted(err.string()));
    // On POSIX, system returns a wait status, not the exit code itself. WIFEXITED and WEXITSTATUS
    // unpack it.
    const int status = std::system(cmd.c_str());
    CliRun r;
    // A run killed by a signal, or a shell that could not start, gives -1. No test expects -1, so
    // such a run fails every exit check.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

// The arguments as a shell line, to name a failing case.
std::string Joined(const std::vector<std::string>& args) {
    // Used only in failure messages, so the trailing blank after the last argument does not
    // matter.
    std::string line;
    for (const std::string& a : args)
        line += a + " ";
    return line;
}

// ORVANTA_EXAMPLES comes from the build as a compile-time string naming the folder of sample
// figures.
std::string Example(const char* name) {
    return (fs::path(ORVANTA_EXAMPLES) / name).string();
}

// The dump of a file that must load cleanly.
json Dump(const std::string& path, std::vector<std::string> actions = {}) {
    // The actions follow the path, so the program sees "dump PATH actions...", and they are
    // applied in the order given.
    std::vector<std::string> args{"dump", path};
    args.insert(args.end(), actions.begin(), actions.end());
    const CliRun r = RunCli(args);
    // EXPECT rather than ASSERT lets the calling test go on and report more. The file and stderr
    // are streamed into the message to name the failing run.
    EXPECT_EQ(r.exit, 0) << path << ": " << r.err;
    EXPECT_EQ(r.err, "") << path;
    // When the run failed, its stdout is not parsed. The empty object handed back keeps the caller
    // going while the failure is already recorded.
    if (r.exit != 0) return json::object();
    json j = json::parse(r.out);
    // A clean load must produce an alerts array that is present and empty; a missing key would not
    // compare equal either.
    EXPECT_EQ(j["alerts"], json::array()) << path;
    return j;
}

// A plain 2D vector, used both for points and for directions.
struct P {
    double x = 0, y = 0;
};

P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator*(double k, P a) {
    return {k * a.x, k * a.y};
}
double Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
// The z part of the 3D cross product. It is zero when the two vectors are parallel, and its sign
// gives the turn: Cross({1,0},{0,1}) = 1.
double Cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
double Len(P a) {
    return std::hypot(a.x, a.y);
}
double Dist(P a, P b) {
    return Len(a - b);
}
// Reads a two-element JSON array [x, y], the form the dump uses for centres, p1 and dir.
P Pair(const json& v) {
    return {v[0].get<double>(), v[1].get<double>()};
}

// The record of the given table whose name is name.
const json& Named(const json& dump, const char* table, const std::string& name) {
    // A linear scan, so with duplicate names the first record wins.
    for (const json& rec : dump[table])
        if (rec["name"] == name) return rec;
    // On a miss it records a failure and returns a static empty object. A function-local static
    // keeps the returned reference valid, and value() calls on it fall back to their defaults.
    ADD_FAILURE() << "no " << table << " named " << name;
    static const json none = json::object();
    return none;
}

// A point that is not defined, or is missing altogether, fails here. Its coordinates default to
// (0,0), so the geometric checks that follow fail as well.
P Point(const json& dump, const std::string& name) {
    const json& p = Named(dump, "points", name);
    EXPECT_NE(p.value("chk", 0), 0) << name;
    return {p.value("x", 0.0), p.value("y", 0.0)};
}

// The index is 1-based, like the N1, N2 names in formulas: Number(d, 1) reads numbers[0]. at()
// throws out_of_range past the end instead of reading garbage.
double Number(const json& dump, int index) {
    const json& n = dump["numbers"].at(index - 1);
    EXPECT_NE(n["chk"].get<int>(), 0) << index;
    return n["value"].get<double>();
}

// Distance of q from the line through p with direction d.
double LineDistance(P p, P d, P q) {
    return std::abs(Cross(d, q - p)) / Len(d);
}

// Walks the examples folder in whatever order the file system gives, since every file is checked
// alone. The final count stops an empty or misnamed folder from passing vacuously.
TEST(CliExamples, EveryExampleLoadsWithoutAnyAlertAndEveryObjectDefined) {
    int files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(ORVANTA_EXAMPLES)) {
        if (e.path().extension() != ".ovw") continue;
        ++files;
        const json d = Dump(e.path().string());
        // The title is the bare file name, without the folder.
        EXPECT_EQ(d["title"], e.path().filename().string());
        // Every record of all four object tables must have a non-zero chk.
        for (const char* table : {"numbers", "points", "lines", "circles"})
            for (const json& rec : d[table])
                EXPECT_NE(rec["chk"], 0) << e.path() << " " << table << " " << rec["index"];
    }
    EXPECT_GE(files, 5);
}

TEST(CliExamples, EulerLineHoldsCircumcentreCentroidAndOrthocentre) {
    const json d = Dump(Example("euler_line.ovw"));
    const P a = Point(d, "A"), b = Point(d, "B"), c = Point(d, "C");
    const P o = Point(d, "O"), g = Point(d, "G"), h = Point(d, "H");

    // O is the circumcentre: it is equally far from all three vertices.
    EXPECT_NEAR(Dist(o, a), Dist(o, b), kTol);
    EXPECT_NEAR(Dist(o, a), Dist(o, c), kTol);
    EXPECT_NEAR(g.x, (a.x + b.x + c.x) / 3, kTol);
    EXPECT_NEAR(g.y, (a.y + b.y + c.y) / 3, kTol);
    // A zero dot product (H − A)·(B − C) puts H on the altitude from A; together with the one from
    // B, H is the orthocentre.
    EXPECT_NEAR(Dot(h - a, b - c), 0, kTol);
    EXPECT_NEAR(Dot(h - b, c - a), 0, kTol);

    // G lies on OH with OH = 3 OG, on the same side of O.
    EXPECT_NEAR(Cross(g - o, h - o), 0, kTol);
    // Collinearity and a length ratio alone would also allow G on the far side of O; the positive
    // dot product rules that out.
    EXPECT_NEAR(Dist(o, h), 3 * Dist(o, g), kTol);
    EXPECT_GT(Dot(g - o, h - o), 0);

    // The fourth line record is checked as the line through O, G and H, given by p1 and a unit
    // dir. The first three records must all be of kind 1.
    const json& euler = d["lines"].at(3);
    EXPECT_EQ(euler["lineKind"], 0);
    const P p1 = Pair(euler["p1"]), dir = Pair(euler["dir"]);
    EXPECT_NEAR(Len(dir), 1, kTol);
    for (P q : {o, g, h})
        EXPECT_NEAR(LineDistance(p1, dir, q), 0, 1e-9);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d["lines"].at(i)["lineKind"], 1);
}

TEST(CliExamples, NinePointCircleHasHalfTheCircumradiusAndMeetsMidpointsAndFeet) {
    const json d = Dump(Example("nine_point_circle.ovw"));
    const P a = Point(d, "A"), b = Point(d, "B"), c = Point(d, "C");
    const json& nine = d["circles"].at(0);
    const json& outer = d["circles"].at(1);
    const P n = Pair(nine["center"]), o = Pair(outer["center"]);
    // Implicit conversions from json to double, which the library provides for numeric values.
    const double r = nine["radius"], big = outer["radius"];

    for (P v : {a, b, c})
        EXPECT_NEAR(Dist(o, v), big, kTol);
    // The nine-point circle has half the radius of the circumcircle, whose centre and radius are
    // taken from the second circle record.
    EXPECT_NEAR(r, big / 2, kTol);

    // The midpoints of the sides are the PN points and lie on the circle.
    const P mids[] = {0.5 * (b + c), 0.5 * (c + a), 0.5 * (a + b)};
    const char* names[] = {"L", "M", "N"};
    for (int i = 0; i < 3; ++i) {
        const P m = Point(d, names[i]);
        EXPECT_NEAR(m.x, mids[i].x, kTol) << names[i];
        EXPECT_NEAR(m.y, mids[i].y, kTol) << names[i];
        EXPECT_NEAR(Dist(n, m), r, kTol) << names[i];
    }
    // So do the feet of the altitudes.
    const P vertices[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const P v = vertices[i], s = vertices[(i + 1) % 3], t = vertices[(i + 2) % 3];
        // The foot of the perpendicular from v onto line st: s + ((v − s)·(t − s) / |t − s|²)(t −
        // s). For s = (0,0), t = (4,0) and v = (1,3), the factor is 4 / 16 = 0.25, so the foot is
        // (1,0).
        const P foot = s + (Dot(v - s, t - s) / Dot(t - s, t - s)) * (t - s);
        EXPECT_NEAR(Dist(n, foot), r, kTol) << i;
    }
    // The centre is the P6 point, halfway between O and H = A + B + C - 2 O.
    const P f = Point(d, "F");
    // From the vector identity H − O = (A − O) + (B − O) + (C − O). So H is found without any
    // construction of the program's own.
    const P h = a + b + c - 2 * o;
    EXPECT_NEAR(f.x, (o.x + h.x) / 2, kTol);
    EXPECT_NEAR(f.y, (o.y + h.y) / 2, kTol);
    // F must coincide with the centre stored in the circle record, not merely lie at the computed
    // midpoint.
    EXPECT_NEAR(Dist(f, n), 0, kTol);
}

TEST(CliExamples, TangentsTouchTheCircleAndPassThroughTheOutsidePoint) {
    const json d = Dump(Example("tangents_from_point.ovw"));
    const P o = Point(d, "O"), q = Point(d, "Q"), p = Point(d, "P");
    // The radius is taken as |OQ|, so Q is the point on the circle that fixes it.
    const double r = Dist(o, q);
    const json& k = d["circles"].at(0);
    EXPECT_NEAR(Dist(Pair(k["center"]), o), 0, kTol);
    EXPECT_NEAR(k["radius"].get<double>(), r, kTol);
    // The first measured number is expected to be that radius.
    EXPECT_NEAR(Number(d, 1), r, kTol);

    P dirs[2];
    for (int i = 0; i < 2; ++i) {
        const json& t = d["lines"].at(i);
        const P p1 = Pair(t["p1"]);
        dirs[i] = Pair(t["dir"]);
        EXPECT_NEAR(LineDistance(p1, dirs[i], p), 0, kTol) << i;
        // A distance of exactly r from O to the line is what makes it a tangent.
        EXPECT_NEAR(LineDistance(p1, dirs[i], o), r, 1e-9) << i;
        // The tangent point, the foot of O, is sqrt(|PO|^2 - r^2) from P.
        const double along = Dot(o - p, dirs[i]) / Len(dirs[i]);
        EXPECT_NEAR(std::abs(along), std::sqrt(Dot(o - p, o - p) - r * r), 1e-9) << i;
    }
    // A clearly non-zero cross product of the two directions rules out the same tangent being
    // stored twice.
    EXPECT_GT(std::abs(Cross(dirs[0], dirs[1])), 0.1);  // two different tangents

    // X sits on the circle an arc of param from the point at angle 0.
    const json& xr = Named(d, "points", "X");
    EXPECT_EQ(xr["bindKind"], 3);
    const P x = Point(d, "X");
    // param is an arc length, so dividing by r gives the angle in radians. With r = 2 and param =
    // π, θ = π/2 and X = O + (0, 2).
    const double theta = xr["param"].get<double>() / r;
    EXPECT_NEAR(x.x, o.x + r * std::cos(theta), 1e-9);
    EXPECT_NEAR(x.y, o.y + r * std::sin(theta), 1e-9);
}

TEST(CliExamples, MeasuredTriangleAgreesWithLawOfCosinesShoelaceAndHeron) {
    const json d = Dump(Example("measure_formula.ovw"));
    const P a = Point(d, "A"), b = Point(d, "B"), c = Point(d, "C");
    const double la = Dist(b, c), lb = Dist(c, a), lc = Dist(a, b);
    EXPECT_NEAR(Number(d, 1), la, kTol);
    EXPECT_NEAR(Number(d, 2), lb, kTol);
    EXPECT_NEAR(Number(d, 3), lc, kTol);
    // The law of cosines, converted to degrees, which is the unit the measured angle is expected
    // in.
    const double angleA = std::acos((lb * lb + lc * lc - la * la) / (2 * lb * lc)) * 180 / M_PI;
    EXPECT_NEAR(Number(d, 4), angleA, 1e-9);
    // The shoelace formula: half the absolute sum of the cross terms taken around A, B, C.
    const double shoelace =
        std::abs((a.x * b.y - b.x * a.y) + (b.x * c.y - c.x * b.y) + (c.x * a.y - a.x * c.y)) / 2;
    EXPECT_NEAR(Number(d, 5), shoelace, 1e-9);
    EXPECT_NEAR(Number(d, 6), la + lb + lc, kTol);
    // 2 S / perimeter is the inradius, by Heron's formula sqrt((s-a)(s-b)(s-c)/s).
    const double s = (la + lb + lc) / 2;
    // With S = sqrt(s(s−a)(s−b)(s−c)), 2S / (2s) reduces to sqrt((s−a)(s−b)(s−c)/s). For a 3-4-5
    // triangle, s = 6 and 3·2·1/6 = 1, so the inradius is 1.
    EXPECT_NEAR(Number(d, 7), std::sqrt((s - la) * (s - lb) * (s - lc) / s), 1e-9);

    // Formulas are kept as written, with numbers referred to by their 1-based N names.
    const json& perimeter = d["numbers"].at(5);
    EXPECT_EQ(perimeter["formula"], "N1+N2+N3");
    EXPECT_EQ(d["numbers"].at(6)["formula"], "N8*N5/N6");
    EXPECT_EQ(d["numbers"].at(7)["attr"], 7);  // the constant 2 stays out of the panel
    // Seven entries for N1 to N7; N8, the constant, is left out.
    EXPECT_EQ(d["panel"].size(), 7u);
}

TEST(CliExamples, BoundPointStaysOnItsSegment) {
    const json d = Dump(Example("point_on_segment.ovw"));
    const P a = Point(d, "A"), b = Point(d, "B"), p = Point(d, "P"), q = Point(d, "Q");
    const json& pr = Named(d, "points", "P");
    // Bound kind 2 means a point on a segment, with param as its distance from A.
    EXPECT_EQ(pr["bindKind"], 2);
    // A zero cross product puts P on line AB. The distance sum equal to |AB| then places it
    // between the ends.
    EXPECT_NEAR(Cross(b - a, p - a), 0, kTol);
    EXPECT_NEAR(Dist(a, p), pr["param"].get<double>(), kTol);
    EXPECT_NEAR(Dist(a, p) + Dist(p, b), Dist(a, b), kTol);  // between A and B
    EXPECT_NEAR(Number(d, 1), Dist(p, q), kTol);
}

// A triangle with one measured side, small enough to list every member.
ConstructionFile SmallFigure() {
    using namespace testing;
    // A at (0,0) and B at (3,4) form a 3-4-5 pair, so the measured distance comes out exactly 5.
    // The circle is not used by any step.
    ConstructionFile f;
    f.steps = {{"L1", {Pt(1), Pt(2)}, {Ln(1)}}, {"ND2P", {Pt(1), Pt(2)}, {Num(1)}}};
    f.numbers = {FileNumber{.name = "d"}};
    f.points = {FilePoint{.x = 0, .y = 0, .attr2 = -1, .name = "A"},
                FilePoint{.x = 3, .y = 4, .attr2 = -1, .name = "B"}};
    f.lines = {FileLine{.lineKind = 1, .name = "s"}};
    f.circles = {FileCircle{.center = {1, 1}, .radius = 2, .name = "k"}};
    return f;
}

// ordered_json keeps keys in the order parsed, whereas plain json sorts them. That is why the
// key-order checks read through this helper.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST(CliDump, ShapeOfTheDumpIsFixed) {
    TempFile file(SmallFigure(), "small.ovw");
    const CliRun r = RunCli({"dump", file.Path()});
    ASSERT_EQ(r.exit, 0) << r.err;
    const json d = json::parse(r.out);
    // The output is parsed twice: as json for value lookups, and as ordered_json to see the order
    // in which the program wrote the keys.
    const nlohmann::ordered_json od = nlohmann::ordered_json::parse(r.out);  // keeps the order
    EXPECT_EQ(Keys(od),
              (std::vector<std::string>{"title", "dp", "maxOfX", "maxOfY", "nofDrawCycle",
                                        "locusSW", "measureDigits", "dragPoint", "steps", "numbers",
                                        "points", "lines", "circles", "panel", "loci", "alerts"}));
    // Reads only the first record of each table. SmallFigure makes every table non-empty, so [0]
    // exists.
    auto keysOf = [&od](const char* table) { return Keys(od[table][0]); };
    EXPECT_EQ(keysOf("steps"),
              (std::vector<std::string>{"index", "code", "inputs", "outputs", "stepChk", "rev"}));
    // A record's fields come in the order the file stores them.
    EXPECT_EQ(keysOf("numbers"),
              (std::vector<std::string>{"index", "value", "chk", "name", "formula", "attr"}));
    EXPECT_EQ(keysOf("points"),
              (std::vector<std::string>{"index", "x", "y", "color", "locusColor", "chk", "attr1",
                                        "attr2", "bindKind", "bindIndex", "param", "name"}));
    EXPECT_EQ(keysOf("lines"), (std::vector<std::string>{"index", "p1", "p2", "chk", "lineKind",
                                                         "dir", "color", "locusColor", "name"}));
    EXPECT_EQ(keysOf("circles"), (std::vector<std::string>{"index", "center", "radius", "chk",
                                                           "color", "locusColor", "name"}));

    EXPECT_EQ(d["title"], std::filesystem::path(file.Path()).filename().string());
    // 0.05 and 1 are what a freshly loaded figure reports for dp and nofDrawCycle.
    EXPECT_EQ(d["dp"], 0.05);
    EXPECT_EQ(d["nofDrawCycle"], 1);
    const std::pair<const char*, std::size_t> sizes[] = {
        {"steps", 2}, {"numbers", 1}, {"points", 2}, {"lines", 1}, {"circles", 1}};
    // Index fields are 1-based and consecutive in every table: the first record has index 1.
    for (auto [table, size] : sizes) {
        ASSERT_EQ(d[table].size(), size) << table;
        for (std::size_t i = 0; i < size; ++i)
            EXPECT_EQ(d[table][i]["index"], i + 1) << table;
    }
    EXPECT_EQ(d["steps"][0]["code"], "L1");
    // Every step lists five input slots of [kind, index], with [0,0] in the unused ones. The
    // measurement's two point inputs appear as [1,1] and [1,2].
    EXPECT_EQ(d["steps"][1]["inputs"],
              json::parse("[[1,1],[1,2],[0,0],[0,0],[0,0]]"));  // five slots, kind and index
    // Names come without the padding of their fixed-width fields.
    EXPECT_EQ(d["points"][0]["name"], "A");
    EXPECT_EQ(d["circles"][0]["name"], "k");
    // The file leaves the number's name empty; the dump shows the caption the program gives it.
    EXPECT_EQ(d["numbers"][0]["name"], "AB");  // the caption of the measured distance
    EXPECT_EQ(d["numbers"][0]["value"], 5.0);
    EXPECT_EQ(d["panel"].size(), 1u);
    // No loci are recorded, since locus mode was never switched on.
    EXPECT_EQ(d["loci"], json::parse(R"({"points":0,"lines":0,"circles":0})"));
    EXPECT_EQ(Keys(od["loci"]), (std::vector<std::string>{"points", "lines", "circles"}));
    EXPECT_EQ(d["alerts"], json::array());
}

TEST(CliDump, ActionsChangeTheView) {
    TempFile file(SmallFigure());
    const json base = Dump(file.Path());
    // maxOfX is (width − 1)·dp/2 for the start-up width of 640: 639 · 0.05 / 2 = 15.975. With
    // --size 641x481 the same rule gives 640·0.05/2 = 16 and 480·0.05/2 = 12.
    EXPECT_EQ(base["maxOfX"], 639 * 0.05 / 2);

    // Digits above the limit are clamped: 25 gives 20, while 3 is kept as asked.
    EXPECT_EQ(Dump(file.Path(), {"--digits", "25"})["measureDigits"], 20);
    EXPECT_EQ(Dump(file.Path(), {"--digits", "3"})["measureDigits"], 3);
    // Zoom in halves dp and zoom out doubles it. Default returns to 0.05 whatever came before it.
    EXPECT_EQ(Dump(file.Path(), {"--zoom", "in"})["dp"], base["dp"].get<double>() / 2);
    EXPECT_EQ(Dump(file.Path(), {"--zoom", "out"})["dp"], base["dp"].get<double>() * 2);
    EXPECT_EQ(Dump(file.Path(), {"--zoom", "in", "--zoom", "default"})["dp"], 0.05);
    const json sized = Dump(file.Path(), {"--size", "641x481"});
    EXPECT_DOUBLE_EQ(sized["maxOfX"].get<double>(), 16);
    EXPECT_DOUBLE_EQ(sized["maxOfY"].get<double>(), 12);
    // Recomputing everything keeps the measured distance at exactly 5.
    EXPECT_EQ(Dump(file.Path(), {"--redraw"})["numbers"][0]["value"], 5.0);
}

TEST(CliDump, ReplayedDragsRunTheWindowsCode) {
    // The same steps on the program's state, as the window's events run them.
    const std::string file = Example("ellipse_envelope.ovw");
    // The same actions, in the same order, run in this process on a HeadlessApp started at the
    // CLI's default 640x480. Its figure then serves as the reference for the dump.
    HeadlessApp h;
    h.app.StartUp(640, 480);
    ASSERT_TRUE(h.app.LoadFile(file).Ok());
    h.app.SetLocus(true);
    h.app.DragPointTo(4, {0, 8});
    h.app.DragPointTo(4, {-3, 7.5});
    h.app.KeyStep(4, kKeyUp);
    h.app.KeyStep(1, kKeyLeft);

    // The flags must stay in the same order as the calls above, because drags and key steps do not
    // commute.
    const json d = Dump(file, {"--locus", "on", "--drag", "4", "0", "8", "--drag", "4", "-3", "7.5",
                               "--key", "4", "up", "--key", "1", "left"});
    // The last key step moved point 1, so point 1 is the one left as dragPoint.
    EXPECT_EQ(d["dragPoint"], 1);
    // With locus on, locusSW reads -1.
    EXPECT_EQ(d["locusSW"], -1);
    const Figure& fig = h.app.figure;
    ASSERT_EQ(d["points"].size(), 5u);
    // The figure's points are 1-based and the JSON array 0-based. The values are compared exactly,
    // since both runs take the same code path.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(d["points"][i - 1]["x"], fig.Points[i].x) << i;
        EXPECT_EQ(d["points"][i - 1]["y"], fig.Points[i].y) << i;
    }
    EXPECT_EQ(d["loci"]["points"], fig.LocusCount[KindPoint]);
    EXPECT_EQ(d["loci"]["lines"], fig.LocusCount[KindLine]);
    // A positive count shows that the drags actually added locus points.
    EXPECT_GT(fig.LocusCount[KindPoint], 0);
    // P stays on the circle about O through Q, and X on the ellipse with foci O and A whose
    // axis is that circle's radius, after O itself moved.
    const PointRec &o = fig.Points[1], &q = fig.Points[2], &a = fig.Points[3];
    const PointRec &p = fig.Points[4], &x = fig.Points[5];
    // After the left key step on point 1, O's x coordinate is expected to be exactly -2.5.
    EXPECT_DOUBLE_EQ(o.x, -2.5);
    const double radius = std::hypot(q.x - o.x, q.y - o.y);
    EXPECT_NEAR(std::hypot(p.x - o.x, p.y - o.y), radius, kTol);
    // X's distances to the foci O and A must add up to the circle's radius. The tolerance is
    // looser because X is found after several dependent moves.
    EXPECT_NEAR(std::hypot(x.x - o.x, x.y - o.y) + std::hypot(x.x - a.x, x.y - a.y), radius, 1e-6);
}

TEST(CliDump, MessageBoxesOfTheDrawingAreListedInOrder) {
    // A colour index outside the palette shows its number each time it is looked up: the
    // point's mark once, then the line's stroke, at every full redraw.
    ConstructionFile f = SmallFigure();
    // Colour index 16 and -1 are both outside the palette. Each lookup of them produces an alert
    // carrying the number.
    f.points[0].color = 16;
    f.lines[0].color = -1;
    TempFile file(f);
    const CliRun r = RunCli({"dump", file.Path(), "--redraw"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // The load and --redraw each make a full redraw, each looking up the point's colour and then
    // the line's. That gives 16, -1, 16, -1.
    EXPECT_EQ(json::parse(r.out)["alerts"],
              json::parse(R"([{"message":"16"},{"message":"-1"},{"message":"16"},)"
                          R"({"message":"-1"}])"));
}

TEST(CliCommandLine, HelpAndVersionGoToStdout) {
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exit, 0);
    // Help output goes to stdout with exit 0, unlike the usage text printed on errors, which goes
    // to stderr.
    EXPECT_NE(help.out.find("Usage: orvanta-cli dump FILE"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exit, 0);
    EXPECT_NE(version.out.find("0.1"), std::string::npos);
    EXPECT_EQ(version.err, "");

    // Asked for anywhere on the line, as users of other commands expect.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"dump", "--help"}, {"dump", "x.ovw", "-h"}}) {
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exit, 0);
        EXPECT_NE(r.out.find("Usage:"), std::string::npos);
    }
}

TEST(CliCommandLine, AFileNameThatIsNotUtf8StillGivesJson) {
    // 0xff can never appear in UTF-8, so the name cannot be copied into JSON as it stands.
    TempFile file(SmallFigure(), "bad\xff.ovw");
    const CliRun r = RunCli({"dump", file.Path()});
    EXPECT_EQ(r.exit, 0);
    const json d = json::parse(r.out);
    // The invalid byte is replaced rather than dropped, so the rest of the name and the JSON both
    // stay valid.
    EXPECT_EQ(d["title"], "bad\xEF\xBF\xBD.ovw");  // the replacement character
}

TEST(CliCommandLine, UsageErrorsExitTwoWithTheUsageOnStderr) {
    TempFile file(SmallFigure());
    // Each case breaks one rule of the line: a missing command or file, an unknown command or
    // option, an option lacking its value, a malformed or zero size, a point number of 0, a
    // non-numeric coordinate, an unknown key direction or point, an empty save path, or an action
    // given to check.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"draw", file.Path()},
        {"dump"},
        {"dump", file.Path(), "--bogus"},
        {"dump", file.Path(), "--digits"},
        {"dump", file.Path(), "--zoom", "sideways"},
        {"dump", file.Path(), "--size", "640"},
        {"dump", file.Path(), "--size", "0x480"},
        {"dump", file.Path(), "--size", "640x480x2"},
        {"dump", file.Path(), "--locus", "maybe"},
        {"dump", file.Path(), "--drag", "1", "2"},
        {"dump", file.Path(), "--drag", "0", "2", "3"},
        {"dump", file.Path(), "--drag", "1", "two", "3"},
        {"dump", file.Path(), "--key", "1", "sideways"},
        {"dump", file.Path(), "--key", "40000", "up"},
        {"dump", file.Path(), "--save"},
        {"dump", file.Path(), "--save", ""},
        {"check"},
        {"check", file.Path(), "--redraw"},
        {"check", file.Path(), "-o", "x.png"},
    };
    for (const auto& args : cases) {
        const std::string shown = Joined(args);
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exit, 2) << shown;
        // Usage errors print nothing on stdout, so a caller never mistakes partial output for a
        // dump.
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << shown;
    }
}

TEST(CliCommandLine, UnloadableFilesExitOneWithTheReasonOnStderr) {
    // A file that stops partway through its first step's record, so reading it fails.
    TempFile damaged(std::string_view("3\r\n\"L1\"\r\n\"P1\"\r\n1,1\r\n"), "damaged.ovw");
    const std::string missing = (fs::path(damaged.Folder()) / "missing.ovw").string();
    for (const std::string& path : {missing, damaged.Path()}) {
        const CliRun r = RunCli({"dump", path});
        EXPECT_EQ(r.exit, 1) << path;
        EXPECT_EQ(r.out, "") << path;
        EXPECT_NE(r.err, "") << path;
        // Load failures exit 1 with only their reason on stderr. The missing usage text is what
        // tells them apart from the exit-2 usage errors.
        EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << path;
    }
}

// check prints one "FILE:LINE: finding" a line and a count, and exits 1 when it found any.
TEST(CliCommandLine, CheckListsFindingsWithTheirLinesAndExitsOneForAny) {
    const std::string clean = Example("euler_line.ovw");
    const CliRun ok = RunCli({"check", clean});
    EXPECT_EQ(ok.exit, 0);
    EXPECT_EQ(ok.out, clean + ": no findings\n");
    EXPECT_EQ(ok.err, "");

    std::string bytes = Slurp(clean);
    // The first "P1" in the sample is replaced by "Q1" of the same length, so every byte offset
    // and line number stays put. The appended REV line adds a second finding.
    const std::size_t code = bytes.find("\"P1\"");
    ASSERT_NE(code, std::string::npos);
    bytes.replace(code, 4, "\"Q1\"");
    TempFile broken(bytes + "REV=1\r\n", "broken.ovw");
    const CliRun r = RunCli({"check", broken.Path()});
    EXPECT_EQ(r.exit, 1);
    const int codeLine =
        1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + code, '\n'));
    EXPECT_NE(r.out.find(broken.Path() + ":" + std::to_string(codeLine) +
                         ": step 4: unknown step code \"Q1\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(": REV line for step 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(broken.Path() + ": 2 findings\n"), std::string::npos) << r.out;

    // A missing file is reported by check as a finding on stdout, with exit 1, not as a usage
    // error.
    const CliRun missing = RunCli({"check", broken.Folder() + "/none.ovw"});
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.out.find("none.ovw: file not found\n"), std::string::npos);
}

// Builds a path inside a TempFile's folder without creating the file.
std::string Scratch(const TempFile& folder, const char* name) {
    return (fs::path(folder.Folder()) / name).string();
}

TEST(CliRender, UsageErrorsExitTwo) {
    TempFile file(SmallFigure());
    const std::string png = Scratch(file, "out.png");
    const std::vector<std::vector<std::string>> cases{
        {"render"},
        {"render", "-o", png},
        {"render", file.Path()},  // no -o
        {"render", file.Path(), "-o"},
        {"render", file.Path(), "-o", Scratch(file, "out.gif")},
        {"render", file.Path(), "-o", Scratch(file, "png")},
        {"render", file.Path(), "-o", png, "--bogus"},
        {"render", file.Path(), "-o", png, "--size", "0x10"},
        {"dump", file.Path(), "-o", png},  // dump writes no file
        {"render", file.Path(), "-o", png, "--style", "sepia"},
        {"render", file.Path(), "-o", png, "--style"},
        {"dump", file.Path(), "--style", "print"},  // nor has it a style
        {"render", file.Path(), "-o", png, "--line-width"},
    };
    for (const auto& args : cases) {
        const std::string shown = Joined(args);
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exit, 2) << shown;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << shown;
        // png is never written by any case, so its existence after a run would mean some case
        // wrote output despite the usage error.
        EXPECT_FALSE(fs::exists(png)) << shown;
    }
}

// animate's own options are checked before the file is read; whether the point can move as
// asked only once it is, and that is a usage error too.
TEST(CliAnimate, UsageErrorsExitTwoAndWriteNothing) {
    TempFile file(SmallFigure());
    const std::string gif = Scratch(file, "out.gif");
    std::vector<std::vector<std::string>> cases{
        {"animate", file.Path(), "-o", gif},  // no --point
        {"animate", file.Path(), "-o", Scratch(file, "out.png"), "--point", "1"},
        {"animate", file.Path(), "--point", "1", "--path", "0", "0", "1", "1"},  // no -o
        {"animate", file.Path(), "-o", gif, "--point", "0"},
        {"animate", file.Path(), "-o", gif, "--point", "1", "--frames", "0"},
        {"animate", file.Path(), "-o", gif, "--point", "1", "--delay", "-1"},
        {"animate", file.Path(), "-o", gif, "--point", "1", "--path", "0", "0", "1"},
        {"animate", file.Path(), "-o", gif, "--point", "1", "--path"},
        {"dump", file.Path(), "--point", "1"},  // an option of animate only
    };
#ifdef ORVANTA_CLI_RENDER
    // These two need the file loaded first. Point 1 has no path to move along, and SmallFigure has
    // only two points, so point 3 does not exist.
    cases.push_back({"animate", file.Path(), "-o", gif, "--point", "1"});  // free: no path
    cases.push_back({"animate", file.Path(), "-o", gif, "--point", "3", "--path", "0", "0"});
#endif
    for (const auto& args : cases) {
        const std::string shown = Joined(args);
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exit, 2) << shown;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << shown;
        EXPECT_FALSE(fs::exists(gif)) << shown;
    }
}

#ifdef ORVANTA_CLI_RENDER

// Width and height from the header of a PNG file; {0, 0} when it is not one.
std::pair<int, int> PngSize(const std::string& path) {
    // A PNG begins with an 8-byte signature, then the IHDR chunk, whose width and height sit at
    // byte offsets 16 and 20 as big-endian 32-bit numbers.
    const std::string bytes = Slurp(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    // Big-endian assembly: the bytes 00 00 01 40 give 0·256³ + 0·256² + 1·256 + 64 = 320.
    auto be32 = [&bytes](std::size_t at) {
        int v = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            v = v * 256 + static_cast<unsigned char>(bytes[i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST(CliRender, WritesAPngOfTheRequestedSize) {
    TempFile scratch(std::string_view{}, "unused");
    const std::string png = Scratch(scratch, "euler.png");
    const CliRun r = RunCli({"render", Example("euler_line.ovw"), "-o", png, "--size", "320x200"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(PngSize(png), std::make_pair(320, 200));

    // The window's start-up size otherwise; -o may come first and the case of .PNG is free.
    const std::string upper = Scratch(scratch, "EULER.PNG");
    // Here -o comes before the input file and the extension is upper case; neither affects the
    // result.
    EXPECT_EQ(RunCli({"render", "-o", upper, Example("euler_line.ovw")}).exit, 0);
    EXPECT_EQ(PngSize(upper), std::make_pair(640, 480));
}

TEST(CliRender, WritesAnSvgOfTheSameDrawing) {
    TempFile scratch(std::string_view{}, "unused");
    const std::string svg = Scratch(scratch, "measure.svg");
    const CliRun r = RunCli({"render", Example("measure_formula.ovw"), "-o", svg, "--digits", "2"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string text = Slurp(svg);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 640 480\""), std::string::npos);
    // The plain style paints its background in this grey, which the print-style test expects to be
    // absent.
    EXPECT_NE(text.find("fill=\"#c0c0c0\""), std::string::npos);  // the background
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    // The sides as strokes, and the panel with its paint-overs in the background colour.
    EXPECT_NE(text.find("<polyline"), std::string::npos);
    EXPECT_NE(text.find(">∠BAC"), std::string::npos);
    EXPECT_NE(text.find("font-family=\"IPAGothic\""), std::string::npos);
    // Only what follows the last clear: the load and --digits each redrew, the SVG holds one.
    std::size_t lines = 0;
    for (std::size_t at = text.find(" 4:"); at != std::string::npos; at = text.find(" 4:", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u);  // the index written alone, then the whole line
}

// What a poppler tool prints about path.
std::string Poppler(const char* tool, const std::string& path) {
    // The tool's output goes to a file named after the path plus the tool. An empty string comes
    // back when the tool fails or is not installed, and the finds that follow then fail.
    const std::string out = path + "." + tool;
    const std::string cmd = std::string(tool) + " " + ShellQuoted(path) + " >" + ShellQuoted(out);
    return std::system(cmd.c_str()) == 0 ? Slurp(out) : std::string();
}

TEST(CliRender, WritesAOnePageA4PdfWithItsFontEmbedded) {
    TempFile scratch(std::string_view{}, "unused");
    // Both styles are rendered at a requested 800x300, yet the PDF is still a single A4 page.
    for (const char* style : {"classic", "print"}) {
        const std::string pdf = Scratch(scratch, (std::string(style) + ".pdf").c_str());
        const CliRun r = RunCli({"render", Example("measure_formula.ovw"), "-o", pdf, "--style",
                                 style, "--size", "800x300"});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string info = Poppler("pdfinfo", pdf);
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
        // The value panel's face, embedded: the PDF prints the same on any machine.
        const std::string fonts = Poppler("pdffonts", pdf);
        const std::size_t face = fonts.find("IPAGothic");
        ASSERT_NE(face, std::string::npos) << fonts;
        // Looks for a "yes" after the face's name in the pdffonts table, whose columns include
        // whether each font is embedded.
        EXPECT_NE(fonts.find(" yes ", face), std::string::npos) << fonts;
    }
}

TEST(CliRender, PrintStyleSvgIsPaperWithStrokesThatScale) {
    TempFile scratch(std::string_view{}, "unused");
    const std::string svg = Scratch(scratch, "print.svg");
    const CliRun r = RunCli({"render", Example("measure_formula.ovw"), "-o", svg, "--style",
                             "print", "--line-width", "1"});
    EXPECT_EQ(r.exit, 0) << r.err;
    const std::string text = Slurp(svg);
    EXPECT_NE(text.find("<polyline"), std::string::npos);
    EXPECT_NE(text.find(">∠BAC"), std::string::npos);
    // The print style contains no grey anywhere and no full-canvas background rectangle.
    EXPECT_EQ(text.find("#c0c0c0"), std::string::npos);  // no grey anywhere, background or not
    EXPECT_EQ(text.find("<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\"/>"), std::string::npos);
    EXPECT_EQ(text.find("non-scaling-stroke"), std::string::npos);  // one pixel wide too
}

TEST(CliRender, FilesThatCannotBeLoadedOrWrittenExitOne) {
    TempFile damaged(std::string_view("3\r\n\"L1\"\r\n\"P1\"\r\n1,1\r\n"), "damaged.ovw");
    TempFile good(SmallFigure());
    const std::string png = Scratch(damaged, "out.png");
    // A folder path that does not exist, so any file written under it must fail.
    const std::string nowhere = Scratch(damaged, "no/such/folder/out");
    struct Case {
        std::string file;
        std::string out;
        std::vector<std::string> actions{};
    };
    // Covers inputs that cannot be loaded, outputs that cannot be written in each of the three
    // formats, a canvas too large to allocate, and a failing --save, both with and without an
    // explicit size.
    const Case cases[] = {
        {Scratch(damaged, "missing.ovw"), png},
        {damaged.Path(), png},
        {good.Path(), nowhere + ".png"},
        {good.Path(), nowhere + ".svg"},
        {good.Path(), nowhere + ".pdf"},
        {good.Path(), png, {"--size", "100000x100000"}},  // ten billion pixels
        {good.Path(), png, {"--save", nowhere + ".ovw"}},
        // A step that fails before the last full redraw, when there is no canvas yet.
        {good.Path(), png, {"--save", nowhere + ".ovw", "--size", "100x100"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", c.file, "-o", c.out};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exit, 1) << c.file << " " << c.out;
        EXPECT_NE(r.err, "") << c.file;
        EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << c.file;
        // Even when rendering fails late, no partial picture may be left at the output path.
        EXPECT_FALSE(fs::exists(c.out)) << c.out;
    }
}

// The commands that draw nothing start without Qt: the program itself links no Qt library,
// and neither --version nor dump, check or --help loads one. render does, through its module,
// which shows that the loader's record would name one.
TEST(CliStartUp, OnlyTheCommandsThatDrawLoadQt) {
    const std::string example = Example("euler_line.ovw");
    // LD_TRACE_LOADED_OBJECTS=1 makes the glibc loader list the program's libraries on stdout
    // instead of running it. The listing must show libc and no Qt library.
    const CliRun linked = RunCli({}, "LD_TRACE_LOADED_OBJECTS=1");
    EXPECT_NE(linked.out.find("libc.so"), std::string::npos) << linked.out;
    EXPECT_EQ(linked.out.find("libQt"), std::string::npos) << linked.out;

    TempFile scratch(std::string_view{}, "unused");
    const std::string png = Scratch(scratch, "euler.png");
    struct Case {
        std::vector<std::string> args;
        bool qt;
    };
    const Case cases[] = {
        {{"--version"}, false},
        {{"--help"}, false},
        {{"dump", example}, false},
        {{"check", example}, false},
        {{"render", example, "-o", png}, true},
    };
    for (const Case& c : cases) {
        // The loader writes every library it loads to standard error.
        const CliRun r = RunCli(c.args, "LD_DEBUG=files");
        EXPECT_EQ(r.exit, 0) << Joined(c.args);
        EXPECT_NE(r.err.find("libc.so"), std::string::npos) << Joined(c.args);
        EXPECT_EQ(r.err.find("libQt6Core") != std::string::npos, c.qt) << Joined(c.args);
    }
}

// render loads its picture module only from the program's own folder or the installed module
// folder, and not one that anyone may write to; without it, render fails alone.
TEST(CliStartUp, ThePictureModuleIsFoundBesideTheProgramOrNotAtAll) {
    TempFile scratch(std::string_view{}, "unused");
    const fs::path folder = scratch.Folder();
    const fs::path program = folder / "orvanta-cli";
    // The program is copied into a scratch folder. "Beside the program" then means that folder,
    // which starts without the module.
    fs::copy_file(ORVANTA_CLI, program);
    const std::string png = (folder / "out.png").string();
    auto render = [&](const std::string& env) {
        const std::string err = (folder / "err").string();
        const std::string cmd = env + " " + ShellQuoted(program.string()) + " render " +
                                ShellQuoted(Example("euler_line.ovw")) + " -o " + ShellQuoted(png) +
                                " 2>" + ShellQuoted(err);
        const int status = std::system(cmd.c_str());
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(err));
    };
    // Not from the library search path either.
    const fs::path built = fs::path(ORVANTA_CLI).parent_path();
    // The build folder holds the module and is put on the library search path, yet render still
    // refuses to load it from there.
    auto [exit, err] = render("LD_LIBRARY_PATH=" + ShellQuoted(built.string()));
    EXPECT_EQ(exit, 1);
    EXPECT_NE(err.find("needs its picture module: orvanta-render.so is not in"), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(png));

    const fs::path module = folder / "orvanta-render.so";
    fs::copy_file(built / "orvanta-render.so", module);
    // Making the module writable by others is enough for render to refuse it.
    fs::permissions(module, fs::perms::others_write, fs::perm_options::add);
    std::tie(exit, err) = render("");
    EXPECT_EQ(exit, 1);
    EXPECT_NE(err.find("anyone may change it"), std::string::npos) << err;

    fs::permissions(module, fs::perms::others_write, fs::perm_options::remove);
    std::tie(exit, err) = render("");
    EXPECT_EQ(exit, 0) << err;
    EXPECT_TRUE(fs::exists(png));
    // Whatever happens to render, dump keeps working, because it never loads the module.
    EXPECT_EQ(RunCli({"dump", Example("euler_line.ovw")}).exit, 0);
}

// The lines of a jobs file as single renders would draw them, the failing ones told by line.
TEST(CliRender, JobsDrawEveryGoodLineAndTellTheBadOnesByLine) {
    TempFile small(SmallFigure(), "small figure.ovw");
    const fs::path folder = small.Folder();
    const std::string jobs = (folder / "sheet.jobs").string();
    {
        std::ofstream f(jobs, std::ios::binary);
        // Ten lines: a comment, a CRLF job with a quoted name containing a blank, an empty line,
        // then seven LF jobs. That makes eight jobs. Relative names resolve against the jobs
        // file's folder.
        f << "# a worksheet\r\n"
          << "\"small figure.ovw\" -o a.png --size 320x200\r\n"
          << "\n"
          << Example("euler_line.ovw") << " -o b.svg --digits 2 --style print\n"
          << "missing.ovw -o c.png\n"
          << "\"small figure.ovw\" -o d.png --bogus\n"
          << "\"small figure.ovw -o e.png\n"
          << Example("ellipse_envelope.ovw")
          << " --locus on --drag 4 0 8 -o f.png\n"
          // Lines that write one file, however named, leave the last line's picture.
          << "\"small figure.ovw\" -o g.png --size 300x100\n"
          << Example("euler_line.ovw") << " -o ./g.png --size 320x200\n";
    }
    const CliRun r = RunCli({"render", "--jobs", jobs});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    for (const char* said : {"sheet.jobs:5: missing.ovw", "sheet.jobs:6: unknown action '--bogus'",
                             "sheet.jobs:7: a double quote is not closed", "3 of 8 jobs failed"})
        EXPECT_NE(r.err.find(said), std::string::npos) << said << "\n" << r.err;
    EXPECT_EQ(r.err.find("sheet.jobs:2"), std::string::npos) << r.err;
    for (const char* bad : {"c.png", "d.png", "e.png"})
        EXPECT_FALSE(fs::exists(folder / bad)) << bad;

    // Each picture is the one its line alone on the command line draws.
    struct Twin {
        const char* written;
        std::vector<std::string> args;
    };
    // Each successful job's picture must equal, byte for byte, what the same arguments draw in a
    // single run. g.png must match the last line that wrote it, even though that line named it
    // ./g.png.
    const Twin twins[] = {
        {"a.png", {"render", small.Path(), "--size", "320x200"}},
        {"b.svg", {"render", Example("euler_line.ovw"), "--digits", "2", "--style", "print"}},
        {"f.png",
         {"render", Example("ellipse_envelope.ovw"), "--locus", "on", "--drag", "4", "0", "8"}},
        {"g.png", {"render", Example("euler_line.ovw"), "--size", "320x200"}},
    };
    // Taken by value, so appending -o changes a copy and not the array.
    for (Twin t : twins) {
        const std::string alone = (folder / ("alone_" + std::string(t.written))).string();
        t.args.insert(t.args.end(), {"-o", alone});
        ASSERT_EQ(RunCli(t.args).exit, 0) << t.written;
        const std::string picture = Slurp(folder / t.written);
        EXPECT_FALSE(picture.empty()) << t.written;
        EXPECT_EQ(picture, Slurp(alone)) << t.written;
    }

    // A clean list exits 0; a list that cannot be read exits 1; --jobs stands alone.
    {
        std::ofstream f(jobs, std::ios::binary | std::ios::trunc);
        f << "\"small figure.ovw\" -o a.png\n";
    }
    EXPECT_EQ(RunCli({"render", "--jobs", jobs}).exit, 0);
    EXPECT_EQ(RunCli({"render", "--jobs", (folder / "none.jobs").string()}).exit, 1);
    EXPECT_EQ(RunCli({"render", "--jobs", folder.string()}).exit, 1);
    // --jobs takes no other options; extra ones, or using it with dump, are usage errors.
    EXPECT_EQ(RunCli({"render", "--jobs", jobs, "--size", "10x10"}).exit, 2);
    EXPECT_EQ(RunCli({"dump", "--jobs", jobs}).exit, 2);
}

#else

TEST(CliRender, NeedsTheQtBuild) {
    TempFile file(SmallFigure());
    const std::string png = Scratch(file, "out.png");
    // Without the Qt build, render exits 1 with a reason and writes nothing, while dump is
    // unaffected.
    const CliRun r = RunCli({"render", file.Path(), "-o", png});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("built without"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(png));
    EXPECT_EQ(RunCli({"dump", file.Path()}).exit, 0);
}

#endif

TEST(CliSave, ADraggedFigureIsSavedWhereTheActionsLeftIt) {
    TempFile scratch(std::string_view{}, "unused");
    const std::string saved = Scratch(scratch, "dragged.ovw");
    // The key step runs after the drag, and --save writes the state left by both.
    const json dragged = Dump(Example("ellipse_envelope.ovw"),
                              {"--drag", "4", "0", "8", "--key", "4", "up", "--save", saved});
    const json loaded = Dump(saved);
    EXPECT_EQ(loaded["points"], dragged["points"]);
    // The comparison with a fresh load proves the actions really moved something, so the equality
    // above is not vacuous.
    EXPECT_NE(loaded["points"], Dump(Example("ellipse_envelope.ovw"))["points"]);
}

TEST(CliSave, AFailedSaveExitsOneWithTheReason) {
    TempFile scratch(std::string_view{}, "unused");
    const std::string nowhere = Scratch(scratch, "no/such/folder/x.ovw");
    const CliRun r = RunCli({"dump", Example("euler_line.ovw"), "--save", nowhere});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    // The message is exact: the program's name, then only the file name, not its folder, then the
    // reason.
    EXPECT_EQ(r.err, "orvanta-cli: x.ovw: the folder does not exist\n");
}

}  // namespace
}  // namespace ov
