#pragma once
// Dialogs and windows of the system.
//
// A module writes its dialog template as a DialogSpec (usually a static const
// in its *_dialog.cpp), derives a class from plat::Dialog, binds its handlers
// in the constructor (OnCommand, OnNotify, OnMessage) and overrides the
// virtuals it needs (OnInitDialog, OnOK, DoDataExchange, ...). Controls are
// reached by id. Positions in a DialogSpec are dialog units; everything read
// back at run time is in pixels of the client area (the area below the menu
// bar).
//
// Notifications (Notify::SelChange, EditChange, ...) fire for what the user
// does, and for what DialogDriver does in tests; changing a control from code
// (SetDlgItemText, SetCurSel, CheckDlgButton, ...) fires nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "libs/common/tess_export.h"
#include "libs/platform/types.h"

class QWidget;

namespace plat {

// Custom: a control the module makes itself (a chart), through
// Dialog::CreateCustomControl.
enum class Ctl { Static, Edit, Button, DefButton, CheckBox, Radio, GroupBox, ListBox, ComboBox, ListView, Progress, DateTime, Picture, ScrollBar, Spin, Custom };

// Control styles (ControlSpec::style). Our own values; only those in use.
constexpr uint32_t WS_HIDDEN = 1u << 0;         // created hidden
constexpr uint32_t WS_DISABLED = 1u << 1;       // created disabled
constexpr uint32_t WS_GROUP = 1u << 2;          // starts a new radio group (a run of radios broken by another control also ends one)
constexpr uint32_t WS_TABSTOP = 1u << 3;        // accepted for compatibility; focus order is creation order
constexpr uint32_t WS_HSCROLL = 1u << 4;        // horizontal scroll bar when needed
constexpr uint32_t WS_VSCROLL = 1u << 5;        // vertical scroll bar when needed
constexpr uint32_t ACCEPT_FILES = 1u << 6;      // dropped local files go to OnDropFiles
constexpr uint32_t ES_READONLY = 1u << 8;       // edit: read-only
constexpr uint32_t ES_MULTILINE = 1u << 9;      // edit: several lines
constexpr uint32_t ES_NOBORDER = 1u << 10;      // edit: no frame
constexpr uint32_t ES_NUMBER = 1u << 11;        // edit: digits only
constexpr uint32_t ES_PASSWORD = 1u << 12;      // edit: hidden characters
constexpr uint32_t ES_AUTOHSCROLL = 1u << 13;   // edit: scrolls sideways (always so here)
constexpr uint32_t ES_RIGHT = 1u << 14;         // edit: right-aligned text
constexpr uint32_t LBS_EXTENDEDSEL = 1u << 8;   // list box: shift/ctrl selection of several rows
constexpr uint32_t LBS_MULTIPLESEL = 1u << 9;   // list box: each click toggles a row
constexpr uint32_t LBS_SORT = 1u << 10;         // list box: AddString keeps the rows sorted
constexpr uint32_t LBS_NOTIFY = 1u << 11;       // list box: accepted; notifications always fire
constexpr uint32_t CBS_DROPDOWN = 1u << 8;      // combo box: editable with a drop-down list (the default)
constexpr uint32_t CBS_DROPDOWNLIST = 1u << 9;  // combo box: drop-down list, not editable
constexpr uint32_t CBS_SIMPLE = 1u << 10;       // combo box: treated as CBS_DROPDOWN
constexpr uint32_t CBS_SORT = 1u << 11;         // combo box: AddString keeps the items sorted
constexpr uint32_t LVS_REPORT = 1u << 8;        // list view: report view (the only view we have)
constexpr uint32_t LVS_SINGLESEL = 1u << 9;     // list view: one row at most selected
constexpr uint32_t LVS_SHOWSELALWAYS = 1u << 10;  // list view: accepted for compatibility
constexpr uint32_t LVS_NOCOLUMNHEADER = 1u << 11; // list view: no header row
constexpr uint32_t BS_AUTOCHECKBOX = 1u << 8;   // check box toggles itself (always so here)
constexpr uint32_t BS_AUTORADIO = 1u << 9;      // radio checks itself (always so here)
constexpr uint32_t SS_CENTER = 1u << 8;         // static: centred text
constexpr uint32_t SS_RIGHT = 1u << 9;          // static: right-aligned text
constexpr uint32_t SS_NOTIFY = 1u << 10;        // static: clicks fire Notify::Clicked
constexpr uint32_t SS_SUNKEN = 1u << 11;        // static: sunken frame
constexpr uint32_t SS_ICON = 1u << 12;          // picture: the image its text names (as SetAppIcon), at the icon size
constexpr uint32_t SBS_VERT = 1u << 8;          // scroll bar: vertical

// Dialog styles (DialogSpec::style).
constexpr uint32_t DS_MINMAXBOX = 1u << 0;   // minimise and maximise buttons
constexpr uint32_t DS_SIZEBORDER = 1u << 1;  // user may resize
constexpr uint32_t DS_TASKBAR = 1u << 2;     // own entry in the task bar
constexpr uint32_t DS_CENTER = 1u << 3;      // centred when shown
constexpr uint32_t DS_HIDDEN = 1u << 4;      // Create() leaves a modeless window hidden
constexpr uint32_t DS_ACCEPTFILES = 1u << 5; // files dropped on the window go to OnDropFiles

// List-view column formats (ListView::InsertColumn): where the title and the
// cells of the column stand.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

// List-view extended styles (ListView::SetExtendedStyle).
constexpr uint32_t LVX_FULLROWSELECT = 1u << 0;
constexpr uint32_t LVX_GRIDLINES = 1u << 1;
constexpr uint32_t LVX_CHECKBOXES = 1u << 2;

struct ControlSpec {
    int id = 0;
    Ctl kind = Ctl::Static;
    std::string text;  // caption, initial text (edits), or nothing
    int x = 0, y = 0, w = 0, h = 0;  // dialog units
    uint32_t style = 0;
};

struct DialogSpec {
    std::string caption;
    int w = 0, h = 0;  // client size in dialog units
    std::string font = "宋体";
    int pointSize = 9;
    uint32_t style = 0;  // DS_*
    std::vector<ControlSpec> controls;
};

enum class Notify { Clicked, DblClk, SelChange, SelEndOk, EditChange, KillFocus, SetFocus, ItemChanged, RightClick, ColumnClick, DropDown, CloseUp };

struct MenuItem {
    std::string text;  // "&" marks the access key; "\t..." a shortcut text shown on the right
    int id = 0;
    std::vector<MenuItem> children;  // non-empty: a submenu
    bool separator = false;
    bool checked = false;
    bool disabled = false;
};

// One entry of a window's accelerator table: the key vk (VK_*, or an
// upper-case letter or digit) with exactly the modifiers (FCONTROL, FSHIFT,
// FALT) sends command id, as the menu item with that id would.
struct Accelerator {
    unsigned modifiers = 0;
    int vk = 0;
    int id = 0;
};

// Base units of a dialog font: average width of the 52 letters and the font
// height, in pixels. Dialog units map as x * cx / 4 and y * cy / 8.
TESS_EXPORT Size DialogBaseUnits(const std::string& font, int pointSize);

class Dialog;

// The texts of a dialog's template that their rectangles cannot hold in the
// font they are drawn with: static texts (wrapped as they are shown), check
// boxes, radio buttons and buttons. One line for each, naming the text and
// the pixels it needs; empty when every text fits. Test drivers report them.
TESS_EXPORT std::vector<std::string> TextsCutShort(const Dialog& dlg);

// What a box that must hold a number is refused with when it does not.
inline constexpr char kIntegerPromptText[] = "请输入整数!";
inline constexpr char kNumberPromptText[] = "请输入数字!";

// Exchange between a dialog's controls and its members (DoDataExchange).
// When saving, a box that holds no valid number stops the exchange: every
// later call does nothing and UpdateData shows the standard message.
class TESS_EXPORT DataExchange {
public:
    DataExchange(Dialog& dlg, bool saving) : m_dlg(dlg), saving(saving) {}
    void text(int id, std::string& value);  // edit, static, button caption, combo box text
    void uint32(int id, uint32_t& value);   // whole number 0..4294967295
    void int32(int id, int32_t& value);
    void int64(int id, int64_t& value);
    void dbl(int id, double& value);        // shown with "%.15g"
    void check(int id, int& value);         // BST_* state of a check box or radio
    void cbIndex(int id, int& value);       // selected item of a combo box (-1 none)
    void radio(int firstId, int& value);    // index of the checked radio of the group starting at firstId (-1 none)
    // After a box is read: when ok is false, box id is refused like one
    // without a valid number (the standard message, the focus on the box).
    // For numbers the dialog must not take, such as a period of 0; nothing
    // happens when loading.
    void requireNumber(int id, bool ok);
    void requireInteger(int id, bool ok);
    bool failed() const { return m_failedId != 0; }
    int failedId() const { return m_failedId; }
    const std::string& failMessage() const { return m_message; }

private:
    void fail(int id, const char* message);
    bool parseInt(int id, int64_t lo, int64_t hi, int64_t& out);
    Dialog& m_dlg;
    int m_failedId = 0;
    std::string m_message;

public:
    const bool saving;
};

// Typed views of one control. They hold the dialog and the id only; calls on
// a missing control or a control of another kind do nothing and return 0, -1
// or "".
class TESS_EXPORT ListBox {
public:
    ListBox(Dialog* dlg, int id) : m_dlg(dlg), m_id(id) {}
    int AddString(const std::string& text);                 // index of the new row (sorted place with LBS_SORT)
    int InsertString(int index, const std::string& text);   // -1 appends; index of the new row
    int DeleteString(int index);                            // rows left, -1 when index is out of range
    void ResetContent();
    int GetCount() const;
    std::string GetText(int index) const;
    int SetCurSel(int index);                // selects only this row and puts the caret on it; -1 clears
    int GetCurSel() const;                   // single selection: the selected row; several: the caret row; -1 none
    int GetCaretIndex() const;               // row with the focus rectangle, -1 none
    void SetCaretIndex(int index);           // moves the caret without changing the selection
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;    // selected rows, ascending
    void SetSel(int index, bool select = true);  // index -1: every row
    bool GetSel(int index) const;
    void SetHorizontalExtent(int pixels);    // width the list scrolls over sideways
    int GetHorizontalExtent() const;
    int GetTextWidth(const std::string& text) const;  // pixels in the list's font
    int GetTopIndex() const;
    void SetTopIndex(int index);             // clamped to the list
    Rect GetItemRect(int index) const;       // in the list's client pixels
    int GetItemHeight() const;
    Rect GetClientRect() const;              // the list's client area (without scroll bars)

private:
    Dialog* m_dlg;
    int m_id;
};

class TESS_EXPORT ComboBox {
public:
    ComboBox(Dialog* dlg, int id) : m_dlg(dlg), m_id(id) {}
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();                     // removes the items and the text
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);                // -1 clears the selection (and the text)
    std::string GetLBText(int index) const;
    int FindStringExact(int start, const std::string& text) const;  // case-insensitive, searched after start (-1: from the top)
    void SetDroppedWidth(int pixels);        // width of the opened list; 0: as wide as the box
    int GetDroppedWidth() const;
    std::string GetWindowText() const;       // editable: the typed text; list: the selected item's text
    void SetWindowText(const std::string& text);  // editable: the text; list: selects the exact item, if any
    void SetDropDownList(bool listOnly);     // switches between editable and drop-down list at run time
    bool IsDropDownList() const;

private:
    Dialog* m_dlg;
    int m_id;
};

class TESS_EXPORT ListView {
public:
    ListView(Dialog* dlg, int id) : m_dlg(dlg), m_id(id) {}
    int InsertColumn(int index, const std::string& title, int widthPx, int format = LVCFMT_LEFT);
    int GetColumnCount() const;
    int InsertItem(int row, const std::string& text);  // text of column 0; row past the end appends; index of the row
    bool SetItemText(int row, int col, const std::string& text);
    std::string GetItemText(int row, int col) const;
    int GetItemCount() const;
    void DeleteAllItems();
    bool DeleteItem(int row);
    int GetNextSelected(int after = -1) const;  // first selected row after `after`, -1 none
    void SetItemSelected(int row, bool selected);
    void EnsureVisible(int row);
    void SetExtendedStyle(uint32_t lvx);        // LVX_*
    bool GetCheck(int row) const;
    void SetCheck(int row, bool checked);

private:
    Dialog* m_dlg;
    int m_id;
};

// A multi-line edit's caret and selection. Positions count the bytes of the
// text as GetDlgItemText gives it (UTF-8, lines ended by CRLF).
class TESS_EXPORT EditBox {
public:
    EditBox(Dialog* dlg, int id) : m_dlg(dlg), m_id(id) {}
    void GetSel(int64_t& start, int64_t& end) const;  // start <= end; the caret is at one of them
    // Selects start..end with the caret at end and scrolls the caret into
    // view; a negative or too large position stands for the end of the text.
    void SetSel(int64_t start, int64_t end);

private:
    Dialog* m_dlg;
    int m_id;
};

class TESS_EXPORT ProgressBar {
public:
    ProgressBar(Dialog* dlg, int id) : m_dlg(dlg), m_id(id) {}
    void SetRange(int lo, int hi);
    void SetPos(int pos);
    int GetPos() const;
    void Move(const Rect& pixels);  // in the coordinates of the control it was created on
    void Destroy();                 // removes a bar made by CreateProgress
    bool IsValid() const;

private:
    Dialog* m_dlg;
    int m_id;
};

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class TESS_EXPORT DateTimePicker {
public:
    DateTimePicker(Dialog* dlg, int id) : m_dlg(dlg), m_id(id) {}
    DateTime GetTime() const;
    void SetTime(const DateTime& t);  // an invalid date is ignored
    void SetFormat(const std::string& format);  // "yyyy-MM-dd HH:mm:ss" style
    void SetRange(const DateTime& earliest, const DateTime& latest);  // what the picker lets the user choose

private:
    Dialog* m_dlg;
    int m_id;
};

// An up-down control whose arrows step the whole number of another control,
// its buddy edit, within a range, as a spin with a buddy integer does. The
// buddy holds the value; the spin holds no text of its own.
class TESS_EXPORT SpinButton {
public:
    SpinButton(Dialog* dlg, int id) : m_dlg(dlg), m_id(id) {}
    void SetBuddy(int editId);
    int GetBuddy() const;                  // 0 when none
    void SetRange(int lo, int hi);         // lo <= hi
    std::pair<int, int> GetRange() const;  // {0, 100} until set
    // As the arrows do: the buddy's number (the range's low end when it holds
    // none) moved by steps and kept within the range, written to the buddy.
    void Step(int steps);

private:
    Dialog* m_dlg;
    int m_id;
};

class TESS_EXPORT Dialog {
public:
    explicit Dialog(const DialogSpec& spec, Dialog* parent = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // --- running -----------------------------------------------------------
    int DoModal();                    // runs through the UI seam; the EndDialog code (IDCANCEL when it could not run)
    bool Create();                    // modeless: builds the window, runs OnInitDialog, shows it unless DS_HIDDEN
    void ShowWindow(bool show);
    // SW_HIDE, SW_SHOWNORMAL (also SW_RESTORE), SW_MAXIMIZE, SW_MINIMIZE
    // (also SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE), SW_SHOW (also
    // SW_SHOWNOACTIVATE, SW_SHOWNA: shown in the state it had).
    void ShowWindowState(int nCmdShow);
    // SW_HIDE, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOWNORMAL.
    int ShowState() const;
    bool IsWindowVisible() const;
    void DestroyWindow();             // removes the window, then calls PostNcDestroy
    void EndDialog(int code);         // ends a modal run with code; hides a modeless window
    bool IsCreated() const;           // the window exists
    bool HasEnded() const;            // EndDialog was called since the window was built
    int EndCode() const;              // the code given to EndDialog
    void CenterWindow();              // centres on the parent, or on the screen
    Point GetWindowPos() const;       // top-left corner of the window's frame, screen pixels
    void SetWindowPos(Point screen);  // moves the window there; it is then not centred when shown
    void SetForeground();             // raises and activates the window, restoring it when minimised
    // Builds the widgets (hidden) and runs OnInitDialog without a loop; used by
    // UI drivers to run a modal dialog without showing it.
    void BuildForDriver();
    // Runs the real Qt modal loop; the default UI driver calls this.
    int RunModalLoop();

    // --- overridables ------------------------------------------------------
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK();              // UpdateData(true), then EndDialog(IDOK) when it succeeded
    virtual void OnCancel();          // EndDialog(IDCANCEL)
    virtual void OnClose();           // the window's close box; OnCancel
    virtual void OnSize(int cx, int cy) {}  // new client size, also once right after the controls are built
    virtual void OnDropFiles(const std::vector<std::string>& paths) {}
    virtual void DoDataExchange(DataExchange& dx) {}
    virtual void PostNcDestroy() {}   // last call after DestroyWindow; a self-owning window deletes itself here
    virtual void OnActivate(bool active) {}  // the window became (or stopped being) the active one
    virtual void OnMove(int x, int y) {}     // the window's frame moved to x, y (screen pixels)
    // Makes the widget of a Ctl::Custom control, a child of parent; the
    // dialog places it. Null gives an empty area.
    virtual QWidget* CreateCustomControl(const ControlSpec& spec, QWidget* parent) { return nullptr; }

    // --- message map -------------------------------------------------------
    void OnCommand(int id, std::function<void()> fn);   // button click or menu/popup command id
    void OnCommandRange(int first, int last, std::function<void(int id)> fn);  // ids first..last without their own handler
    void OnNotify(int id, Notify code, std::function<void()> fn);
    void OnMessage(uint32_t msg, std::function<intptr_t(uintptr_t wParam, intptr_t lParam)> fn);
    void OnContextMenu(std::function<void(int controlId, Point screen)> fn);  // right click; controlId 0 = the dialog itself
    // Sees Enter, Up, Down, Left and Right (VK_*) pressed in any control of
    // the dialog (its id) or on the dialog itself (0) before that control or
    // the dialog's own handling does; returning true consumes the key.
    void OnKeyDown(std::function<bool(int controlId, int vk)> filter);
    // Sees every key released while the window has the keys.
    void OnKeyUp(std::function<void(int controlId, int vk)> handler);
    // Keys of this window that send commands, looked at before the key
    // filter and the control: only while this window has the keys, never
    // another window's. An entry whose menu item is disabled sends nothing.
    void SetAccelerators(std::vector<Accelerator> table);
    intptr_t SendMessage(uint32_t msg, uintptr_t wp = 0, intptr_t lp = 0);  // runs the handler now; 0 without one
    void PostMessage(uint32_t msg, uintptr_t wp = 0, intptr_t lp = 0);      // runs it from the event loop; dropped if the dialog is gone
    // Dispatches as if the user had done it: the bound handler, or for
    // IDOK/IDCANCEL clicks without one, OnOK/OnCancel.
    void SimulateCommand(int id, Notify code = Notify::Clicked);
    void SimulateDropFiles(const std::vector<std::string>& paths);  // as a drop on the window
    void SimulateClose();                                          // as the window's close box
    void SimulateActivate(bool active);                            // as the window gaining or losing activation

    // --- data exchange -----------------------------------------------------
    // Runs DoDataExchange. On a box without a valid number: shows
    // kIntegerPromptText (or kNumberPromptText) with MB_ICONWARNING, focuses
    // the box and returns false.
    bool UpdateData(bool save = true);

    // --- controls by id ----------------------------------------------------
    bool HasItem(int id) const;
    std::optional<Ctl> ItemKind(int id) const;
    std::vector<int> ItemIds() const;                    // in creation order
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    void EnableItem(int id, bool enable);
    bool IsItemEnabled(int id) const;
    void ShowItem(int id, bool show);
    bool IsItemVisible(int id) const;                    // its own visibility flag (true also while the dialog is hidden)
    int IsDlgButtonChecked(int id) const;                // BST_*
    void CheckDlgButton(int id, int state);
    void SetFocusItem(int id);
    int GetFocusItem() const;                            // 0 when no control has the focus
    Rect GetItemRect(int id) const;                      // client pixels
    Rect MapItemToClient(int id, const Rect& r) const;   // from a control's own client pixels (a list's rows) to the dialog's
    void MoveItem(int id, const Rect& pixels);
    void RaiseItem(int id);                              // draws it above its siblings
    Size GetClientSize() const;
    void SetClientSize(int cx, int cy);                  // resizes the window; OnSize follows at once
    Rect MapDialogRect(const Rect& dlu) const;           // dialog units to pixels in this dialog's font
    void SetWindowText(const std::string& caption);
    std::string GetWindowText() const;
    void SetItemColors(int id, std::optional<COLORREF> text, std::optional<COLORREF> background, bool transparentText = false);
    void SetItemFont(int id, const std::string& family, int pointSize, bool bold = false);
    void CopyItemFont(int id, int fromId);               // gives control id the font of control fromId
    void Invalidate();                                   // repaints the whole window

    ListBox ListBoxAt(int id) { return ListBox(this, id); }
    ComboBox ComboBoxAt(int id) { return ComboBox(this, id); }
    ListView ListViewAt(int id) { return ListView(this, id); }
    ProgressBar ProgressAt(int id) { return ProgressBar(this, id); }
    DateTimePicker DateTimeAt(int id) { return DateTimePicker(this, id); }
    SpinButton SpinButtonAt(int id) { return SpinButton(this, id); }
    EditBox EditAt(int id) { return EditBox(this, id); }
    // A progress bar made at run time, on the client area (parentId 0) or on
    // another control; rect is in that parent's pixels; range 0..100, pos 0.
    ProgressBar CreateProgress(int id, const Rect& pixels, int parentId = 0);

    // --- menus -------------------------------------------------------------
    void SetMenu(const std::vector<MenuItem>& bar);   // menu bar above the client area (also before Create/DoModal); its commands go to OnCommand
    void RemoveMenuItem(int id);                      // every item with that id
    void EnableMenuItem(int id, bool enable);
    void CheckMenuItem(int id, bool checked);
    bool HasMenuItem(int id) const;
    bool IsMenuItemEnabled(int id) const;
    bool IsMenuItemChecked(int id) const;
    Rect GetMenuItemRect(int topIndex) const;         // screen pixels of a menu-bar entry; empty when missing

    // --- icon --------------------------------------------------------------
    // The window's icon (null: none); the window keeps its own copy, so the
    // caller may destroy the icon afterwards.
    void SetIcon(HICON icon);
    bool HasIcon() const;

    // --- handles -----------------------------------------------------------
    HWND GetSafeHwnd();                  // this dialog
    HWND GetItemHwnd(int id);            // one control of this dialog
    static Dialog* FromHandle(HWND h);   // the dialog of a handle; null when it is gone
    static Dialog* FromWidget(QWidget* w);  // the dialog whose window holds w; null for other widgets
    static int ItemIdFromHandle(HWND h); // the control id of a handle, 0 for a dialog handle
    QWidget* widget();                   // the top-level widget (null before the window is built)
    QWidget* itemWidget(int id);         // one control's widget (null when missing)
    Dialog* GetParent() const { return m_parent; }
    // The owner of a window not built yet (a window made before it knows
    // its owner); takes effect when the window is built.
    void SetParent(Dialog* parent) { m_parent = parent; }
    const DialogSpec& spec() const;

    struct Impl;

private:
    friend struct Impl;
    friend class ListBox;
    friend class ComboBox;
    friend class ListView;
    friend class ProgressBar;
    friend class DateTimePicker;
    friend class SpinButton;
    friend class EditBox;
    Dialog* m_parent;
    std::unique_ptr<Impl> d;
};

// Shows a popup menu at a screen position and returns the chosen id, 0 when
// none; it goes through the UI seam. The owner's handlers are not called: the
// caller dispatches the id itself (owner->SimulateCommand(id)) when it wants.
TESS_EXPORT int TrackPopupMenu(const std::vector<MenuItem>& items, Point screen, Dialog* owner = nullptr);

// The desktop as a parent window: a window made with it belongs to no window
// of the program. The handle names no dialog (FromHandle gives null).
TESS_EXPORT HWND GetDesktopWindow();

}  // namespace plat
