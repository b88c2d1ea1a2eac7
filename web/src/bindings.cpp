// The page's way into the core: one AppState, as the window and orvanta-cli use it, behind a
// small class that turns the page's events into its calls and its drawing into lists.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "model/char_conv.h"
#include "render/figure_drawing.h"
#include "ui/app_state.h"
#include "ui/frames.h"
#include "ui/menu_tree.h"
#include "ui/selection.h"
#include "web_canvas.h"

namespace ov::web {

namespace {

using emscripten::val;

// The page's handlers, set on globalThis.orvantaPage by the page script.
val Page() {
    return val::global("orvantaPage");
}

class PageAlerts : public Alerts {
  public:
    void Beep() override { Page().call<void>("beep"); }
    void Message(std::string_view text) override {
        Page().call<void>("message", std::string(text), false);
    }
    void Warning(std::string_view text) override {
        Page().call<void>("message", std::string(text), true);
    }
};

// Input boxes are answered at once by the page (a prompt); the open dialog is the page's file
// picker, whose answer arrives later as a load of its own.
class PageDialogs : public Dialogs {
  public:
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override {
        const val answer = Page().call<val>("inputBox", std::string(prompt), std::string(title),
                                            std::string(defaultText));
        if (answer.isNull() || answer.isUndefined()) return std::nullopt;
        return answer.as<std::string>();
    }
    std::string OpenFile() override {
        Page().call<void>("openFile");
        return "";
    }
    std::string SaveFile(std::string_view) override { return ""; }
    SaveChoice AskToSave(std::string_view) override { return SaveChoice::Discard; }
    // The page has no edit mode, whose commands alone choose from lists.
    std::optional<int> Choose(const ChoiceList&) override { return std::nullopt; }
};

class PageShell : public WindowShell {
  public:
    void EndProgram() override {}
    void ShowAbout() override { Page().call<void>("about"); }
};

class PageStatus : public StatusView {
  public:
    void SetCaption(std::string_view text) override { caption = text; }
    void SetPanel(int n, std::string_view text) override {
        if (n >= 1 && n <= kStatusPanels) panels[n] = text;
    }
    void SetPanelRaised(int n, bool r) override {
        if (n >= 1 && n <= kStatusPanels) raised[n] = r;
    }
    std::string caption;
    std::array<std::string, kStatusPanels + 1> panels;
    std::array<bool, kStatusPanels + 1> raised{};
};

val Pair(double a, double b) {
    val out = val::array();
    out.call<void>("push", a);
    out.call<void>("push", b);
    return out;
}

void AppendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[40];
    out.append(buf, ToChars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

class WebApp {
  public:
    WebApp() : app_(status_, alerts_, dialogs_, shell_, canvas_) {}

    void StartUp(int w, int h) { app_.StartUp(w, h); }
    void Resize(int w, int h) { app_.Resize(w, h); }
    void RunCommand(int command) { app_.RunCommand(static_cast<MenuCommand>(command)); }
    void StatusPanelClicked(int n) { app_.StatusPanelClicked(n); }
    void MousePressed(int buttons, double c, double r) {
        app_.MousePressed(buttons, canvas_.View().ToWorld({c, r}));
    }
    void MouseMoved(int buttons, double c, double r) {
        app_.MouseMoved(buttons, canvas_.View().ToWorld({c, r}));
    }
    void KeyPressed(int key) { app_.KeyPressed(key); }
    // The world position of a pixel, and back, as the figure is drawn now.
    val ToWorld(double c, double r) const {
        const Vec2 w = canvas_.View().ToWorld({c, r});
        return Pair(w.x, w.y);
    }
    val ToPixel(double x, double y) const {
        const PixelPos p = canvas_.View().ToPixel({x, y});
        return Pair(p.c, p.r);
    }

    // A file the page was given: kept in the module's memory and loaded by the load command.
    void LoadBytes(const std::string& name, const std::string& bytes) {
        std::string safe;
        for (char ch : name)
            safe += (ch == '/' || ch == '\\') ? '_' : ch;
        const std::string path = "/tmp/" + (safe.empty() ? std::string("figure.ovw") : safe);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        app_.LoadCommand(path);
        std::remove(path.c_str());
    }

    // The frame after an event: the figure and the value panel from the tables, as both frame
    // sequences end, and the candidate of a choice highlighted. A bad colour was
    // reported when the core drew it; the repeat here stays silent.
    void Render() {
        canvas_.BeginFrame();
        RecordingAlerts quiet;
        const DrawTarget t{canvas_, app_.settings, quiet};
        canvas_.SetLineWidth(app_.settings.LineWidth);
        canvas_.SetFontSize(app_.settings.FontSize);
        DrawFigureAndPanel(app_.figure, t);
        if (app_.CurrentMode() == ModeSelect)
            HighlightObj(app_.figure, app_.selection.SelCurrent, t);
    }
    void Painted() { canvas_.Painted(); }

    val Frame() const {
        return val(emscripten::typed_memory_view(canvas_.frame.size(), canvas_.frame.data()));
    }
    val Traces() const {
        return val(emscripten::typed_memory_view(canvas_.traces.size(), canvas_.traces.data()));
    }
    bool TracesReset() const { return canvas_.tracesReset; }
    std::string Text(int i) const {
        return i >= 0 && i < static_cast<int>(canvas_.texts.size()) ? canvas_.texts[i] : "";
    }

    std::string Caption() const { return status_.caption; }
    std::string Panel(int n) const {
        return n >= 1 && n <= kStatusPanels ? status_.panels[n] : std::string();
    }
    bool PanelRaised(int n) const { return n >= 1 && n <= kStatusPanels && status_.raised[n]; }
    int Mode() const { return app_.CurrentMode(); }
    int DragPoint() const { return app_.settings.DragPoint; }
    bool LocusOn() const { return app_.settings.LocusSW != 0; }

    // The classic window's menu tree as JSON rows: name, parent, caption, enabled, command.
    std::string Menu() const {
        std::string out = "[";
        for (const MenuEntry& e : MenuTreeFor(WindowKind::Classic)) {
            if (out.size() > 1) out += ',';
            out += "{\"name\":\"" + std::string(e.name) + "\",\"parent\":\"" +
                   std::string(e.parent) + "\",\"caption\":\"" + std::string(e.caption) +
                   "\",\"enabled\":" + (e.enabled ? "true" : "false") +
                   ",\"command\":" + std::to_string(static_cast<int>(e.command)) + "}";
        }
        return out + "]";
    }

    // The computed positions, for the page's tests: [x, y, chk] of every point, the two ends
    // of every line and its chk, centre, radius and chk of every circle, every number's value.
    std::string Figure() const {
        const ov::Figure& f = app_.figure;
        std::string out = "{\"points\":[";
        for (int i = 1; i <= TableCount(f, KindPoint); ++i) {
            if (i > 1) out += ',';
            out += '[';
            AppendNumber(out, f.Points[i].x);
            out += ',';
            AppendNumber(out, f.Points[i].y);
            out += ',' + std::to_string(f.Points[i].chk) + ']';
        }
        const auto numbers = [&out](std::initializer_list<double> values) {
            out += '[';
            bool first = true;
            for (double v : values) {
                if (!first) out += ',';
                first = false;
                AppendNumber(out, v);
            }
            out += ']';
        };
        out += "],\"lines\":[";
        for (int i = 1; i <= TableCount(f, KindLine); ++i) {
            if (i > 1) out += ',';
            const LineRec& l = f.Lines[i];
            numbers({l.p1.x, l.p1.y, l.p2.x, l.p2.y, static_cast<double>(l.chk)});
        }
        out += "],\"circles\":[";
        for (int i = 1; i <= TableCount(f, KindCircle); ++i) {
            if (i > 1) out += ',';
            const CircleRec& c = f.Circles[i];
            numbers({c.center.x, c.center.y, c.radius, static_cast<double>(c.chk)});
        }
        out += "],\"numbers\":[";
        for (int i = 1; i <= TableCount(f, KindNumber); ++i) {
            if (i > 1) out += ',';
            AppendNumber(out, f.Numbers[i].value);
        }
        return out + "]}";
    }

  private:
    PageStatus status_;
    PageAlerts alerts_;
    PageDialogs dialogs_;
    PageShell shell_;
    WebCanvas canvas_;
    AppState app_;
};

EMSCRIPTEN_BINDINGS(orvanta) {
    emscripten::class_<WebApp>("App")
        .constructor<>()
        .function("startUp", &WebApp::StartUp)
        .function("resize", &WebApp::Resize)
        .function("runCommand", &WebApp::RunCommand)
        .function("statusPanelClicked", &WebApp::StatusPanelClicked)
        .function("mousePressed", &WebApp::MousePressed)
        .function("mouseMoved", &WebApp::MouseMoved)
        .function("keyPressed", &WebApp::KeyPressed)
        .function("toPixel", &WebApp::ToPixel)
        .function("toWorld", &WebApp::ToWorld)
        .function("loadBytes", &WebApp::LoadBytes)
        .function("render", &WebApp::Render)
        .function("painted", &WebApp::Painted)
        .function("frame", &WebApp::Frame)
        .function("traces", &WebApp::Traces)
        .function("tracesReset", &WebApp::TracesReset)
        .function("text", &WebApp::Text)
        .function("caption", &WebApp::Caption)
        .function("panel", &WebApp::Panel)
        .function("panelRaised", &WebApp::PanelRaised)
        .function("mode", &WebApp::Mode)
        .function("dragPoint", &WebApp::DragPoint)
        .function("locusOn", &WebApp::LocusOn)
        .function("menu", &WebApp::Menu)
        .function("figure", &WebApp::Figure);
}

}  // namespace ov::web
