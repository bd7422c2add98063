#include "ui/verdictlabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

namespace ui {
namespace {

// Qt's longest line (QFIXED_MAX); a wider unwrapped text is broken anyway.
constexpr int longestLine = 8'388'607;

} // namespace

int VerdictLabel::textWidth() const
{
    const QString shown = text();
    if (m_measuredWidth < 0 || !m_measuredText.isSharedWith(shown) || m_measuredFont != font()) {
        m_measuredText = shown;
        m_measuredFont = font();
        m_measuredWidth = fontMetrics().horizontalAdvance(shown);
    }
    return m_measuredWidth;
}

bool VerdictLabel::fitsQtLine() const
{
    return textWidth() < longestLine;
}

QSize VerdictLabel::sizeHint() const
{
    if (fitsQtLine())
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    const int extra = 2 * margin();
    return { textWidth() + m.left() + m.right() + extra,
             qCeil(QFontMetricsF(font()).height()) + m.top() + m.bottom() + extra };
}

void VerdictLabel::paintEvent(QPaintEvent *event)
{
    if (fitsQtLine()) {
        QLabel::paintEvent(event);
        return;
    }
    QTextLayout layout(text(), font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // Placed as QLabel places one line: centred by the font's unrounded height.
    const qreal top = area.top() + (area.height() - QFontMetricsF(font()).height()) / 2;
    layout.draw(&painter, QPointF(area.left(), top));
}

} // namespace ui
