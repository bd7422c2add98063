// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "app/terminal.h"

#include <QLocale>

#include <string_view>

namespace app {

QString inUserLanguage(const QString &russian, const QString &english)
{
    return QLocale::system().language() == QLocale::Russian ? russian : english;
}

QString commandName(const char *argv0)
{
    const std::string_view path = argv0 ? argv0 : "vychisleniya";
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace app
