#pragma once
// Inside of plat::Dialog, shared by dialog.cpp, controls.cpp and menus.cpp.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/platform/dialog.h"

class QButtonGroup;
class QMenuBar;
class QMenu;
class QAction;
class QKeyEvent;

namespace plat {

class Window {
public:
    Dialog* dialog;
    int id;
};

// What an HICON names.
class Icon {
public:
    QIcon icon;
};

class HostWindow;

// QComboBox that applies the opened-list width and reports opening and closing.
// Its items are drawn on one line: an item may end in a line feed (the last
// item of a drop-down-list row carries it back to the caller), which would
// otherwise push the text up out of the box.
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    int droppedWidth = 0;
    std::function<void(Notify)> notify;
    void showPopup() override;
    void hidePopup() override;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
};

// The text of an item as one line: line breaks at its ends go, those inside
// become blanks.
QString oneLine(const QString& text);

// A single-line edit. Read-only without a frame (a row's label) it is drawn
// on the background of the window it stands in, as a label is, unless its
// background colour was set.
class LineWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void initStyleOption(QStyleOptionFrame* option) const override;
};

// Draws the cells of a report list (list view): each cell placed as its
// column's format says (the header item's alignment, LVCFMT_*), and the grid
// lines of LVX_GRIDLINES over the style's own cell, so a selected row keeps
// the style's selection colours and its text.
class ReportDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool gridLines = false;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// QListWidget whose sideways scroll range covers at least the extent the
// caller set, as a list box with a horizontal extent does.
class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    int extent = 0;

protected:
    void updateGeometries() override;
};

// Only the arrows of a spin box: each press is handed to step (+1 up, -1
// down); the value lives in the buddy control.
class SpinWidget : public QAbstractSpinBox {
public:
    explicit SpinWidget(QWidget* parent);
    std::function<void(int)> step;
    int buddy = 0;
    int lo = 0, hi = 100;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

struct Item {
    int id = 0;
    Ctl kind = Ctl::Static;
    uint32_t style = 0;
    QWidget* w = nullptr;
    QButtonGroup* group = nullptr;  // radios
    int parentId = 0;
    int columns = 0;                // list view
};

// Counts handler calls in progress anywhere, so a window destroyed from
// inside one of its own handlers is deleted only when the call unwinds.
extern int g_dispatchDepth;

// One handler call in progress, for as long as it lives.
struct HandlerCall {
    HandlerCall() { ++g_dispatchDepth; }
    ~HandlerCall() { --g_dispatchDepth; }
    HandlerCall(const HandlerCall&) = delete;
    HandlerCall& operator=(const HandlerCall&) = delete;
};

// Every call the window system makes into a dialog's own code (commands and
// notifications, keys, the mouse's context menu, dropped files, the close
// box, size, move and activation, messages) goes through here. What the code
// throws (memory ran out) cannot go on into the window system's loop, which
// would end the program: the command that threw ends with its one message,
// and the window goes on taking input. fn's result, or its default after a
// throw.
template <typename Fn>
auto runHandler(Fn&& fn) noexcept -> decltype(fn()) {
    HandlerCall call;
    return tess::guarded(std::forward<Fn>(fn));
}

struct Dialog::Impl {
    explicit Impl(Dialog* self, const DialogSpec& spec) : self(self), spec(spec) {}
    Dialog* self;
    DialogSpec spec;
    HostWindow* win = nullptr;
    QWidget* client = nullptr;
    QMenuBar* menuBar = nullptr;
    std::vector<Item> items;
    std::map<std::pair<int, Notify>, std::function<void()>> handlers;
    struct Range {
        int first, last;
        std::function<void(int)> fn;
    };
    std::vector<Range> ranges;
    std::map<uint32_t, std::function<intptr_t(uintptr_t, intptr_t)>> messages;
    std::function<void(int, Point)> contextMenu;
    std::function<bool(int, int)> keyFilter;
    std::function<void(int, int)> keyUp;
    std::vector<Accelerator> accelerators;
    QIcon icon;
    bool ended = false;
    int endCode = IDCANCEL;
    bool inModalLoop = false;
    bool placed = false;  // SetWindowPos chose the position: not centred when shown
    Size lastSize{-1, -1};
    int suppress = 0;  // > 0 while code (not the user) changes controls
    int focusId = 0;
    Size base{0, 0};  // dialog base units of the template font, once measured
    std::vector<MenuItem> menu;  // the bar as last set and changed; rebuilt with the window
    std::unique_ptr<Window> handle;
    std::map<int, std::unique_ptr<Window>> itemHandles;

    Item* find(int id);
    const Item* find(int id) const;
    QWidget* widgetOf(int id) const {
        const Item* it = find(id);
        return it ? it->w : nullptr;
    }
    void build(bool modeless = false);  // modeless: built by Create, not for a modal run
    void destroyWidgets(bool now = false);  // now: delete at once even inside a handler
    void forgetWindow();  // the window went away without us (deleted with its parent window)
    void createControl(const ControlSpec& c, QButtonGroup*& currentGroup, bool& previousWasRadio);
    void wire(Item& item);
    void wireComboEdit(Item& item);
    void layout(QSize windowSize);
    void resizeWindow(QSize windowSize);  // the template's size, fixed unless it may change
    int menuHeight() const;
    void notify(int id, Notify code);  // from a widget signal: ignored while code changes controls
    void dispatch(int id, Notify code);
    void defaultButtonCommand();
    void dropUrls(const QList<QUrl>& urls);
    void contextAt(int id, QPoint global);
    bool filterKey(int id, const QKeyEvent* e);  // true: an accelerator or the key filter consumed it
    void keyReleased(int id, const QKeyEvent* e);
};

// The top-level widget of a dialog.
class HostWindow : public QDialog {
public:
    HostWindow(Dialog::Impl* impl, QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags), impl(impl) {}
    ~HostWindow() override;
    Dialog::Impl* impl;  // null once the dialog let go of this window

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

public:
    void accept() override;
    void reject() override;
};

// Watches controls for focus, clicks on statics and dropped files.
class ItemEvents : public QObject {
public:
    ItemEvents(HostWindow* win, int id, uint32_t style) : QObject(nullptr), win(win), id(id), style(style) {}
    bool eventFilter(QObject* watched, QEvent* e) override;
    HostWindow* win;
    int id;
    uint32_t style;
};

// Suppresses notifications while code changes controls.
struct Quiet {
    explicit Quiet(Dialog::Impl* d) : d(d) { ++d->suppress; }
    ~Quiet() { --d->suppress; }
    Dialog::Impl* d;
};

// Menus (menus.cpp).
QMenuBar* buildMenuBar(Dialog::Impl* d, const std::vector<MenuItem>& bar);
void fillMenu(QMenu* menu, const std::vector<MenuItem>& items, const std::function<void(QAction*, const MenuItem&)>& onAction);

// Text helpers shared by the sources.
QString stripAccel(const std::string& text);         // "文件(&F)" -> "文件(F)", "&&" -> "&"
std::string toCrLf(const QString& text);             // multi-line edit contents as the modules see them
QString fromCrLf(const std::string& text);

// Key codes between Qt and the VK_* numbers: 0 for a key without one.
int vkFromQtKey(int key);
TESS_EXPORT int qtKeyFromVk(int vk);  // also for the test driver
unsigned modifiersFromQt(Qt::KeyboardModifiers m);  // FSHIFT | FCONTROL | FALT

}  // namespace plat
