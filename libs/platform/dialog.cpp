/*
 * Builds dialogs from a DialogSpec as Qt widgets and turns Qt events into calls of handlers
 * registered by control id and notification code. Dialog::Impl::build makes a HostWindow and its
 * controls, wire connects their signals, and notify and dispatch pick the handler that runs.
 * Window and dialog refer to each other through win and impl; either side can go first, so both
 * pointers are cleared at teardown and tested after a handler has run. DoModal and Create build
 * the window before OnInitDialog, and EndDialog or DestroyWindow finishes it. DataExchange moves
 * values between controls and variables, and handles are checked against a set of live ones before
 * use.
 */
#include "libs/platform/dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QHeaderView>
#include <QMoveEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <QUrl>

#include "libs/common/export_guard.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog_impl.h"
#include "libs/platform/message_box.h"
#include "libs/platform/seam.h"

namespace plat {

// Above zero, destroyWidgets puts off deleting a window with deleteLater, so that code still on
// the stack can finish with it.
int g_dispatchDepth = 0;

namespace {

constexpr int kIconSize = 32;  // pixels, the size of a window's large icon

// The addresses of the handles that dialogs have given out. FromHandle looks an address up here
// before reading through it, so a handle that outlived its dialog gives null instead of a read of
// freed memory.
std::set<const Window*>& liveHandles() {
    static std::set<const Window*> live;
    return live;
}

// Dialogs whose modal loop is running, outermost first. Programs run their
// main window as a modal dialog, so the outermost one is the main window.
std::vector<Dialog*>& modalRuns() {
    static std::vector<Dialog*> runs;
    return runs;
}

// Takes blanks off both ends and leaves inner ones: " 1 2\r\n" gives "1 2". Text of blanks alone
// gives an empty string, which the number parsers refuse.
std::string trimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

// ---------------------------------------------------------------- text helpers

QString stripAccel(const std::string& text) {
    // "&Open" gives "Open" and "A && B" gives "A & B". A single mark at the very end is dropped
    // too.
    QString in = Ui(text), out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QLatin1Char('&')) {
            if (i + 1 < in.size() && in[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return out;
}

// Puts a carriage return before each line feed without looking at what precedes it, so the text
// must come with bare line feeds, as Qt's text widgets hold it.
std::string toCrLf(const QString& text) {
    std::string s = Utf8(text), out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Drops a carriage return only where a line feed follows; a lone one stays in the text.
QString fromCrLf(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        s += text[i];
    }
    return Ui(s);
}

// ---------------------------------------------------------------- key codes

namespace {

struct KeyPair {
    int vk;
    int key;
};

// Searched from the top in both directions, so order matters where a code appears twice: Return
// and Enter both become VK_RETURN, but VK_RETURN goes back to Key_Return, the earlier entry.
constexpr KeyPair kKeys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_RETURN, Qt::Key_Return}, {VK_RETURN, Qt::Key_Enter},
    {VK_SHIFT, Qt::Key_Shift},    {VK_CONTROL, Qt::Key_Control}, {VK_MENU, Qt::Key_Alt},
    {VK_ESCAPE, Qt::Key_Escape},  {VK_LEFT, Qt::Key_Left},     {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},    {VK_DOWN, Qt::Key_Down},     {VK_DELETE, Qt::Key_Delete},
    {0x09, Qt::Key_Tab},          {0x20, Qt::Key_Space},       {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},     {0x23, Qt::Key_End},         {0x24, Qt::Key_Home},
    {0x2D, Qt::Key_Insert},
};

}  // namespace

int vkFromQtKey(int key) {
    // Letters and digits have the same numbers on both sides.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
    // Function keys run without gaps on both sides, so an offset is enough: F5 is 0x70 + 4 = 0x74.
    // A key found in none of the three steps gives 0, which callers take as no key.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    for (const KeyPair& k : kKeys)
        if (k.key == key) return k.vk;
    return 0;
}

int qtKeyFromVk(int vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
    if (vk >= 0x70 && vk < 0x70 + 24) return Qt::Key_F1 + (vk - 0x70);
    for (const KeyPair& k : kKeys)
        if (k.vk == vk) return k.key;
    return 0;
}

// Carries over Shift, Control and Alt alone. The keypad flag is lost here, so an accelerator
// matches whether its key was struck on the keypad or not.
unsigned modifiersFromQt(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? FSHIFT : 0u) | (m & Qt::ControlModifier ? FCONTROL : 0u) | (m & Qt::AltModifier ? FALT : 0u);
}

// ---------------------------------------------------------------- base units

Size DialogBaseUnits(const std::string& font, int pointSize) {
    // QFontMetrics needs a running application object, so that comes first.
    EnsureApplication();
    QFontMetrics fm(UiFont(font, pointSize));
    int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The mean width of the 52 letters, rounded to the nearest pixel in integers: an advance of
    // 364 gives 364 / 26 = 14, then 15 / 2 = 7, while 390 (a mean of 7.5) gives 16 / 2 = 8.
    return Size{(letters / 26 + 1) / 2, fm.height()};
}

// ---------------------------------------------------------------- combo widget

void ComboWidget::showPopup() {
    // Sent before the list opens, so items that a handler adds now are there when it shows.
    if (notify) notify(Notify::DropDown);
    // Widens the list beyond the closed box when asked: a box of 100 with a droppedWidth of 250
    // gets 250. With 80 the minimum goes back to 0, which also undoes a wider value from an
    // earlier opening.
    view()->setMinimumWidth(droppedWidth > width() ? droppedWidth : 0);
    QComboBox::showPopup();
}

void ComboWidget::hidePopup() {
    QComboBox::hidePopup();
    if (notify) notify(Notify::CloseUp);
}

void ComboWidget::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    // Changes only the text to be painted; the item keeps its line breaks.
    option->currentText = oneLine(option->currentText);
}

// Breaks at the ends are removed and inner ones become blanks, one for each character:
// "\nab\ncd\r\n" gives "ab cd", while "a\r\nb" gets two blanks.
QString oneLine(const QString& text) {
    QString line = text;
    auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    while (!line.isEmpty() && isBreak(line.back())) line.chop(1);
    while (!line.isEmpty() && isBreak(line.front())) line.remove(0, 1);
    for (QChar& c : line)
        if (isBreak(c)) c = QLatin1Char(' ');
    return line;
}

// ---------------------------------------------------------------- line widget

void LineWidget::initStyleOption(QStyleOptionFrame* option) const {
    QLineEdit::initStyleOption(option);
    // Only a read-only field without a frame is made see-through, and a base colour set on its own
    // palette wins over that.
    if (!isReadOnly() || hasFrame() || palette().isBrushSet(QPalette::Active, QPalette::Base)) return;
    // The panel's fill shows the window behind it.
    option->palette.setBrush(QPalette::Base, Qt::transparent);
}

// ---------------------------------------------------------------- host window

HostWindow::~HostWindow() {
    // impl is still set here when Qt deletes the window itself, for instance along with its owner
    // window. destroyWidgets clears it beforehand, and then there is nothing left to forget.
    if (impl) impl->forgetWindow();
    impl = nullptr;
    // The controls go now, while this is still a HostWindow: going, they
    // lose the focus or close their lists, and the filters and handlers that
    // hear it read impl. Left to the base destructor, they would read a
    // member of an object already destroyed.
    const QObjectList children = this->children();
    // Runs over a copy of the list, because each deletion takes the child out of the window's own
    // list.
    for (QObject* child : children)
        if (child->isWidgetType()) delete child;
}

void HostWindow::keyPressEvent(QKeyEvent* e) {
    if (!impl) return QDialog::keyPressEvent(e);
    if (impl->filterKey(0, e)) return;
    // A filter can close the window and still let the key through; impl is null by then.
    if (!impl) return;
    Dialog::Impl* d = impl;
    // Enter on the numeric keypad carries KeypadModifier, so that flag counts as unmodified.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter on a push button presses that button; anywhere else it is
            // the default button, as the user expects from a dialog.
            if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget()); b && b->window() == this && b->isEnabled()) {
                b->click();
            } else {
                d->defaultButtonCommand();
            }
            return;
        }
        // Handled here as a click on IDCANCEL, so a handler registered for that id decides whether
        // the window closes.
        if (e->key() == Qt::Key_Escape) {
            d->dispatch(IDCANCEL, Notify::Clicked);
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void HostWindow::keyReleaseEvent(QKeyEvent* e) {
    if (impl) impl->keyReleased(0, e);
    QDialog::keyReleaseEvent(e);
}

void HostWindow::closeEvent(QCloseEvent* e) {
    // The window goes only through EndDialog or DestroyWindow.
    e->ignore();
    if (!impl) return;
    // The dialog pointer is copied out first: the handler may close the window, which sets impl to
    // null, so the lambda must not go through impl.
    Dialog* self = impl->self;
    runHandler([self] { self->OnClose(); });
}

void HostWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (impl) impl->layout(e->size());
}

void HostWindow::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    if (!impl) return;
    Dialog* self = impl->self;
    // The corner of the frame, not of the client area, so OnMove reports the same point that
    // GetWindowPos returns.
    const QPoint at = frameGeometry().topLeft();
    runHandler([self, at] { self->OnMove(at.x(), at.y()); });
}

void HostWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !impl) return;
    Dialog* self = impl->self;
    const bool active = isActiveWindow();
    runHandler([self, active] { self->OnActivate(active); });
}

void HostWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (impl && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void HostWindow::dropEvent(QDropEvent* e) {
    if (!impl) return;
    e->acceptProposedAction();
    impl->dropUrls(e->mimeData()->urls());
}

void HostWindow::accept() {
    // QDialog would close the window at this point. Passing it on as a click leaves that to the
    // handler, whose EndDialog ends the loop through done().
    if (impl) impl->dispatch(IDOK, Notify::Clicked);
}

void HostWindow::reject() {
    if (impl) impl->dispatch(IDCANCEL, Notify::Clicked);
}

// Sits on a control, and on its viewport where it has one, and sees events before the widget does.
// Returning true keeps the event from the widget; most cases only report and let it through.
bool ItemEvents::eventFilter(QObject* watched, QEvent* e) {
    Dialog::Impl* d = win->impl;
    if (!d) return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        // Recorded before notify, so focusId is right even while notifications are suppressed.
        d->focusId = id;
        d->notify(id, Notify::SetFocus);
        break;
    case QEvent::FocusOut:
        d->notify(id, Notify::KillFocus);
        break;
    case QEvent::KeyPress:
        return d->filterKey(id, static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease:
        d->keyReleased(id, static_cast<QKeyEvent*>(e));
        break;
    case QEvent::MouseButtonPress:
        // A label has no click signal of its own, so static controls get their clicks from the raw
        // mouse press.
        if ((style & SS_NOTIFY) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) d->notify(id, Notify::Clicked);
        break;
    case QEvent::MouseButtonDblClick:
        if (style & SS_NOTIFY) d->notify(id, Notify::DblClk);
        break;
    case QEvent::DragEnter:
        // Taking the event here keeps the control's own drag handling, such as that of a text
        // field, from seeing it. A drag without URLs is left to the control.
        if ((style & ACCEPT_FILES) && static_cast<QDragEnterEvent*>(e)->mimeData()->hasUrls()) {
            static_cast<QDragEnterEvent*>(e)->acceptProposedAction();
            return true;
        }
        break;
    case QEvent::DragMove:
        if (style & ACCEPT_FILES) {
            static_cast<QDragMoveEvent*>(e)->acceptProposedAction();
            return true;
        }
        break;
    case QEvent::Drop:
        if (style & ACCEPT_FILES) {
            auto* de = static_cast<QDropEvent*>(e);
            de->acceptProposedAction();
            d->dropUrls(de->mimeData()->urls());
            return true;
        }
        break;
    default:
        break;
    }
    (void)watched;
    return false;
}

// ---------------------------------------------------------------- Impl

Item* Dialog::Impl::find(int id) {
    // The first item with the id wins where several share one. The pointer leads into the items
    // vector, so it is good only until an item is added or the list is cleared.
    for (Item& it : items)
        if (it.id == id) return &it;
    return nullptr;
}

const Item* Dialog::Impl::find(int id) const {
    for (const Item& it : items)
        if (it.id == id) return &it;
    return nullptr;
}

void Dialog::Impl::notify(int id, Notify code) {
    // Holds back what controls report while suppress is above zero. Accelerators, the default
    // button, accept, reject and SimulateCommand call dispatch directly and are not held back.
    if (suppress > 0) return;
    dispatch(id, code);
}

void Dialog::Impl::dispatch(int id, Notify code) {
    // The handler may destroy the dialog (a window that deletes itself), so
    // it runs from a copy and nothing of the dialog is touched afterwards.
    std::function<void()> fn;
    // The order of choice is: the handler for exactly this id and code, then for clicks the first
    // registered range holding the id, then OnOK or OnCancel. So a handler registered for IDOK
    // replaces OnOK. An empty function counts as no handler.
    auto it = handlers.find({id, code});
    if (it != handlers.end()) fn = it->second;
    if (!fn && code == Notify::Clicked) {
        for (const Range& r : ranges) {
            // Both ends belong to the range: 100 to 105 takes 100 and 105. Where ranges overlap,
            // the one registered earlier gets the click.
            if (id >= r.first && id <= r.last) {
                // The range's function is copied for the same reason: the ranges go with the
                // dialog.
                auto rfn = r.fn;
                fn = [rfn, id] { rfn(id); };
                break;
            }
        }
        Dialog* s = self;
        if (!fn && id == IDOK) fn = [s] { s->OnOK(); };
        if (!fn && id == IDCANCEL) fn = [s] { s->OnCancel(); };
    }
    if (!fn) return;
    runHandler(fn);
}

void Dialog::Impl::defaultButtonCommand() {
    // Without a default button Enter means IDOK, even if no control has that id, and OnOK still
    // runs. If the button found is disabled, Enter does nothing.
    int id = IDOK;
    for (const Item& it : items) {
        if (it.kind == Ctl::DefButton) {
            id = it.id;
            break;
        }
    }
    const Item* item = find(id);
    if (item && item->w && !item->w->isEnabled()) return;
    dispatch(id, Notify::Clicked);
}

void Dialog::Impl::dropUrls(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    // URLs that are not local files, such as a link dragged from a browser, are skipped, and
    // OnDropFiles is not called when nothing remains.
    for (const QUrl& u : urls)
        if (u.isLocalFile()) paths.push_back(PathFromQt(u.toLocalFile()));
    if (paths.empty()) return;
    Dialog* s = self;
    runHandler([s, &paths] { s->OnDropFiles(paths); });
}

// An id of 0 means the click fell on the client area and not on a control. The point is in screen
// coordinates.
void Dialog::Impl::contextAt(int id, QPoint global) {
    if (!contextMenu) return;
    auto fn = contextMenu;
    runHandler([&] { fn(id, Point{global.x(), global.y()}); });
}

// Accelerators are tried first, then the key filter. True tells the caller that the key is used up
// and must not reach the control or the window.
bool Dialog::Impl::filterKey(int id, const QKeyEvent* e) {
    if (!accelerators.empty()) {
        const int pressed = vkFromQtKey(e->key());
        const unsigned modifiers = modifiersFromQt(e->modifiers());
        for (const Accelerator& a : accelerators) {
            // Modifiers must be equal, not merely contained: an entry for Ctrl+S does not fire on
            // Ctrl+Shift+S. A key without a code gives 0 and matches no entry.
            if (pressed == 0 || a.vk != pressed || a.modifiers != modifiers) continue;
            // A disabled command stays disabled from the keyboard too.
            if (!self->HasMenuItem(a.id) || self->IsMenuItemEnabled(a.id)) dispatch(a.id, Notify::Clicked);
            // The key is used up even if the command was disabled, so it does not end up as input
            // in the focused control.
            return true;
        }
    }
    if (!keyFilter) return false;
    int vk = 0;
    // The filter hears of Enter and the arrow keys alone; any other key passes as not consumed.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: vk = VK_RETURN; break;
    case Qt::Key_Up: vk = VK_UP; break;
    case Qt::Key_Down: vk = VK_DOWN; break;
    case Qt::Key_Left: vk = VK_LEFT; break;
    case Qt::Key_Right: vk = VK_RIGHT; break;
    default: return false;
    }
    // The filter may close the window: it runs from a copy. A filter that
    // threw took the key all the same: its command has ended.
    auto fn = keyFilter;
    bool consumed = true;
    runHandler([&] { consumed = fn(id, vk); });
    return consumed;
}

// Holding a key down makes Qt send repeated releases marked as auto-repeat; these are dropped, so
// one press reports one release.
void Dialog::Impl::keyReleased(int id, const QKeyEvent* e) {
    // The handler may close the window: it runs from a copy.
    if (!keyUp || e->isAutoRepeat()) return;
    const int vk = vkFromQtKey(e->key());
    if (vk == 0) return;
    auto fn = keyUp;
    runHandler([&] { fn(id, vk); });
}

// build adds this height to the template's size and layout takes it off again, so a menu does not
// cost the controls room.
int Dialog::Impl::menuHeight() const {
    return menuBar ? menuBar->sizeHint().height() : 0;
}

void Dialog::Impl::layout(QSize windowSize) {
    if (!win || !client) return;
    int mh = menuHeight();
    if (menuBar) menuBar->setGeometry(0, 0, windowSize.width(), mh);
    // With a window of 400 by 320 and a menu 20 high, the client area is 400 by 300 and starts at
    // y = 20. A window lower than its menu gives a height of 0, not a negative one.
    int cw = windowSize.width(), ch = std::max(0, windowSize.height() - mh);
    client->setGeometry(0, mh, cw, ch);
    // build calls layout itself, and Qt sends a resize event for the same size later; OnSize hears
    // of each size once. The size is stored before the handler runs, so a handler that resizes the
    // window compares against the right value.
    if (lastSize.cx == cw && lastSize.cy == ch) return;
    lastSize = Size{cw, ch};
    Dialog* s = self;
    runHandler([s, cw, ch] { s->OnSize(cw, ch); });
}

void Dialog::Impl::resizeWindow(QSize size) {
    if (!win) return;
    // A template without a sizing border or a maximise box keeps its size, so
    // the window manager offers neither resizing nor maximising.
    if (spec.style & (DS_SIZEBORDER | DS_MINMAXBOX))
        win->resize(size);
    else
        win->setFixedSize(size);
}

void Dialog::Impl::build(bool modeless) {
    EnsureApplication();
    // Building again replaces a window left from an earlier run.
    destroyWidgets();
    ended = false;
    endCode = IDCANCEL;
    // No real size equals this, so the first layout call gets past the comparison and reports to
    // OnSize.
    lastSize = Size{-1, -1};
    QWidget* owner = self->GetParent() ? self->GetParent()->widget() : nullptr;
    // A modeless window without a parent belongs to the program's main
    // window: it stays in front of it, and the main window's loop never
    // blocks it, as it blocks windows that are not its own.
    if (!owner && modeless && !modalRuns().empty()) owner = modalRuns().front()->widget();
    Qt::WindowFlags flags = (owner && !(spec.style & DS_TASKBAR)) ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint turns off Qt's default decorations, so the title bar shows just what is
    // listed here and below.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (spec.style & DS_MINMAXBOX) flags |= Qt::WindowMinMaxButtonsHint;
    // The owner is the Qt parent too: when its window is deleted this one goes with it, and
    // ~HostWindow then tells Impl.
    win = new HostWindow(this, owner, flags);
    win->setWindowTitle(Ui(spec.caption));
    win->setFont(UiFont(spec.font, spec.pointSize));
    win->setSizeGripEnabled(false);
    if (!icon.isNull()) win->setWindowIcon(icon);
    if (spec.style & DS_ACCEPTFILES) win->setAcceptDrops(true);
    client = new QWidget(win);
    client->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(client, &QWidget::customContextMenuRequested, win, [w = win](const QPoint& p) {
        if (w->impl) w->impl->contextAt(0, w->impl->client->mapToGlobal(p));
    });

    // Both carry over from one createControl call to the next, so the order of the controls in the
    // template decides how radio buttons are grouped.
    QButtonGroup* group = nullptr;
    bool previousWasRadio = false;
    for (const ControlSpec& c : spec.controls) createControl(c, group, previousWasRadio);
    if (!menu.empty()) menuBar = buildMenuBar(this, menu);

    // The template is in dialog units and covers the client area only, so the menu's height is
    // added in pixels after the conversion.
    Rect r = self->MapDialogRect(Rect{0, 0, spec.w, spec.h});
    QSize size(r.Width(), r.Height() + menuHeight());
    resizeWindow(size);
    // The first size report comes before OnInitDialog, as it always has.
    layout(size);
}

void Dialog::Impl::destroyWidgets(bool now) {
    if (!win) return;
    HostWindow* w = win;
    // Both sides are cut apart before hide and delete, because these send focus and close events;
    // handlers that find impl null do nothing.
    w->impl = nullptr;
    win = nullptr;
    client = nullptr;
    menuBar = nullptr;
    items.clear();
    w->hide();
    // Inside a handler or a modal loop, Qt or this code may still be using the window further up
    // the stack, so deletion waits. DoModal passes now because its own loop is over, even if it
    // was called from another dialog's handler.
    if (!now && (g_dispatchDepth > 0 || inModalLoop))
        w->deleteLater();
    else
        delete w;
}

// Called by the dying window itself, so it only drops pointers; deleting anything here would
// delete it twice.
void Dialog::Impl::forgetWindow() {
    win = nullptr;
    client = nullptr;
    menuBar = nullptr;
    items.clear();
    inModalLoop = false;
}

// Makes the widget for one template entry, sets its state and place, adds it to items and wires
// it. The widget's parent is client, which owns it.
void Dialog::Impl::createControl(const ControlSpec& c, QButtonGroup*& group, bool& previousWasRadio) {
    Item item;
    item.id = c.id;
    item.kind = c.kind;
    item.style = c.style;
    QWidget* w = nullptr;
    switch (c.kind) {
    case Ctl::Static:
    case Ctl::Picture: {
        auto* l = new QLabel(stripAccel(c.text), client);
        l->setWordWrap(c.kind == Ctl::Static);
        Qt::Alignment a = Qt::AlignTop;
        a |= (c.style & SS_CENTER) ? Qt::AlignHCenter : (c.style & SS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
        l->setAlignment(a);
        if (c.style & SS_SUNKEN) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (c.kind == Ctl::Picture && (c.style & SS_ICON)) {
            // For an icon the text names the image, so it must not show as words.
            l->clear();
            l->setPixmap(QIcon(Ui(c.text)).pixmap(kIconSize, kIconSize));
        }
        w = l;
        break;
    }
    case Ctl::Edit:
        if (c.style & ES_MULTILINE) {
            auto* e = new QPlainTextEdit(client);
            e->setPlainText(fromCrLf(c.text));
            e->setReadOnly(c.style & ES_READONLY);
            if (c.style & ES_NOBORDER) e->setFrameStyle(QFrame::NoFrame);
            e->setHorizontalScrollBarPolicy((c.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            e->setVerticalScrollBarPolicy((c.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            // Lines wrap at the edge only if neither a horizontal bar nor automatic sideways
            // scrolling was asked for.
            if (!(c.style & WS_HSCROLL) && !(c.style & ES_AUTOHSCROLL)) e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            else e->setLineWrapMode(QPlainTextEdit::NoWrap);
            w = e;
        } else {
            auto* e = new LineWidget(Ui(c.text), client);
            e->setReadOnly(c.style & ES_READONLY);
            e->setFrame(!(c.style & ES_NOBORDER));
            // An empty field passes as well; a minus sign or a decimal point cannot be typed. The
            // validator belongs to the field.
            if (c.style & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            if (c.style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
            if (c.style & ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = e;
        }
        break;
    case Ctl::Button:
    case Ctl::DefButton: {
        auto* b = new QPushButton(Ui(c.text), client);
        // Inside a QDialog, Qt would otherwise make a button the default as soon as it gets the
        // focus.
        b->setAutoDefault(false);
        b->setDefault(c.kind == Ctl::DefButton);
        w = b;
        break;
    }
    case Ctl::CheckBox:
        w = new QCheckBox(Ui(c.text), client);
        break;
    case Ctl::Radio: {
        auto* r = new QRadioButton(Ui(c.text), client);
        // Exclusivity comes from the button group below and not from sharing a parent, since all
        // radio buttons of the dialog are children of client.
        r->setAutoExclusive(false);
        // A run of radio buttons is one group, split where a control starts a new one.
        if (!group || !previousWasRadio || (c.style & WS_GROUP)) {
            // Two radio buttons, an edit and another radio button make two groups, because
            // previousWasRadio is false at the last one. Two adjacent ones also split if the
            // second has WS_GROUP.
            group = new QButtonGroup(client);
            group->setExclusive(true);
        }
        group->addButton(r);
        item.group = group;
        w = r;
        break;
    }
    case Ctl::GroupBox:
        w = new QGroupBox(stripAccel(c.text), client);
        break;
    case Ctl::ListBox: {
        auto* l = new ListWidget(client);
        if (c.style & LBS_EXTENDEDSEL) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        else if (c.style & LBS_MULTIPLESEL) l->setSelectionMode(QAbstractItemView::MultiSelection);
        else l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy((c.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        l->setUniformItemSizes(true);
        w = l;
        break;
    }
    case Ctl::ComboBox: {
        auto* cb = new ComboWidget(client);
        cb->setEditable(!(c.style & CBS_DROPDOWNLIST));
        // Otherwise Qt would add typed text to the list when the user presses Enter.
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setMaxVisibleItems(20);
        w = cb;
        break;
    }
    case Ctl::ListView: {
        auto* t = new QTreeWidget(client);
        // A tree without expanders serves as a flat table whose rows are selected whole.
        t->setRootIsDecorated(false);
        t->setItemsExpandable(false);
        t->setUniformRowHeights(true);
        t->setAllColumnsShowFocus(true);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode((c.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
        t->setHeaderHidden(c.style & LVS_NOCOLUMNHEADER);
        t->setColumnCount(1);
        t->setHeaderLabels({QString()});
        t->setItemDelegate(new ReportDelegate(t));
        w = t;
        break;
    }
    case Ctl::Progress: {
        auto* p = new QProgressBar(client);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        w = p;
        break;
    }
    case Ctl::DateTime: {
        auto* dt = new QDateTimeEdit(QDateTime::currentDateTime(), client);
        dt->setCalendarPopup(true);
        w = dt;
        break;
    }
    case Ctl::ScrollBar:
        w = new QScrollBar((c.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, client);
        break;
    case Ctl::Spin: {
        auto* spin = new SpinWidget(client);
        Dialog* owner = self;
        const int id = c.id;
        // Holds the dialog and the id, and makes a SpinButton for each step, so it keeps no
        // pointer to other controls.
        spin->step = [owner, id](int steps) { SpinButton(owner, id).Step(steps); };
        w = spin;
        break;
    }
    case Ctl::Custom:
        w = self->CreateCustomControl(c, client);
        // A dialog that makes no widget gets an empty one, so that item.w can be used below and in
        // wire without a test.
        if (!w) w = new QWidget(client);
        break;
    }
    previousWasRadio = c.kind == Ctl::Radio;
    item.w = w;
    Rect r = self->MapDialogRect(Rect{c.x, c.y, c.x + c.w, c.y + c.h});
    // A combo box mapped to a height of 120 with a size hint of 24 gets 24; one mapped to 20 keeps
    // 20.
    int width = r.Width(), height = r.Height();
    // A combo box's template height includes its opened list.
    if (c.kind == Ctl::ComboBox) height = std::min(height, w->sizeHint().height());
    // An icon takes its own size, whatever the template says.
    if (c.kind == Ctl::Picture && (c.style & SS_ICON)) width = height = kIconSize;
    w->setGeometry(r.left, r.top, width, height);
    // The controls inside a group box are its siblings, not its children, so it must lie beneath
    // them to let them be seen and clicked.
    if (c.kind == Ctl::GroupBox) w->lower();
    if (c.style & WS_DISABLED) w->setEnabled(false);
    // Hidden explicitly, the control stays hidden when the window is shown later.
    if (c.style & WS_HIDDEN) w->setVisible(false);
    items.push_back(item);
    // Wired last, so the initial text and state set above raise no notifications.
    wire(items.back());
}

void Dialog::Impl::wire(Item& item) {
    HostWindow* hw = win;
    const int id = item.id;
    // The slots capture the window and the id, not the Item, whose address changes as items grows.
    // With hw as context, Qt drops the connections when the window goes.
    auto notifier = [hw, id](Notify code) {
        return [hw, id, code] {
            if (hw->impl) hw->impl->notify(id, code);
        };
    };
    QWidget* w = item.w;
    QWidget* eventTarget = w;
    // Mouse and drop events of scrolling widgets arrive at the viewport and key and focus events
    // at the widget itself, so the filter goes on both.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) eventTarget = area->viewport();
    // SS_NOTIFY shares its bit with other kinds' styles (LVS_SHOWSELALWAYS):
    // the filter reports clicks of statics only, or a list's double click
    // would arrive twice.
    uint32_t filterStyle = item.style;
    if (item.kind != Ctl::Static && item.kind != Ctl::Picture) filterStyle &= ~SS_NOTIFY;
    auto* filter = new ItemEvents(hw, id, filterStyle);
    // Owned by the control, the filter lives exactly as long as what it watches.
    filter->setParent(w);
    w->installEventFilter(filter);
    if (eventTarget != w) eventTarget->installEventFilter(filter);
    if (item.style & ACCEPT_FILES) {
        w->setAcceptDrops(true);
        eventTarget->setAcceptDrops(true);
    }
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, hw, [hw, id, w](const QPoint& p) {
        if (!hw->impl) return;
        QWidget* from = w;
        // For scrolling widgets Qt gives the point relative to the viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) from = area->viewport();
        hw->impl->notify(id, Notify::RightClick);
        // The RightClick handler may have closed the window, so impl is tested again before the
        // menu opens.
        if (hw->impl) hw->impl->contextAt(id, from->mapToGlobal(p));
    });

    switch (item.kind) {
    case Ctl::Edit:
        // textEdited tells of the user's typing only. textChanged, used for the multi-line edit,
        // also fires when the program sets the text, unless suppress holds the report back.
        if (auto* e = qobject_cast<QLineEdit*>(w)) QObject::connect(e, &QLineEdit::textEdited, hw, notifier(Notify::EditChange));
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) QObject::connect(e, &QPlainTextEdit::textChanged, hw, notifier(Notify::EditChange));
        break;
    case Ctl::Button:
    case Ctl::DefButton:
    case Ctl::CheckBox:
    case Ctl::Radio:
        QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, hw, notifier(Notify::Clicked));
        break;
    case Ctl::ListBox: {
        auto* l = static_cast<QListWidget*>(w);
        QObject::connect(l, &QListWidget::itemSelectionChanged, hw, notifier(Notify::SelChange));
        QObject::connect(l, &QListWidget::itemDoubleClicked, hw, notifier(Notify::DblClk));
        break;
    }
    case Ctl::ComboBox: {
        auto* cb = static_cast<ComboWidget*>(w);
        // activated comes from the user's choice and not from setting the index in code. The two
        // connections fire in this order: SelChange, then SelEndOk.
        QObject::connect(cb, qOverload<int>(&QComboBox::activated), hw, notifier(Notify::SelChange));
        QObject::connect(cb, qOverload<int>(&QComboBox::activated), hw, notifier(Notify::SelEndOk));
        cb->notify = [hw, id](Notify code) {
            if (hw->impl) hw->impl->notify(id, code);
        };
        wireComboEdit(item);
        break;
    }
    case Ctl::ListView: {
        auto* t = static_cast<QTreeWidget*>(w);
        QObject::connect(t, &QTreeWidget::itemSelectionChanged, hw, notifier(Notify::ItemChanged));
        QObject::connect(t, &QTreeWidget::itemChanged, hw, notifier(Notify::ItemChanged));
        QObject::connect(t, &QTreeWidget::itemClicked, hw, notifier(Notify::Clicked));
        QObject::connect(t, &QTreeWidget::itemDoubleClicked, hw, notifier(Notify::DblClk));
        QObject::connect(t->header(), &QHeaderView::sectionClicked, hw, notifier(Notify::ColumnClick));
        break;
    }
    case Ctl::DateTime:
        QObject::connect(static_cast<QDateTimeEdit*>(w), &QDateTimeEdit::dateTimeChanged, hw, notifier(Notify::ItemChanged));
        break;
    default:
        break;
    }
}

void Dialog::Impl::wireComboEdit(Item& item) {
    auto* cb = static_cast<ComboWidget*>(item.w);
    QLineEdit* e = cb->lineEdit();
    // A combo box that is not editable has no line edit, so it sends no EditChange.
    if (!e) return;
    HostWindow* hw = win;
    const int id = item.id;
    QObject::connect(e, &QLineEdit::textEdited, hw, [hw, id] {
        if (hw->impl) hw->impl->notify(id, Notify::EditChange);
    });
}

// ---------------------------------------------------------------- Dialog

Dialog::Dialog(const DialogSpec& spec, Dialog* parent) : m_parent(parent), d(std::make_unique<Impl>(this, spec)) {}

Dialog::~Dialog() {
    d->destroyWidgets();
    // The addresses must leave the set before the handles are freed with d; from then on a message
    // still queued for this dialog finds no target.
    if (d->handle) liveHandles().erase(d->handle.get());
    for (auto& [id, h] : d->itemHandles) liveHandles().erase(h.get());
}

const DialogSpec& Dialog::spec() const { return d->spec; }

int Dialog::DoModal() {
    EnsureApplication();
    d->ended = false;
    d->endCode = IDCANCEL;
    int code = IDCANCEL;
    // A driver, if set, runs the dialog in place of Qt's loop and supplies the result.
    if (UiDriver* driver = GetUiDriver())
        code = driver->RunModal(*this);
    else
        code = RunModalLoop();
    // Its loop is over and none of its handlers runs: the window goes now,
    // while the module that made it is still loaded. A plug-in is freed when
    // its command returns, and a window deleted later could still hold what
    // only the plug-in's code knows how to destroy.
    d->destroyWidgets(true);
    return code;
}

void Dialog::BuildForDriver() {
    // The controls must exist before OnInitDialog, which fills them.
    d->build();
    HandlerCall call;
    OnInitDialog();
}

int Dialog::RunModalLoop() {
    BuildForDriver();
    // OnInitDialog may already have called EndDialog; the window is then not shown at all.
    if (d->ended) return d->endCode;
    QPointer<HostWindow> w = d->win;
    // It may also have destroyed the window, which leaves the code at IDCANCEL.
    if (!w) return d->endCode;
    // A modal dialog keeps the user from every other window of the program
    // until it ends. The program's main window is the exception: its loop is
    // the program's own, and a loop that blocked every other window would
    // leave each modeless window (find, charts, views) without input. With
    // no owner to be modal to, window modality blocks no window at all.
    const bool mainWindow = !w->parentWidget() && modalRuns().empty();
    w->setWindowModality(mainWindow ? Qt::WindowModal : Qt::ApplicationModal);
    if (!w->parentWidget() && !d->placed) CenterWindow();
    // Added only after mainWindow has been worked out, since that test asks whether the list is
    // still empty.
    modalRuns().push_back(this);
    // From here on EndDialog and DestroyWindow finish the loop through done(), and destroyWidgets
    // defers deletion.
    d->inModalLoop = true;
    w->exec();
    d->inModalLoop = false;
    auto& runs = modalRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
    return d->endCode;
}

bool Dialog::Create() {
    d->build(true);
    {
        HandlerCall call;
        OnInitDialog();
    }
    if (UiDriver* driver = GetUiDriver(); driver && d->win) driver->WindowCreated(*this);
    // Tested again because OnInitDialog or the driver may have closed the window; Create then
    // returns false. With DS_HIDDEN the window is built but stays unseen until ShowWindow.
    if (d->win && !(d->spec.style & DS_HIDDEN)) {
        if ((d->spec.style & DS_CENTER) && !d->placed) CenterWindow();
        d->win->show();
        // A window the user just opened takes the keys (it opens in front).
        d->win->activateWindow();
    }
    return d->win != nullptr;
}

void Dialog::ShowWindow(bool show) {
    if (d->win) d->win->setVisible(show);
}

void Dialog::ShowWindowState(int nCmdShow) {
    if (!d->win) return;
    // Cases that return leave the keyboard where it is; those that break go on to activate the
    // window.
    switch (nCmdShow) {
    case SW_HIDE: d->win->hide(); return;
    case SW_SHOWNORMAL:
    case SW_RESTORE: d->win->showNormal(); break;
    case SW_MAXIMIZE: d->win->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: d->win->showMinimized(); return;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: d->win->show(); return;
    default: d->win->show(); break;
    }
    // Shown as the user asked for it, it takes the keys.
    d->win->activateWindow();
}

int Dialog::ShowState() const {
    if (!d->win || !d->win->isVisible()) return SW_HIDE;
    // Asked before maximised, because a minimised window can carry both states.
    if (d->win->isMinimized()) return SW_SHOWMINIMIZED;
    if (d->win->isMaximized()) return SW_SHOWMAXIMIZED;
    return SW_SHOWNORMAL;
}

bool Dialog::IsWindowVisible() const { return d->win && d->win->isVisible(); }

void Dialog::DestroyWindow() {
    // done must come before destroyWidgets, which clears win. A code already given to EndDialog is
    // kept. inModalLoop is still true below, so the window is deleted later and exec can return
    // through it.
    if (d->win && d->inModalLoop) {
        if (!d->ended) {
            d->ended = true;
            d->endCode = IDCANCEL;
        }
        d->win->done(d->endCode);
    }
    d->destroyWidgets();
    // Last: a window that owns itself deletes itself here.
    PostNcDestroy();
}

void Dialog::EndDialog(int code) {
    d->ended = true;
    d->endCode = code;
    if (!d->win) return;
    // Outside a modal loop, as in OnInitDialog or for a modeless window, there is no loop to end:
    // the window is hidden but stays built.
    if (d->inModalLoop)
        d->win->done(code);
    else
        d->win->hide();
}

bool Dialog::IsCreated() const { return d->win != nullptr; }
bool Dialog::HasEnded() const { return d->ended; }
int Dialog::EndCode() const { return d->endCode; }

void Dialog::CenterWindow() {
    if (!d->win) return;
    QRect area;
    if (QWidget* p = d->win->parentWidget())
        area = p->window()->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isEmpty()) return;
    QRect g = d->win->frameGeometry();
    // On a free area of 1920 by 1080 at the origin the centre is (959, 539), so a window of 400 by
    // 300 goes to (759, 389).
    d->win->move(area.center() - QPoint(g.width() / 2, g.height() / 2));
}

Point Dialog::GetWindowPos() const {
    if (!d->win) return {};
    const QPoint at = d->win->frameGeometry().topLeft();
    return Point{at.x(), at.y()};
}

void Dialog::SetWindowPos(Point screen) {
    if (!d->win) return;
    // Keeps Create and RunModalLoop from centring the window afterwards. Without a window nothing
    // is recorded, so a position has to be set once the window is built, for example in
    // OnInitDialog.
    d->placed = true;
    d->win->move(screen.x, screen.y);
}

void Dialog::SetForeground() {
    if (!d->win) return;
    // Clears the minimised flag alone, so a maximised window comes back maximised.
    d->win->setWindowState(d->win->windowState() & ~Qt::WindowMinimized);
    d->win->raise();
    d->win->activateWindow();
}

void Dialog::OnOK() {
    // If a field is refused, the dialog stays open with its message already shown.
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

// The close box goes straight to OnCancel, past any handler registered for IDCANCEL with
// OnCommand.
void Dialog::OnClose() { OnCancel(); }

// Registering the same id again replaces the earlier handler, while ranges add up.
void Dialog::OnCommand(int id, std::function<void()> fn) { d->handlers[{id, Notify::Clicked}] = std::move(fn); }

void Dialog::OnCommandRange(int first, int last, std::function<void(int id)> fn) { d->ranges.push_back({first, last, std::move(fn)}); }

void Dialog::OnNotify(int id, Notify code, std::function<void()> fn) { d->handlers[{id, code}] = std::move(fn); }

void Dialog::OnMessage(uint32_t msg, std::function<intptr_t(uintptr_t, intptr_t)> fn) { d->messages[msg] = std::move(fn); }

void Dialog::OnContextMenu(std::function<void(int, Point)> fn) { d->contextMenu = std::move(fn); }

void Dialog::OnKeyDown(std::function<bool(int, int)> filter) { d->keyFilter = std::move(filter); }

void Dialog::OnKeyUp(std::function<void(int, int)> handler) { d->keyUp = std::move(handler); }

void Dialog::SetAccelerators(std::vector<Accelerator> table) { d->accelerators = std::move(table); }

void Dialog::SetIcon(HICON icon) {
    // Kept even without a window, and build applies it later. A null icon clears it.
    d->icon = icon ? icon->icon : QIcon();
    if (d->win) d->win->setWindowIcon(d->icon);
}

bool Dialog::HasIcon() const { return !d->icon.isNull(); }

intptr_t Dialog::SendMessage(uint32_t msg, uintptr_t wp, intptr_t lp) {
    auto it = d->messages.find(msg);
    if (it == d->messages.end()) return 0;
    // Copied, because the handler may destroy the dialog and with it the table. A message without
    // a handler gives 0.
    auto fn = it->second;
    return runHandler([&] { return fn(wp, lp); });
}

void Dialog::PostMessage(uint32_t msg, uintptr_t wp, intptr_t lp) {
    EnsureApplication();
    // The handle is queued and not the dialog: if the dialog is destroyed before the event loop
    // gets to it, FromHandle gives null and the message is dropped.
    HWND h = GetSafeHwnd();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [h, msg, wp, lp] {
        if (Dialog* target = FromHandle(h)) target->SendMessage(msg, wp, lp);
    }, Qt::QueuedConnection);
}

void Dialog::SimulateCommand(int id, Notify code) { d->dispatch(id, code); }

void Dialog::SimulateDropFiles(const std::vector<std::string>& paths) {
    runHandler([this, &paths] { OnDropFiles(paths); });
}

void Dialog::SimulateActivate(bool active) {
    runHandler([this, active] { OnActivate(active); });
}

void Dialog::SimulateClose() {
    runHandler([this] { OnClose(); });
}

// ---------------------------------------------------------------- data exchange

void DataExchange::fail(int id, const char* message) {
    // The first failure is kept, so the message and the focus go to the earliest wrong field. An
    // id of 0 is stored as -1, since 0 means that nothing has failed.
    if (m_failedId) return;
    m_failedId = id ? id : -1;
    m_message = message;
}

bool DataExchange::parseInt(int id, int64_t lo, int64_t hi, int64_t& out) {
    std::string s = trimBlanks(m_dlg.GetDlgItemText(id));
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars takes neither a leading plus nor blanks, hence the trimming and this step: " +42
    // " gives 42.
    if (b != e && *b == '+') ++b;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    // Refuses an empty field, trailing characters ("12a"), a number too big for 64 bits and one
    // outside lo to hi. out is left as it was.
    if (b == e || end != e || ec != std::errc() || v < lo || v > hi) {
        fail(id, kIntegerPromptText);
        return false;
    }
    out = v;
    return true;
}

void DataExchange::requireNumber(int id, bool ok) {
    if (saving && !ok) fail(id, kNumberPromptText);
}

void DataExchange::requireInteger(int id, bool ok) {
    if (saving && !ok) fail(id, kIntegerPromptText);
}

void DataExchange::text(int id, std::string& value) {
    // After a failure the remaining fields are skipped: variables handled earlier already have
    // their new values, later ones keep the old.
    if (failed()) return;
    if (saving)
        value = m_dlg.GetDlgItemText(id);
    else
        m_dlg.SetDlgItemText(id, value);
}

void DataExchange::uint32(int id, uint32_t& value) {
    if (failed()) return;
    if (!saving) {
        m_dlg.SetDlgItemText(id, std::to_string(value));
        return;
    }
    int64_t v;
    // Parsed in 64 bits and checked against the range before the cast, so -1 and 4294967296 are
    // refused and do not wrap round.
    if (parseInt(id, 0, UINT32_MAX, v)) value = static_cast<uint32_t>(v);
}

void DataExchange::int32(int id, int32_t& value) {
    if (failed()) return;
    if (!saving) {
        m_dlg.SetDlgItemText(id, std::to_string(value));
        return;
    }
    int64_t v;
    if (parseInt(id, INT32_MIN, INT32_MAX, v)) value = static_cast<int32_t>(v);
}

void DataExchange::int64(int id, int64_t& value) {
    if (failed()) return;
    if (!saving) {
        m_dlg.SetDlgItemText(id, std::to_string(value));
        return;
    }
    int64_t v;
    if (parseInt(id, INT64_MIN, INT64_MAX, v)) value = v;
}

void DataExchange::dbl(int id, double& value) {
    if (failed()) return;
    if (!saving) {
        char buf[64];
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. A double may
        // need 17 to come back exactly, so saving an untouched field can change its last bits.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        m_dlg.SetDlgItemText(id, ec == std::errc() ? std::string(buf, end) : std::string());
        return;
    }
    std::string s = trimBlanks(m_dlg.GetDlgItemText(id));
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    double v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (b == e || end != e || ec != std::errc() || !std::isfinite(v)) {
        fail(id, kNumberPromptText);
        return;
    }
    value = v;
}

void DataExchange::check(int id, int& value) {
    if (failed()) return;
    if (saving)
        value = m_dlg.IsDlgButtonChecked(id);
    else
        m_dlg.CheckDlgButton(id, value);
}

void DataExchange::cbIndex(int id, int& value) {
    if (failed()) return;
    if (saving)
        value = m_dlg.ComboBoxAt(id).GetCurSel();
    else
        m_dlg.ComboBoxAt(id).SetCurSel(value);
}

// The value is the position in the group, counted from 0: with ids 10, 11 and 12 and 11 checked it
// is 1. The group starts at firstId and ends at the first item that is no radio button or belongs
// to another button group.
void DataExchange::radio(int firstId, int& value) {
    if (failed()) return;
    std::vector<int> ids = m_dlg.ItemIds();
    std::vector<int> group;
    bool in = false;
    for (int id : ids) {
        if (id == firstId) {
            in = true;
        } else if (in) {
            if (m_dlg.ItemKind(id) != Ctl::Radio) break;
            // A radio that starts a new group ends this one.
            QWidget* w = m_dlg.itemWidget(id);
            QWidget* first = m_dlg.itemWidget(firstId);
            auto* rb = qobject_cast<QAbstractButton*>(w);
            auto* fb = qobject_cast<QAbstractButton*>(first);
            if (!rb || !fb || rb->group() != fb->group()) break;
        }
        if (in) group.push_back(id);
    }
    if (saving) {
        // Stays -1 when no button is checked or firstId does not exist.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (m_dlg.IsDlgButtonChecked(group[i]) == BST_CHECKED) value = static_cast<int>(i);
    } else {
        for (size_t i = 0; i < group.size(); ++i) m_dlg.CheckDlgButton(group[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool Dialog::UpdateData(bool save) {
    // With save true the controls are read into the variables, with false the variables are shown
    // in the controls.
    DataExchange dx(*this, save);
    {
        HandlerCall call;
        DoDataExchange(dx);
    }
    if (!dx.failed()) return true;
    MessageBox(dx.failMessage(), "", MB_OK | MB_ICONWARNING, this);
    // A failure stored as -1 has no control to go to. Otherwise the wrong field gets the focus
    // with its text selected, so typing replaces it.
    if (dx.failedId() > 0) {
        SetFocusItem(dx.failedId());
        if (auto* e = qobject_cast<QLineEdit*>(itemWidget(dx.failedId()))) e->selectAll();
        if (auto* cb = qobject_cast<QComboBox*>(itemWidget(dx.failedId())); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
    }
    return false;
}

// ---------------------------------------------------------------- handles

HWND Dialog::GetSafeHwnd() {
    // Made on first use and kept as long as the dialog, so it stays the same when the window is
    // built again. Id 0 marks the dialog itself.
    if (!d->handle) {
        d->handle = std::make_unique<Window>(Window{this, 0});
        liveHandles().insert(d->handle.get());
    }
    return d->handle.get();
}

HWND Dialog::GetItemHwnd(int id) {
    // One handle for each id, made on request whether or not such a control exists.
    auto& h = d->itemHandles[id];
    if (!h) {
        h = std::make_unique<Window>(Window{this, id});
        liveHandles().insert(h.get());
    }
    return h.get();
}

Dialog* Dialog::FromHandle(HWND h) {
    auto* w = static_cast<const Window*>(h);
    // The address is looked up before it is read, so a stale pointer does no harm here.
    if (!w || !liveHandles().count(w)) return nullptr;
    return w->dialog;
}

Dialog* Dialog::FromWidget(QWidget* w) {
    auto* host = w ? dynamic_cast<HostWindow*>(w->window()) : nullptr;
    // Null also for a window that has been cut off from its dialog and waits for deletion.
    return host && host->impl ? host->impl->self : nullptr;
}

int Dialog::ItemIdFromHandle(HWND h) {
    auto* w = static_cast<const Window*>(h);
    // 0 stands for an unknown handle as well as for the dialog's own.
    if (!w || !liveHandles().count(w)) return 0;
    return w->id;
}

HWND GetDesktopWindow() {
    // Not entered among the live handles, so FromHandle gives null for it.
    static const Window desktop{nullptr, 0};
    return const_cast<Window*>(&desktop);
}

// Null until the window is built and again once it is gone.
QWidget* Dialog::widget() { return d->win; }

QWidget* Dialog::itemWidget(int id) { return d->widgetOf(id); }

}  // namespace plat
