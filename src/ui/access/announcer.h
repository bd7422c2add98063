// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace ui::access {

// Tells a screen reader something that happened away from the keyboard focus (the verdict, the
// results), once and whole, without moving the focus. Orca (43 and 48) ignores a label's changed
// name. Built with Qt 6.8 or later, it sends Qt's announcement event, which Orca 48 says; Qt
// before 6.8 has none, and Orca 43 would not listen for one: there the announcer is an object of
// the notification role that shows itself with each message, which is what Orca speaks of a
// notification (its interface is installed with the window's others). The Debian 12 build keeps
// that on Debian 13 too. tests/access/orca_faults.py shows each with the real Orca.
class Announcer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void announce(const QString &message);
    // The last message, as assistive technology reads it.
    [[nodiscard]] QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace ui::access
