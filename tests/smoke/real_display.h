#pragma once
// Smoke tests on a real X server (Xvfb), for what only a window system shows:
// which window takes a click, the keys, the activation, the stacking, the
// window's buttons. Input goes through the X server (XTEST), so a window that
// is covered, blocked or not mapped misses it as it would for a user; the
// offscreen seam (plat::testing::ScriptedUi) stays the way to test behaviour.
//
//   tess_smoke::RealDisplay x;
//   MainDlg dlg;
//   x.OnModal([&](QWidget*) {            // runs inside dlg's modal loop
//       x.Click(dlg, IDC_SOMETHING);
//       ASSERT_TRUE(x.WaitUntil([&] { return ...; }));
//       dlg.EndDialog(plat::IDOK);
//   });
//   dlg.DoModal();
//
// Each test executable runs under tests/smoke/run_on_display.sh, once on a
// bare X server and once under a window manager (see tess_smoke_test).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QObject>
#include <QPoint>

class QWidget;
class QAction;

namespace plat {
class Dialog;
}

namespace tess_smoke {

class RealDisplay : public QObject {
public:
    // Connects to $DISPLAY (after creating the application); when the run
    // starts a window manager, waits until it manages the screen.
    RealDisplay();
    ~RealDisplay() override;
    RealDisplay(const RealDisplay&) = delete;
    RealDisplay& operator=(const RealDisplay&) = delete;

    bool Connected() const { return m_display != nullptr; }
    bool HasWindowManager() const;

    // --- input through the X server ------------------------------------------
    // Each waits until the target's window is on the screen, then moves the
    // pointer to the point and presses; the effect shows after WaitUntil.
    void Click(QWidget* w);                      // the middle of w
    void Click(QWidget* w, QPoint at);           // at, in w's own pixels
    void Click(plat::Dialog& dlg, int id);       // the middle of a control
    void Type(const std::string& ascii);         // one key press for each character
    void Key(const std::string& keys);          // "Return", "Escape", "Control_L+a": held in order, let go in reverse
    // Opens the menu bar entry and the submenus of `path` and clicks its last item.
    void ChooseMenu(plat::Dialog& dlg, const std::vector<std::string>& path);
    // Asks w's window to close as its close box does (WM_DELETE_WINDOW from
    // the X server), with or without a window manager to draw the box.
    void Close(QWidget* w);

    // --- waiting --------------------------------------------------------------
    // Runs the event loop until cond holds; false when timeoutMs passed first.
    // The default is generous: under the sanitizers on a busy machine a window
    // can take several seconds to react, and a passing wait returns at once.
    bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 20000);

    // --- modal windows --------------------------------------------------------
    // The script for the next modal window that shows (a dialog's modal loop,
    // a message box, a file dialog), in order. It runs inside that window's
    // loop and must end it. A modal window without a script fails the test
    // and is closed.
    void OnModal(std::function<void(QWidget* window)> script);
    // The next modal window is a message box: its text goes to *text and
    // its OK button (else its first) is clicked.
    void OnMessageBox(std::string* text);

    // The shown windows of plat::Dialog with this caption.
    std::vector<plat::Dialog*> Windows(const std::string& caption) const;

    // --- what the window system knows -----------------------------------------
    unsigned long XWindowOf(QWidget* w) const;       // the top-level X window of w
    unsigned long ActiveWindow() const;              // the WM's active window, else the keyboard focus window
    bool IsActive(QWidget* w) const;                 // w's window is the active one
    bool IsAbove(QWidget* upper, QWidget* lower) const;  // stacking of the two top-level windows
    unsigned long TransientFor(QWidget* w) const;    // WM_TRANSIENT_FOR, 0 when not set
    // What the window asks of a window manager: minimise and maximise buttons
    // (its Motif hints) and whether its size can change (WM_NORMAL_HINTS).
    bool AsksForMinimize(QWidget* w) const;
    bool AsksForMaximize(QWidget* w) const;
    bool HasFixedSize(QWidget* w) const;
    // The actions the window manager offers for the window
    // (_NET_WM_ALLOWED_ACTIONS, without the prefix: "MINIMIZE", "MAXIMIZE_HORZ", ...).
    std::vector<std::string> AllowedActions(QWidget* w) const;
    bool HasIcon(QWidget* w) const;                  // _NET_WM_ICON is set

    // --- what the screen shows ------------------------------------------------
    // The pixels the X server shows for w's window (null when it is not on
    // the screen): its client area, or with `frame` the window manager's
    // frame around it too (the same without a window manager). With
    // $TESS_SMOKE_SHOTS set to a folder, each picture is also kept there as
    // <name>_<bare|openbox>.png, to be looked at.
    QImage Screenshot(QWidget* w, bool frame, const std::string& name);
    // Where w's client area lies in that picture of its frame.
    QPoint ClientOffsetInFrame(QWidget* w) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool waitOnScreen(QWidget* w);
    void press(QWidget* w, QPoint at);
    void runScript(QWidget* window);

    void* m_display = nullptr;  // Display*, kept opaque: Xlib's names clash with ours
    int64_t m_releases = 0;     // mouse buttons and keys let go, as the program received them
    int64_t m_keyReleases = 0;
    std::deque<std::function<void(QWidget*)>> m_scripts;
};

}  // namespace tess_smoke
