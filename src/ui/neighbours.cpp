// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/neighbours.h"

#include <QList>
#include <QWidget>

namespace ui {

std::vector<lesson::Place> neighbours(const QWidget &control)
{
    std::vector<lesson::Place> places;
    const QWidget *parent = control.parentWidget();
    if (!parent)
        return places;
    for (const QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other == &control || other->isHidden())
            continue;
        const QRect there = other->geometry();
        places.push_back({ there.x(), there.y(), there.width(), there.height() });
    }
    return places;
}

int rightLimit(const QWidget &control, int top, int bottom, int limit)
{
    return lesson::rightLimit(control.x(), top, bottom, neighbours(control), limit);
}

} // namespace ui
