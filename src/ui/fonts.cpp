#include "ui/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <utility>

namespace ui {

void nameInstalledFaces(QWidget &styled)
{
    static const std::array<std::pair<QString, QString>, 2> standIns { {
        { QStringLiteral("Calibri"), QStringLiteral("Carlito") },
        { QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans") },
    } };
    // The installed families by their own names: hasFamily() also answers yes for a name that
    // fontconfig maps to something else under some locales.
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&installed](const QString &family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    QString sheet = styled.styleSheet();
    const QString before = sheet;
    for (const auto &[designed, standIn] : standIns) {
        if (!isInstalled(designed) && isInstalled(standIn))
            sheet.replace(u'"' + designed + u'"', u'"' + standIn + u'"');
    }
    if (sheet != before) {
        // Cleared first: set over the description's own sheet, the controls kept the fonts it
        // had named.
        styled.setStyleSheet(QString());
        styled.setStyleSheet(sheet);
    }
}

} // namespace ui
