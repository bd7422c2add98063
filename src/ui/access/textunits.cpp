// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/access/textunits.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ui::access {
namespace {

using Starts = std::vector<int>;

// Where Qt's finder finds a boundary of the kind that starts a unit. A word starts where a word
// item does; every grapheme or sentence boundary starts one.
Starts foundStarts(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    Starts starts { 0 };
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary()) {
        if (type != QTextBoundaryFinder::Word
            || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
            starts.push_back(static_cast<int>(at));
    }
    return starts;
}

Starts lineStarts(const QString &text)
{
    Starts starts { 0 };
    for (qsizetype at = text.indexOf(u'\n'); at >= 0 && at + 1 < text.size();
         at = text.indexOf(u'\n', at + 1))
        starts.push_back(static_cast<int>(at + 1));
    return starts;
}

Starts unitStarts(const QString &text, QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary:
        return foundStarts(text, QTextBoundaryFinder::Grapheme);
    case QAccessible::WordBoundary:
        return foundStarts(text, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary:
        return foundStarts(text, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return lineStarts(text);
    case QAccessible::NoBoundary:
        break;
    }
    return { 0 };
}

} // namespace

TextUnits::TextUnits(const QString &text, QAccessible::TextBoundaryType type)
    : m_starts(unitStarts(text, type)), m_characters(type == QAccessible::CharBoundary)
{
    // Closed by the text's end; an empty text has its one edge only.
    if (!text.isEmpty())
        m_starts.push_back(static_cast<int>(text.size()));
}

TextSpan TextUnits::at(int offset) const
{
    const int end = length();
    if (offset >= end) {
        if (m_characters || end == 0)
            return { end, end };
        // The last unit, which ends here.
        return { m_starts[m_starts.size() - 2], end };
    }
    const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return { *(next - 1), *next };
}

TextSpan TextUnits::before(int offset) const
{
    const int start = at(offset).start;
    if (start == 0)
        return {};
    const auto here = std::lower_bound(m_starts.begin(), m_starts.end(), start);
    return { *(here - 1), start };
}

TextSpan TextUnits::after(int offset) const
{
    const int end = at(offset).end;
    if (end == length())
        return { end, end };
    const auto here = std::lower_bound(m_starts.begin(), m_starts.end(), end);
    return { end, *(here + 1) };
}

} // namespace ui::access
