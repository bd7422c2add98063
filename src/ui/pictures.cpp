// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/pictures.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QString>

namespace ui {

void showPicture(QLabel &label)
{
    const QString name = label.property("picture").toString();
    // Before the window is shown the label knows no density of its own: take its screen's.
    const qreal density = label.screen() ? label.screen()->devicePixelRatio() : 1.0;
    if (density <= 1) {
        label.setPixmap(QPixmap(QStringLiteral(":/pictures/%1.bmp").arg(name)));
        return;
    }
    // Denser screens get the picture drawn at twice the size, brought smoothly to the screen's
    // pixels where the density is not exactly 2, never the 1x bitmap blown up.
    QPixmap twice(QStringLiteral(":/pictures/%1@2x.png").arg(name));
    const QSize pixels = (QSizeF(label.size()) * density).toSize();
    if (twice.size() != pixels)
        twice = twice.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    twice.setDevicePixelRatio(density);
    label.setPixmap(twice);
}

} // namespace ui
