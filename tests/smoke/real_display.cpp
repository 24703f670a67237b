/*
 * Drives Qt windows through a real X server and reads back what the server and the window manager
 * hold about them. Input goes out with XTEST on a connection opened here, and the event loop then
 * runs until the application-wide event filter has counted the matching releases, so one action is
 * normally received before the next is sent. The same filter sees modal windows show and runs the
 * next queued script inside that window's own loop; scripts must therefore be queued before the
 * window opens. The queries read window properties and the window tree afresh on each call, and
 * give an empty, false or zero answer without a display.
 */
#include "real_display.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with the above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#undef KeyPress  // QEvent's names, not Xlib's event codes
#undef KeyRelease

namespace tess_smoke {
namespace {

Display* dpyOf(void* p) { return static_cast<Display*>(p); }

// Motif window-manager hints, as the window asks for its frame.
constexpr long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr long kMwmFuncAll = 1, kMwmFuncMinimize = 8, kMwmFuncMaximize = 16;
constexpr long kMwmDecorAll = 1, kMwmDecorMinimize = 32, kMwmDecorMaximize = 64;

// The 32-bit items of a window property (longs, as Xlib hands them out).
std::vector<long> longProperty(Display* dpy, ::Window w, const char* name, Atom type) {
    // Stays empty when the property is absent, has another type or is not made of 32-bit items, so
    // callers take "empty" as "not set".
    std::vector<long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(dpy, name, False);
    // The length counts 32-bit units: 1L << 20 of them allow up to 4 MiB of property data. The
    // property itself is left in place (delete is False).
    if (XGetWindowProperty(dpy, w, atom, 0, 1L << 20, False, type, &actual, &format, &count, &after, &data) == Success && data) {
        if (format == 32) out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return out;
}

::Window rootChildOf(Display* dpy, ::Window w) {
    // Under a window manager the client sits in a frame; the stacking order
    // is that of the children of the root.
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    // Climbs one parent at a time until the parent is the root. A client inside a frame takes two
    // or more rounds and yields the frame; a window directly under the root yields itself in the
    // first. The root itself has no parent, so it ends the loop and gives 0. XQueryTree allocates
    // the child list at each step, hence the free inside the loop.
    while (w && XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        if (children) XFree(children);
        if (parent == root) return w;
        w = parent;
    }
    return 0;
}

bool offers(const std::vector<long>& mwm, long funcBit, long decorBit) {
    // No hints: the window manager decides, and offers everything.
    if (mwm.size() < 3) return true;
    // The first three items of the hints are the flags, the functions and the decorations; a flag
    // bit tells whether its field is to be read at all.
    const long flags = mwm[0], functions = mwm[1], decorations = mwm[2];
    // The "all" bit turns the meaning of the others round: with it they name what is left out,
    // without it what is wanted. Functions 9 (1 + 8) mean everything but minimise, so the minimise
    // bit 8 gives false and the maximise bit 16 gives true; functions 8 alone give the opposite.
    auto says = [](long set, long all, long bit) { return (set & all) ? !(set & bit) : (set & bit) != 0; };
    const bool byFunction = !(flags & kMwmHintsFunctions) || says(functions, kMwmFuncAll, funcBit);
    const bool byDecoration = !(flags & kMwmHintsDecorations) || says(decorations, kMwmDecorAll, decorBit);
    // A field whose flag is not set counts as a yes, so the answer is false only when both fields
    // are given and both leave the button out.
    return byFunction || byDecoration;
}

// Turns an action's text into what a test writes: "&Open\tCtrl+O" becomes "Open". Every ampersand
// goes, also a doubled one that Qt would show as a single "&".
QString withoutAccel(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&'));
}

}  // namespace

// The application has to exist before the filter can be installed on qApp. Without a display the
// constructor stops early, so no filter is installed, and Connected() is then false.
RealDisplay::RealDisplay() {
    plat::EnsureApplication();
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        ADD_FAILURE() << "no X display: smoke tests run under tests/smoke/run_on_display.sh";
        return;
    }
    // A filter on the application object sees the events of the program's windows and widgets
    // alike; the release counts and the modal scripts both depend on it.
    qApp->installEventFilter(this);
    if (std::getenv("TESS_SMOKE_WM")) {
        // A window manager that is still starting may pass over a window
        // mapped meanwhile. A window of our own, mapped and managed, shows it
        // is at work; a probe it passed over is replaced by a new one.
        Display* dpy = dpyOf(m_display);
        // A window manager sets WM_STATE on the client windows it manages, so the property
        // appearing on the probe proves that it handled that very window.
        const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
        bool managed = false;
        // Each round waits at most about half a second for the manager to announce itself and as
        // long again for the probe, so 30 rounds give up after roughly 30 seconds. The first
        // wait's result is not used: only the probe decides.
        for (int attempt = 0; attempt < 30 && !managed; ++attempt) {
            WaitUntil([this] { return HasWindowManager(); }, 500);
            const ::Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(dpy, probe);
            XSync(dpy, False);
            managed = WaitUntil([&] { return !longProperty(dpy, probe, "WM_STATE", wmState).empty(); }, 500);
            XDestroyWindow(dpy, probe);
            XSync(dpy, False);
        }
        EXPECT_TRUE(managed) << "the window manager did not start";
    }
}

RealDisplay::~RealDisplay() {
    // The application may already be gone when this object is destroyed, and qApp is null then.
    if (qApp) qApp->removeEventFilter(this);
    if (m_display) XCloseDisplay(dpyOf(m_display));
}

// A window manager following the EWMH convention announces itself with this property on the root
// window. It is read each time, so a manager that starts later is noticed.
bool RealDisplay::HasWindowManager() const {
    if (!m_display) return false;
    Display* dpy = dpyOf(m_display);
    return !longProperty(dpy, DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// ---------------------------------------------------------------- waiting

bool RealDisplay::WaitUntil(const std::function<bool()>& cond, int timeoutMs) {
    // A condition that already holds returns before any event is processed.
    if (cond()) return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    bool met = false;
    // Checks the condition every 10 ms while a nested event loop delivers the program's events, so
    // handlers, timers and modal scripts can run during a wait. The condition is tested before the
    // clock, so one that comes true on the last tick still counts as met.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        // The round trip makes sure the server has processed the requests sent on this connection
        // before the condition looks at their effect.
        if (m_display) XSync(dpyOf(m_display), False);
        if (cond()) met = true;
        if (met || clock.elapsed() > timeoutMs) loop.quit();
    });
    tick.start(10);
    loop.exec();
    return met;
}

bool RealDisplay::waitOnScreen(QWidget* w) {
    // The widget may be deleted by events handled during the wait; the guarded pointer turns that
    // into a plain "not yet" instead of a dangling access.
    QPointer<QWidget> p = w;
    return WaitUntil([p] {
        if (!p || !p->isVisible()) return false;
        // isVisible() is true as soon as the widget is shown in Qt's terms; the exposed window
        // handle is what tells that the window system has put it up.
        QWindow* h = p->window()->windowHandle();
        return h && h->isExposed();
    });
}

// ---------------------------------------------------------------- input

void RealDisplay::press(QWidget* w, QPoint at) {
    // A failed ASSERT_ leaves only this method: the caller carries on, with the failure recorded.
    ASSERT_TRUE(m_display);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitOnScreen(w)) << "not on the screen: " << w->window()->windowTitle().toStdString();
    Display* dpy = dpyOf(m_display);
    // Where the X server has the window, whatever Qt last heard of moves.
    const QPoint inWindow = w->mapTo(w->window(), at);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(dpy, static_cast<::Window>(w->window()->winId()), DefaultRootWindow(dpy), inWindow.x(), inWindow.y(), &x, &y, &child);
    // The -1 means the screen the pointer is on. The last argument of the XTEST calls is a delay,
    // and CurrentTime is 0, so nothing is held back.
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    // Read before the button events are sent. The count moves only when the event loop delivers a
    // release, so the wait below cannot miss it.
    const int64_t before = m_releases;
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    // A click that does not reach the program shows in what the test checks next.
    WaitUntil([&] { return m_releases > before; }, 2000);
}

void RealDisplay::Click(QWidget* w) {
    ASSERT_TRUE(w);
    press(w, w->rect().center());
}

void RealDisplay::Click(QWidget* w, QPoint at) { press(w, at); }

void RealDisplay::Click(plat::Dialog& dlg, int id) {
    QWidget* w = dlg.itemWidget(id);
    ASSERT_TRUE(w) << "no control " << id;
    // A check box or radio button takes clicks on its mark and its text only.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        // Aims just right of the middle of the mark at the left edge: a mark 13 pixels wide gives
        // x = 13 / 2 + 1 = 7, at half the widget's height.
        const int mark = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        press(w, QPoint(mark / 2 + 1, w->height() / 2));
        return;
    }
    press(w, w->rect().center());
}

// Names no window: the keys go wherever the X server has the keyboard focus, so the window meant
// to take them must be active first.
void RealDisplay::Type(const std::string& ascii) {
    ASSERT_TRUE(m_display);
    Display* dpy = dpyOf(m_display);
    const KeyCode shift = XKeysymToKeycode(dpy, XK_Shift_L);
    const int64_t before = m_keyReleases;
    int64_t sent = 0;
    for (char c : ascii) {
        // Printable ASCII characters are their own keysyms.
        const KeySym sym = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(dpy, sym);
        // Checked before Shift goes down, so a character without a key does not leave Shift held.
        ASSERT_NE(code, 0) << "no key for '" << c << "'";
        // Compares with the key's symbol at group 0, level 0, the one it gives unshifted. For 'A'
        // that symbol is 'a', so Shift is added; for 'a' they agree.
        const bool shifted = XkbKeycodeToKeysym(dpy, code, 0, 0) != sym;
        if (shifted) XTestFakeKeyEvent(dpy, shift, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(dpy, shift, False, CurrentTime);
        // Shift's own release is counted by the filter too: "aB" makes 1 + 2 = 3 releases to wait
        // for.
        sent += shifted ? 2 : 1;
    }
    XSync(dpy, False);
    WaitUntil([&] { return m_keyReleases >= before + sent; }, 2000);
}

void RealDisplay::Key(const std::string& keys) {
    ASSERT_TRUE(m_display);
    Display* dpy = dpyOf(m_display);
    std::vector<KeyCode> held;
    size_t from = 0;
    // Takes one key name per round, up to the next '+'. "Control_L+a" presses Control_L, then a,
    // and ends there as no '+' follows. The names are those of X keysyms, such as "Return".
    while (from <= keys.size()) {
        size_t plus = keys.find('+', from);
        if (plus == from) plus = keys.find('+', from + 1);  // "+" itself as a key
        const std::string name = keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(name.c_str()));
        ASSERT_NE(code, 0) << "no key " << name;
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        held.push_back(code);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    // Only releases are counted, and none has been sent yet, so the count may be read after the
    // presses.
    const int64_t before = m_keyReleases;
    // Letting go in reverse keeps the modifiers down until the key they modify is released.
    for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(dpy, *it, False, CurrentTime);
    XSync(dpy, False);
    WaitUntil([&] { return m_keyReleases >= before + static_cast<int64_t>(held.size()); }, 2000);
}

// Each item is clicked with the pointer, and each further step waits for the menu that the click
// before it opened. With {"File", "New"} it clicks File, waits for its menu and clicks New.
// Nothing waits for the last item's effect, so the caller has to.
void RealDisplay::ChooseMenu(plat::Dialog& dlg, const std::vector<std::string>& path) {
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(dlg.widget());
    auto find = [](const QList<QAction*>& actions, const std::string& text) -> QAction* {
        for (QAction* a : actions)
            if (withoutAccel(a->text()) == QString::fromStdString(text)) return a;
        return nullptr;
    };
    // The open menu is the active popup; menus are looked up afresh at each
    // step, as a window may rebuild its menu bar between commands.
    QPointer<QWidget> opened;
    // Waits for an active popup that is a menu other than the previous one. A parent menu stays
    // open while its submenu comes up, and without the comparison it would be taken for the
    // submenu.
    auto popupAfter = [&](QWidget* previous) {
        return WaitUntil([&] {
            QWidget* p = QApplication::activePopupWidget();
            if (p && p != previous && qobject_cast<QMenu*>(p)) opened = p;
            return !opened.isNull();
        });
    };
    auto* bar = dlg.widget()->findChild<QMenuBar*>();
    ASSERT_TRUE(bar) << "no menu bar";
    QAction* action = find(bar->actions(), path[0]);
    ASSERT_TRUE(action && action->menu()) << "no menu " << path[0];
    Click(bar, bar->actionGeometry(action).center());
    for (size_t i = 1; i < path.size(); ++i) {
        // Null on the first round, when any menu that opens will do.
        QPointer<QWidget> previous = opened;
        opened = nullptr;
        ASSERT_TRUE(popupAfter(previous)) << "no menu opened before " << path[i];
        // Only a popup that passed the QMenu check is stored in opened, so the static cast holds.
        auto* menu = static_cast<QMenu*>(opened.data());
        action = find(menu->actions(), path[i]);
        ASSERT_TRUE(action) << "no menu item " << path[i];
        ASSERT_TRUE(action->isEnabled()) << "disabled menu item " << path[i];
        Click(menu, menu->actionGeometry(action).center());
    }
}

void RealDisplay::Close(QWidget* w) {
    ASSERT_TRUE(m_display);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitOnScreen(w)) << "not on the screen: " << w->window()->windowTitle().toStdString();
    Display* dpy = dpyOf(m_display);
    const auto window = static_cast<::Window>(w->window()->winId());
    // Builds the WM_PROTOCOLS message by hand, as a window manager would send it: the first item
    // names the request, the second is its time.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // which is the Qt program. The method returns without waiting for the window to close; follow
    // it with WaitUntil.
    XSendEvent(dpy, window, False, NoEventMask, &e);
    XSync(dpy, False);
}

// ---------------------------------------------------------------- modal windows

void RealDisplay::OnModal(std::function<void(QWidget*)> script) { m_scripts.push_back(std::move(script)); }

// The pointer is kept in the queued script, so the string must live until the box has shown. Null
// is allowed when the text does not matter.
void RealDisplay::OnMessageBox(std::string* text) {
    OnModal([this, text](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_TRUE(box) << "not a message box: " << window->windowTitle().toStdString();
        // Read before the click, which may close and destroy the box.
        if (text) *text = box->text().toStdString();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        Click(ok ? ok : box->buttons().value(0));
    });
}

bool RealDisplay::eventFilter(QObject* watched, QEvent* e) {
    // Input the program received: a window manager may hold a click back
    // (to focus and raise first), and keys sent meanwhile would overtake it.
    if (watched->isWindowType()) {
        if (e->type() == QEvent::MouseButtonRelease) ++m_releases;
        if (e->type() == QEvent::KeyRelease) ++m_keyReleases;
    }
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // The modal check keeps modeless windows from using up a script. Every show of a modal
        // window takes one, even when the same window shows again.
        if (w->isWindow() && w->isModal()) {
            // After the show: the script runs inside the window's own loop.
            QPointer<QWidget> window = w;
            // The zero timer fires once control is back in an event loop. With this object as its
            // context, it is dropped if this object goes first, and the guarded pointer covers a
            // window deleted in between.
            QTimer::singleShot(0, this, [this, window] {
                if (window) runScript(window);
            });
        }
    }
    // The filter only watches; every event goes on to its receiver.
    return false;
}

void RealDisplay::runScript(QWidget* window) {
    QPointer<QWidget> w = window;
    if (m_scripts.empty()) {
        ADD_FAILURE() << "a modal window showed without a script: " << window->windowTitle().toStdString();
    } else {
        // Taken off the queue before it runs, because the script may open another modal window,
        // whose own runScript then has to find the next script at the front.
        auto script = std::move(m_scripts.front());
        m_scripts.pop_front();
        script(window);
    }
    // A window left open would hold the test until its time runs out.
    if (w && w->isVisible() && !WaitUntil([w] { return !w || !w->isVisible(); })) {
        ADD_FAILURE() << "the modal window stayed open: " << w->windowTitle().toStdString();
        if (plat::Dialog* dlg = plat::Dialog::FromWidget(w))
            dlg->EndDialog(plat::IDCANCEL);
        else if (auto* box = qobject_cast<QDialog*>(w.data()))
            box->done(QDialog::Rejected);
    }
}

std::vector<plat::Dialog*> RealDisplay::Windows(const std::string& caption) const {
    std::vector<plat::Dialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        plat::Dialog* dlg = plat::Dialog::FromWidget(w);
        if (dlg && w->isVisible() && dlg->GetWindowText() == caption) out.push_back(dlg);
    }
    return out;
}

// ---------------------------------------------------------------- window facts

unsigned long RealDisplay::XWindowOf(QWidget* w) const { return w ? static_cast<unsigned long>(w->window()->winId()) : 0; }

unsigned long RealDisplay::ActiveWindow() const {
    if (!m_display) return 0;
    Display* dpy = dpyOf(m_display);
    // A window manager publishes the active client on the root window. Without one, the keyboard
    // focus is the nearest equivalent; X may report it as the special values None (0) or
    // PointerRoot (1) instead of a window.
    if (HasWindowManager()) {
        std::vector<long> active = longProperty(dpy, DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return active.empty() ? 0 : static_cast<unsigned long>(active[0]);
    }
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    return focus;
}

bool RealDisplay::IsActive(QWidget* w) const { return w && ActiveWindow() == XWindowOf(w); }

bool RealDisplay::IsAbove(QWidget* upper, QWidget* lower) const {
    if (!m_display || !upper || !lower) return false;
    Display* dpy = dpyOf(m_display);
    // Framed clients are not children of the root, so their frames are compared instead.
    const ::Window a = rootChildOf(dpy, XWindowOf(upper)), b = rootChildOf(dpy, XWindowOf(lower));
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    int ia = -1, ib = -1;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) {
        // Bottom to top.
        for (unsigned int i = 0; i < n; ++i) {
            if (children[i] == a) ia = static_cast<int>(i);
            if (children[i] == b) ib = static_cast<int>(i);
        }
        if (children) XFree(children);
    }
    // A window not found keeps its index at -1, which makes the answer false. With upper at 4 and
    // lower at 2 it is true; a window is not above itself.
    return ia >= 0 && ib >= 0 && ia > ib;
}

unsigned long RealDisplay::TransientFor(QWidget* w) const {
    if (!m_display || !w) return 0;
    ::Window owner = 0;
    return XGetTransientForHint(dpyOf(m_display), XWindowOf(w), &owner) ? owner : 0;
}

bool RealDisplay::AsksForMinimize(QWidget* w) const {
    if (!m_display || !w) return false;
    Display* dpy = dpyOf(m_display);
    // The property uses its own name as its type, so the one atom serves for both.
    const Atom type = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    return offers(longProperty(dpy, XWindowOf(w), "_MOTIF_WM_HINTS", type), kMwmFuncMinimize, kMwmDecorMinimize);
}

bool RealDisplay::AsksForMaximize(QWidget* w) const {
    if (!m_display || !w) return false;
    Display* dpy = dpyOf(m_display);
    const Atom type = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    return offers(longProperty(dpy, XWindowOf(w), "_MOTIF_WM_HINTS", type), kMwmFuncMaximize, kMwmDecorMaximize);
}

bool RealDisplay::HasFixedSize(QWidget* w) const {
    if (!m_display || !w) return false;
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(dpyOf(m_display), XWindowOf(w), &hints, &supplied)) return false;
    // The size fields mean something only when their flags are set. Without that test, two unset
    // pairs of zeros would pass for a fixed size.
    return (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
           hints.min_height == hints.max_height;
}

std::vector<std::string> RealDisplay::AllowedActions(QWidget* w) const {
    std::vector<std::string> out;
    if (!m_display || !w) return out;
    Display* dpy = dpyOf(m_display);
    for (long atom : longProperty(dpy, XWindowOf(w), "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        char* name = XGetAtomName(dpy, static_cast<Atom>(atom));
        if (!name) continue;
        // Copied before XFree, as Xlib allocated the name.
        std::string s = name;
        XFree(name);
        const std::string prefix = "_NET_WM_ACTION_";
        // rfind from position 0 is a test for the prefix at the start: "_NET_WM_ACTION_MINIMIZE"
        // becomes "MINIMIZE", and a name without the prefix is kept whole.
        out.push_back(s.rfind(prefix, 0) == 0 ? s.substr(prefix.size()) : s);
    }
    return out;
}

bool RealDisplay::HasIcon(QWidget* w) const {
    if (!m_display || !w) return false;
    Display* dpy = dpyOf(m_display);
    return !longProperty(dpy, XWindowOf(w), "_NET_WM_ICON", XA_CARDINAL).empty();
}

QPoint RealDisplay::ClientOffsetInFrame(QWidget* w) const {
    if (!m_display || !w) return QPoint();
    Display* dpy = dpyOf(m_display);
    const ::Window client = XWindowOf(w);
    // Without a frame this is the client itself, and the offset is then just its own border width.
    const ::Window frame = rootChildOf(dpy, client);
    int x = 0, y = 0;
    ::Window child = 0;
    if (!frame || !XTranslateCoordinates(dpy, client, frame, 0, 0, &x, &y, &child)) return QPoint();
    // The frame's own border lies outside its coordinates.
    XWindowAttributes a{};
    XGetWindowAttributes(dpy, frame, &a);
    // Screenshot's framed picture starts at the outer edge of the border, so the border is added
    // here to match. A client at (1, 20) in a frame with a border of 1 lies at (2, 21) in the
    // picture.
    return QPoint(x + a.border_width, y + a.border_width);
}

QImage RealDisplay::Screenshot(QWidget* w, bool frame, const std::string& name) {
    if (!m_display || !w || !waitOnScreen(w)) return QImage();
    Display* dpy = dpyOf(m_display);
    XSync(dpy, False);
    // What was drawn last reaches the server before it is read back.
    WaitUntil([] { return false; }, 200);
    const ::Window root = DefaultRootWindow(dpy);
    const ::Window client = XWindowOf(w);
    const ::Window target = frame ? rootChildOf(dpy, client) : client;
    XWindowAttributes a{};
    if (!target || !XGetWindowAttributes(dpy, target, &a)) return QImage();
    int x = 0, y = 0;
    ::Window child = 0;
    // Gives the corner inside the border, which is why the border is taken off x and y below and
    // added twice to the size: 300 wide with a border of 2 becomes 304.
    XTranslateCoordinates(dpy, target, root, 0, 0, &x, &y, &child);
    const int border = frame ? a.border_width : 0;
    const int width = a.width + 2 * border, height = a.height + 2 * border;
    x -= border;
    y -= border;
    // Read from the root, so whatever covers the window is in the picture too. The rectangle has
    // to lie wholly on the screen; X answers anything else with a BadMatch error.
    XImage* image = XGetImage(dpy, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return QImage();
    QImage out(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            // Moves the colour's bits down to bit 0 and scales them to 0..255, whatever the depth
            // of the screen. For a mask of 0xF800 the shift is 11 and the mask becomes 31, so a
            // value of 16 gives 16 * 255 / 31 = 131. An empty mask gives 0 and avoids the
            // division.
            auto channel = [p](unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return mask ? static_cast<int>(((p >> shift) & mask) * 255 / mask) : 0;
            };
            out.setPixel(col, row, qRgb(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)));
        }
    }
    // Frees the pixel data along with the structure.
    XDestroyImage(image);
    if (const char* folder = std::getenv("TESS_SMOKE_SHOTS"); folder && *folder) {
        const std::string mode = std::getenv("TESS_SMOKE_WM") ? "openbox" : "bare";
        out.save(QString::fromStdString(std::string(folder) + "/" + name + "_" + mode + ".png"), "PNG");
    }
    return out;
}

}  // namespace tess_smoke
