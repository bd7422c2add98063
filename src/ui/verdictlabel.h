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
};

} // namespace ui
