// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

namespace ui::errorbox {

// Made just before a modal box opens over a window, it gives the keyboard back, once it goes
// out of scope after the box has closed, to that window and to the control that had it. A
// window manager does this on its own; without one X leaves the keyboard on the root window,
// where every key is lost, and Qt (6.4 and 6.8) gives it to no window of its own
// (tests/access/tst_qtfaults.cpp). Nothing is taken back from a program the user has gone on to.
class KeyboardReturn {
public:
    explicit KeyboardReturn(QWidget *window);
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};

} // namespace ui::errorbox
