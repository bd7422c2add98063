// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/verdictlabel.h"

#include "ui/displaytext.h"
#include "ui/neighbours.h"

#include "lesson/verdict.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>
#include <QtMath>

#include <algorithm>

namespace ui {
namespace {

// A tooltip of a million characters takes seconds to lay out; this many show at once.
constexpr qsizetype longestInToolTip = 500;

QTextOption wrapping()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    return option;
}

int lineHeight(const QFont &font)
{
    return qCeil(QFontMetricsF(font).height());
}

} // namespace

void VerdictLabel::setVerdict(lesson::Answer answer, const QString &surname)
{
    const lesson::VerdictFrame frame = lesson::verdictFrame(answer);
    m_answer = answer;
    m_prefix = QString::fromUtf8(frame.prefix.data(), static_cast<qsizetype>(frame.prefix.size()));
    m_surname = surname;
    m_suffix = QString::fromUtf8(frame.suffix.data(), static_cast<qsizetype>(frame.suffix.size()));
    setText(m_prefix + surname + m_suffix);
    layOut();
}

QRect VerdictLabel::freeArea() const
{
    // Not bounded by the parent's size: before it is shown, that is not the window's yet.
    const lesson::Place area =
        lesson::freeArea({ x(), y(), width(), height() }, neighbours(*this), QWIDGETSIZE_MAX);
    return { area.left, area.top, area.width, area.height };
}

VerdictLabel::Fit VerdictLabel::fit(const QString &shown) const
{
    QTextLayout layout(shown, font());
    layout.setTextOption(wrapping());
    const int width = freeArea().width();
    Fit result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++result.lines;
        result.width = std::max(result.width, line.naturalTextWidth());
    }
    layout.endLayout();
    return result;
}

QString VerdictLabel::shownWith(QStringView surname) const
{
    return m_prefix + isolatedForDisplay(surname) + m_suffix;
}

void VerdictLabel::layOut()
{
    ensurePolished();
    const QRect area = freeArea();
    const auto shownOf = [this](const lesson::ShownVerdict &shown) {
        return shown.shortened ? shownWith(cutText(m_surname, shown.cut)) : shownWith(m_surname);
    };
    const QByteArray surname = m_surname.toUtf8();
    const lesson::ShownVerdict shown = lesson::fitVerdict(
        m_answer, { surname.constData(), static_cast<std::size_t>(surname.size()) }, area.height(),
        lineHeight(font()),
        [&](const lesson::ShownVerdict &tried) { return fit(shownOf(tried)).lines; });
    const bool shortened = shown.shortened;
    m_shown = shownOf(shown);
    const Fit fitted = fit(m_shown);

    m_drawnByQLabel = fitted.lines == 1 && m_shown == text();
    const int rows =
        std::min(fitted.lines, lesson::verdictLines(area.height(), lineHeight(font())));
    const QMargins m = contentsMargins();
    m_size = QSize(std::min(qCeil(fitted.width) + 1, area.width()) + m.left() + m.right(),
                   rows * lineHeight(font()) + m.top() + m.bottom());
    // The tooltip holds what the label cannot show.
    setToolTip(shortened ? text() : QString());
    updateGeometry();
    update();
}

QSize VerdictLabel::sizeHint() const
{
    if (m_drawnByQLabel)
        return QLabel::sizeHint();
    return m_size;
}

QSize VerdictLabel::minimumSizeHint() const
{
    if (m_drawnByQLabel)
        return QLabel::minimumSizeHint();
    return m_size;
}

QString VerdictLabel::shownToolTip() const
{
    const QString kept = m_surname.size() > longestInToolTip
        ? middleShortened(m_surname, longestInToolTip)
        : m_surname;
    // A rich-text tooltip wraps at word boundaries only: a very long word gets places to break.
    constexpr qsizetype longestUnbroken = 32;
    QString surname;
    surname.reserve(kept.size() + kept.size() / longestUnbroken);
    qsizetype run = 0;
    for (const QChar c : kept) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestUnbroken && !c.isLowSurrogate() && !c.isMark()) {
            surname += u'\u200B';
            run = 1;
        }
        surname += c;
    }
    // Escaped and set in a paragraph only so that the tooltip wraps; the text stays plain.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + shownWith(surname).toHtmlEscaped()
        + QStringLiteral("</p>");
}

bool VerdictLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), shownToolTip(), this);
        return true;
    }
    return QLabel::event(event);
}

void VerdictLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !text().isEmpty()) {
        layOut();
        adjustSize();
    }
}

void VerdictLabel::paintEvent(QPaintEvent *event)
{
    if (m_drawnByQLabel) {
        QLabel::paintEvent(event);
        return;
    }
    QTextLayout layout(m_shown, font());
    layout.setTextOption(wrapping());
    const QRect area = contentsRect();
    const int height = lineHeight(font());
    layout.beginLayout();
    int row = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, row++ * height));
    }
    layout.endLayout();
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.setClipRect(area);
    layout.draw(&painter, area.topLeft());
}

} // namespace ui
