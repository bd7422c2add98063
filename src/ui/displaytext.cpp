// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/displaytext.h"

#include "lesson/text.h"

#include <QByteArray>
#include <QChar>

#include <algorithm>
#include <cstddef>

namespace ui {
namespace {

constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

char32_t codePointAt(QStringView text, qsizetype &i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[++i]);
    return c.unicode();
}

bool turnsDirection(char32_t codePoint)
{
    switch (QChar::direction(codePoint)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

bool needsIsolation(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (turnsDirection(codePointAt(text, i)))
            return true;
    }
    return false;
}

// Qt's text layout starts a new bidirectional paragraph at these, which would end an isolate.
bool breaksParagraph(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

QString isolatedForDisplay(QStringView inserted)
{
    if (!needsIsolation(inserted))
        return inserted.toString();
    QString shown;
    shown.reserve(inserted.size() + 2);
    shown += firstStrongIsolate;
    int openIsolates = 0;
    for (const QChar c : inserted) {
        if (breaksParagraph(c)) {
            // Each paragraph's piece gets an isolate of its own.
            shown += QString(qsizetype(openIsolates), popDirectionalIsolate);
            openIsolates = 0;
            shown += popDirectionalIsolate;
            shown += c;
            shown += firstStrongIsolate;
            continue;
        }
        switch (c.direction()) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++openIsolates;
            break;
        case QChar::DirPDI:
            // A closing mark with no opening one of its own would end the outer isolate early:
            // it is invisible, so it is left out of what is shown.
            if (openIsolates == 0)
                continue;
            --openIsolates;
            break;
        default:
            break;
        }
        shown += c;
    }
    shown += QString(qsizetype(openIsolates), popDirectionalIsolate);
    shown += popDirectionalIsolate;
    return shown;
}

QString cutText(QStringView text, const lesson::MiddleCut &cut)
{
    static const QString mark =
        QString::fromUtf8(lesson::ellipsis.data(), static_cast<qsizetype>(lesson::ellipsis.size()));
    return text.left(static_cast<qsizetype>(cut.headUnits)).toString() + mark
        + text.right(static_cast<qsizetype>(cut.tailUnits)).toString();
}

QString middleShortened(QStringView text, qsizetype count)
{
    const QByteArray utf8 = text.toUtf8();
    return cutText(text,
                   lesson::middleCut({ utf8.constData(), static_cast<std::size_t>(utf8.size()) },
                                     static_cast<std::size_t>(std::max<qsizetype>(count, 0))));
}

} // namespace ui
