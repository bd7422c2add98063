// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/errorbox/plaincopy.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>

namespace ui::errorbox {

PlainCopy::PlainCopy(QWidget &box, QTextEdit &area) : QObject(&box), m_area(area)
{
    box.installEventFilter(this);
    area.installEventFilter(this);
    // The mouse's events, the context menu's among them, reach the area's viewport first.
    area.viewport()->installEventFilter(this);
}

bool PlainCopy::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy) && m_area.isVisible()
            && m_area.textCursor().hasSelection()) {
            copyTo(QClipboard::Clipboard);
            event->accept();
            return true;
        }
        // A selection made with the keys fills the X selection once the area has handled them.
        if (watched == &m_area)
            QMetaObject::invokeMethod(this, &PlainCopy::replaceRichSelection, Qt::QueuedConnection);
        return false;
    case QEvent::MouseButtonPress:
        // Dragging the selection out would hand over the same rich copy: a plain left press
        // inside it starts a new selection instead, as a press elsewhere does. (The right
        // button keeps it, for the context menu's Copy; Shift extends it.)
        if (watched == m_area.viewport()) {
            const auto *press = static_cast<QMouseEvent *>(event);
            if (press->button() == Qt::LeftButton && press->modifiers() == Qt::NoModifier)
                leaveNoSelectionUnder(press->position().toPoint());
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == m_area.viewport())
            QMetaObject::invokeMethod(this, &PlainCopy::replaceRichSelection, Qt::QueuedConnection);
        return false;
    case QEvent::ContextMenu:
        if (watched == &m_area || watched == m_area.viewport()) {
            showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    default:
        return false;
    }
}

void PlainCopy::copyTo(QClipboard::Mode mode) const
{
    // The fragment's own plain text: paragraph ends as line ends, no-break spaces kept.
    QGuiApplication::clipboard()->setText(m_area.textCursor().selection().toPlainText(), mode);
}

void PlainCopy::replaceRichSelection() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !clipboard->ownsSelection()
        || !m_area.textCursor().hasSelection())
        return;
    // Asking for the formats makes none of them.
    const QMimeData *data = clipboard->mimeData(QClipboard::Selection);
    if (data && data->formats() != QStringList { QStringLiteral("text/plain") })
        copyTo(QClipboard::Selection);
}

void PlainCopy::leaveNoSelectionUnder(const QPoint &point)
{
    QTextCursor cursor = m_area.textCursor();
    if (!cursor.hasSelection())
        return;
    const int at = m_area.cursorForPosition(point).position();
    if (at >= cursor.selectionStart() && at <= cursor.selectionEnd()) {
        cursor.clearSelection();
        m_area.setTextCursor(cursor);
    }
}

void PlainCopy::showContextMenu(const QPoint &at)
{
    // The menu the area shows, its Copy taking the plain text.
    QMenu *menu = m_area.createStandardContextMenu();
    menu->setParent(&m_area, menu->windowFlags());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *copy = menu->findChild<QAction *>(QStringLiteral("edit-copy"))) {
        disconnect(copy, &QAction::triggered, nullptr, nullptr);
        connect(copy, &QAction::triggered, this, [this] { copyTo(QClipboard::Clipboard); });
    }
    menu->popup(at);
}

} // namespace ui::errorbox
