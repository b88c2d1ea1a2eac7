// OVwin: the main window with its menu tree, drawing area and status bar OVStatus1.
#include "ui/qt/ov_win.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

#include "render/viewport.h"
#include "ui/qt/picture_export.h"
#include "ui/qt/pointer_shapes.h"

namespace ov {
namespace {

QString ToQ(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

OVwin::OVwin(WindowKind kind, QWidget* parent)
    : QMainWindow(parent),
      ownAlerts_(std::make_unique<QtAlerts>(this)),
      ownDialogs_(std::make_unique<QtDialogs>(this)),
      dialogs_(*ownDialogs_),
      app_(*this, *ownAlerts_, *this, *this, canvas_) {
    Build(kind);
}

OVwin::OVwin(Alerts& alerts, Dialogs& dialogs, WindowKind kind, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), app_(*this, alerts, *this, *this, canvas_) {
    Build(kind);
}

void OVwin::Build(WindowKind kind) {
    setObjectName(QStringLiteral("OVwin"));
    area_ = new DrawingArea(canvas_, this);
    setCentralWidget(area_);
    canvas_.SetOnDirty([this] { NoteChange(); });
    // A dialog or message box opened within an event runs a loop of its own: what the event
    // changed so far is shown before that loop waits.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                if (changed_) ShowChanges();
            });
    app_.SetEditMode(kind == WindowKind::Edit);
    BuildMenus(kind);
    BuildStatusBar();

    PlaceOnScreen();
    layout()->activate();  // lays out the drawing area before start-up reads its size

    app_.settings.FontSize = font().pointSizeF();
    app_.StartUp(area_->width(), area_->height());
    if (auto* names = findChild<QAction*>(QStringLiteral("mnuShowNames")))
        names->setChecked(app_.settings.ShowNames);
    connect(area_, &DrawingArea::resized, this, [this](int w, int h) { app_.Resize(w, h); });
    connect(area_, &DrawingArea::pressed, this, [this](int buttons, QPointF at) {
        Route([&] {
            app_.MousePressed(buttons, World(at));
            UpdatePointer();
        });
    });
    connect(area_, &DrawingArea::moved, this, [this](int buttons, QPointF at) {
        Route([&] { app_.MouseMoved(buttons, World(at)); });
    });
    connect(area_, &DrawingArea::released, this, [this] {
        app_.MouseReleased();
        UpdatePointer();
    });
    connect(area_, &DrawingArea::keyPressed, this,
            [this](int key) { Route([&] { app_.KeyPressed(key); }); });
    area_->setFocus();
    // The menu bar takes Escape and the arrows even when no menu is open.
    menuBar()->installEventFilter(this);
    UpdatePointer();
}

bool OVwin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuBar() && event->type() == QEvent::KeyPress && !menuBar()->activeAction()) {
        const int key = CoreKeyCode(static_cast<QKeyEvent*>(event)->key());
        Route([&] { app_.KeyPressed(key); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The mapping the picture was drawn with, so the pointer meets what it points at.
Vec2 OVwin::World(QPointF at) const {
    return ViewportOf(app_.settings, app_.areaWidth, app_.areaHeight).ToWorld({at.x(), at.y()});
}

void OVwin::UpdatePointer() {
    const Qt::CursorShape showing = area_->cursor().shape();
    // The buttons as they are now: a dialog opened by a press may have taken the release.
    const int held = CoreButtons(QGuiApplication::mouseButtons());
    const Qt::CursorShape wanted =
        inDialog_ ? Qt::ArrowCursor : PointerShape(app_.CurrentMode(), held).value_or(showing);
    if (wanted != showing) area_->setCursor(wanted);
}

// A rectangle more in a repaint costs about as much as 3000 pixels more: measured under Xvfb,
// counting the program's time and the X server's (see the README's performance section).
constexpr qint64 kRepaintRectCostPx = 3000;

void OVwin::NoteChange() {
    if (changed_) return;
    changed_ = true;
    if (routing_ == 0) QMetaObject::invokeMethod(this, &OVwin::ShowChanges, Qt::QueuedConnection);
}

template <class Handle>
void OVwin::Route(Handle handle) {
    ++routing_;
    handle();
    --routing_;
    if (routing_ == 0) ShowNow();
}

QWidget* OVwin::TakeChanges(QRegion& painted) {
    changed_ = false;
    QWidget* changed = nullptr;
    for (int n = 1; n <= kStatusPanels; ++n)
        if (panels_[n]->ShowText() && !changed) changed = panels_[n];
    painted = canvas_.TakeRepaintRegion(kRepaintRectCostPx);
    return painted.isEmpty() ? changed : area_;
}

void OVwin::ShowChanges() {
    QRegion painted;
    TakeChanges(painted);
    area_->update(painted);
}

void OVwin::ShowNow() {
    QRegion painted;
    // One repaint of everything asked for in the window, the panels included, and one flush
    // to the display, now instead of from a queued request at the next turn of the loop.
    if (QWidget* changed = TakeChanges(painted)) {
        if (changed == area_)
            area_->repaint(painted);
        else
            changed->repaint();
    }
}

// Outer size kInitialWidth x kInitialHeight, centred. A window manager frames the window only
// once it is mapped, after the show event; until the frame is known, a watch on the platform
// window places the window again, once, when the frame arrives.
void OVwin::PlaceOnScreen() {
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(kInitialWidth - frame.width(), kInitialHeight - frame.height());
    if (const QScreen* s = screen()) {
        QRect r(QPoint(), QSize(kInitialWidth, kInitialHeight));
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());  // move() places the frame's top left corner
    }

    static const QString kWatchName = QStringLiteral("OVwinFrameWatch");
    QWindow* handle = windowHandle();
    if (!handle || !frame.isNull() ||
        handle->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly))
        return;
    class FrameWatch : public QObject {
      public:
        FrameWatch(QWindow* handle, OVwin* win) : QObject(handle), win_(win) {
            setObjectName(kWatchName);
            handle->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override {
            const QEvent::Type t = event->type();
            if (t != QEvent::Expose && t != QEvent::Move && t != QEvent::Resize) return false;
            auto* handle = static_cast<QWindow*>(watched);
            const bool framed = !handle->frameMargins().isNull();
            // A window manager frames a window before it maps it, so a window exposed
            // without a frame gets none.
            if (framed || t == QEvent::Expose) {
                handle->removeEventFilter(this);
                deleteLater();
                if (framed) win_->PlaceOnScreen();
            }
            return false;
        }

      private:
        OVwin* win_;
    };
    new FrameWatch(handle, this);
}

void OVwin::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKeyCode(event->key());
    Route([&] { app_.KeyPressed(key); });
}

bool OVwin::focusNextPrevChild(bool) {
    return false;  // the drawing area is the only place for the focus
}

void OVwin::closeEvent(QCloseEvent* event) {
    if (app_.AskToSaveChanges())
        event->accept();
    else
        event->ignore();
}

void OVwin::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!placed_) {
        placed_ = true;
        PlaceOnScreen();
    }
}

void OVwin::BuildMenus(WindowKind kind) {
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : MenuTreeFor(kind)) {
        const QString name = ToQ(e.name);
        QMenu* parent = e.parent.empty() ? nullptr : menus.value(ToQ(e.parent));
        QAction* action = nullptr;
        if (e.command == MenuCommand::Submenu) {
            QMenu* menu =
                parent ? parent->addMenu(ToQ(e.caption)) : menuBar()->addMenu(ToQ(e.caption));
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action =
                parent ? parent->addAction(ToQ(e.caption)) : menuBar()->addAction(ToQ(e.caption));
            const MenuCommand command = e.command;
            connect(action, &QAction::triggered, this,
                    [this, command] { app_.RunCommand(command); });
        }
        action->setObjectName(name);
        action->setEnabled(e.enabled);
        if (!e.shortcut.empty()) action->setShortcut(QKeySequence(ToQ(e.shortcut)));
        // The names switch shows its state; a trigger turns both the mark and the switch.
        action->setCheckable(e.command == MenuCommand::ToggleNames);
    }
}

// Panels 1 to 3 have fixed widths, so a long file title or mode name never moves the locus
// panel that a click toggles; panel 4 takes what is left. Sunken lines part the panels.
void OVwin::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("OVStatus1"));
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(false);

    const QFontMetrics metrics(bar->font());
    const auto fitting = [&metrics](QStringList texts, int atLeast) {
        constexpr int kPadding = 12;
        int w = atLeast;
        for (const QString& t : texts)
            w = qMax(w, metrics.horizontalAdvance(t) + kPadding);
        return w;
    };
    // Every mode name, up to the first number without one (which beeps into quiet).
    QStringList modeNames{ToQ(kUnknownModeName)};
    RecordingAlerts quiet;
    for (i16 m = 1; quiet.Beeps() == 0; ++m)
        modeNames << ToQ(ModeName(m, quiet));
    constexpr int kTitleWidth = 180;
    constexpr int kSelectionMinWidth = 80;
    const int widths[] = {0, fitting(modeNames, 80), kTitleWidth,
                          fitting({QStringLiteral("軌"), QStringLiteral("×軌")}, 40), 0};

    for (int n = 1; n <= kStatusPanels; ++n) {
        if (n > 1) {
            auto* line = new QFrame(bar);
            line->setObjectName(QStringLiteral("OVStatus1Separator%1").arg(n - 1));
            line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            bar->addWidget(line);
        }
        auto* panel = new StatusPanel(bar);
        panel->setObjectName(QStringLiteral("OVStatus1Panel%1").arg(n));
        if (n < kStatusPanels) {
            panel->setFixedWidth(widths[n]);
            bar->addWidget(panel);
        } else {
            panel->setMinimumWidth(kSelectionMinWidth);
            bar->addWidget(panel, 1);
        }
        connect(panel, &StatusPanel::clicked, this, [this, n] { app_.StatusPanelClicked(n); });
        panels_[n] = panel;
    }
    panels_[2]->SetElided(true);
    panels_[1]->SetText(QStringLiteral("OV/Win"));
    // A click on the file title loads, one on the locus panel switches the traces.
    panels_[2]->setCursor(Qt::PointingHandCursor);
    panels_[3]->setCursor(Qt::PointingHandCursor);
}

void OVwin::SetCaption(std::string_view text) {
    setWindowTitle(ToQ(text));
}

void OVwin::SetPanel(int n, std::string_view text) {
    if (n < 1 || n > kStatusPanels) return;
    if (panels_[n]->SetText(ToQ(text))) NoteChange();
    if (n == 1) UpdatePointer();  // panel 1 names the mode, which sets the pointer
}

void OVwin::SetPanelRaised(int n, bool raised) {
    if (n < 1 || n > kStatusPanels) return;
    const int style = raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame;
    if (panels_[n]->frameStyle() != style) panels_[n]->setFrameStyle(style);  // always repaints
}

void OVwin::EndProgram() {
    QCoreApplication::exit(0);
}

void OVwin::ShowAbout() {
    if (!about_) about_ = new AboutBox(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

template <class Ask>
auto OVwin::WithArrow(Ask ask) {
    inDialog_ = true;
    UpdatePointer();
    auto answer = ask();
    inDialog_ = false;
    UpdatePointer();
    return answer;
}

std::optional<std::string> OVwin::InputBox(std::string_view prompt, std::string_view title,
                                           std::string_view defaultText) {
    return WithArrow([&] { return dialogs_.InputBox(prompt, title, defaultText); });
}

std::string OVwin::OpenFile() {
    return WithArrow([&] { return dialogs_.OpenFile(); });
}

std::string OVwin::SaveFile(std::string_view suggested) {
    return WithArrow([&] { return dialogs_.SaveFile(suggested); });
}

SaveChoice OVwin::AskToSave(std::string_view fileTitle) {
    return WithArrow([&] { return dialogs_.AskToSave(fileTitle); });
}

std::string OVwin::SavePictureFile(std::string_view suggested) {
    return WithArrow([&] { return dialogs_.SavePictureFile(suggested); });
}

void OVwin::StartTicks() {
    ticker_.Start(this, [this] { Route([&] { app_.AutoMotionTick(); }); });
}

void OVwin::StopTicks() {
    ticker_.Stop();
}

bool OVwin::WritePicture(const std::string& path, PictureFormat format, std::string& why) {
    return WriteAreaPicture(app_, path, format, why);
}

std::optional<int> OVwin::Choose(const ChoiceList& list) {
    return WithArrow([&] { return dialogs_.Choose(list); });
}

}  // namespace ov
