// The headless command: argument parsing, the commands and their actions, the JSON dump, the
// picture and the check.
#include "app/cli.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string_view>
#include <thread>

#include "app/cli_animate.h"
#include "app/cli_numbers.h"
#include "app/cli_render.h"
#include "app/figure_json.h"
#include "app/render_module.h"
#include "render/print_style.h"
#include "render/redraw_gate.h"
#include "render/value_panel.h"
#include "ui/file_check.h"
#include "ui/headless_app.h"

namespace ov {

namespace {

constexpr char kUsage[] =
    "Usage: orvanta-cli dump FILE [ACTION]...\n"
    "       orvanta-cli render FILE -o OUT.png|OUT.svg|OUT.pdf [--style classic|print]\n"
    "                          [ACTION]...\n"
    "       orvanta-cli render --jobs JOBS\n"
    "       orvanta-cli animate FILE -o OUT.gif --point I [--frames N] [--delay CS]\n"
    "                          [--path X1 Y1 X2 Y2 ...] [--style classic|print] [ACTION]...\n"
    "       orvanta-cli check FILE\n"
    "       orvanta-cli --help | --version\n"
    "\n"
    "dump loads the construction FILE as the program's load command does (every message box\n"
    "answered with OK), applies the ACTIONs in order and prints the computed figure as one\n"
    "JSON object; its \"alerts\" are the beeps and message boxes of the load, the drawing\n"
    "and the actions, in order.\n"
    "\n"
    "render loads FILE and applies the ACTIONs the same way, then writes what the drawing\n"
    "area shows to OUT: a PNG picture, or an SVG drawing or a one-page A4 PDF (the picture\n"
    "fitted inside a 15 mm margin, fonts embedded) made by the same drawing calls.\n"
    "It needs no display. Builds without Qt have no render. --style classic (the default)\n"
    "draws as the window does; --style print draws for paper and projectors: a white\n"
    "background, every colour darkened as far as it needs to read on white, and lines at\n"
    "least 2 pixels wide (--line-width sets a width of its own); its SVG and PDF have no\n"
    "background and their strokes scale.\n"
    "\n"
    "render --jobs JOBS writes many pictures at one start-up: JOBS is a text file (- for\n"
    "standard input) with one picture a line, written as render's arguments would be:\n"
    "FILE -o OUT [--style S] [ACTION]... Words are separated by blanks; a word in double\n"
    "quotes may hold blanks. Empty lines and lines starting with # are passed over.\n"
    "Relative paths in JOBS are taken from the folder JOBS is in (from the current folder\n"
    "for standard input). A line that fails is reported with its line number and the other\n"
    "lines are still drawn.\n"
    "\n"
    "animate loads FILE and applies the ACTIONs the same way, then moves point I by itself,\n"
    "one drag step of the window per frame, and writes every frame to OUT as a looping GIF\n"
    "in the 16 palette colours (default 60 frames, each shown for 5 hundredths of a second).\n"
    "A point on a circle goes once around it, one on a segment, ray or line to the far end\n"
    "of what the drawing area shows and back; a free point walks along --path, evenly from\n"
    "its first to its last position, and needs it. The figure, the value list and, with\n"
    "--locus on, the traces follow as in the window.\n"
    "\n"
    "check loads FILE the same way and lists, with the line of FILE where there is one, what\n"
    "will silently go wrong: unknown step codes, step inputs that name nothing an earlier\n"
    "step or the file provides, points bound to a carrier the file does not store as\n"
    "computed, colours outside the palette, names and formulas cut to their field, REV\n"
    "lines that exchange nothing, and the beeps and message boxes of the load.\n"
    "\n"
    "Actions:\n"
    "  --size WxH               size of the drawing area in pixels (default 640x480)\n"
    "  --zoom in|out|default    a zoom command, then the full redraw\n"
    "  --digits N               the digits command answered with N, then the full redraw\n"
    "  --line-width N           the line width command (1 to 10 pixels) answered with N,\n"
    "                           then the full redraw\n"
    "  --font N                 the font size command (6 to 100 points, the value list)\n"
    "                           answered with N, then the full redraw\n"
    "  --redraw                 a full redraw\n"
    "  --labels                 names of points, lines and circles on the figure, as the\n"
    "                           edit mode's 名前を表示 shows them, then the full redraw\n"
    "  --locus on|off           the locus switch, as the menu's On and Off\n"
    "  --drag I X Y             point I chosen to drag, then one pointer step to world (X, Y)\n"
    "  --key I left|up|right|down\n"
    "                           point I chosen to drag, then one arrow-key step\n"
    "  --save OUT.ovw           the figure as it is now written to OUT.ovw, as the window's\n"
    "                           save writes it; OUT.ovw then names the figure\n"
    "\n"
    "Exit status: 0 done, 1 FILE could not be loaded, OUT could not be written, a --save\n"
    "failed, check found something or a line of JOBS failed, 2 usage error.\n";

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// A step after the load; false, with the reason on err, when it could not be done.
using ActionFn = std::function<bool(AppState&, ScriptedDialogs&, std::ostream& err)>;

// Whether a step ends in the full redraw, which paints over everything drawn before it.
enum class Redraws { Not, All };

// One row per action: its name, how many arguments it takes, whether it ends in the full
// redraw, and how to turn the arguments into a step to run after the load. A parse failure
// returns an empty function and sets the reason.
struct ActionSpec {
    std::string_view name;
    int arity;
    Redraws redraws;
    std::function<ActionFn(std::span<const std::string>, std::string& why)> parse;
};

// A step as a request holds it.
struct Step {
    ActionFn run;
    Redraws redraws = Redraws::Not;
};

bool ParseInt(std::string_view text, int& value) {
    return ParseNumber(text, value);
}

// A point index as a confirmed selection would set DragPoint: 1 to 32767.
bool ParsePointIndex(std::string_view text, i16& index) {
    int i = 0;
    if (!ParseInt(text, i) || i < 1 || i > 32767) return false;
    index = static_cast<i16>(i);
    return true;
}

// A settings command of the Options menu, its input box answered with the argument as the
// window's user would type it; the command then redraws the figure.
auto SettingAnswer(MenuCommand command) {
    return [command](std::span<const std::string> a, std::string&) -> ActionFn {
        const std::string answer = a[0];
        return [command, answer](AppState& app, ScriptedDialogs& dialogs, std::ostream&) {
            dialogs.inputReplies = {answer};
            app.RunCommand(command);
            return true;
        };
    };
}

const std::vector<ActionSpec>& Actions() {
    static const std::vector<ActionSpec> actions{
        {"--size", 1, Redraws::All,
         [](std::span<const std::string> a, std::string& why) -> ActionFn {
             const std::string& s = a[0];
             const std::size_t x = s.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseInt(std::string_view(s).substr(0, x), w) ||
                 !ParseInt(std::string_view(s).substr(x + 1), h) || w < 1 || h < 1 || w > 100000 ||
                 h > 100000) {
                 why = "--size needs WxH in pixels, for example 640x480";
                 return {};
             }
             return [w, h](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.Resize(w, h);
                 return true;
             };
         }},
        {"--zoom", 1, Redraws::All,
         [](std::span<const std::string> a, std::string& why) -> ActionFn {
             const std::string& how = a[0];
             if (how != "in" && how != "out" && how != "default") {
                 why = "--zoom takes in, out or default";
                 return {};
             }
             const MenuCommand command = how == "in"    ? MenuCommand::ZoomIn
                                         : how == "out" ? MenuCommand::ZoomOut
                                                        : MenuCommand::ZoomDefault;
             return [command](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.RunCommand(command);
                 return true;
             };
         }},
        {"--digits", 1, Redraws::All, SettingAnswer(MenuCommand::Keta)},
        {"--line-width", 1, Redraws::All, SettingAnswer(MenuCommand::Width)},
        {"--font", 1, Redraws::All, SettingAnswer(MenuCommand::Font)},
        {"--redraw", 0, Redraws::All,
         [](std::span<const std::string>, std::string&) -> ActionFn {
             return [](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.RedrawAll();
                 return true;
             };
         }},
        {"--labels", 0, Redraws::All,
         [](std::span<const std::string>, std::string&) -> ActionFn {
             return [](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.settings.ShowNames = true;
                 app.RedrawAll();
                 return true;
             };
         }},
        {"--locus", 1, Redraws::Not,
         [](std::span<const std::string> a, std::string& why) -> ActionFn {
             if (a[0] != "on" && a[0] != "off") {
                 why = "--locus takes on or off";
                 return {};
             }
             const bool on = a[0] == "on";
             return [on](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.SetLocus(on);
                 return true;
             };
         }},
        {"--drag", 3, Redraws::Not,
         [](std::span<const std::string> a, std::string& why) -> ActionFn {
             i16 index = 0;
             double x = 0, y = 0;
             if (!ParsePointIndex(a[0], index) || !ParseNumber(std::string_view(a[1]), x) ||
                 !ParseNumber(std::string_view(a[2]), y)) {
                 why = "--drag needs a point index from 1 and world coordinates X Y";
                 return {};
             }
             return [index, x, y](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.DragPointTo(index, {x, y});
                 return true;
             };
         }},
        {"--key", 2, Redraws::Not,
         [](std::span<const std::string> a, std::string& why) -> ActionFn {
             static const std::pair<std::string_view, int> kKeys[] = {
                 {"left", kKeyLeft}, {"up", kKeyUp}, {"right", kKeyRight}, {"down", kKeyDown}};
             i16 index = 0;
             int key = 0;
             for (const auto& [name, code] : kKeys)
                 if (a[1] == name) key = code;
             if (!ParsePointIndex(a[0], index) || key == 0) {
                 why = "--key needs a point index from 1 and left, up, right or down";
                 return {};
             }
             return [index, key](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.KeyStep(index, key);
                 return true;
             };
         }},
        {"--save", 1, Redraws::Not,
         [](std::span<const std::string> a, std::string& why) -> ActionFn {
             const std::string out = a[0];
             if (out.empty()) {
                 why = "--save needs the name of the file to write";
                 return {};
             }
             return [out](AppState& app, ScriptedDialogs&, std::ostream& err) {
                 const WriteResult saved = app.SaveFile(out);
                 if (!saved.Ok()) err << "orvanta-cli: " << saved.error << "\n";
                 return saved.Ok();
             };
         }},
    };
    return actions;
}

int Usage(std::ostream& err, const std::string& why) {
    err << "orvanta-cli: " << why << "\n\n" << kUsage;
    return 2;
}

// The last step that ends in the full redraw, which paints over everything drawn before it;
// nullopt when no step does.
std::optional<std::size_t> LastRedraw(const std::vector<Step>& steps) {
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].redraws == Redraws::All) last = i;
    return last;
}

// Starts the program state and loads file as the load command does; false, with the reason on
// err, when it cannot be loaded.
bool Load(AppState& app, const std::string& file, std::ostream& err) {
    app.StartUp(kDefaultWidth, kDefaultHeight);
    const ReadResult result = app.LoadFile(file);
    if (result.status == ReadResult::Status::Ok) return true;
    err << "orvanta-cli: " << (result.error.empty() ? file + ": cannot be read" : result.error)
        << "\n";
    return false;
}

bool RunSteps(HeadlessApp& s, const std::vector<Step>& steps, std::size_t from, std::size_t to,
              std::ostream& err) {
    for (std::size_t i = from; i < to; ++i)
        if (!steps[i].run(s.app, s.dialogs, err)) return false;
    return true;
}

// A load and its steps come in two parts. The first draws nothing that the picture at the end
// keeps: when a step ends in the full redraw, the load and every step before the last such
// step; otherwise nothing. With a gate in front of the canvas, it is held through the first
// part, which therefore needs no surface behind the gate yet. False, with the reason on err,
// when the file cannot be loaded or a step cannot be done.
bool ActHeld(HeadlessApp& s, const std::string& file, const std::vector<Step>& steps,
             std::ostream& err, RedrawGate* gate) {
    const std::optional<std::size_t> last = LastRedraw(steps);
    if (!last) return true;
    if (gate) gate->Hold();
    return Load(s.app, file, err) && RunSteps(s, steps, 0, *last, err);
}

// The second part: the rest, the gate open from the last full redraw on.
bool ActShown(HeadlessApp& s, const std::string& file, const std::vector<Step>& steps,
              std::ostream& err, RedrawGate* gate) {
    const std::optional<std::size_t> last = LastRedraw(steps);
    if (!last) return Load(s.app, file, err) && RunSteps(s, steps, 0, steps.size(), err);
    if (gate) gate->OpenAtNextClear();
    return RunSteps(s, steps, *last, steps.size(), err);
}

// Loads file and runs the steps, both parts at once.
bool LoadAndAct(HeadlessApp& s, const std::string& file, const std::vector<Step>& steps,
                std::ostream& err, RedrawGate* gate = nullptr) {
    return ActHeld(s, file, steps, err, gate) && ActShown(s, file, steps, err, gate);
}

// A command line once parsed: the file, the actions in order and the output, if any; where
// its messages go and, once run, its exit status.
struct Request {
    std::string file;
    std::vector<Step> steps;
    std::optional<std::string> output;
    PictureStyle style = PictureStyle::Classic;
    std::vector<std::string> own;  // the command's own options, in order
    std::ostream* err = nullptr;
    int status = 1;
};

int Dump(Request& r, std::ostream& out, std::ostream& err) {
    HeadlessApp s;
    if (!LoadAndAct(s, r.file, r.steps, err)) return 1;
    const AppState& app = s.app;
    std::vector<std::string> panel;
    for (const PanelLine& line : ValuePanelLines(app.figure, app.settings))
        panel.push_back(line.text);
    // Texts that are not UTF-8 (a file name, say) are printed with replacement characters.
    out << FigureToJson(app.figure, app.settings, panel, s.alerts)
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << "\n";
    return 0;
}

std::optional<PictureStyle> StyleOf(std::string_view name) {
    if (name == "classic") return PictureStyle::Classic;
    if (name == "print") return PictureStyle::Print;
    return std::nullopt;
}

// The print style's steps before the actions: lines no thinner than print needs (a wider
// width from the file or a later --line-width stays).
std::vector<Step> WithStyle(PictureStyle style, const std::vector<Step>& steps) {
    if (style != PictureStyle::Print) return steps;
    std::vector<Step> all{{[](AppState& app, ScriptedDialogs&, std::ostream&) {
                               if (app.settings.LineWidth < kPrintLineWidth)
                                   app.settings.LineWidth = kPrintLineWidth;
                               app.RedrawAll();
                               return true;
                           },
                           Redraws::All}};
    all.insert(all.end(), steps.begin(), steps.end());
    return all;
}

// Runs body, a call from inside the picture module: nothing thrown may unwind through the
// module, whose C++ library is not ours, so an exception is told on err and is false.
template <class Body>
bool Guarded(std::ostream& err, Body body) {
    try {
        return body();
    } catch (const std::exception& e) {
        err << "orvanta-cli: " << e.what() << "\n";
        return false;
    }
}

// Loads r's figure into app, drawing on canvas (through print in the print style), and runs
// r's actions; false when the load or an action failed (said on r's err).
bool LoadOnto(const Request& r, Canvas& canvas, std::optional<PrintStyleCanvas>& print,
              std::optional<RedrawGate>& gate, std::optional<HeadlessApp>& app) {
    Canvas* target = &canvas;
    if (r.style == PictureStyle::Print) target = &print.emplace(canvas);
    RedrawGate& held = gate.emplace(*target);
    return LoadAndAct(app.emplace(held), r.file, WithStyle(r.style, r.steps), *r.err, &held);
}

// A render request's picture. Its figure can be readied (loaded and acted on up to its last
// full redraw, see ActHeld) on a thread of the program before the picture module is there to
// give it a canvas, so that this work runs while the module and Qt start.
struct PictureWork {
    enum Stage { kUntouched, kReadying, kReady };
    Request* request = nullptr;
    std::vector<Step> steps;  // the request's, after its style's
    std::optional<RedrawGate> gate;
    std::optional<PrintStyleCanvas> print;
    std::optional<HeadlessApp> app;
    bool readied = false;     // the first part succeeded
    std::ostringstream said;  // what the first part said, told when the picture is drawn
    std::atomic<int> stage{kUntouched};
};

void Ready(PictureWork& w) {
    const Request& r = *w.request;
    // Without a full redraw among the steps the load's drawing is the picture: it all waits for
    // the canvas.
    if (!LastRedraw(w.steps)) {
        w.readied = true;
        return;
    }
    RedrawGate& gate = w.gate.emplace();
    w.readied = Guarded(
        w.said, [&] { return ActHeld(w.app.emplace(gate), r.file, w.steps, w.said, &gate); });
}

// Readies w unless another thread has begun to; true when this thread did.
bool ClaimAndReady(PictureWork& w) {
    int untouched = PictureWork::kUntouched;
    if (!w.stage.compare_exchange_strong(untouched, PictureWork::kReadying)) return false;
    Ready(w);
    w.stage.store(PictureWork::kReady);
    w.stage.notify_all();
    return true;
}

// The picture of w on canvas: readied here unless that is done or under way, then the surface
// put behind the gate and the rest of the steps run.
bool DrawReadied(PictureWork& w, Canvas& canvas) {
    if (!ClaimAndReady(w))
        for (int stage; (stage = w.stage.load()) != PictureWork::kReady;)
            w.stage.wait(stage);
    const Request& r = *w.request;
    *r.err << w.said.str();
    bool drawn = false;
    if (w.readied) {
        Canvas& target = r.style == PictureStyle::Print ? w.print.emplace(canvas) : canvas;
        if (w.gate) {
            w.gate->Attach(target);
        } else {
            w.app.emplace(w.gate.emplace(target));
        }
        drawn =
            Guarded(*r.err, [&] { return ActShown(*w.app, r.file, w.steps, *r.err, &*w.gate); });
    }
    // The figure is done with; the module keeps the picture.
    w.app.reset();
    w.print.reset();
    w.gate.reset();
    return drawn;
}

// A request as the picture module takes it; false, with the reason, when it names no picture.
bool PictureJobOf(PictureWork& w, PictureJob& job, std::string& why) {
    const Request& r = *w.request;
    if (!r.output) {
        why = "render needs -o OUT.png, OUT.svg or OUT.pdf";
        return false;
    }
    // A GIF is animate's; render writes stills.
    const std::optional<PictureFormat> format = PictureFormatOf(*r.output);
    if (!format || *format == PictureFormat::Gif) {
        why = "OUT must end in .png, .svg or .pdf, not '" + *r.output + "'";
        return false;
    }
    w.steps = WithStyle(r.style, r.steps);
    job.path = r.output->c_str();
    job.format = *format;
    job.style = r.style;
    // Each action is about one drag step; playing the drawing into an SVG or a PDF page costs
    // about as much as a few dozen of them.
    constexpr int kVectorCost = 40;
    job.cost = int(r.steps.size()) + (*format == PictureFormat::Png ? 0 : kVectorCost);
    job.draw = [](void* context, Canvas& canvas) {
        return DrawReadied(*static_cast<PictureWork*>(context), canvas);
    };
    job.say = [](void* context, const char* line) {
        *static_cast<const PictureWork*>(context)->request->err << "orvanta-cli: " << line << "\n";
    };
    job.context = &w;
    return true;
}

// Every picture at one start of the picture module; false, with the reason on err, when the
// module cannot be loaded.
bool WritePictures(std::vector<PictureJob>& jobs, std::ostream& err) {
#ifdef ORVANTA_CLI_RENDER
    std::string why;
    const RenderEntry render = LoadRenderModule(why);
    if (!render) {
        err << "orvanta-cli: render needs its picture module: " << why << "\n";
        return false;
    }
    if (!render(ORVANTA_VERSION, sizeof(PictureJob), jobs.data(), jobs.size())) {
        err << "orvanta-cli: render needs its picture module: the one found belongs to "
               "another build of orvanta-cli\n";
        return false;
    }
    return true;
#else
    (void)jobs;
    err << "orvanta-cli: render needs Qt, and this orvanta-cli was built without it "
           "(ORVANTA_WITH_QT=OFF)\n";
    return false;
#endif
}

#ifdef ORVANTA_CLI_RENDER
// Readies the figures of works in turn until every one is claimed, stop is set or it has
// readied kAhead: each waits, held in memory, until the module draws it.
void ReadyAhead(std::span<PictureWork* const> works, const std::atomic<bool>& stop) {
    constexpr int kAhead = 32;
    int ahead = 0;
    for (PictureWork* w : works) {
        if (stop.load() || ahead == kAhead) return;
        if (ClaimAndReady(*w)) ++ahead;
    }
}
#endif

// Sets each request's status: 0 written, 1 not (the reason on its err), 2 it names no picture.
void RenderMany(std::span<Request> requests) {
    std::vector<PictureJob> jobs;
    std::vector<PictureWork> works(requests.size());
    std::vector<PictureWork*> workOf;  // the work of each job
    for (std::size_t i = 0; i < requests.size(); ++i) {
        Request& r = requests[i];
        PictureWork& w = works[i];
        w.request = &r;
        PictureJob job;
        std::string why;
        if (!PictureJobOf(w, job, why)) {
            *r.err << "orvanta-cli: " << why << "\n";
            r.status = 2;
            continue;
        }
        jobs.push_back(job);
        workOf.push_back(&w);
    }
    if (jobs.empty()) return;
    // The module starts the costliest first.
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return jobs[a].cost > jobs[b].cost; });
    std::vector<PictureWork*> byCost;
    for (std::size_t k : order)
        byCost.push_back(workOf[k]);
    bool written = false;
    {
        // Loading the module and starting Qt keep one processor busy for a while; the figures
        // are readied meanwhile on another, costliest first, as the module starts them.
        std::atomic<bool> stop{false};
#ifdef ORVANTA_CLI_RENDER
        std::jthread readier(ReadyAhead, std::span<PictureWork* const>(byCost), std::cref(stop));
#endif
        written = WritePictures(jobs, *workOf.front()->request->err);
        stop.store(true);
    }
    if (!written) return;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        workOf[i]->request->status = jobs[i].status;
}

int Render(Request& r, std::ostream&, std::ostream& err) {
    RenderMany(std::span(&r, 1));
    // A request that names no picture is a usage error, told with the usage.
    if (r.status == 2) err << "\n" << kUsage;
    return r.status;
}

// An animation as the picture module takes it: the figure loaded and acted on at the first
// picture, then moved one drag step per frame.
struct Animation {
    const Request* request = nullptr;
    AnimateOptions options;
    std::optional<PrintStyleCanvas> print;
    std::optional<RedrawGate> gate;
    std::optional<HeadlessApp> app;
    std::vector<Vec2> positions;
    std::size_t frame = 0;
    std::string usage;  // why the point cannot move as asked
};

int Animate(Request& r, std::ostream&, std::ostream& err) {
    if (!r.output) return Usage(err, "animate needs -o OUT.gif");
    if (PictureFormatOf(*r.output) != PictureFormat::Gif)
        return Usage(err, "OUT must end in .gif, not '" + *r.output + "'");
    Animation a;
    a.request = &r;
    std::string why;
    if (!ParseAnimateOptions(r.own, a.options, why)) return Usage(err, why);

    PictureJob job;
    job.path = r.output->c_str();
    job.format = PictureFormat::Gif;
    job.style = r.style;
    job.delayCs = a.options.delayCs;
    job.context = &a;
    job.draw = [](void* context, Canvas& canvas) {
        Animation& a = *static_cast<Animation*>(context);
        return Guarded(*a.request->err, [&] {
            if (!LoadOnto(*a.request, canvas, a.print, a.gate, a.app)) return false;
            const AppState& app = a.app->app;
            a.usage =
                MotionRefusalText(MotionPositions(app.figure, app.settings, a.options.point,
                                                  a.options.frames, a.options.path, a.positions),
                                  a.options.point);
            return a.usage.empty();
        });
    };
    job.next = [](void* context) {
        Animation& a = *static_cast<Animation*>(context);
        if (a.frame == a.positions.size()) return false;
        return Guarded(*a.request->err, [&] {
            a.app->app.DragPointTo(a.options.point, a.positions[a.frame++]);
            return true;
        });
    };
    job.say = [](void* context, const char* line) {
        *static_cast<Animation*>(context)->request->err << "orvanta-cli: " << line << "\n";
    };
    std::vector<PictureJob> jobs{job};
    if (!WritePictures(jobs, err)) return 1;
    if (!a.usage.empty()) return Usage(err, a.usage);
    return jobs[0].status;
}

// One line per finding, "FILE:LINE: text" as compilers write them, then a count.
int Check(Request& r, std::ostream& out, std::ostream&) {
    const CheckReport report = CheckConstructionFile(r.file);
    for (const CheckFinding& f : report.findings) {
        out << r.file;
        if (f.line > 0) out << ':' << f.line;
        out << ": " << f.text << "\n";
    }
    const std::size_t n = report.findings.size();
    out << r.file << ": "
        << (n == 0 ? "no findings" : std::to_string(n) + (n == 1 ? " finding" : " findings"))
        << "\n";
    return report.Clean() ? 0 : 1;
}

// One row per command: whether it takes -o OUT and actions after FILE, what runs it, what runs
// many of its requests at one start-up (render --jobs JOBS), if anything does, and how long an
// option of its own at a word is (0: none there).
struct CommandSpec {
    std::string_view name;
    bool output;
    bool actions;
    int (*run)(Request&, std::ostream& out, std::ostream& err);
    void (*runMany)(std::span<Request>);
    std::size_t (*ownOption)(std::span<const std::string>) = nullptr;
};

// clang-format off
constexpr CommandSpec kCommands[] = {
    // name      -o OUT  actions  run     --jobs
    {"dump",     false,  true,    Dump,   nullptr},
    {"render",   true,   true,    Render, RenderMany},
    {"check",    false,  false,   Check,  nullptr},
    {"animate",  true,   true,    Animate, nullptr, AnimateOptionLength},
};
// clang-format on

// The words after the command: FILE, the actions and, for a command that writes a picture,
// -o OUT and --style anywhere. False, with the reason, on a usage error.
bool ParseRequest(const CommandSpec& command, std::span<const std::string> words, Request& request,
                  std::string& why) {
    // The style is how the picture is drawn rather than a step.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool option = command.output && (words[i] == "-o" || words[i] == "--style");
        const std::size_t own = command.ownOption ? command.ownOption(words.subspan(i)) : 0;
        if (own > 0) {
            request.own.insert(request.own.end(), words.begin() + i, words.begin() + i + own);
            i += own - 1;
        } else if (!option) {
            rest.push_back(words[i]);
        } else if (i + 1 >= words.size()) {
            why = words[i] + " needs an argument";
            return false;
        } else if (words[i] == "-o") {
            request.output = words[++i];
        } else if (const std::optional<PictureStyle> st = StyleOf(words[++i])) {
            request.style = *st;
        } else {
            why = "--style takes classic or print";
            return false;
        }
    }
    const std::string name(command.name);
    if (rest.empty()) {
        why = name + " needs a FILE";
        return false;
    }
    request.file = rest[0];
    if (!command.actions && rest.size() > 1) {
        why = name + " takes no actions, only a FILE";
        return false;
    }
    for (std::size_t i = 1; i < rest.size();) {
        const ActionSpec* found = nullptr;
        for (const ActionSpec& a : Actions())
            if (a.name == rest[i]) found = &a;
        if (!found) {
            why = "unknown action '" + rest[i] + "'";
            return false;
        }
        if (i + found->arity >= rest.size()) {
            why = std::string(found->name) + " needs an argument";
            return false;
        }
        ActionFn fn = found->parse(std::span(rest).subspan(i + 1, found->arity), why);
        if (!fn) return false;
        request.steps.push_back({std::move(fn), found->redraws});
        i += 1 + found->arity;
    }
    return true;
}

// A line of a jobs file as words: blanks separate them, and a word that starts with a double
// quote runs to the next one, blanks included. False, with the reason, on an open quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& why) {
    constexpr std::string_view kBlanks = " \t\r";
    for (std::size_t i = line.find_first_not_of(kBlanks); i != std::string_view::npos;
         i = line.find_first_not_of(kBlanks, i)) {
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                why = "a double quote is not closed";
                return false;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const std::size_t end = std::min(line.find_first_of(kBlanks, i), line.size());
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// One line of a jobs file: where it stands, what it asks (an index into the requests, or -1
// when the line is not a request) and what it said.
struct JobLine {
    int line = 0;
    int request = -1;
    std::unique_ptr<std::ostringstream> messages = std::make_unique<std::ostringstream>();
};

// Runs every request of a jobs file at one start-up, from the jobs file's folder; each
// message is told as "orvanta-cli: JOBS:LINE: ...". Exit status 0 when every line succeeded.
int RunJobs(const CommandSpec& command, const std::string& jobsPath, std::ostream& err) {
    std::ifstream file;
    if (jobsPath != "-") {
        std::error_code ec;
        if (!std::filesystem::is_directory(jobsPath, ec)) file.open(jobsPath, std::ios::binary);
        if (!file.is_open()) {
            err << "orvanta-cli: " << jobsPath << ": cannot be read\n";
            return 1;
        }
    }
    std::istream& in = jobsPath == "-" ? std::cin : file;
    std::vector<JobLine> lines;
    std::vector<Request> requests;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::vector<std::string> words;
        std::string why;
        const bool split = SplitWords(text, words, why);
        if (split && (words.empty() || words[0].starts_with('#'))) continue;
        JobLine& job = lines.emplace_back();
        job.line = number;
        Request request;
        if (!split || !ParseRequest(command, words, request, why)) {
            *job.messages << "orvanta-cli: " << why << "\n";
            continue;
        }
        request.err = job.messages.get();
        job.request = static_cast<int>(requests.size());
        requests.push_back(std::move(request));
    }
    if (jobsPath != "-") {
        // Paths in the jobs file are taken from its folder.
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(jobsPath).parent_path();
        if (!folder.empty()) std::filesystem::current_path(folder, ec);
        if (ec) {
            err << "orvanta-cli: " << jobsPath << ": its folder cannot be entered: " << ec.message()
                << "\n";
            return 1;
        }
    }
    command.runMany(requests);

    int failed = 0;
    for (const JobLine& job : lines) {
        const bool ok = job.request >= 0 && requests[job.request].status == 0;
        failed += ok ? 0 : 1;
        std::istringstream said(job.messages->str());
        for (std::string message; std::getline(said, message);) {
            constexpr std::string_view kOwn = "orvanta-cli: ";
            if (message.starts_with(kOwn)) message.erase(0, kOwn.size());
            err << kOwn << jobsPath << ':' << job.line << ": " << message << "\n";
        }
    }
    if (failed > 0)
        err << "orvanta-cli: " << jobsPath << ": " << failed << " of " << lines.size()
            << (lines.size() == 1 ? " job" : " jobs") << " failed\n";
    return failed > 0 ? 1 : 0;
}

int RunCliUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command given");
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "--version") {
            out << "orvanta-cli " ORVANTA_VERSION "\n";
            return 0;
        }
    }
    const std::string& name = args[0];
    const CommandSpec* command = nullptr;
    for (const CommandSpec& c : kCommands)
        if (c.name == name) command = &c;
    if (!command) return Usage(err, "unknown command '" + name + "'");

    const std::span<const std::string> words = std::span(args).subspan(1);
    if (command->runMany && !words.empty() && words[0] == "--jobs") {
        if (words.size() != 2) return Usage(err, "--jobs takes one JOBS file and nothing else");
        return RunJobs(*command, words[1], err);
    }
    Request request;
    request.err = &err;
    std::string why;
    if (!ParseRequest(*command, words, request, why)) return Usage(err, why);
    return command->run(request, out, err);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return RunCliUnguarded(args, out, err);
    } catch (const std::exception& e) {
        err << "orvanta-cli: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace ov
