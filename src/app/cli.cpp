// The headless command: argument parsing, actions and the JSON dump.
#include "app/cli.h"

#include <charconv>
#include <exception>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "app/figure_json.h"
#include "render/value_panel.h"
#include "ui/headless_app.h"

namespace ov {

namespace {

constexpr char kUsage[] =
    "Usage: orvanta-cli dump FILE [ACTION]...\n"
    "       orvanta-cli --help | --version\n"
    "\n"
    "Loads the construction FILE as the program's load command does (every message box\n"
    "answered with OK), applies the ACTIONs in order and prints the computed figure as one\n"
    "JSON object.\n"
    "\n"
    "Actions:\n"
    "  --size WxH               size of the drawing area in pixels (default 640x480)\n"
    "  --zoom in|out|default    a zoom command, then the full redraw\n"
    "  --digits N               the digits command answered with N, then the full redraw\n"
    "  --redraw                 a full redraw\n"
    "\n"
    "Exit status: 0 loaded, 1 the file could not be loaded, 2 usage error.\n";

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

using ActionFn = std::function<void(AppState&, ScriptedDialogs&)>;

// One row per action: its name, how many arguments it takes, and how to turn them into a step
// to run after the load. A parse failure returns an empty function and sets the reason.
struct ActionSpec {
    std::string_view name;
    int arity;
    std::function<ActionFn(std::span<const std::string>, std::string& why)> parse;
};

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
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
             return [w, h](AppState& app, ScriptedDialogs&) { app.Resize(w, h); };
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
             return [command](AppState& app, ScriptedDialogs&) { app.RunCommand(command); };
         }},
        {"--digits", 1,
         [](std::span<const std::string> a, std::string&) -> ActionFn {
             const std::string answer = a[0];
             return [answer](AppState& app, ScriptedDialogs& dialogs) {
                 dialogs.inputReplies = {answer};
                 app.RunCommand(MenuCommand::Keta);
             };
         }},
        {"--redraw", 0,
         [](std::span<const std::string>, std::string&) -> ActionFn {
             return [](AppState& app, ScriptedDialogs&) { app.RedrawAll(); };
         }},
    };
    return actions;
}

int Usage(std::ostream& err, const std::string& why) {
    err << "orvanta-cli: " << why << "\n\n" << kUsage;
    return 2;
}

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
    if (args[0] != "dump") return Usage(err, "unknown command '" + args[0] + "'");
    if (args.size() < 2) return Usage(err, "dump needs a FILE");
    const std::string& file = args[1];

    std::vector<ActionFn> steps;
    for (std::size_t i = 2; i < args.size();) {
        const ActionSpec* found = nullptr;
        for (const ActionSpec& a : Actions())
            if (a.name == args[i]) found = &a;
        if (!found) return Usage(err, "unknown action '" + args[i] + "'");
        if (i + found->arity >= args.size())
            return Usage(err, std::string(found->name) + " needs an argument");
        std::string why;
        ActionFn fn = found->parse(std::span(args).subspan(i + 1, found->arity), why);
        if (!fn) return Usage(err, why);
        steps.push_back(std::move(fn));
        i += 1 + found->arity;
    }

    HeadlessApp s;
    AppState& app = s.app;
    app.StartUp(kDefaultWidth, kDefaultHeight);
    const ReadResult result = app.LoadFile(file);
    if (result.status != ReadResult::Status::Ok) {
        err << "orvanta-cli: " << (result.error.empty() ? file + ": cannot be read" : result.error)
            << "\n";
        return 1;
    }
    for (const ActionFn& step : steps)
        step(app, s.dialogs);

    std::vector<std::string> panel;
    for (const PanelLine& line : ValuePanelLines(app.figure, app.settings))
        panel.push_back(line.text);
    // Texts that are not UTF-8 (a file name, say) are printed with replacement characters.
    out << FigureToJson(app.figure, app.settings, panel, s.alerts)
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << "\n";
    return 0;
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
