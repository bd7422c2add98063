// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace app {

// What the program says in a terminal (its help, a refused option, no display), in the user's
// language: the Russian text for a Russian user, the English one for anyone else.
[[nodiscard]] QString inUserLanguage(const QString &russian, const QString &english);

// The name the program was started under, as its messages begin with it: argv[0] without its
// folder.
[[nodiscard]] QString commandName(const char *argv0);

} // namespace app
