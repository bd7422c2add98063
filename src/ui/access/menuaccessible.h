// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleObject>
#include <QAccessibleWidget>

class QAction;
class QMenuBar;

namespace ui::access {

// The menu bar and its items as a screen reader meets them. Qt's own (6.4 and 6.8) never lets a
// menu item take the focus, and reads the bar's item that opens a menu as a plain item: Orca then
// says the item alone, and the pupil cannot tell that a menu is open, nor which one. Here the
// item that opens a menu is read as a menu, and each item takes the focus in its place. The menu
// itself is Qt's, named by its window title (tform1.ui gives it the menu's title). Each fault is
// shown on Qt's own widgets by tests/access/tst_qtfaults.cpp.

// The menu bar, whose children are its items. Qt's own finds an item among them only while the
// item is read as a menu item, and the one that opens the menu is read as a menu; its class is
// Qt's private, so the bar's children are told here too.
class MenuBarAccessible : public QAccessibleWidget {
public:
    explicit MenuBarAccessible(QMenuBar *bar);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
};

// One item of a menu or of the menu bar: a command, or the menu it opens.
class MenuItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction *action);

    void *interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QWindow *window() const override;
    [[nodiscard]] QAccessibleInterface *parent() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;

    // QAccessibleActionInterface
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    [[nodiscard]] QAction *action() const;
    // The menu or the menu bar the item stands in.
    [[nodiscard]] QWidget *owner() const;
};

// Tells the accessibility bus that the item's focus has passed on, after the focus of the item
// it passed to. Orca 43 presents only the last of two focus changes that reach it together (the
// bar item's, then its menu's item, from one key) unless a loss of focus comes after them; Qt's
// bridge says the loss only before the new focus. Sent on the bridge's own connection, so that
// it comes from the program; without that connection (no bridge), nothing is sent. Orca 48
// presents both without it: from Qt 6.8 on nothing is sent, and it goes with Debian 12
// (tests/access/orca_faults.py).
void tellFocusPassedOn(QAction *item);

} // namespace ui::access
