#pragma once

#include <QLabel>

namespace ui {

// A one-line plain-text label as wide as its whole text, however long. QLabel
// lays text out with Qt's line limit of 8 388 607 px and breaks a longer line
// into several, over the controls below.
class VerdictLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] bool fitsQtLine() const;
    // The text's width in the label's font, measured once per text and font: measuring a long
    // verdict costs a third of a second, and every paint asks.
    [[nodiscard]] int textWidth() const;

    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredWidth = -1;
};

} // namespace ui
