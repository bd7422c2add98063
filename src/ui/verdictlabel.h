// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lesson/verdict.h"

#include <QLabel>
#include <QString>

namespace ui {

// The verdict: a plain-text label whose text() is always the whole sentence, drawn only in the
// free area the window leaves it (up to the nearest control on its right and below). A
// sentence too wide for one line there wraps onto as many lines as fit; past that the surname
// is shortened in its middle with "…", and the whole sentence stays in the tooltip. A surname
// that could turn the sentence's direction is shown isolated.
class VerdictLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows the verdict for that answer on the surname, fitted by the core (lesson::fitVerdict).
    void setVerdict(lesson::Answer answer, const QString &surname);

    // What is drawn: the sentence, the surname isolated where needed and shortened where the
    // area is too small.
    [[nodiscard]] QString shownText() const { return m_shown; }
    // The label's place and the room it has, from the controls around it.
    [[nodiscard]] QRect freeArea() const;

    // What the tooltip shows of the whole sentence: isolated, wrapped to the screen, and with a
    // surname too long to read (or to lay out promptly) shortened in its middle.
    [[nodiscard]] QString shownToolTip() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Fit {
        int lines = 0;
        qreal width = 0;
    };
    [[nodiscard]] Fit fit(const QString &shown) const;
    [[nodiscard]] QString shownWith(QStringView surname) const;
    void layOut();

    lesson::Answer m_answer = lesson::Answer::yes;
    QString m_prefix;
    QString m_surname;
    QString m_suffix;
    QString m_shown;
    QSize m_size;
    // Nothing to change: QLabel draws the sentence itself, exactly as it always has.
    bool m_drawnByQLabel = true;
};

} // namespace ui
