// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lesson/text.h"

#include <QString>
#include <QStringView>

namespace ui {

// User text as it is shown inside one of the program's sentences: set apart with Unicode's
// first-strong isolates (FSI ... PDI), so that no right-to-left letter or direction control in
// it turns the words around it. Text that holds neither is returned as it is: isolating it
// would change nothing on the screen. Display only; the sentence itself keeps the text as typed.
[[nodiscard]] QString isolatedForDisplay(QStringView inserted);

// The text cut to its start "…" end where the core cut it, made in the text itself, so what the
// field holds stays as it is: cut counts UTF-16 units, as a QString does.
[[nodiscard]] QString cutText(QStringView text, const lesson::MiddleCut &cut);

// The first and last characters of text, count UTF-16 units of them in all, with "…" between
// them, cut where the core cuts (lesson::middleCut): a surrogate pair is never split.
[[nodiscard]] QString middleShortened(QStringView text, qsizetype count);

} // namespace ui
