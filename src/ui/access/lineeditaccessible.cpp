// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/lineeditaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace ui::access {

LineEditAccessible::LineEditAccessible(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit *LineEditAccessible::lineEdit() const
{
    return static_cast<QLineEdit *>(object());
}

QString LineEditAccessible::shownText() const
{
    return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text()
                                                       : lineEdit()->displayText();
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LineEditAccessible::text(QAccessible::Text type) const
{
    return type == QAccessible::Value ? shownText() : QAccessibleWidget::text(type);
}

void LineEditAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (lineEdit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (lineEdit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + lineEdit()->selectionLength();
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // From the first offset up to the second, never past the text's edges; -1 is its end.
    const QString shown = shownText();
    const auto length = static_cast<int>(shown.size());
    const int start = std::clamp(startOffset, 0, length);
    const int end = endOffset == -1 ? length : std::clamp(endOffset, 0, length);
    if (start >= end)
        return {};
    return shown.mid(start, end - start);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return unitText(&TextUnits::before, offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    return unitText(&TextUnits::after, offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return unitText(&TextUnits::at, offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::unitText(Question question, int offset,
                                     QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                     int *endOffset) const
{
    const QString shown = shownText();
    // As Qt's bridge passes them on: -1 for the text's end, -2 for the cursor.
    if (offset == -1)
        offset = static_cast<int>(shown.size());
    else if (offset == -2)
        offset = cursorPosition();
    if (offset < 0 || offset > shown.size() || boundaryType < QAccessible::CharBoundary
        || boundaryType > QAccessible::NoBoundary) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const TextSpan span = (units(shown, boundaryType).*question)(offset);
    *startOffset = span.start;
    *endOffset = span.end;
    return shown.mid(span.start, span.end - span.start);
}

const TextUnits &LineEditAccessible::units(const QString &shown,
                                           QAccessible::TextBoundaryType boundaryType) const
{
    if (!m_unitsOf.isSharedWith(shown) && m_unitsOf != shown) {
        m_unitsOf = shown;
        m_units.fill(std::nullopt);
    }
    std::optional<TextUnits> &found = m_units.at(boundaryType);
    if (!found)
        found.emplace(shown, boundaryType);
    return *found;
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(shownText().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    // Measured from the cursor, whose place already accounts for the field's scrolling.
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(lineEdit()->font());
    const QRect cursor = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorAt = lineEdit()->cursorPosition();
    const int left = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(cursorAt));
    const QRect local(left, cursor.top(), metrics.horizontalAdvance(shown.at(offset)),
                      cursor.height());
    return QRect(lineEdit()->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int /*offset*/, int *startOffset, int *endOffset) const
{
    // One plain run over the whole text: a line edit has no formatting of its own.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (lineEdit()->isReadOnly() || startOffset > endOffset)
        return;
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace ui::access
