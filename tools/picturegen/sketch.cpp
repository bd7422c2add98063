// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "sketch.h"

#include "colours.h"

#include <array>

namespace {

// 8 x 8 samples: 65 levels of coverage, smooth enough for lines about one pixel wide.
constexpr int samplesPerPixel = 8;
// The inks are indexes into the colour array that image() fills, so they must stay below its size
// of 2.
constexpr std::uint8_t backgroundInk = 0;
constexpr std::uint8_t lineInk = 1;

} // namespace

Sketch::Sketch(QSize size, int scale)
    : m_canvas(size * scale, samplesPerPixel), m_scale(scale), m_pen(penFor(scale))
{
}

void Sketch::solid(const Polyline &points)
{
    m_canvas.stroke(scaled(points), m_pen.width, lineInk);
}

// The points are scaled before they are cut into dashes, because the pen's width and pattern are
// already in canvas pixels.
void Sketch::dashed(const Polyline &points, DashEnd start, DashEnd end)
{
    for (const Polyline &dash : dashes(scaled(points), m_pen.pattern, m_pen.width, start, end))
        m_canvas.stroke(dash, m_pen.width, lineInk);
}

QImage Sketch::image() const
{
    std::array<QRgb, 2> inks {};
    inks[backgroundInk] = pictureBackground;
    inks[lineInk] = pictureLine;
    return m_canvas.resolve(inks);
}

Sketch::Pen Sketch::penFor(int scale)
{
    // Every scale other than 1 gets the second pen.
    return scale == 1 ? Pen { 1.2, { 4.0, 3.0 } } : Pen { 2.2, { 8.0, 6.0 } };
}

// Works on its own copy, leaving the caller's points unchanged. At scale 2, (8.5, 36.5) becomes
// (17, 73).
Polyline Sketch::scaled(Polyline points) const
{
    for (QPointF &p : points)
        p *= m_scale;
    return points;
}
