#include "ui/pictures.h"

#include <QIcon>
#include <QLabel>
#include <QString>

namespace ui {

void showPicture(QLabel &label)
{
    const QString name = label.property("picture").toString();
    // A pixmap named in the description would always be the 1x file; an icon with both sizes
    // lets Qt pick the one that matches the pixel density.
    QIcon picture;
    picture.addFile(QStringLiteral(":/pictures/%1.bmp").arg(name));
    picture.addFile(QStringLiteral(":/pictures/%1@2x.png").arg(name));
    label.setPixmap(picture.pixmap(label.size(), label.devicePixelRatioF()));
}

} // namespace ui
