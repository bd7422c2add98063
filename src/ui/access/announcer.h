// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace ui::access {

// Tells a screen reader something that happened away from the keyboard focus (the verdict, the
// results), once and whole, without moving the focus. Qt 6.4 has no announcement event, and
// Orca 43 ignores a label's changed name: the announcer is an object of the notification role
// that shows itself with each message, which is what Orca speaks of a notification.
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
