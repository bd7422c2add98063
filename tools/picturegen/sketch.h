// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include "canvas.h"
#include "paths.h"

#include <QImage>
#include <QSize>

// Draws a picture in its scale-1 pixel coordinates whatever the scale, so one description serves
// every size, each drawn at its own resolution. Pixel centres are at .5: lines there stay sharp.
class Sketch {
public:
    Sketch(QSize size, int scale);

    void solid(const Polyline &points);
    void dashed(const Polyline &points, DashEnd start = DashEnd::Whole,
                DashEnd end = DashEnd::Whole);

    [[nodiscard]] QImage image() const;

private:
    // Thin lines, dashes of about 4 and gaps of about 3 pixels at scale 1; at scale 2 the line
    // stays a little finer than doubled, as a pen on paper would.
    struct Pen {
        double width;
        DashPattern pattern;
    };
    [[nodiscard]] static Pen penFor(int scale);
    [[nodiscard]] Polyline scaled(Polyline points) const;

    SampleCanvas m_canvas;
    int m_scale;
    Pen m_pen;
};
