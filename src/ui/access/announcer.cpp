// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/announcer.h"

#include <QAccessible>

namespace ui::access {

void Announcer::announce(const QString &message)
{
    m_message = message;
    if (!QAccessible::isActive())
        return;
    // The new name first: AT-SPI clients cache an object's name until told it changed.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace ui::access
