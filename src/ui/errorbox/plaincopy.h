// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QClipboard>
#include <QObject>

class QPoint;
class QTextEdit;
class QWidget;

namespace ui::errorbox {

// Copies a read-only text area's selection as the plain text it is, at once, whatever its length.
// Qt copies such a selection as rich text whose formats are all made as soon as any one is asked
// for, Markdown among them, which on Qt 6.8 took almost four minutes for a million characters
// while the program stood still (44 ms on Qt 6.4, where it is kept for the box's own copy keys;
// tests/access/tst_qtfaults.cpp shows the rich copy). Installed on the area and on the box around
// it, it takes every way a copy leaves: the copy keys (the box passes its own to the area), the
// area's context menu, the X selection that selecting with the mouse or the keys fills, and
// dragging the selection out (not offered). A child of the box.
class PlainCopy : public QObject {
public:
    PlainCopy(QWidget &box, QTextEdit &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void copyTo(QClipboard::Mode mode) const;
    void replaceRichSelection() const;
    void leaveNoSelectionUnder(const QPoint &point);
    void showContextMenu(const QPoint &at);

    QTextEdit &m_area;
};

} // namespace ui::errorbox
