// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleObject>
#include <QAccessibleWidget>

class QAction;
class QMenu;
class QMenuBar;

namespace ui::access {

// The menu bar and its menus as a screen reader meets them. Qt 6.4 leaves a menu that opens from
// the menu bar without a name (its window title, which is empty) and its items never focusable:
// Orca then says the item alone, and the pupil cannot tell that a menu is open, nor which one.
// Here each menu, and the item that opens it, is named by its title and read as a menu, and each
// item takes the focus in its place.

// The menu bar: its menus and commands, in their order.
class MenuBarAccessible : public QAccessibleWidget {
public:
    explicit MenuBarAccessible(QMenuBar *bar);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
};

// A menu, named by its title, below the item that opens it.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu *menu);

    [[nodiscard]] QString text(QAccessible::Text type) const override;
    [[nodiscard]] QAccessibleInterface *parent() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;

private:
    [[nodiscard]] QMenu *menu() const;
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
// it comes from the program; without that connection (no bridge), nothing is sent.
void tellFocusPassedOn(QAction *item);

} // namespace ui::access
