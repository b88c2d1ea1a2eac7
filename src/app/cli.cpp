// The headless command: argument parsing, the commands and their actions, the JSON dump, the
// picture and the check.
#include "app/cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "app/cli_render.h"
#include "app/figure_json.h"
#include "render/print_style.h"
#include "render/value_panel.h"
#include "ui/file_check.h"
#include "ui/headless_app.h"

namespace ov {

namespace {

constexpr char kUsage[] =
    "Usage: orvanta-cli dump FILE [ACTION]...\n"
    "       orvanta-cli render FILE -o OUT.png|OUT.svg|OUT.pdf [--style classic|print]\n"
    "                          [ACTION]...\n"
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
    "failed or check found something, 2 usage error.\n";

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// A step after the load; false, with the reason on err, when it could not be done.
using ActionFn = std::function<bool(AppState&, ScriptedDialogs&, std::ostream& err)>;

// One row per action: its name, how many arguments it takes, and how to turn them into a step
// to run after the load. A parse failure returns an empty function and sets the reason.
struct ActionSpec {
    std::string_view name;
    int arity;
    std::function<ActionFn(std::span<const std::string>, std::string& why)> parse;
};

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}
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
        {"--size", 1,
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
        {"--zoom", 1,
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
        {"--digits", 1, SettingAnswer(MenuCommand::Keta)},
        {"--line-width", 1, SettingAnswer(MenuCommand::Width)},
        {"--font", 1, SettingAnswer(MenuCommand::Font)},
        {"--redraw", 0,
         [](std::span<const std::string>, std::string&) -> ActionFn {
             return [](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.RedrawAll();
                 return true;
             };
         }},
        {"--labels", 0,
         [](std::span<const std::string>, std::string&) -> ActionFn {
             return [](AppState& app, ScriptedDialogs&, std::ostream&) {
                 app.settings.ShowNames = true;
                 app.RedrawAll();
                 return true;
             };
         }},
        {"--locus", 1,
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
        {"--drag", 3,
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
        {"--key", 2,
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
        {"--save", 1,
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

// Starts the program state, loads file as the load command does and runs the steps. False,
// with the reason on err, when the file cannot be loaded or a step cannot be done.
bool LoadAndAct(HeadlessApp& s, const std::string& file, const std::vector<ActionFn>& steps,
                std::ostream& err) {
    AppState& app = s.app;
    app.StartUp(kDefaultWidth, kDefaultHeight);
    const ReadResult result = app.LoadFile(file);
    if (result.status != ReadResult::Status::Ok) {
        err << "orvanta-cli: " << (result.error.empty() ? file + ": cannot be read" : result.error)
            << "\n";
        return false;
    }
    for (const ActionFn& step : steps)
        if (!step(app, s.dialogs, err)) return false;
    return true;
}

// A command line once parsed: the file, the actions in order and the output, if any.
struct Request {
    std::string file;
    std::vector<ActionFn> steps;
    std::optional<std::string> output;
    PictureStyle style = PictureStyle::Classic;
};

int Dump(const Request& r, std::ostream& out, std::ostream& err) {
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

// The picture format the extension of path names, in either case.
std::optional<PictureFormat> FormatOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return PictureFormat::Png;
    if (ext == ".svg") return PictureFormat::Svg;
    if (ext == ".pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

std::optional<PictureStyle> StyleOf(std::string_view name) {
    if (name == "classic") return PictureStyle::Classic;
    if (name == "print") return PictureStyle::Print;
    return std::nullopt;
}

#ifdef ORVANTA_CLI_RENDER
// The print style's steps before the actions: lines no thinner than print needs (a wider
// width from the file or a later --line-width stays).
std::vector<ActionFn> WithStyle(PictureStyle style, const std::vector<ActionFn>& steps) {
    if (style != PictureStyle::Print) return steps;
    std::vector<ActionFn> all{[](AppState& app, ScriptedDialogs&, std::ostream&) {
        if (app.settings.LineWidth < kPrintLineWidth) app.settings.LineWidth = kPrintLineWidth;
        app.RedrawAll();
        return true;
    }};
    all.insert(all.end(), steps.begin(), steps.end());
    return all;
}
#endif

int Render(const Request& r, std::ostream&, std::ostream& err) {
    if (!r.output) return Usage(err, "render needs -o OUT.png, OUT.svg or OUT.pdf");
    const std::optional<PictureFormat> format = FormatOf(*r.output);
    if (!format) return Usage(err, "OUT must end in .png, .svg or .pdf, not '" + *r.output + "'");
#ifdef ORVANTA_CLI_RENDER
    return RenderPicture(*r.output, *format, r.style, err, [&](Canvas& canvas) {
        PrintStyleCanvas print(canvas);
        HeadlessApp s(r.style == PictureStyle::Print ? static_cast<Canvas&>(print) : canvas);
        return LoadAndAct(s, r.file, WithStyle(r.style, r.steps), err);
    });
#else
    err << "orvanta-cli: render needs Qt, and this orvanta-cli was built without it "
           "(ORVANTA_WITH_QT=OFF)\n";
    return 1;
#endif
}

// One line per finding, "FILE:LINE: text" as compilers write them, then a count.
int Check(const Request& r, std::ostream& out, std::ostream&) {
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

// One row per command: whether it takes -o OUT and actions after FILE, and what runs it.
struct CommandSpec {
    std::string_view name;
    bool output;
    bool actions;
    int (*run)(const Request&, std::ostream& out, std::ostream& err);
};

// clang-format off
constexpr CommandSpec kCommands[] = {
    // name      -o OUT  actions  run
    {"dump",     false,  true,    Dump},
    {"render",   true,   true,    Render},
    {"check",    false,  false,   Check},
};
// clang-format on

int RunCliUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command given");
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "--version") {
            out << "orvanta-cli 0.1\n";
            return 0;
        }
    }
    const std::string& name = args[0];
    const CommandSpec* command = nullptr;
    for (const CommandSpec& c : kCommands)
        if (c.name == name) command = &c;
    if (!command) return Usage(err, "unknown command '" + name + "'");

    // -o OUT and --style may stand anywhere after a command that writes a picture; the rest
    // is FILE and the actions. The style is how the picture is drawn rather than a step.
    Request request;
    std::vector<std::string> rest;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool option = command->output && (args[i] == "-o" || args[i] == "--style");
        if (!option) {
            rest.push_back(args[i]);
        } else if (i + 1 >= args.size()) {
            return Usage(err, args[i] + " needs an argument");
        } else if (args[i] == "-o") {
            request.output = args[++i];
        } else if (const std::optional<PictureStyle> st = StyleOf(args[++i])) {
            request.style = *st;
        } else {
            return Usage(err, "--style takes classic or print");
        }
    }
    if (rest.empty()) return Usage(err, name + " needs a FILE");
    request.file = rest[0];
    if (!command->actions && rest.size() > 1)
        return Usage(err, name + " takes no actions, only a FILE");

    for (std::size_t i = 1; i < rest.size();) {
        const ActionSpec* found = nullptr;
        for (const ActionSpec& a : Actions())
            if (a.name == rest[i]) found = &a;
        if (!found) return Usage(err, "unknown action '" + rest[i] + "'");
        if (i + found->arity >= rest.size())
            return Usage(err, std::string(found->name) + " needs an argument");
        std::string why;
        ActionFn fn = found->parse(std::span(rest).subspan(i + 1, found->arity), why);
        if (!fn) return Usage(err, why);
        request.steps.push_back(std::move(fn));
        i += 1 + found->arity;
    }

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
