// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>

namespace testing {

// The label is as wide as its whole text, to within the pixel or two a label adds for its edge.
inline bool wholeTextFits(const QLabel *label)
{
    const int advance = label->fontMetrics().horizontalAdvance(label->text());
    return label->width() >= advance && label->width() <= advance + 2;
}

// The label's width against its text's, for a failure message.
inline QString fitReport(const QLabel *label)
{
    return QStringLiteral("%1 px wide for %2 px of text")
        .arg(label->width())
        .arg(label->fontMetrics().horizontalAdvance(label->text()));
}

} // namespace testing
