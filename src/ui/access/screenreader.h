// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace ui::access {

// Whether the desktop's screen reader is on, as the accessibility bus says
// (org.a11y.Status.ScreenReaderEnabled): on while the user has the screen reader running, off
// where accessibility is on for an on-screen keyboard or a magnifier. Asked without waiting, at
// start and again each time refresh() is called; false until the first answer. A child of
// parent.
class ScreenReader : public QObject {
public:
    explicit ScreenReader(QObject *parent);

    [[nodiscard]] bool running() const { return m_running; }
    void refresh();

private:
    bool m_running = false;
};

// Whether the Qt the program runs on is older than 6.8: Debian 12, whose screen reader is Orca
// 43 (Debian 13 has Qt 6.8 and Orca 48). The library running is asked, not the one built
// against: a Debian 12 build runs on Debian 13 too. What Orca 43 alone needs is done only here,
// and goes with Debian 12.
[[nodiscard]] bool qtBefore6_8();

} // namespace ui::access
