// The picture module of orvanta-cli: the picture of the drawing area, written as PNG, SVG, PDF
// or GIF, and animations as GIF.
#include "app/cli_render.h"

#include <QGuiApplication>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "render/canvas_tape.h"
#include "render/gif_encoder.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"

namespace ov {

namespace {

// Every frame the job moves the figure to, each stored as what changed since the one before.
bool WriteAnimation(const PictureJob& job, QtCanvas& picture,
                    const std::array<Rgb, kGifColors>& palette, std::string& why) {
    GifEncoder gif;
    std::vector<std::uint8_t> indices;
    bool ok = gif.Open(job.path, picture.Image().width(), picture.Image().height(), palette);
    while (ok && job.next(job.context)) {
        PaletteIndices(picture.Image(), palette, indices);
        ok = gif.Add(indices, job.delayCs);
    }
    ok = gif.Close() && ok;
    if (!ok) why = gif.Error();
    return ok;
}

// Qt's warnings (a missing runtime folder, say) are not the command's business; what goes
// wrong is reported by the command itself.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "orvanta-cli: %s\n", qPrintable(message));
}

}  // namespace

namespace {

// One job on the running application.
int RenderPicture(const PictureJob& job) {
    auto say = [&job](const std::string& line) { job.say(job.context, line.c_str()); };
    QtCanvas picture;
    // A still is drawn once; an animation's frames keep the traces' pictures for its steps.
    picture.KeepTraces(job.next != nullptr);
    CanvasTape tape(picture);
    // Only SVG and PDF play the drawing calls again; a GIF's frames would just pile them up.
    const bool taped = job.format == PictureFormat::Svg || job.format == PictureFormat::Pdf;
    if (!job.draw(job.context, taped ? static_cast<Canvas&>(tape) : picture)) return 1;

    const QImage& image = picture.Image();
    if (image.isNull()) {
        say(std::string(job.path) + ": not written: a picture has at most " +
            std::to_string(QtCanvas::kMaxPixels) + " pixels");
        return 1;
    }
    std::string why;
    const bool paper = job.style == PictureStyle::Print;
    const bool written =
        job.format == PictureFormat::Gif && job.next
            ? WriteAnimation(job, picture, GifPalette(paper), why)
            : WritePictureFile(job.path, job.format, image, tape, paper, GifPalette(paper), why);
    if (!written) {
        say(std::string(job.path) + ": cannot be written: " + why);
        return 1;
    }
    return 0;
}

// The jobs in runs that may go side by side: the jobs that write one file stay in one run, in
// their order, so that the last of them is the file left. The costliest runs come first.
std::vector<std::vector<std::size_t>> IndependentRuns(const PictureJob* jobs, std::size_t count) {
    std::vector<std::vector<std::size_t>> runs;
    std::map<std::filesystem::path, std::size_t> runOfFile;
    for (std::size_t i = 0; i < count; ++i) {
        std::error_code ec;
        const std::filesystem::path file =
            std::filesystem::absolute(jobs[i].path, ec).lexically_normal();
        const auto [it, added] = runOfFile.try_emplace(file, runs.size());
        if (added) runs.emplace_back();
        runs[it->second].push_back(i);
    }
    auto cost = [jobs](const std::vector<std::size_t>& run) {
        long sum = 0;
        for (std::size_t i : run)
            sum += jobs[i].cost;
        return sum;
    };
    std::stable_sort(runs.begin(), runs.end(),
                     [&](const auto& a, const auto& b) { return cost(a) > cost(b); });
    return runs;
}

// The processors this process may run on (a container or taskset may allow fewer than the
// machine has), at least one.
std::size_t UsableProcessors() {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::size_t(std::max(1, CPU_COUNT(&allowed)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

int RenderGuarded(const PictureJob& job) {
    // Nothing thrown may end a worker: the job fails with the reason.
    try {
        return RenderPicture(job);
    } catch (const std::exception& e) {
        job.say(job.context, e.what());
        return 1;
    }
}

}  // namespace

void RenderPictures(PictureJob* jobs, std::size_t count) {
    // No display is needed, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(QuietMessages);
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    int argc = 1;
    char name[] = "orvanta-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
#ifdef __GLIBC__
    // A picture's image and buffers come back for the next job instead of going back to the
    // system, which would hand them out again as fresh pages, each a fault to fill.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    // Each job has a figure and a picture of its own, so the jobs are drawn and written on
    // every processor at once; Qt paints images, SVG and PDF from any thread.
    const std::vector<std::vector<std::size_t>> runs = IndependentRuns(jobs, count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t r; (r = next++) < runs.size();)
            for (std::size_t i : runs[r])
                jobs[i].status = RenderGuarded(jobs[i]);
    };
    const std::size_t workers = std::min<std::size_t>(runs.size(), UsableProcessors());
    std::vector<std::jthread> helpers;
    for (std::size_t k = 1; k < workers; ++k)
        helpers.emplace_back(work);
    work();
}

}  // namespace ov

extern "C" __attribute__((visibility("default"))) bool orvanta_render_pictures(const char* version,
                                                                               std::size_t layout,
                                                                               ov::PictureJob* jobs,
                                                                               std::size_t count) {
    if (std::string_view(version) != ORVANTA_VERSION || layout != sizeof(ov::PictureJob))
        return false;
    // Nothing thrown here may unwind into the program, whose unwinder is its own.
    try {
        ov::RenderPictures(jobs, count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvanta-cli: %s\n", e.what());
    }
    return true;
}

static_assert(std::is_same_v<decltype(&orvanta_render_pictures), ov::RenderEntry>);
