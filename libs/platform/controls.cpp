// Control access by id and the typed control views.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTreeWidget>

#include "libs/common/number.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog_impl.h"

namespace plat {

namespace {

QColor toQColor(COLORREF c) { return QColor(static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)), static_cast<int>(GetBValue(c))); }

bool lessNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

}  // namespace

// ---------------------------------------------------------------- by id

void ListWidget::updateGeometries() {
    // The base class has to run first, because it sets the scroll range from the items and would
    // overwrite ours. The extent can only widen that range: an extent of 500 in a viewport 200
    // wide asks for a maximum of 300, and a larger maximum from the items stays.
    QListWidget::updateGeometries();
    QScrollBar* bar = horizontalScrollBar();
    int wanted = extent - viewport()->width();
    if (extent > 0 && wanted > bar->maximum()) {
        bar->setRange(0, wanted);
        bar->setPageStep(viewport()->width());
    }
}

bool Dialog::HasItem(int id) const { return d->find(id) != nullptr; }

std::optional<Ctl> Dialog::ItemKind(int id) const {
    const Item* it = d->find(id);
    if (!it) return std::nullopt;
    return it->kind;
}

// The ids come in the order of the item list, where CreateProgress appends its bars at the end.
std::vector<int> Dialog::ItemIds() const {
    std::vector<int> ids;
    for (const Item& it : d->items) ids.push_back(it.id);
    return ids;
}

std::string Dialog::GetDlgItemText(int id) const {
    const Item* it = d->find(id);
    if (!it) return std::string();
    QWidget* w = it->w;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return Utf8(e->text());
    // Line ends go out as CRLF. The byte offsets of EditBox count two bytes for a line end to
    // match this text.
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return toCrLf(e->toPlainText());
    if (auto* l = qobject_cast<QLabel*>(w)) return Utf8(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return Utf8(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return Utf8(g->title());
    // ComboBoxAt is not const, hence the cast; the call itself only reads.
    if (it->kind == Ctl::ComboBox) return const_cast<Dialog*>(this)->ComboBoxAt(id).GetWindowText();
    if (auto* dt = qobject_cast<QDateTimeEdit*>(w)) return Utf8(dt->text());
    return std::string();
}

// An unknown id is ignored. A date picker has no branch here, since its value goes in through
// DateTimePicker::SetTime.
void Dialog::SetDlgItemText(int id, const std::string& text) {
    Item* it = d->find(id);
    if (!it) return;
    Quiet quiet(d.get());
    QWidget* w = it->w;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(Ui(text));
        // setText leaves the cursor at the end, which would show the tail of a long text; moving
        // it back shows the beginning.
        e->setCursorPosition(0);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        e->setPlainText(fromCrLf(text));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        // Labels and group titles pass through stripAccel, so GetDlgItemText gives back the
        // stripped text. Button captions are set as they come, and Qt reads an ampersand in them
        // as the shortcut mark.
        l->setText(stripAccel(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(Ui(text));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(stripAccel(text));
    } else if (it->kind == Ctl::ComboBox) {
        ComboBoxAt(id).SetWindowText(text);
    }
}

void Dialog::EnableItem(int id, bool enable) {
    if (QWidget* w = d->widgetOf(id)) w->setEnabled(enable);
}

bool Dialog::IsItemEnabled(int id) const {
    QWidget* w = d->widgetOf(id);
    return w && w->isEnabled();
}

void Dialog::ShowItem(int id, bool show) {
    if (QWidget* w = d->widgetOf(id)) w->setVisible(show);
}

bool Dialog::IsItemVisible(int id) const {
    QWidget* w = d->widgetOf(id);
    // isHidden tells whether the control itself is hidden. isVisible would answer false for every
    // control of a dialog that is not on screen yet.
    return w && !w->isHidden();
}

int Dialog::IsDlgButtonChecked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(d->widgetOf(id));
    if (!b) return BST_UNCHECKED;
    // The partial state has to be tested first, because a partially checked QCheckBox also answers
    // true to isChecked.
    if (auto* cb = qobject_cast<QCheckBox*>(b); cb && cb->checkState() == Qt::PartiallyChecked) return BST_INDETERMINATE;
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void Dialog::CheckDlgButton(int id, int state) {
    Item* it = d->find(id);
    if (!it) return;
    auto* b = qobject_cast<QAbstractButton*>(it->w);
    if (!b) return;
    Quiet quiet(d.get());
    if (auto* cb = qobject_cast<QCheckBox*>(b); cb && state == BST_INDETERMINATE) {
        // Nothing here turns the third state off again, so later clicks of the user can reach it
        // too.
        cb->setTristate(true);
        cb->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Qt ignores setChecked on a button that is not checkable, which is how a plain push button
    // starts out.
    b->setCheckable(true);
    // An exclusive group refuses to uncheck its checked button.
    if (it->group && state == BST_UNCHECKED && b->isChecked()) {
        // Exclusivity is lifted for this one change, so the group may end up with no button
        // checked. It has to be restored at once, or later clicks could leave two buttons checked.
        it->group->setExclusive(false);
        b->setChecked(false);
        it->group->setExclusive(true);
        return;
    }
    // Any state but unchecked counts as checked here, so BST_INDETERMINATE checks a radio button.
    b->setChecked(state != BST_UNCHECKED);
}

void Dialog::SetFocusItem(int id) {
    QWidget* w = d->widgetOf(id);
    if (!w) return;
    // The id is noted apart from Qt's own focus, because in a window that is not shown setFocus
    // yields no focus widget; GetFocusItem then falls back on this value.
    d->focusId = id;
    w->setFocus(Qt::OtherFocusReason);
}

int Dialog::GetFocusItem() const {
    QWidget* f = QApplication::focusWidget();
    if (f) {
        // The focus may sit in an inner widget, such as the line edit of an editable combo box, so
        // ancestors count as well. When the focus is in some other window no item matches, and the
        // last noted id is returned.
        for (const Item& it : d->items)
            if (it.w == f || it.w->isAncestorOf(f)) return it.id;
    }
    // A hidden window has no focus widget; report the control the focus was last given to.
    return d->focusId;
}

Rect Dialog::GetItemRect(int id) const {
    QWidget* w = d->widgetOf(id);
    if (!w) return Rect{};
    QRect g = w->geometry();
    // Right and bottom lie one past the last pixel. QRect::right() would be one less, so the width
    // is added instead: left 10 and width 50 give right 60, not 59.
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

Rect Dialog::MapItemToClient(int id, const Rect& r) const {
    QWidget* w = d->widgetOf(id);
    if (!w || !d->client) return Rect{};
    QWidget* from = w;
    // Rectangles such as those of ListBox::GetItemRect are relative to the viewport. Mapping them
    // from the control itself would leave them off by the width of its frame.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) from = area->viewport();
    QPoint tl = from->mapTo(d->client, QPoint(r.left, r.top));
    return Rect{tl.x(), tl.y(), tl.x() + r.Width(), tl.y() + r.Height()};
}

void Dialog::MoveItem(int id, const Rect& r) {
    Item* it = d->find(id);
    if (!it) return;
    int h = r.Height();
    // A combo box gets no taller than its size hint, since a rectangle in the Windows manner may
    // take in the dropped list. A height of 100 with a hint of 22 becomes 22.
    if (it->kind == Ctl::ComboBox) h = std::min(h, it->w->sizeHint().height());
    it->w->setGeometry(r.left, r.top, r.Width(), h);
}

void Dialog::RaiseItem(int id) {
    if (QWidget* w = d->widgetOf(id)) w->raise();
}

Size Dialog::GetClientSize() const {
    if (!d->client) return Size{};
    return Size{d->client->width(), d->client->height()};
}

void Dialog::SetClientSize(int cx, int cy) {
    if (!d->win) return;
    // cy is the height of the client area alone, so the menu is added on top: 300 with a menu of
    // 20 asks for a window of 320. Both the resize and the layout work with this full size.
    QSize size(cx, cy + d->menuHeight());
    d->resizeWindow(size);
    d->layout(size);
}

// Converts dialog units to pixels: a horizontal unit is a quarter of the base width, a vertical
// one an eighth of the base height. Each edge is rounded by itself, so equal widths in units may
// differ by a pixel, depending on where they start.
Rect Dialog::MapDialogRect(const Rect& dlu) const {
    // A base width of 0 means not measured yet. The result is kept, so the font is measured once,
    // on first use.
    if (d->base.cx == 0) d->base = DialogBaseUnits(d->spec.font, d->spec.pointSize);
    const Size base = d->base;
    auto mx = [&](int v) {
        long long p = static_cast<long long>(v) * base.cx;
        // Rounds to the nearest pixel, halves away from zero, and treats negative values as mirror
        // images. With a base width of 7, 50 units are 350 / 4 = 87.5 and give 88, and -50 gives
        // -88.
        return static_cast<int>(p >= 0 ? (p + 2) / 4 : -((-p + 2) / 4));
    };
    auto my = [&](int v) {
        long long p = static_cast<long long>(v) * base.cy;
        return static_cast<int>(p >= 0 ? (p + 4) / 8 : -((-p + 4) / 8));
    };
    return Rect{mx(dlu.left), my(dlu.top), mx(dlu.right), my(dlu.bottom)};
}

void Dialog::SetWindowText(const std::string& caption) {
    // The caption is kept in the spec as well, so GetWindowText can answer while there is no
    // window.
    d->spec.caption = caption;
    if (d->win) d->win->setWindowTitle(Ui(caption));
}

std::string Dialog::GetWindowText() const { return d->spec.caption; }

// Changes only the colours that are given; an empty one leaves the control's present colour,
// because the work starts from its current palette.
void Dialog::SetItemColors(int id, std::optional<COLORREF> text, std::optional<COLORREF> background, bool transparentText) {
    QWidget* w = d->widgetOf(id);
    if (!w) return;
    QPalette pal = w->palette();
    if (text) {
        // Controls draw their text with different roles: edits and lists use Text, labels
        // WindowText and buttons ButtonText. Setting all three spares a distinction by kind.
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) pal.setColor(role, toQColor(*text));
    }
    if (background) {
        for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) pal.setColor(role, toQColor(*background));
        // A label does not paint a background by itself, so without this the background colour
        // would not show.
        w->setAutoFillBackground(true);
    }
    // Items of a list draw no background of their own, so the text lies on
    // the control's brush either way.
    (void)transparentText;
    w->setPalette(pal);
    // The rows of a list or the text of a multi-line edit are painted on the viewport, which is a
    // widget of its own, so it gets the palette too.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->setPalette(pal);
}

void Dialog::SetItemFont(int id, const std::string& family, int pointSize, bool bold) {
    QWidget* w = d->widgetOf(id);
    if (!w) return;
    // UiFont ignores the family name, so only the point size and the bold flag make a difference.
    QFont f = UiFont(family, pointSize);
    f.setBold(bold);
    w->setFont(f);
}

void Dialog::CopyItemFont(int id, int fromId) {
    QWidget* w = d->widgetOf(id);
    QWidget* from = d->widgetOf(fromId);
    if (w && from) w->setFont(from->font());
}

void Dialog::Invalidate() {
    if (d->win) d->win->update();
}

// Returns a view on the id even when no bar could be made, for lack of a client area or because
// the parent id is unknown. IsValid tells the two cases apart.
ProgressBar Dialog::CreateProgress(int id, const Rect& r, int parentId) {
    if (!d->client) return ProgressBar(this, id);
    // A bar that already has this id is removed first, so creating it twice does not leave two
    // bars. After Destroy the pointer old is dead and must not be used again.
    if (Item* old = d->find(id); old && old->kind == Ctl::Progress) ProgressAt(id).Destroy();
    QWidget* parent = d->client;
    if (parentId) {
        QWidget* p = d->widgetOf(parentId);
        if (!p) return ProgressBar(this, id);
        parent = p;
        // Inside a list the bar becomes a child of the viewport, so r is taken in the same
        // coordinates as the rectangles from GetItemRect.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) parent = area->viewport();
    }
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setGeometry(r.left, r.top, r.Width(), r.Height());
    bar->show();
    // Raised above its siblings, since it may be laid over other controls.
    bar->raise();
    Item item;
    item.id = id;
    item.kind = Ctl::Progress;
    item.w = bar;
    item.parentId = parentId;
    d->items.push_back(item);
    return ProgressBar(this, id);
}

// ---------------------------------------------------------------- ListBox

namespace {

// The views hold only the dialog and an id and look the widget up on every call. A control of
// another kind gives null here, which the callers turn into -1, 0, false or an empty result.
ListWidget* listOf(Dialog* dlg, int id) { return dlg ? dynamic_cast<ListWidget*>(dlg->itemWidget(id)) : nullptr; }

// A row shows its text decoded (ShownText: UTF-8, else GB18030) but keeps
// the bytes it was given, so a data row in another encoding comes back from
// GetText unchanged.
constexpr int kBytesRole = Qt::UserRole + 1;

// The new row belongs to nobody until insertItem hands it to the list, which then deletes it.
QListWidgetItem* newListItem(const std::string& text) {
    auto* item = new QListWidgetItem(ShownText(text));
    item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return item;
}

// Item layout of a list that has not been shown yet is computed on demand.
void layoutNow(QAbstractItemView* v) {
    v->doItemsLayout();
}

}  // namespace

int ListBox::AddString(const std::string& text) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return -1;
    Quiet quiet(m_dlg->d.get());
    QString t = ShownText(text);
    int row = l->count();
    const Item* it = m_dlg->d->find(m_id);
    if (it && (it->style & LBS_SORT)) {
        // The row goes before the first one that sorts after it, ignoring case, so equal texts
        // keep the order in which they were added. With "a" and "C" present, "B" gets row 1. This
        // relies on the rows being in order already.
        row = 0;
        while (row < l->count() && !lessNoCase(t, l->item(row)->text())) ++row;
    }
    l->insertItem(row, newListItem(text));
    return row;
}

int ListBox::InsertString(int index, const std::string& text) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return -1;
    // An index equal to the count appends, as does a negative one; anything larger is refused. The
    // sort style is not looked at, so a row inserted here can break the order AddString relies on.
    if (index > l->count()) return -1;
    Quiet quiet(m_dlg->d.get());
    int row = index < 0 ? l->count() : index;
    l->insertItem(row, newListItem(text));
    return row;
}

int ListBox::DeleteString(int index) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l || index < 0 || index >= l->count()) return -1;
    Quiet quiet(m_dlg->d.get());
    // takeItem gives the row out of the list's ownership, so it has to be deleted here. The result
    // is the number of rows left.
    delete l->takeItem(index);
    return l->count();
}

void ListBox::ResetContent() {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return;
    Quiet quiet(m_dlg->d.get());
    l->clear();
}

int ListBox::GetCount() const {
    ListWidget* l = listOf(m_dlg, m_id);
    return l ? l->count() : 0;
}

std::string ListBox::GetText(int index) const {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l || index < 0 || index >= l->count()) return std::string();
    const QVariant bytes = l->item(index)->data(kBytesRole);
    // A row without stored bytes was not made by newListItem; its shown text is then the best
    // answer.
    if (bytes.isValid()) {
        const QByteArray b = bytes.toByteArray();
        return std::string(b.constData(), static_cast<size_t>(b.size()));
    }
    return Utf8(l->item(index)->text());
}

int ListBox::SetCurSel(int index) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return -1;
    Quiet quiet(m_dlg->d.get());
    if (index < 0 || index >= l->count()) {
        // An index out of range clears the selection, so SetCurSel(-1) is the way to select
        // nothing. Qt's current row stays where it was, which is why GetCurSel does not rely on it
        // in a single-selection list.
        l->clearSelection();
        return -1;
    }
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int ListBox::GetCurSel() const {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return -1;
    // In a single-selection list the current row can outlive the selection or be moved by
    // SetCaretIndex, so the selected item is asked for. In the other modes the result is the
    // current row, selected or not.
    if (l->selectionMode() == QAbstractItemView::SingleSelection) {
        auto sel = l->selectedItems();
        return sel.isEmpty() ? -1 : l->row(sel.front());
    }
    return l->currentRow();
}

int ListBox::GetCaretIndex() const {
    ListWidget* l = listOf(m_dlg, m_id);
    return l ? l->currentRow() : -1;
}

void ListBox::SetCaretIndex(int index) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l || index < 0 || index >= l->count()) return;
    Quiet quiet(m_dlg->d.get());
    // NoUpdate moves the current row and leaves the selection alone.
    l->setCurrentRow(index, QItemSelectionModel::NoUpdate);
}

int ListBox::GetSelCount() const {
    ListWidget* l = listOf(m_dlg, m_id);
    return l ? static_cast<int>(l->selectedItems().size()) : 0;
}

std::vector<int> ListBox::GetSelItems() const {
    std::vector<int> rows;
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return rows;
    // Walking the rows gives them in ascending order, which selectedItems does not promise.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

void ListBox::SetSel(int index, bool select) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return;
    Quiet quiet(m_dlg->d.get());
    // A negative index stands for all rows. An index past the end does nothing.
    if (index < 0) {
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(select);
        return;
    }
    if (index < l->count()) l->item(index)->setSelected(select);
}

bool ListBox::GetSel(int index) const {
    ListWidget* l = listOf(m_dlg, m_id);
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected();
}

void ListBox::SetHorizontalExtent(int pixels) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return;
    l->extent = pixels < 0 ? 0 : pixels;
    // The layout runs updateGeometries, where the new extent reaches the scroll bar. Without it
    // the change would wait for the next layout.
    layoutNow(l);
}

int ListBox::GetHorizontalExtent() const {
    ListWidget* l = listOf(m_dlg, m_id);
    return l ? l->extent : 0;
}

int ListBox::GetTextWidth(const std::string& text) const {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return 0;
    // Measures the decoded text, as the row shows it, and not the stored bytes.
    return QFontMetrics(l->font()).horizontalAdvance(ShownText(text));
}

int ListBox::GetTopIndex() const {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l || l->count() == 0) return 0;
    layoutNow(l);
    // The bar counts rows as long as the list scrolls item by item, which is Qt's default. The
    // layout before it matters because a list not yet shown has no scroll range.
    return l->verticalScrollBar()->value();
}

void ListBox::SetTopIndex(int index) {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l || l->count() == 0) return;
    layoutNow(l);
    // The check for an empty list above also keeps the upper bound from falling below 0. The
    // scroll bar then limits the value further: with 10 rows, 4 of them visible, asking for 9 puts
    // row 6 on top.
    index = std::clamp(index, 0, l->count() - 1);
    l->verticalScrollBar()->setValue(index);
}

Rect ListBox::GetItemRect(int index) const {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l || index < 0 || index >= l->count()) return Rect{};
    layoutNow(l);
    // The rectangle is relative to the viewport and follows the scrolling, so a row above the
    // visible part has a negative top. Dialog::MapItemToClient turns it into client coordinates.
    QRect r = l->visualItemRect(l->item(index));
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int ListBox::GetItemHeight() const {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return 0;
    // Row 0 stands for all rows; an empty list falls back on the height of its font.
    if (l->count() > 0) return l->sizeHintForRow(0);
    return QFontMetrics(l->font()).height();
}

Rect ListBox::GetClientRect() const {
    ListWidget* l = listOf(m_dlg, m_id);
    if (!l) return Rect{};
    QSize s = l->viewport()->size();
    return Rect{0, 0, s.width(), s.height()};
}

// ---------------------------------------------------------------- ComboBox

namespace {

ComboWidget* comboOf(Dialog* dlg, int id) { return dlg ? dynamic_cast<ComboWidget*>(dlg->itemWidget(id)) : nullptr; }

}  // namespace

int ComboBox::AddString(const std::string& text) {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c) return -1;
    Quiet quiet(m_dlg->d.get());
    QString t = Ui(text);
    // Saved because inserting into an empty box makes Qt choose the new item and put its text into
    // the edit field.
    QString keep = c->currentText();
    int row = c->count();
    const Item* it = m_dlg->d->find(m_id);
    if (it && (it->style & CBS_SORT)) {
        row = 0;
        while (row < c->count() && !lessNoCase(t, c->itemText(row))) ++row;
    }
    // Has to be read before the insertion, when an empty box still counts as having no choice. A
    // choice that exists is left to Qt, which moves its index along: with item 2 chosen, a new
    // item at 0 makes it 3.
    const int selected = c->count() == 0 ? -1 : c->currentIndex();
    c->insertItem(row, t);
    // Adding an item selects nothing: an empty box stays without a choice
    // until the user or the code makes one, and an editable box keeps its
    // text.
    if (selected < 0) c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(keep);
    return row;
}

int ComboBox::InsertString(int index, const std::string& text) {
    ComboWidget* c = comboOf(m_dlg, m_id);
    // Unlike AddString this ignores the sort style. A negative index appends, and one past the
    // count is refused.
    if (!c || index > c->count()) return -1;
    Quiet quiet(m_dlg->d.get());
    QString keep = c->currentText();
    int row = index < 0 ? c->count() : index;
    const int selected = c->count() == 0 ? -1 : c->currentIndex();
    c->insertItem(row, Ui(text));
    if (selected < 0) c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(keep);
    return row;
}

int ComboBox::DeleteString(int index) {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c || index < 0 || index >= c->count()) return -1;
    Quiet quiet(m_dlg->d.get());
    // Removing the chosen item changes the edit text, so what stood there is put back. GetCurSel
    // then gives -1 if the text no longer matches the current item.
    QString keep = c->currentText();
    c->removeItem(index);
    if (c->isEditable()) c->setEditText(keep);
    return c->count();
}

void ComboBox::ResetContent() {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c) return;
    Quiet quiet(m_dlg->d.get());
    c->clear();
    if (c->isEditable()) c->setEditText(QString());
}

int ComboBox::GetCount() const {
    ComboWidget* c = comboOf(m_dlg, m_id);
    return c ? c->count() : 0;
}

int ComboBox::GetCurSel() const {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c) return -1;
    int i = c->currentIndex();
    // Text typed over a chosen item leaves no item chosen.
    if (i >= 0 && c->isEditable() && c->currentText() != c->itemText(i)) return -1;
    return i;
}

int ComboBox::SetCurSel(int index) {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c) return -1;
    Quiet quiet(m_dlg->d.get());
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        // Clearing the choice of an editable box also drops whatever was typed into it.
        if (c->isEditable()) c->setEditText(QString());
        return -1;
    }
    c->setCurrentIndex(index);
    // The edit text has to match the item, because GetCurSel compares the two and reports -1 when
    // they differ.
    if (c->isEditable()) c->setEditText(c->itemText(index));
    return index;
}

std::string ComboBox::GetLBText(int index) const {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c || index < 0 || index >= c->count()) return std::string();
    return Utf8(c->itemText(index));
}

int ComboBox::FindStringExact(int start, const std::string& text) const {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c || c->count() == 0) return -1;
    QString t = Ui(text);
    int n = c->count();
    // start is the row before the first one looked at, and is itself looked at last. With 3 items,
    // start 1 searches 2, 0, 1, and start 2 or -1 searches 0, 1, 2.
    int first = (start < 0 || start >= n) ? 0 : start + 1;
    // Searched to the end, then from the top round to the start, as callers expect.
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        if (QString::compare(c->itemText(i), t, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void ComboBox::SetDroppedWidth(int pixels) {
    if (ComboWidget* c = comboOf(m_dlg, m_id)) c->droppedWidth = pixels < 0 ? 0 : pixels;
}

int ComboBox::GetDroppedWidth() const {
    ComboWidget* c = comboOf(m_dlg, m_id);
    return c ? c->droppedWidth : 0;
}

std::string ComboBox::GetWindowText() const {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c) return std::string();
    if (c->isEditable()) return Utf8(c->currentText());
    return c->currentIndex() >= 0 ? Utf8(c->itemText(c->currentIndex())) : std::string();
}

void ComboBox::SetWindowText(const std::string& text) {
    ComboWidget* c = comboOf(m_dlg, m_id);
    if (!c) return;
    Quiet quiet(m_dlg->d.get());
    QString t = Ui(text);
    // Case counts here, unlike in FindStringExact, and the first of several equal items is taken.
    int exact = c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (c->isEditable()) {
        // A text that is no item leaves the index as it was. GetCurSel still answers -1, since it
        // sees that the text differs.
        if (exact >= 0) c->setCurrentIndex(exact);
        c->setEditText(t);
        return;
    }
    // A list that cannot be typed into shows only its items.
    c->setCurrentIndex(exact);
}

void ComboBox::SetDropDownList(bool listOnly) {
    ComboWidget* c = comboOf(m_dlg, m_id);
    // Nothing to do when the box is already in the wanted mode.
    if (!c || c->isEditable() == !listOnly) return;
    Quiet quiet(m_dlg->d.get());
    QString keep = c->currentText();
    c->setEditable(!listOnly);
    if (listOnly) {
        // A typed text that matches no item cannot be shown in a plain list, so the box ends up
        // without a choice.
        c->setCurrentIndex(c->findText(keep, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else {
        // By default Qt adds a typed text to the items when Enter is pressed; NoInsert prevents
        // that.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setEditText(keep);
        // setEditable(true) creates a new line edit, so it has to be connected anew after each
        // switch to this mode.
        if (Item* it = m_dlg->d->find(m_id)) m_dlg->d->wireComboEdit(*it);
    }
}

bool ComboBox::IsDropDownList() const {
    ComboWidget* c = comboOf(m_dlg, m_id);
    return c && !c->isEditable();
}

// ---------------------------------------------------------------- ListView

namespace {

QTreeWidget* viewOf(Dialog* dlg, int id) { return dlg ? qobject_cast<QTreeWidget*>(dlg->itemWidget(id)) : nullptr; }

// Kept as a plain int on the header item: the header shows it, the cells
// take it from there.
int alignmentOfFormat(int format) {
    const int horizontal = format == LVCFMT_CENTER ? Qt::AlignHCenter : format == LVCFMT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

int columnAlignment(const QTreeWidget* t, int col) {
    const QVariant v = t->headerItem()->data(col, Qt::TextAlignmentRole);
    // A column without a stored alignment counts as left-aligned.
    return v.isValid() ? v.toInt() : alignmentOfFormat(LVCFMT_LEFT);
}

}  // namespace

void ReportDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base class fills in the item's own alignment, so it has to run before the column's
    // alignment replaces it.
    QStyledItemDelegate::initStyleOption(option, index);
    if (auto* t = qobject_cast<const QTreeWidget*>(parent()))
        option->displayAlignment = Qt::Alignment::fromInt(columnAlignment(t, index.column()));
}

void ReportDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!gridLines) return;
    painter->save();
    painter->setPen(QColor(0xd0, 0xd0, 0xd0));
    // Each cell draws only its right and bottom edge, after its content, so neighbours do not draw
    // the same line twice.
    const QRect& r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

int ListView::InsertColumn(int index, const std::string& title, int widthPx, int format) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t) return -1;
    Item* it = m_dlg->d->find(m_id);
    Quiet quiet(m_dlg->d.get());
    // The count is kept with the item because a QTreeWidget has one column from the start, even
    // before any is inserted here.
    int n = it->columns;
    if (index < 0 || index > n) index = n;
    QStringList labels;
    for (int i = 0; i < n; ++i) labels << t->headerItem()->text(i);
    labels.insert(index, Ui(title));
    // Widths and alignments belong to positions in Qt, so they are collected first and laid out
    // again below with the new column in between. Otherwise the columns to the right would take
    // over the settings of their left neighbours.
    std::vector<int> widths, alignments;
    for (int i = 0; i < n; ++i) {
        widths.push_back(t->columnWidth(i));
        alignments.push_back(columnAlignment(t, i));
    }
    widths.insert(widths.begin() + index, widthPx);
    alignments.insert(alignments.begin() + index, alignmentOfFormat(format));
    // Existing rows move their cells right of the new column.
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = t->topLevelItem(r);
        // Goes from right to left so that each text is copied before its cell is overwritten. With
        // columns A and B and a new one at 1, B's text moves from 1 to 2 and cell 1 is then
        // emptied.
        for (int col = n; col > index; --col) row->setText(col, row->text(col - 1));
        row->setText(index, QString());
    }
    it->columns = n + 1;
    t->setColumnCount(n + 1);
    t->setHeaderLabels(labels);
    for (int i = 0; i <= n; ++i) {
        t->setColumnWidth(i, widths[static_cast<size_t>(i)]);
        t->headerItem()->setData(i, Qt::TextAlignmentRole, alignments[static_cast<size_t>(i)]);
    }
    return index;
}

int ListView::GetColumnCount() const {
    if (!viewOf(m_dlg, m_id)) return 0;
    return m_dlg->d->find(m_id)->columns;
}

int ListView::InsertItem(int row, const std::string& text) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t) return -1;
    Quiet quiet(m_dlg->d.get());
    // A row out of range, such as -1, appends; the result is the row really used.
    if (row < 0 || row > t->topLevelItemCount()) row = t->topLevelItemCount();
    auto* item = new QTreeWidgetItem();
    item->setText(0, Ui(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // A check box shows only on an item that has a check state. SetExtendedStyle leaves this
    // property for rows added later and sees to the existing ones itself.
    if (t->property("lvxCheckBoxes").toBool()) item->setCheckState(0, Qt::Unchecked);
    t->insertTopLevelItem(row, item);
    return row;
}

bool ListView::SetItemText(int row, int col, const std::string& text) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t || row < 0 || row >= t->topLevelItemCount() || col < 0) return false;
    Quiet quiet(m_dlg->d.get());
    t->topLevelItem(row)->setText(col, Ui(text));
    return true;
}

std::string ListView::GetItemText(int row, int col) const {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t || row < 0 || row >= t->topLevelItemCount() || col < 0) return std::string();
    return Utf8(t->topLevelItem(row)->text(col));
}

int ListView::GetItemCount() const {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    return t ? t->topLevelItemCount() : 0;
}

void ListView::DeleteAllItems() {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t) return;
    Quiet quiet(m_dlg->d.get());
    t->clear();
}

bool ListView::DeleteItem(int row) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t || row < 0 || row >= t->topLevelItemCount()) return false;
    Quiet quiet(m_dlg->d.get());
    // The taken item no longer belongs to the tree and has to be deleted here.
    delete t->takeTopLevelItem(row);
    return true;
}

int ListView::GetNextSelected(int after) const {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t) return -1;
    // Pass -1 to begin and then each result in turn until -1 comes back. With rows 1 and 4
    // selected the calls give 1, 4, -1.
    for (int r = std::max(0, after + 1); r < t->topLevelItemCount(); ++r)
        if (t->topLevelItem(r)->isSelected()) return r;
    return -1;
}

void ListView::SetItemSelected(int row, bool selected) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t || row < 0 || row >= t->topLevelItemCount()) return;
    Quiet quiet(m_dlg->d.get());
    // Clearing first makes the new row the only one selected in a single-selection view.
    if (selected && t->selectionMode() == QAbstractItemView::SingleSelection) t->clearSelection();
    t->topLevelItem(row)->setSelected(selected);
    // The current row follows the selection, but with NoUpdate, so other selected rows stay
    // selected.
    if (selected) t->setCurrentItem(t->topLevelItem(row), 0, QItemSelectionModel::NoUpdate);
}

void ListView::EnsureVisible(int row) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t || row < 0 || row >= t->topLevelItemCount()) return;
    t->scrollToItem(t->topLevelItem(row));
}

// The three styles are all set from lvx on each call, so a flag left out is switched off.
void ListView::SetExtendedStyle(uint32_t lvx) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t) return;
    Quiet quiet(m_dlg->d.get());
    bool checks = lvx & LVX_CHECKBOXES;
    t->setProperty("lvxCheckBoxes", checks);
    t->setAllColumnsShowFocus(lvx & LVX_FULLROWSELECT);
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = t->topLevelItem(r);
        // Only rows without a check state get one, so setting the style again does not clear
        // existing marks.
        if (checks && item->data(0, Qt::CheckStateRole).isNull()) item->setCheckState(0, Qt::Unchecked);
        // An empty value removes the box itself; setting Qt::Unchecked would leave an empty box on
        // the row. The marks are lost with it.
        if (!checks) item->setData(0, Qt::CheckStateRole, QVariant());
    }
    if (auto* cells = dynamic_cast<ReportDelegate*>(t->itemDelegate())) cells->gridLines = lvx & LVX_GRIDLINES;
    t->viewport()->update();
}

bool ListView::GetCheck(int row) const {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t || row < 0 || row >= t->topLevelItemCount()) return false;
    return t->topLevelItem(row)->checkState(0) == Qt::Checked;
}

void ListView::SetCheck(int row, bool checked) {
    QTreeWidget* t = viewOf(m_dlg, m_id);
    if (!t || row < 0 || row >= t->topLevelItemCount()) return;
    Quiet quiet(m_dlg->d.get());
    t->topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// ---------------------------------------------------------------- DateTimePicker

namespace {

QDateTimeEdit* pickerOf(Dialog* dlg, int id) { return dlg ? qobject_cast<QDateTimeEdit*>(dlg->itemWidget(id)) : nullptr; }

}  // namespace

DateTime DateTimePicker::GetTime() const {
    QDateTimeEdit* p = pickerOf(m_dlg, m_id);
    if (!p) return DateTime{};
    QDateTime t = p->dateTime();
    return DateTime{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
}

void DateTimePicker::SetTime(const DateTime& t) {
    QDateTimeEdit* p = pickerOf(m_dlg, m_id);
    if (!p) return;
    QDate date(t.year, t.month, t.day);
    QTime time(t.hour, t.minute, t.second);
    // An impossible value, such as 30 February or hour 24, leaves the picker unchanged.
    if (!date.isValid() || !time.isValid()) return;
    Quiet quiet(m_dlg->d.get());
    p->setDateTime(QDateTime(date, time));
}

void DateTimePicker::SetFormat(const std::string& format) {
    // The format goes to Qt as it is, so Qt's letters apply: MM is the month and mm the minute.
    if (QDateTimeEdit* p = pickerOf(m_dlg, m_id)) p->setDisplayFormat(Ui(format));
}

void DateTimePicker::SetRange(const DateTime& earliest, const DateTime& latest) {
    QDateTimeEdit* p = pickerOf(m_dlg, m_id);
    if (!p) return;
    QDateTime lo(QDate(earliest.year, earliest.month, earliest.day), QTime(earliest.hour, earliest.minute, earliest.second));
    QDateTime hi(QDate(latest.year, latest.month, latest.day), QTime(latest.hour, latest.minute, latest.second));
    // Both ends must be real dates in the right order, or the old range stays. Equal ends are
    // accepted.
    if (!lo.isValid() || !hi.isValid() || hi < lo) return;
    Quiet quiet(m_dlg->d.get());
    p->setDateTimeRange(lo, hi);
}

// ---------------------------------------------------------------- EditBox

namespace {

QPlainTextEdit* multiLineOf(Dialog* dlg, int id) { return dlg ? qobject_cast<QPlainTextEdit*>(dlg->itemWidget(id)) : nullptr; }

// Bytes the character at i takes in the text the modules see (its UTF-8
// length, two for a line end, which is CRLF there); i moves past it.
int64_t takeCharacter(const QString& text, qsizetype& i) {
    const QChar c = text.at(i++);
    if (c == QLatin1Char('\n')) return 2;
    const char32_t u = c.unicode();
    if (u < 0x80) return 1;
    if (u < 0x800) return 2;
    // A character beyond U+FFFF takes two QChars but four bytes in UTF-8. Both halves are taken
    // together, so a position never lands between them.
    if (c.isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate()) {
        ++i;
        return 4;
    }
    return 3;
}

// Counts the bytes before an edit position. For the text 中, line end, a, position 2 gives 3 + 2 =
// 5.
int64_t toBytes(const QString& text, qsizetype pos) {
    int64_t bytes = 0;
    qsizetype i = 0;
    while (i < pos && i < text.size()) bytes += takeCharacter(text, i);
    return bytes;
}

// The edit position of a byte offset; an offset inside a character moves to
// that character's end.
qsizetype fromBytes(const QString& text, int64_t offset) {
    // In the same text offset 5 gives position 2, and so does 4, which falls between CR and LF. An
    // offset past the end gives the end of the text.
    int64_t bytes = 0;
    qsizetype i = 0;
    while (i < text.size() && bytes < offset) bytes += takeCharacter(text, i);
    return i;
}

}  // namespace

void EditBox::GetSel(int64_t& start, int64_t& end) const {
    start = end = 0;
    QPlainTextEdit* e = multiLineOf(m_dlg, m_id);
    if (!e) return;
    const QTextCursor c = e->textCursor();
    const QString text = e->toPlainText();
    // Qt returns the smaller position as the start, so the direction in which the user selected is
    // lost.
    start = toBytes(text, c.selectionStart());
    end = toBytes(text, c.selectionEnd());
}

void EditBox::SetSel(int64_t start, int64_t end) {
    QPlainTextEdit* e = multiLineOf(m_dlg, m_id);
    if (!e) return;
    const QString text = e->toPlainText();
    // A negative offset means the end of the text, so SetSel(0, -1) selects everything and
    // SetSel(-1, -1) puts the caret at the end.
    auto position = [&text](int64_t offset) { return offset < 0 ? text.size() : fromBytes(text, offset); };
    Quiet quiet(m_dlg->d.get());
    QTextCursor c = e->textCursor();
    // The first move sets the anchor and the second drags the caret away from it, so the caret
    // ends at the end offset, which is then scrolled into view.
    c.setPosition(static_cast<int>(position(start)));
    c.setPosition(static_cast<int>(position(end)), QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    e->ensureCursorVisible();
}

// ---------------------------------------------------------------- ProgressBar

namespace {

QProgressBar* barOf(Dialog* dlg, int id) { return dlg ? qobject_cast<QProgressBar*>(dlg->itemWidget(id)) : nullptr; }

}  // namespace

void ProgressBar::SetRange(int lo, int hi) {
    if (QProgressBar* b = barOf(m_dlg, m_id)) b->setRange(lo, hi);
}

void ProgressBar::SetPos(int pos) {
    // QProgressBar ignores a value outside its range, so it is limited first: 120 in a range of 0
    // to 100 shows a full bar.
    if (QProgressBar* b = barOf(m_dlg, m_id)) b->setValue(std::clamp(pos, b->minimum(), b->maximum()));
}

int ProgressBar::GetPos() const {
    QProgressBar* b = barOf(m_dlg, m_id);
    return b ? b->value() : 0;
}

void ProgressBar::Move(const Rect& r) {
    if (QProgressBar* b = barOf(m_dlg, m_id)) b->setGeometry(r.left, r.top, r.Width(), r.Height());
}

void ProgressBar::Destroy() {
    if (!barOf(m_dlg, m_id)) return;
    auto& items = m_dlg->d->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        // The kind is compared too, so another control with the same id is not removed.
        if (it->id == m_id && it->kind == Ctl::Progress) {
            // The pointer is saved because erase invalidates the iterator, which is also why the
            // loop ends here. Erasing before deleting means the item list never holds a dead
            // widget.
            QWidget* w = it->w;
            items.erase(it);
            delete w;
            return;
        }
    }
}

bool ProgressBar::IsValid() const { return barOf(m_dlg, m_id) != nullptr; }

// ---------------------------------------------------------------- SpinButton

SpinWidget::SpinWidget(QWidget* parent) : QAbstractSpinBox(parent) {
    setFrame(false);
    // Only the arrows remain visible; the number itself is in the buddy edit.
    lineEdit()->hide();
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

void SpinWidget::stepBy(int steps) {
    // Qt calls this for clicks and keys on the arrows. The work is left to the callback, and
    // without one the arrows do nothing.
    if (step) step(steps);
}

namespace {

SpinWidget* spinOf(Dialog* dlg, int id) { return dlg ? dynamic_cast<SpinWidget*>(dlg->itemWidget(id)) : nullptr; }

}  // namespace

void SpinButton::SetBuddy(int editId) {
    // Only the id is stored and it is looked up at each step. 0 stands for no buddy, and Step then
    // does nothing.
    if (SpinWidget* s = spinOf(m_dlg, m_id)) s->buddy = editId;
}

int SpinButton::GetBuddy() const {
    SpinWidget* s = spinOf(m_dlg, m_id);
    return s ? s->buddy : 0;
}

void SpinButton::SetRange(int lo, int hi) {
    if (SpinWidget* s = spinOf(m_dlg, m_id)) {
        // Ends given in reverse are swapped, because the clamp in Step needs lo not above hi. The
        // number already in the buddy stays until the next step.
        s->lo = std::min(lo, hi);
        s->hi = std::max(lo, hi);
    }
}

std::pair<int, int> SpinButton::GetRange() const {
    SpinWidget* s = spinOf(m_dlg, m_id);
    return s ? std::pair<int, int>{s->lo, s->hi} : std::pair<int, int>{0, 0};
}

void SpinButton::Step(int steps) {
    SpinWidget* s = spinOf(m_dlg, m_id);
    if (!s || !s->buddy) return;
    const tess::ParsedInteger typed = tess::parseInteger(m_dlg->GetDlgItemText(s->buddy));
    // A text without a number counts as the lower end, so an empty edit with lo 1 and a step of 1
    // shows 2.
    const int64_t from = typed.length ? typed.value : s->lo;
    // Clamped after the step: 9 plus 3 in a range of 0 to 10 gives 10, and a typed 500 in 0 to 100
    // drops to 100 on a step down.
    const int64_t to = std::clamp<int64_t>(from + steps, s->lo, s->hi);
    m_dlg->SetDlgItemText(s->buddy, std::to_string(to));
}

}  // namespace plat
