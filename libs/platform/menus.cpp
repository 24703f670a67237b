// Menu bars and popup menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "libs/platform/app.h"
#include "libs/platform/dialog_impl.h"
#include "libs/platform/seam.h"

namespace plat {

namespace {

// Dynamic property that ties a QAction to its command id. An action without it reads as 0, so 0
// stands for "no command" throughout.
constexpr char kIdProperty[] = "tessCommandId";

int idOf(const QAction* a) { return a->property(kIdProperty).toInt(); }

// Every command action under a menu bar or menu, submenus included.
void collect(const QList<QAction*>& actions, std::vector<QAction*>& out) {
    for (QAction* a : actions) {
        out.push_back(a);
        // The action that opens a submenu is collected too, ahead of the submenu's contents;
        // actionsWithId filters it out.
        if (QMenu* m = a->menu()) collect(m->actions(), out);
    }
}

std::vector<QAction*> actionsWithId(QMenuBar* bar, int id) {
    // The matches are gathered into a list of their own, so callers can remove actions while
    // looping over it.
    std::vector<QAction*> all, found;
    if (!bar || id == 0) return found;
    collect(bar->actions(), all);
    for (QAction* a : all)
        if (!a->menu() && !a->isSeparator() && idOf(a) == id) found.push_back(a);
    return found;
}

// Applies fn to every item with that id in the stored tree; removes them when fn returns true.
void editTree(std::vector<MenuItem>& items, int id, const std::function<bool(MenuItem&)>& fn) {
    // The index moves on only when nothing was erased. Erasing item 1 of three shifts item 2 into
    // its place, and i stays 1 to look at it next.
    for (size_t i = 0; i < items.size();) {
        MenuItem& m = items[i];
        if (!m.children.empty()) editTree(m.children, id, fn);
        if (m.children.empty() && !m.separator && m.id == id && fn(m)) {
            items.erase(items.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace

void fillMenu(QMenu* menu, const std::vector<MenuItem>& items, const std::function<void(QAction*, const MenuItem&)>& onAction) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        // An item with children becomes a submenu: its own id is not stored and onAction is not
        // called for it, so only leaf items act as commands.
        if (!item.children.empty()) {
            QMenu* sub = menu->addMenu(Ui(item.text));
            sub->setEnabled(!item.disabled);
            fillMenu(sub, item.children, onAction);
            continue;
        }
        QAction* a = menu->addAction(Ui(item.text));
        a->setProperty(kIdProperty, item.id);
        a->setEnabled(!item.disabled);
        // Only items that start checked are made checkable here, because Qt flips the mark of a
        // checkable action on each click.
        if (item.checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        onAction(a, item);
    }
}

QMenuBar* buildMenuBar(Dialog::Impl* d, const std::vector<MenuItem>& bar) {
    auto* menuBar = new QMenuBar(d->win);
    // Keeps the bar a widget inside the window, where SetMenu makes room for it, instead of
    // handing it to the desktop.
    menuBar->setNativeMenuBar(false);
    HostWindow* hw = d->win;
    auto wireAction = [hw](QAction* a, const MenuItem& item) {
        const int id = item.id;
        // The id is copied because the MenuItem belongs to the caller's list and may be gone by
        // the time of a click. With hw as context the connection ends with the window, and
        // hw->impl is checked since the dialog may have let go of it earlier.
        QObject::connect(a, &QAction::triggered, hw, [hw, id] {
            if (hw->impl) hw->impl->dispatch(id, Notify::Clicked);
        });
    };
    for (const MenuItem& top : bar) {
        if (top.children.empty() && !top.separator) {
            // A command right on the bar.
            QAction* a = menuBar->addAction(Ui(top.text));
            a->setProperty(kIdProperty, top.id);
            a->setEnabled(!top.disabled);
            wireAction(a, top);
            continue;
        }
        QMenu* m = menuBar->addMenu(Ui(top.text));
        m->setEnabled(!top.disabled);
        fillMenu(m, top.children, wireAction);
    }
    return menuBar;
}

void Dialog::SetMenu(const std::vector<MenuItem>& bar) {
    // Stored even without a window, so the menu queries already work and the bar can be built
    // later.
    d->menu = bar;
    if (!d->win) return;
    delete d->menuBar;
    d->menuBar = nullptr;
    if (!bar.empty()) {
        d->menuBar = buildMenuBar(d.get(), bar);
        // A child widget added to a window already on screen stays hidden until it is shown.
        d->menuBar->show();
    }
    // The client keeps its size; the window grows by the bar, as on the
    // platform the templates were drawn for.
    Size client = GetClientSize();
    // A client of 300 by 200 under a bar 25 high asks for 300 by 225.
    QSize size(client.cx, client.cy + d->menuHeight());
    d->resizeWindow(size);
    d->layout(size);
}

void Dialog::RemoveMenuItem(int id) {
    // Without the test, id 0 would remove every stored command that was given no id.
    if (id != 0) editTree(d->menu, id, [](MenuItem&) { return true; });
    for (QAction* a : actionsWithId(d->menuBar, id)) {
        if (QWidget* owner = qobject_cast<QWidget*>(a->parent())) owner->removeAction(a);
        if (auto* m = qobject_cast<QMenu*>(a->parent())) m->removeAction(a);
        d->menuBar->removeAction(a);
        // The removal may be running inside this action's own triggered signal, so deletion waits
        // for the event loop. Clearing the id stops the leftover action from matching meanwhile.
        a->deleteLater();
        a->setProperty(kIdProperty, 0);
    }
}

void Dialog::EnableMenuItem(int id, bool enable) {
    // The stored tree and the live actions are changed together, so a bar rebuilt from the tree
    // looks the same. Returning false tells editTree to keep the item.
    editTree(d->menu, id, [enable](MenuItem& m) {
        m.disabled = !enable;
        return false;
    });
    for (QAction* a : actionsWithId(d->menuBar, id)) a->setEnabled(enable);
}

void Dialog::CheckMenuItem(int id, bool checked) {
    editTree(d->menu, id, [checked](MenuItem& m) {
        m.checked = checked;
        return false;
    });
    for (QAction* a : actionsWithId(d->menuBar, id)) {
        // An action shows a mark only if it is checkable, and items that started unchecked are
        // not. Clearing the mark leaves it checkable.
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

namespace {

// Depth first, and the first match wins. If an id occurs twice, editTree changes both while the
// queries report the first.
const MenuItem* findInTree(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& m : items) {
        if (!m.children.empty()) {
            if (const MenuItem* f = findInTree(m.children, id)) return f;
        } else if (!m.separator && m.id == id) {
            return &m;
        }
    }
    return nullptr;
}

}  // namespace

bool Dialog::HasMenuItem(int id) const { return id != 0 && findInTree(d->menu, id) != nullptr; }

// Answers from the stored tree, so no window is needed; an unknown id counts as disabled.
bool Dialog::IsMenuItemEnabled(int id) const {
    const MenuItem* m = id != 0 ? findInTree(d->menu, id) : nullptr;
    return m && !m->disabled;
}

bool Dialog::IsMenuItemChecked(int id) const {
    const MenuItem* m = id != 0 ? findInTree(d->menu, id) : nullptr;
    return m && m->checked;
}

// The result is in screen coordinates, with right and bottom just past the item: left 10 and width
// 50 give right 60. No bar, an index out of range or an item without a visible area gives an empty
// Rect.
Rect Dialog::GetMenuItemRect(int topIndex) const {
    if (!d->menuBar) return Rect{};
    QList<QAction*> tops = d->menuBar->actions();
    if (topIndex < 0 || topIndex >= tops.size()) return Rect{};
    QRect r = d->menuBar->actionGeometry(tops[topIndex]);
    if (r.isEmpty()) return Rect{};
    QPoint tl = d->menuBar->mapToGlobal(r.topLeft());
    return Rect{tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height()};
}

int TrackPopupMenu(const std::vector<MenuItem>& items, Point screen, Dialog* owner) {
    if (UiDriver* driver = GetUiDriver()) return driver->PopupMenu(items, screen);
    EnsureApplication();
    QMenu menu(owner ? owner->widget() : nullptr);
    // Nothing is wired to the actions: exec blocks until the menu closes and the caller acts on
    // the returned id. An item with id 0 therefore can't be told from a dismissed menu.
    fillMenu(&menu, items, [](QAction*, const MenuItem&) {});
    QAction* chosen = menu.exec(QPoint(screen.x, screen.y));
    return chosen ? idOf(chosen) : 0;
}

}  // namespace plat
