// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/screenreader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLibraryInfo>
#include <QString>
#include <QVersionNumber>

namespace ui::access {

ScreenReader::ScreenReader(QObject *parent) : QObject(parent)
{
    refresh();
}

void ScreenReader::refresh()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    auto *answer = new QDBusPendingCallWatcher(bus.asyncCall(ask, 2000), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                const QDBusPendingReply<QDBusVariant> reply = *call;
                if (!reply.isError())
                    m_running = reply.value().variant().toBool();
                call->deleteLater();
            });
}

bool qtBefore6_8()
{
    return QLibraryInfo::version() < QVersionNumber(6, 8);
}

} // namespace ui::access
