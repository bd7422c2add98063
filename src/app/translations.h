// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;
class QString;

namespace app {

// Qt's own texts (the help's headings, an edit field's context menu, the error box's buttons) in
// the program's language: Russian for a Russian user, from Qt's translations (Debian's
// qt6-translations-l10n), or, where those are not installed, from the program's own few; English
// for everyone else, as the program's own texts are.
void installQtTranslations(QCoreApplication &application);

// The same, with Qt's translations looked for in folder.
void installQtTranslationsFrom(QCoreApplication &application, const QString &folder);

} // namespace app
