// Writing construction files: every file the tests know, read, written and read again, and
// saved from the program and loaded again; the number texts; what the format cannot hold;
// saves that fail without costing the file there.
#include "io/construction_file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>

#include "app/figure_json.h"
#include "examples/example_parts.h"
#include "io/construction_writer.h"
#include "io/figure_file.h"
#include "render/value_panel.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

namespace fs = std::filesystem;
using testing::Slurp;
using testing::TempFile;

// Each read starts from its own reset figure at the default capacity, so records from one read
// cannot carry into the next.
Figure Fresh() {
    Figure fig;
    ResetFigure(fig, kDefaultCapacity);
    return fig;
}

// Reads the bytes as a file of the given name; a failed read fails the test with the reader's
// error, but the figure is still returned so later checks show what arrived. Alerts are gathered
// and then dropped.
Figure Read(std::string_view bytes, const std::string& name = "figure.ovw") {
    Figure fig = Fresh();
    RecordingAlerts alerts;
    const ReadResult r = ReadConstructionBytes(fig, bytes, alerts, name);
    EXPECT_TRUE(r.Ok()) << name << ": " << r.error;
    return fig;
}

// Writes the figure to memory only; a failed write fails the test with its error, and whatever
// bytes were produced are returned.
std::string Written(const Figure& fig) {
    std::string bytes;
    const WriteResult r = WriteConstructionBytes(fig, bytes);
    EXPECT_TRUE(r.Ok()) << r.error;
    return bytes;
}

// Exact texts of the members the layout names, so that -0 and 0 differ.
std::string Shown(double v) {
    // %a prints the exact bits in hexadecimal, so two doubles that differ only in the last bit
    // give different texts; the snprintf result is the text length taken for the string.
    char buf[64];
    return std::string(buf, std::snprintf(buf, sizeof buf, "%a", v));
}
std::string Shown(Vec2 v) {
    return Shown(v.x) + " " + Shown(v.y);
}
std::string Shown(i16 v) {
    return std::to_string(v);
}
template <int Width>
std::string Shown(const FixedText<Width>& text) {
    return "\"" + text.Str() + "\"";
}
// A field made of two texts is shown as both joined by " @ ", so a change to either one shows in
// the comparison.
template <class NameText, class FormulaText>
std::string Shown(const std::tuple<NameText&, FormulaText&>& text) {
    return Shown(std::get<0>(text)) + " @ " + Shown(std::get<1>(text));
}

// Every field the file stores, one text each, read through the record layout.
std::vector<std::string> StoredFields(const Figure& fig) {
    // The list holds the step count, then each step's code, the input and output reference in
    // every slot and its rev value, then every count, then each stored field of each record;
    // comparing two lists points to the first field that differs.
    std::vector<std::string> out{"steps " + std::to_string(fig.StepCount)};
    for (int s = 1; s <= fig.StepCount; ++s) {
        std::string step = "step " + std::to_string(s) + " " + Shown(fig.StepCode[s]);
        for (int k = 1; k <= kSlots; ++k)
            step += " " + std::to_string(fig.StepInputs[s][k].kind) + "," +
                    std::to_string(fig.StepInputs[s][k].index) + " " +
                    std::to_string(fig.StepOutputs[s][k].kind) + "," +
                    std::to_string(fig.StepOutputs[s][k].index);
        out.push_back(step + " rev " + std::to_string(fig.StepRev[s]));
    }
    for (i16 count : fig.Counts)
        out.push_back("count " + std::to_string(count));
    ForEachObjectTable(fig, [&](i16 kind, const auto& table, const auto& fields) {
        // Only records up to the kind's count are listed, as only those reach the file.
        for (int i = 1; i <= fig.Counts[kind]; ++i)
            ForEachField(fields, table[i], [&](const FieldSpec& f, const auto& member) {
                out.push_back("kind " + std::to_string(kind) + " " + std::to_string(i) + " " +
                              std::string(f.key) + " " + Shown(member));
                return true;
            });
        return true;
    });
    return out;
}

// The files of the examples, the test data and the user guide, and every example written in
// the older variant of the format.
std::vector<std::pair<std::string, std::string>> KnownFiles() {
    // Regular .ovw files under the examples and test data folders, plus the user guide's file;
    // each example figure is also written with newerVariant false so the older variant goes
    // through the same checks. Sorting by name gives the same order on every file system.
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* folder : {ORVANTA_EXAMPLES, ORVANTA_TEST_DATA})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".ovw")
                files.emplace_back(entry.path().string(), Slurp(entry.path()));
    const fs::path guide = fs::path(ORVANTA_DOCS) / "user-guide-example.ovw";
    files.emplace_back(guide.string(), Slurp(guide));
    std::vector<testing::examples::ExampleFigure> examples = testing::examples::FirstFigures();
    for (auto more : {testing::examples::GeometryFigures(), testing::examples::MeasureFigures()})
        examples.insert(examples.end(), more.begin(), more.end());
    for (const auto& [name, figure] : examples) {
        testing::ConstructionFile desc = testing::FileOf(figure);
        desc.newerVariant = false;
        files.emplace_back(std::string(name) + " in the older variant", testing::Write(desc));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The figure as orvanta-cli dump shows it, the alerts aside, and the drawing calls that made
// the picture.
nlohmann::ordered_json DumpOf(const HeadlessApp& h) {
    std::vector<std::string> panel;
    for (const PanelLine& line : ValuePanelLines(h.app.figure, h.app.settings))
        panel.push_back(line.text);
    nlohmann::ordered_json dump = FigureToJson(h.app.figure, h.app.settings, panel, h.alerts);
    dump.erase("alerts");
    return dump;
}
std::vector<std::string> PictureOf(const HeadlessApp& h) {
    std::vector<std::string> calls;
    // One text per drawing call: its operation number, both positions and radius as exact hex,
    // colour, line width and text, so the two pictures must match bit for bit.
    for (const RecordingCanvas::Call& c : h.recording.calls)
        calls.push_back(std::to_string(static_cast<int>(c.op)) + " " + Shown(c.a) + " " +
                        Shown(c.b) + " " + Shown(c.radius) + " " + std::to_string(c.color.r) + "," +
                        std::to_string(c.color.g) + "," + std::to_string(c.color.b) + " " +
                        std::to_string(c.lineWidth) + " " + c.text);
    return calls;
}

// Each known file goes round twice: through the reader and writer in memory, and through a program
// started at 640 by 480 that loads and saves it, with a second program loading the save.
TEST(ConstructionFileWriter, ReadWriteReadKeepsEveryFieldOfEveryKnownFile) {
    for (const auto& [name, bytes] : KnownFiles()) {
        SCOPED_TRACE(name);
        // As the file holds the figure: written, read and written again.
        const Figure read = Read(bytes, name);
        const std::string written = Written(read);
        const Figure again = Read(written, name);
        // The two reads must hold the same fields, and the second write must reproduce the first
        // byte for byte, so a single round trip is enough to reach stable bytes.
        EXPECT_EQ(StoredFields(again), StoredFields(read));
        EXPECT_EQ(Written(again), written);

        // As the program holds it once loaded, captioned, computed and drawn: saved and loaded
        // again, the same dump, the same picture and the same file.
        TempFile file(bytes, "figure.ovw");
        // The save goes beside the loaded copy in its temporary folder.
        const std::string saved = (fs::path(file.Folder()) / "saved.ovw").string();
        HeadlessApp first, second;
        first.app.StartUp(640, 480);
        second.app.StartUp(640, 480);
        ASSERT_TRUE(first.app.LoadFile(file.Path()).Ok());
        ASSERT_TRUE(first.app.SaveFile(saved).Ok());
        ASSERT_TRUE(second.app.LoadFile(saved).Ok());
        EXPECT_EQ(DumpOf(second), DumpOf(first));
        EXPECT_EQ(PictureOf(second), PictureOf(first));
        // The saved file must equal what the in-memory writer gives for the reloaded figure.
        EXPECT_EQ(Written(second.app.figure), Slurp(saved));
    }
}

// The checked-in newer file must come back byte for byte. For the older file, number 3's attr is
// set to 0 on the newer read before writing, so the writes match only if reading the older file
// gives attr 0 there and the same figure otherwise.
TEST(ConstructionFileWriter, WritesTheCheckedInNewerFileByteForByte) {
    const fs::path newer = fs::path(ORVANTA_TEST_DATA) / "triangle_newer.ovw";
    EXPECT_EQ(Written(Read(Slurp(newer))), Slurp(newer));
    // The older file's figure in the newer variant: the numbers gain their attr line.
    const fs::path older = fs::path(ORVANTA_TEST_DATA) / "triangle_older.ovw";
    Figure fig = Read(Slurp(newer));
    fig.Numbers[3].attr = 0;
    EXPECT_EQ(Written(Read(Slurp(older))), Written(fig));
}

// The texts drop a leading zero, keep the sign of -0, write an uppercase E with a sign and at
// least two exponent digits, and use the shortest digits that read back to the same double, for
// example 17 for 0.1 + 0.2.
TEST(ConstructionFileWriter, NumberTextsAreShortAndReadBackExactly) {
    const std::pair<double, const char*> texts[] = {
        {0, "0"},
        {-0.0, "-0"},
        {3, "3"},
        {-7, "-7"},
        {.5, ".5"},
        {-.25, "-.25"},
        {0.1 + 0.2, ".30000000000000004"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
    };
    for (auto [v, text] : texts)
        EXPECT_EQ(FileNumberText(v), text);

    // Tricky and random doubles as the coordinates of stored points, through the reader.
    std::vector<double> values{
        -0.0, DBL_MIN, -DBL_MAX, 1.0 / 3, 9007199254740993.0, 1e-5, 123456789012345678.0};
    // A fixed seed gives the same values on every run; each draw is 64 random bits taken as a
    // double, and non-finite draws are skipped because the writer refuses them. Enough values are
    // drawn for both coordinates of every point up to the default capacity.
    std::mt19937_64 random(16);
    while (values.size() < 2 * kDefaultCapacity) {
        std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    Figure fig = Fresh();
    // Setting the count directly makes every point a stored record without using a builder.
    fig.Counts[KindPoint] = kDefaultCapacity;
    for (int i = 1; i <= kDefaultCapacity; ++i) {
        fig.Points[i].x = values[2 * i - 2];
        fig.Points[i].y = values[2 * i - 1];
    }
    const Figure again = Read(Written(fig));
    for (int i = 1; i <= kDefaultCapacity; ++i) {
        EXPECT_EQ(Shown(again.Points[i].x), Shown(fig.Points[i].x));
        EXPECT_EQ(Shown(again.Points[i].y), Shown(fig.Points[i].y));
    }
}

// The figure of tests/data with an old file of it at path.
struct SavedTriangle {
    // The temporary file holds the checked-in newer triangle, and fig is read from that copy, so
    // every test starts from a file it may save over.
    SavedTriangle() : file(Slurp(fs::path(ORVANTA_TEST_DATA) / "triangle_newer.ovw")) {
        fig = Read(Slurp(file.Path()));
    }
    // The folder holds the old file alone, as it was.
    void ExpectUntouched() const {
        // The bytes must equal the checked-in triangle and figure.ovw must be the only name in the
        // folder, so a refused or failed save leaves no other file behind.
        EXPECT_EQ(Slurp(file.Path()), Slurp(fs::path(ORVANTA_TEST_DATA) / "triangle_newer.ovw"));
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.Folder()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"figure.ovw"});
    }
    TempFile file;
    Figure fig;
};

// Each case spoils one field of the triangle and saves over the existing file; the reason, the
// place and the start of the message must match, and the old file must stay as it was.
TEST(ConstructionFileWriter, RefusesWhatTheFormatCannotHoldBeforeWritingAnything) {
    using R = WriteReason;
    using S = ReadSection;
    using F = RecordField;
    struct Case {
        std::function<void(Figure&)> spoil;
        R reason;
        ReadPlace place;
        const char* error;
    };
    const Case cases[] = {
        {[](Figure& f) { f.Points[2].name.Set("P¥"); },  // would read back as "P\"
         R::TextNotCp932,
         {S::Point, 2, 0, F::Name},
         "point 2 name: holds a character that Shift-JIS (CP932) cannot write"},
        {[](Figure& f) { f.Circles[1].name.Set("円😀"); },
         R::TextNotCp932,
         {S::Circle, 1, 0, F::Name},
         "circle 1 name: holds a character"},
        {[](Figure& f) { SetStepCode(f, 2, "€"); },
         R::TextNotCp932,
         {S::StepCode, 2},
         "step 2 code: holds a character"},
        {[](Figure& f) { f.Lines[1].name.Set("a\"b"); },
         R::TextWithQuote,
         {S::Line, 1, 0, F::Name},
         "line 1 name: holds a double quote"},
        {[](Figure& f) { f.Points[4].name.Set("a\r\nb"); },
         R::TextWithLineEnd,
         {S::Point, 4, 0, F::Name},
         "point 4 name: holds a line break"},
        {[](Figure& f) { f.Numbers[1].name.Set("A@B"); },
         R::TextWithAt,
         {S::Number, 1, 0, F::Text},
         "number 1 text: holds \"@\""},
        {[](Figure& f) { f.Numbers[3].formula.Set("N1@2"); },
         R::TextWithAt,
         {S::Number, 3, 0, F::Text},
         "number 3 text: holds \"@\""},
        {[](Figure& f) { f.Points[1].x = std::nan(""); },
         R::NotFinite,
         {S::Point, 1, 0, F::X},
         "point 1 x: is not a finite number"},
        {[](Figure& f) { f.Lines[1].dir.y = -INFINITY; },
         R::NotFinite,
         {S::Line, 1, 0, F::DirY},
         "line 1 dir y: is not a finite number"},
    };
    // A fresh triangle per case keeps one spoiled field out of the next case. rfind at position 0
    // checks only that the message starts with the file name and the expected text, so longer
    // messages pass.
    for (const Case& c : cases) {
        SavedTriangle saved;
        c.spoil(saved.fig);
        const WriteResult r = WriteConstruction(saved.fig, saved.file.Path());
        SCOPED_TRACE(r.error);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(PlaceName(r.place), PlaceName(c.place));
        EXPECT_EQ(r.error.rfind("figure.ovw: " + std::string(c.error), 0), 0u);
        saved.ExpectUntouched();
    }
}

// The reason a save gives in a child process that first calls prepare; 255 when the child
// did not get that far, 254 when it could not become another user.
int SaveInChild(const Figure& fig, const std::string& path, const std::function<bool()>& prepare) {
    // The save runs in a forked child so that changing user, ignoring SIGXFSZ and lowering the
    // file size limit never reach the test process; the exit code carries the WriteReason.
    const pid_t pid = fork();
    if (pid == 0) {
        if (!prepare()) _exit(254);
        _exit(static_cast<int>(WriteConstruction(fig, path).reason));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Another user than root, who the permissions of a folder hold back.
bool NotRoot() {
    // Root passes permission checks, so a root process switches to kNobody, group first, because
    // after setuid it can no longer change its group.
    constexpr uid_t kNobody = 65534;
    return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

TEST(ConstructionFileWriter, AFailedSaveLeavesTheOldFileAsItWas) {
    using R = WriteReason;
    struct Case {
        const char* what;
        std::function<void(const SavedTriangle&)> arrange;  // the folder as the case needs it
        std::function<bool()> prepare;                      // in the child, before it saves
        R reason;
    };
    // The folder is open to its owner and can be entered by anyone, so a child running as another
    // user can still reach the file.
    const auto keepFolderOpen = [](const SavedTriangle& s) {
        fs::permissions(s.file.Folder(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    };
    const Case cases[] = {
        {"a folder without write permission",
         [&](const SavedTriangle& s) {
             keepFolderOpen(s);
             // Removing the owner's write bit stops entries being made, removed or renamed in the
             // folder for its owner, and a child switched from root to kNobody has only the
             // others' execute bit, so both kinds of child are held back.
             fs::permissions(s.file.Folder(), fs::perms::owner_write, fs::perm_options::remove);
             // The old file itself could be written: the folder holds the save back.
             fs::permissions(s.file.Path(), fs::perms::all);
         },
         NotRoot, R::NoPermission},
        {"an old file without write permission",
         [&](const SavedTriangle& s) {
             fs::permissions(s.file.Folder(), fs::perms::all);
             // The folder is fully open and the file readable only, so the refusal comes from the
             // file itself.
             fs::permissions(s.file.Path(), fs::perms::owner_read | fs::perms::others_read);
         },
         NotRoot, R::NoPermission},
        {"a disk that takes 100 bytes more at most", [](const SavedTriangle&) {},
         [] {
             // The 100-byte file size limit holds only in the child; the save must report it as
             // NoSpace and leave the old file.
             signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
             const rlimit limit{100, 100};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         R::NoSpace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedTriangle saved;
        c.arrange(saved);
        const int reason = SaveInChild(saved.fig, saved.file.Path(), c.prepare);
        // 254 means the child could not leave root, so the test and its remaining cases are
        // skipped rather than failed.
        if (reason == 254) GTEST_SKIP() << "cannot save as another user than root";
        EXPECT_EQ(reason, static_cast<int>(c.reason));
        // Owner permissions are restored before ExpectUntouched reads the file and lists the
        // folder.
        fs::permissions(saved.file.Folder(), fs::perms::owner_all);
        saved.ExpectUntouched();
    }
}

// A folder, a folder path ending in a separator, a named pipe, a path under a missing folder and a
// path under a regular file each give their own reason, and none may change the triangle file.
TEST(ConstructionFileWriter, RefusesPathsThatNameNoFileToReplace) {
    SavedTriangle saved;
    const fs::path folder = saved.file.Folder();
    mkfifo((folder / "pipe.ovw").c_str(), 0600);
    const std::pair<fs::path, WriteReason> cases[] = {
        {folder, WriteReason::IsFolder},
        {folder / "", WriteReason::IsFolder},
        {folder / "pipe.ovw", WriteReason::NotRegularFile},
        {folder / "no" / "such.ovw", WriteReason::FolderNotFound},
        {folder / "figure.ovw" / "inside.ovw", WriteReason::FolderNotFound},
    };
    for (const auto& [path, reason] : cases) {
        const WriteResult r = WriteConstruction(saved.fig, path.string());
        EXPECT_EQ(r.reason, reason) << path << ": " << r.error;
    }
    // The pipe is removed so that ExpectUntouched finds figure.ovw alone.
    fs::remove(folder / "pipe.ovw");
    saved.ExpectUntouched();
}

// A save over a file limited to owner read and write must keep exactly those bits. A new file with
// a non-ASCII name is then written, and a save through a symbolic link must change the file it
// points to and leave the link a link.
TEST(ConstructionFileWriter, ReplacesTheFileAndKeepsItsPermissions) {
    SavedTriangle saved;
    fs::permissions(saved.file.Path(), fs::perms::owner_read | fs::perms::owner_write);
    saved.fig.Points[1].x = -4;
    ASSERT_TRUE(WriteConstruction(saved.fig, saved.file.Path()).Ok());
    EXPECT_EQ(Read(Slurp(saved.file.Path())).Points[1].x, -4);
    EXPECT_EQ(fs::status(saved.file.Path()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // A new file, and a link, which stays a link to the replaced file.
    const fs::path fresh = fs::path(saved.file.Folder()) / "新しい図.ovw";
    ASSERT_TRUE(WriteConstruction(saved.fig, fresh.string()).Ok());
    EXPECT_EQ(Slurp(fresh), Slurp(saved.file.Path()));
    const fs::path link = fs::path(saved.file.Folder()) / "link.ovw";
    fs::create_symlink(fresh, link);
    saved.fig.Points[1].x = 5;
    ASSERT_TRUE(WriteConstruction(saved.fig, link.string()).Ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(Slurp(fresh)).Points[1].x, 5);
}

}  // namespace
}  // namespace ov
