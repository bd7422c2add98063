// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The texts the window shows, as the tests expect them: written once, here.

#include <QString>

namespace testing {

// The verdict's frame: "Да" (Button1) praises, "Нет" (Button2) regrets.
inline QString verdictPrefix(bool yes)
{
    return yes ? QStringLiteral("Отлично! ") : QStringLiteral("Жаль, ");
}
inline QString verdictSuffix(bool yes)
{
    return yes ? QStringLiteral(" очень обрадуется! =)") : QStringLiteral(" очень растроится! =(");
}

// The verdict for a surname, the surname as typed.
inline QString verdictText(bool yes, const QString &surname)
{
    return verdictPrefix(yes) + surname + verdictSuffix(yes);
}

// The question «Да» and «Нет» answer.
inline QString question()
{
    return QStringLiteral("Учитель, Вы бы поставили этому ученику 12 балов?");
}

// What a screen reader is told of the three results, each after its field's caption.
inline QString resultsAnnouncement(const QString &lateral, const QString &volume,
                                   const QString &total)
{
    return QStringLiteral("Площадь боковой поверхности: %1. Объём: %2. Площадь полной "
                          "поверхности: %3.")
        .arg(lateral, volume, total);
}

// What a screen reader is told after «Очистку».
inline QString clearedAnnouncement()
{
    return QStringLiteral("Все поля очищены.");
}

// What follows the typed text in the conversion error.
inline QString conversionErrorEnd()
{
    return QStringLiteral("' is not a valid integer value");
}

// The message the form hands to its error display when a dimension is not a whole number.
inline QString conversionError(const QString &typed)
{
    return u'\'' + typed + conversionErrorEnd();
}

// The same message as the error box shows it, with its closing full stop.
inline QString shownConversionError(const QString &typed)
{
    return conversionError(typed) + u'.';
}

} // namespace testing
