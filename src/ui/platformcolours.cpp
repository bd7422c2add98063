// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/platformcolours.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QWidget>

namespace ui {
namespace {

void giveBackPlatformColours(QWidget &client)
{
    // Only the roles the client area sets: every other one is inherited as it always is.
    const QPalette::ResolveMask roles = client.palette().resolveMask();
    const QList<QWidget *> controls = client.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (qobject_cast<QLabel *>(control))
            continue;
        QPalette platform = QApplication::palette(control);
        platform.setResolveMask(roles);
        control->setPalette(platform);
    }
}

class PlatformColours : public QObject {
public:
    explicit PlatformColours(QWidget &client) : QObject(&client), m_client(client) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Told to the window alone, and before the window hands the new palette on: the client
        // area itself may see no change, where the new palette differs in its own roles only.
        if (watched == m_client.window() && event->type() == QEvent::ApplicationPaletteChange)
            giveBackPlatformColours(m_client);
        return false;
    }

private:
    QWidget &m_client;
};

} // namespace

void keepPlatformColours(QWidget &client)
{
    giveBackPlatformColours(client);
    client.window()->installEventFilter(new PlatformColours(client));
}

} // namespace ui
