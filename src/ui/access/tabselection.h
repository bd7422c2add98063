// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace ui::access {

// Selects a field's text when Tab brings the keyboard to it, as Qt does, but once the field's
// gain of the focus has been told to assistive technology rather than before. Qt selects as
// the field takes the focus and only then tells of it: Orca 43, told of a selection in another
// field than its focus, reads the value out, then reads it again with the field, «314 выделен |
// Объём текст. | 314 выделен.». The window calls focusMoved() once its Tab move is done; a
// child of the window. Orca 48 (Qt 6.8 on) reads the field once as Qt leaves it: there the
// fields are not watched. The class goes with Debian 12 (tests/access/orca_faults.py).
class TabSelection : public QObject {
public:
    explicit TabSelection(QWidget &window);

    // Watches this field before Qt 6.8: Tab into it selects its text after the move.
    void watch(QLineEdit &field);
    // The move along the tab order is done, Qt's news of it sent: select what Tab reached.
    void focusMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_reached;
};

} // namespace ui::access
