// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/access/textunits.h"

#include <QAccessibleWidget>

#include <array>
#include <optional>

class QLineEdit;

namespace ui::access {

// A line edit as assistive technology reads it, every question answered here from the field's
// text. Qt's own answers (6.4 and 6.8) fail a screen reader: it reports the formatting as an
// empty run at every offset (a line built from those runs drops its last character), and asked
// for the word at the end of the text, as Orca asks on Ctrl+Left and Ctrl+Right, it never
// returns. tests/access/tst_qtfaults.cpp shows both on Qt's own line edit.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit);

    void *interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;
    [[nodiscard]] QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int *startOffset, int *endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    [[nodiscard]] QLineEdit *lineEdit() const;
    // What the field shows: its text, or the masked text of a password field.
    [[nodiscard]] QString shownText() const;

    using Question = TextSpan (TextUnits::*)(int offset) const;
    [[nodiscard]] QString unitText(Question question, int offset,
                                   QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                   int *endOffset) const;
    // The units of the shown text, found again only once it has changed: a screen reader asks
    // several questions of the same text for every key.
    [[nodiscard]] const TextUnits &units(const QString &shown,
                                         QAccessible::TextBoundaryType boundaryType) const;
    mutable QString m_unitsOf;
    mutable std::array<std::optional<TextUnits>, QAccessible::NoBoundary + 1> m_units;
};

} // namespace ui::access
