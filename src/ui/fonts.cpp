#include "ui/fonts.h"

#include <QFont>
#include <QStringList>

namespace ui {

void installFontSubstitutes()
{
    // Carlito has Calibri's metrics; Liberation Sans is the nearest in width to the old
    // 8-point MS Sans Serif. The desktop's sans-serif face comes after them on its own.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               { QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif") });
}

} // namespace ui
