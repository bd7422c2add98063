#pragma once

// The texts the window shows, as the tests expect them: written once, here.

#include <QString>

namespace testing {

// The verdict for a surname: "Да" (Button1) praises, "Нет" (Button2) regrets; the surname as typed.
inline QString verdictText(bool yes, const QString &surname)
{
    return yes ? QStringLiteral("Отлично! ") + surname + QStringLiteral(" очень обрадуется! =)")
               : QStringLiteral("Жаль, ") + surname + QStringLiteral(" очень растроится! =(");
}

// The message the form hands to its error display when a dimension is not a whole number.
inline QString conversionError(const QString &typed)
{
    return u'\'' + typed + QStringLiteral("' is not a valid integer value");
}

// The same message as the error box shows it, with its closing full stop.
inline QString shownConversionError(const QString &typed)
{
    return conversionError(typed) + u'.';
}

} // namespace testing
