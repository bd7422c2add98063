// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/neighbours.h"

#include <QList>
#include <QWidget>

#include <algorithm>

namespace ui {

int rightLimit(const QWidget &control, int top, int bottom, int limit)
{
    const QWidget *parent = control.parentWidget();
    if (!parent)
        return limit;
    for (const QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect there = other->geometry();
        if (other != &control && !other->isHidden() && there.left() > control.x()
            && there.top() < bottom && there.bottom() >= top)
            limit = std::min(limit, there.left());
    }
    return limit;
}

} // namespace ui
