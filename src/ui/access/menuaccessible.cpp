// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/menuaccessible.h"

#include "ui/access/screenreader.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

namespace ui::access {
namespace {

// A caption as it is read: without its access-key marks ("&&" stands for "&").
QString withoutAccessKeys(const QString &caption)
{
    QString read;
    read.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 >= caption.size())
                break;
            ++i;
        }
        read += caption.at(i);
    }
    return read;
}

// The items of a menu or of the menu bar are its actions, all of them, in order: Qt tells a
// screen reader which one has the focus by its index among them.
QAccessibleInterface *itemOf(const QWidget *holder, int index)
{
    return QAccessible::queryAccessibleInterface(holder->actions().value(index));
}

int indexOfItem(const QWidget *holder, const QAccessibleInterface *child)
{
    return child
        ? static_cast<int>(holder->actions().indexOf(qobject_cast<QAction *>(child->object())))
        : -1;
}

QAction *activeActionOf(const QWidget *holder)
{
    if (const auto *menu = qobject_cast<const QMenu *>(holder))
        return menu->activeAction();
    if (const auto *bar = qobject_cast<const QMenuBar *>(holder))
        return bar->activeAction();
    return nullptr;
}

} // namespace

MenuBarAccessible::MenuBarAccessible(QMenuBar *bar) : QAccessibleWidget(bar, QAccessible::MenuBar)
{
}

int MenuBarAccessible::childCount() const
{
    return static_cast<int>(widget()->actions().size());
}

QAccessibleInterface *MenuBarAccessible::child(int index) const
{
    return itemOf(widget(), index);
}

int MenuBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return indexOfItem(widget(), child);
}

MenuItemAccessible::MenuItemAccessible(QAction *action) : QAccessibleObject(action)
{
}

QAction *MenuItemAccessible::action() const
{
    return static_cast<QAction *>(object());
}

QWidget *MenuItemAccessible::owner() const
{
    for (QObject *holder : action()->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(holder);
        if ((qobject_cast<QMenu *>(holder) || qobject_cast<QMenuBar *>(holder))
            && widget->actions().contains(action()))
            return widget;
    }
    return nullptr;
}

void *MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return QAccessibleObject::interface_cast(type);
}

QWindow *MenuItemAccessible::window() const
{
    const QWidget *holder = owner();
    return holder ? holder->window()->windowHandle() : nullptr;
}

QAccessibleInterface *MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(owner());
}

int MenuItemAccessible::childCount() const
{
    return action()->menu<QMenu *>() ? 1 : 0;
}

QAccessibleInterface *MenuItemAccessible::child(int index) const
{
    QMenu *menu = action()->menu<QMenu *>();
    return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    QMenu *menu = action()->menu<QMenu *>();
    return child && menu && child->object() == menu ? 0 : -1;
}

QAccessibleInterface *MenuItemAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QRect MenuItemAccessible::rect() const
{
    QWidget *holder = owner();
    QRect place;
    if (const auto *menu = qobject_cast<QMenu *>(holder))
        place = menu->actionGeometry(action());
    else if (const auto *bar = qobject_cast<QMenuBar *>(holder))
        place = bar->actionGeometry(action());
    if (!holder || place.isEmpty())
        return {};
    return QRect(holder->mapToGlobal(place.topLeft()), place.size());
}

QString MenuItemAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return withoutAccessKeys(action()->text());
    case QAccessible::Accelerator:
        return action()->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Description:
        return action()->toolTip() == withoutAccessKeys(action()->text()) ? QString()
                                                                          : action()->toolTip();
    default:
        return {};
    }
}

QAccessible::Role MenuItemAccessible::role() const
{
    if (action()->isSeparator())
        return QAccessible::Separator;
    // Qt's bridge gives no role AT-SPI's "menu"; the popup menu's is the one a screen reader
    // reads as a menu, after its name, so the item that opens a menu has it too.
    return action()->menu<QMenu *>() ? QAccessible::PopupMenu : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    const QWidget *holder = owner();
    if (!holder || !holder->isVisible() || !action()->isVisible())
        state.invisible = true;
    if (action()->isSeparator() || !action()->isEnabled()) {
        state.disabled = true;
        return state;
    }
    // The keyboard moves along the items: each takes the focus in turn.
    state.focusable = true;
    state.selectable = true;
    if (holder && activeActionOf(holder) == action()) {
        state.focused = true;
        state.selected = true;
    }
    if (action()->menu<QMenu *>()) {
        state.hasPopup = true;
        const bool open = action()->menu<QMenu *>()->isVisible();
        state.expandable = true;
        state.expanded = open;
        state.collapsed = !open;
    }
    state.checkable = action()->isCheckable();
    state.checked = action()->isChecked();
    return state;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!action()->isEnabled() || action()->isSeparator())
        return {};
    if (action()->menu<QMenu *>())
        return { showMenuAction() };
    return { pressAction() };
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    if (!action()->isEnabled())
        return;
    QMenu *menu = action()->menu<QMenu *>();
    if (actionName == pressAction() && !menu) {
        action()->trigger();
        return;
    }
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (menu && menu->isVisible()) {
        menu->hide();
        return;
    }
    if (auto *bar = qobject_cast<QMenuBar *>(owner()))
        bar->setActiveAction(action());
    else if (auto *holder = qobject_cast<QMenu *>(owner()))
        holder->setActiveAction(action());
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString & /*actionName*/) const
{
    const QKeySequence shortcut = action()->shortcut();
    return shortcut.isEmpty() ? QStringList() : QStringList { shortcut.toString() };
}

void tellFocusPassedOn(QAction *item)
{
    if (!qtBefore6_8())
        return;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!face || !bus.isConnected())
        return;
    // The bridge names each object by its unique id under this path.
    const QString prefix = QStringLiteral("/org/a11y/atspi/accessible/");
    const QString path = prefix + QString::number(QAccessible::uniqueId(face));
    const auto reference = [&bus](const QString &object) {
        QDBusArgument argument;
        argument.beginStructure();
        argument << bus.baseService() << QDBusObjectPath(object);
        argument.endStructure();
        return argument;
    };
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("focused") << 0 << 0
           << QVariant::fromValue(QDBusVariant(QVariant::fromValue(reference(path))))
           << QVariant::fromValue(reference(prefix + QStringLiteral("root")));
    bus.send(signal);
}

} // namespace ui::access
