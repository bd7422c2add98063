// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace ui {

// User text as it is shown inside one of the program's sentences: set apart with Unicode's
// first-strong isolates (FSI ... PDI), so that no right-to-left letter or direction control in
// it turns the words around it. Text that holds neither is returned as it is: isolating it
// would change nothing on the screen. Display only; the sentence itself keeps the text as typed.
[[nodiscard]] QString isolatedForDisplay(QStringView inserted);

// The first and last characters of text, count UTF-16 units of them in all, with "…" between
// them, cut where the core cuts (calc::middleCut): a surrogate pair is never split.
[[nodiscard]] QString middleShortened(QStringView text, qsizetype count);

} // namespace ui
