// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/tabselection.h"

#include "ui/access/screenreader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace ui::access {

TabSelection::TabSelection(QWidget &window) : QObject(&window)
{
}

void TabSelection::watch(QLineEdit &field)
{
    if (qtBefore6_8())
        field.installEventFilter(this);
}

bool TabSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const auto *focus = static_cast<QFocusEvent *>(event);
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field
        || (focus->reason() != Qt::TabFocusReason && focus->reason() != Qt::BacktabFocusReason)
        || field->hasSelectedText() || !field->inputMask().isEmpty())
        return false;
    // The field takes the focus as from anything else, which selects nothing; the selection
    // Qt would make now comes with focusMoved().
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field, &plain);
    m_reached = field;
    return true;
}

void TabSelection::focusMoved()
{
    QLineEdit *field = m_reached;
    m_reached = nullptr;
    if (field && field->hasFocus())
        field->selectAll();
}

} // namespace ui::access
