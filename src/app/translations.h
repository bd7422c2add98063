// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace app {

// Qt's own texts (an edit field's context menu, standard buttons) in the user's language, where
// Qt has a translation for it.
void installQtTranslations(QCoreApplication &application);

} // namespace app
