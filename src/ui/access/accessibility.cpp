// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/accessibility.h"

#include "ui/access/announcer.h"
#include "ui/access/lineeditaccessible.h"
#include "ui/access/menuaccessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace ui::access {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The announcer as assistive technology sees it before Qt 6.8: a notification whose name is the
// message.
class AnnouncerAccessible : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer *announcer) : QAccessibleObject(announcer) { }

    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    [[nodiscard]] QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface * /*child*/) const override
    {
        return -1;
    }
    [[nodiscard]] QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? static_cast<Announcer *>(object())->message()
                                         : QString();
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QAccessible::State state() const override { return {}; }
};
#endif

QAccessibleInterface *windowInterfaces(const QString &key, QObject *object)
{
    // Qt owns what a factory returns: it keeps each interface in its cache until the object goes.
    if (key == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    if (key == QLatin1String("QMenuBar"))
        return new MenuBarAccessible(static_cast<QMenuBar *>(object));
    // An action reached as an item of a menu or of the menu bar.
    if (key == QLatin1String("QAction"))
        return new MenuItemAccessible(static_cast<QAction *>(object));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (key == QLatin1String("ui::access::Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
#endif
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterfaces);
        return true;
    }();
    Q_UNUSED(installed);
}

void describeByLabels(QWidget &area)
{
    const QList<QWidget *> controls = area.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = control->property("describedBy").toString();
        if (name.isEmpty())
            continue;
        if (const auto *label = area.findChild<QLabel *>(name))
            control->setAccessibleDescription(label->text());
    }
}

} // namespace ui::access
