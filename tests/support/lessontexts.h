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
