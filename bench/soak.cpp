// The soak run: a million drag and key steps with the locus switch on over the gallery
// figures, through the real drawing code, watching memory, the locus stores and the time per
// step. Usage: orvanta_soak [STEPS [FOLDER]]; exits non-zero when something does not hold.
// Each figure takes its share of the steps, and goes on past it until its stores are full
// and a little beyond, so that the checks of full stores run at any step count.
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "render/locus.h"
#include "render/qt/qt_canvas.h"
#include "ui/headless_app.h"

namespace {

using namespace ov;
using Clock = std::chrono::steady_clock;

constexpr long kDefaultSteps = 1'000'000;
constexpr long kReportEvery = 100'000;
constexpr int kAreaWidth = 1280;
constexpr int kAreaHeight = 1024;
constexpr int kPositions = 360;        // pointer positions on the circle the pointer runs round
constexpr double kRadius = 6;          // world units, well inside the area at the default scale
constexpr long kSlackKiB = 2048;       // growth allowed once the stores are full
constexpr long kStepsWhenFull = 1000;  // steps at least that a figure takes after filling
// A figure whose stores are not full after this many steps never fills them: a fault.
constexpr long kMostStepsToFill = 20L * kLocusCountLimit;
constexpr int kFirstLocusColor = 9;  // locus colours 9..14 for objects that have none
constexpr int kLocusColors = 6;
constexpr int kKinds[] = {KindPoint, KindLine, KindCircle};
constexpr int kArrows[] = {kKeyUp, kKeyRight, kKeyDown, kKeyLeft};

// A field of /proc/self/status in KiB (VmRSS now, VmHWM the peak); 0 when it cannot be read.
long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// The picture's pixels, hashed: a copy of the picture would itself move the memory figures.
std::size_t Fingerprint(const QImage& image) {
    return qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
}

double MiB(long kib) {
    return kib / 1024.0;
}

// Every point, line and circle without a locus colour gets one, so that every store fills.
void GiveLocusColours(Figure& fig) {
    auto give = [](auto& table, int count) {
        for (int i = 1; i <= count && i < static_cast<int>(table.size()); ++i)
            if (table[i].locusColor == 0)
                table[i].locusColor = static_cast<i16>(kFirstLocusColor + i % kLocusColors);
    };
    give(fig.Points, fig.Counts[KindPoint]);
    give(fig.Lines, fig.Counts[KindLine]);
    give(fig.Circles, fig.Counts[KindCircle]);
}

// Every store that has copies holds exactly the most its counter allows, and one does.
bool StoresFull(const Figure& fig) {
    bool any = false;
    for (int kind : kKinds) {
        const int n = fig.LocusCount[kind];
        if (n != 0 && n != kLocusCountLimit) return false;
        any = any || n == kLocusCountLimit;
    }
    return any;
}

std::string Counts(const Figure& fig) {
    char text[64];
    std::snprintf(text, sizeof text, "points %5d  lines %5d  circles %5d",
                  fig.LocusCount[KindPoint], fig.LocusCount[KindLine], fig.LocusCount[KindCircle]);
    return text;
}

struct FigureRun {
    std::string name;
    long share = 0;        // the steps asked of it
    long steps = 0;        // the steps it took
    long fullAtStep = -1;  // the figure's steps taken when every store was full
    long rssFull = 0;
    long rssEnd = 0;
    double seconds = 0;  // for its steps
};

class Soak {
  public:
    Soak() : h_(canvas_) { h_.app.StartUp(kAreaWidth, kAreaHeight); }

    // Runs the figure at path for its share of steps, or until its stores have been full for
    // kStepsWhenFull steps when that is longer; false when it does not load or has nothing to
    // move.
    bool RunFigure(const std::filesystem::path& path, long share, FigureRun& run) {
        AppState& app = h_.app;
        run.name = path.filename().string();
        run.share = share;
        CountAlerts();
        app.LoadCommand(path.string());
        Figure& fig = app.figure;
        movable_.clear();
        for (int i = 1; i <= fig.Counts[KindPoint]; ++i)
            if (fig.Points[i].attr2 != 0) movable_.push_back(static_cast<i16>(i));
        if (!h_.alerts.events.empty() || movable_.empty()) {
            std::printf("%s: not loaded or nothing to move\n", run.name.c_str());
            return false;
        }
        GiveLocusColours(fig);
        app.RunCommand(MenuCommand::LocusOn);
        app.PushMode(ModeDeform);

        const auto start = Clock::now();
        long s = 0;
        for (; s < share ||
               (run.fullAtStep < 0 ? s < kMostStepsToFill : s < run.fullAtStep + kStepsWhenFull);
             ++s) {
            Step(s);
            if (run.fullAtStep < 0 && StoresFull(fig)) {
                run.fullAtStep = s + 1;
                run.rssFull = StatusKiB("VmRSS");
            }
            if (++done_ % kReportEvery == 0) Report(run.name);
        }
        run.steps = s;
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.rssEnd = StatusKiB("VmRSS");
        return true;
    }

    // At full stores a step still traces every object on screen but stores nothing more.
    bool StepsStillWork(const FigureRun& run) {
        const Figure& fig = h_.app.figure;
        const auto counts = fig.LocusCount;
        const std::size_t before = Fingerprint(canvas_.Image());
        for (std::size_t i = 0; i < 2 * movable_.size(); ++i)
            h_.app.DragPointTo(movable_[i % movable_.size()],
                               {-kRadius + static_cast<double>(i), kRadius / 2});
        const bool refused = fig.LocusCount == counts;
        const bool changed = Fingerprint(canvas_.Image()) != before;
        CountAlerts();
        std::printf("%s: full after %ld steps; copies refused: %s; the picture changes: %s\n",
                    run.name.c_str(), run.fullAtStep, refused ? "yes" : "NO",
                    changed ? "yes" : "NO");
        return refused && changed;
    }

    long Done() const { return done_; }
    long Beeps() const { return beeps_; }
    long Messages() const { return messages_; }

  private:
    // Step s on the figure: a pointer step round the circle of positions, then an arrow key,
    // each point taking two steps in turn.
    void Step(long s) {
        AppState& app = h_.app;
        const long turn = s / 2;
        const i16 point = movable_[turn % movable_.size()];
        if (s % 2 == 0) {
            const double angle =
                2 * std::numbers::pi * static_cast<double>(turn % kPositions) / kPositions;
            app.DragPointTo(point, {kRadius * std::cos(angle), kRadius * std::sin(angle)});
        } else {
            app.KeyStep(point, kArrows[turn % std::size(kArrows)]);
        }
        CountAlerts();
    }

    // Beeps of clamped points and the like: counted, not kept.
    void CountAlerts() {
        beeps_ += h_.alerts.Beeps();
        messages_ += static_cast<long>(h_.alerts.events.size()) - h_.alerts.Beeps();
        h_.alerts.Clear();
    }

    void Report(const std::string& figure) {
        const auto now = Clock::now();
        const double us =
            std::chrono::duration<double, std::micro>(now - lastReport_).count() / kReportEvery;
        lastReport_ = now;
        std::printf("%8ld steps  %-24s RSS %7.1f MiB  %s  %6.1f us/step\n", done_, figure.c_str(),
                    MiB(StatusKiB("VmRSS")), Counts(h_.app.figure).c_str(), us);
        std::fflush(stdout);
    }

    std::vector<i16> movable_;
    long done_ = 0;
    long beeps_ = 0;
    long messages_ = 0;
    Clock::time_point lastReport_ = Clock::now();
    QtCanvas canvas_;
    HeadlessApp h_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    char* end = nullptr;
    const long steps = argc > 1 ? std::strtol(argv[1], &end, 10) : kDefaultSteps;
    if (argc > 1 && (*end != '\0' || end == argv[1] || steps < 0)) {
        std::fprintf(stderr, "orvanta_soak: STEPS must be a whole number from 0, not '%s'\n",
                     argv[1]);
        return 2;
    }
    const std::filesystem::path folder = argc > 2 ? argv[2] : ORVANTA_EXAMPLES;

    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".ovw") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "orvanta_soak: no figures in %s\n", folder.string().c_str());
        return 2;
    }

    std::printf("%ld steps over %zu figures on a %dx%d Qt canvas, locus switch on\n", steps,
                files.size(), kAreaWidth, kAreaHeight);
    std::printf(
        "Each figure: it loads without alert; its stores fill to %d copies (it runs past its "
        "share until they do and %ld steps more); then further steps store nothing and still "
        "trace; memory grows by at most %ld KiB after its stores are full.\n",
        kLocusCountLimit, kStepsWhenFull, kSlackKiB);
    Soak soak;
    const auto start = Clock::now();
    std::vector<FigureRun> runs;
    bool ok = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const long share = steps / static_cast<long>(files.size()) +
                           (i + 1 == files.size() ? steps % static_cast<long>(files.size()) : 0);
        FigureRun run;
        if (!soak.RunFigure(files[i], share, run)) {
            ok = false;
            continue;
        }
        if (run.fullAtStep < 0) {
            std::printf("%s: the stores did not fill in %ld steps\n", run.name.c_str(), run.steps);
            ok = false;
        } else {
            ok = soak.StepsStillWork(run) && ok;
        }
        runs.push_back(run);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    const long beyond = soak.Done() - steps;
    std::printf("\n%ld steps in %.0f s, %.1f us a step; %ld beeps, %ld message boxes\n",
                soak.Done(), seconds, seconds * 1e6 / static_cast<double>(soak.Done()),
                soak.Beeps(), soak.Messages());
    if (beyond > 0)
        std::printf(
            "%ld steps beyond the %ld asked, for figures whose share ended before their "
            "stores were full\n",
            beyond, steps);
    std::printf("RSS: peak %.1f MiB, at the end %.1f MiB\n", MiB(StatusKiB("VmHWM")),
                MiB(StatusKiB("VmRSS")));
    for (const FigureRun& r : runs) {
        if (r.fullAtStep < 0) continue;
        const long growth = r.rssEnd - r.rssFull;
        const bool grew = growth > kSlackKiB;
        std::printf(
            "%-24s %6.1f us a step; stores full after %5ld of %ld steps: RSS %.1f MiB "
            "then, %.1f MiB at the end (%+.1f MiB)%s\n",
            r.name.c_str(), r.seconds * 1e6 / static_cast<double>(r.steps), r.fullAtStep, r.steps,
            MiB(r.rssFull), MiB(r.rssEnd), MiB(growth), grew ? "  GREW" : "");
        ok = ok && !grew;
    }
    std::printf("%s\n", ok ? "soak: ok" : "soak: FAILED");
    return ok ? 0 : 1;
}
