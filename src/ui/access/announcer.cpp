// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/announcer.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace ui::access {

void Announcer::announce(const QString &message)
{
    m_message = message;
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From the window, which a screen reader knows: the announcer has no interface of its own.
    QAccessibleAnnouncementEvent announcement(parent() ? parent() : this, message);
    QAccessible::updateAccessibility(&announcement);
#else
    // The new name first: AT-SPI clients cache an object's name until told it changed.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace ui::access
