// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

void installQtTranslations(QCoreApplication &application)
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return; // Qt's texts are English already: nothing to read
    auto *translator = new QTranslator(&application);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        translator->deleteLater();
}

} // namespace app
