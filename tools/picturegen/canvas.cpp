// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Draws strokes and rounded rectangles into a grid of ink numbers, then averages that grid down to
// a QImage. Both kinds of shape visit a clipped box of samples, test each sample's centre against
// a distance and overwrite the ink there, so a later shape covers an earlier one and the order of
// calls matters. The grid starts out as ink 0, which is therefore the background. Colours come in
// only with resolve, which leaves the grid unchanged.
SampleCanvas::SampleCanvas(QSize pixels, int samplesPerPixel)
    : m_pixels(pixels), m_samples(samplesPerPixel), m_width(pixels.width() * samplesPerPixel),
      m_height(pixels.height() * samplesPerPixel),
      m_ink(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0)
{
}

void SampleCanvas::stroke(const Polyline &line, double width, std::uint8_t ink)
{
    const double radius = width / 2;
    // A single point is stamped as a segment of length zero and becomes a round dot; an empty line
    // draws nothing.
    if (line.size() == 1)
        stampSegment(line.front(), line.front(), radius, ink);
    // Neighbouring segments both cover a full disc around the point they share, which makes the
    // joins round.
    for (std::size_t i = 1; i < line.size(); ++i)
        stampSegment(line[i - 1], line[i], radius, ink);
}

void SampleCanvas::fillRoundedRect(const QRectF &rect, double radius, std::uint8_t ink)
{
    // Inside means within radius of the rectangle shrunk by radius.
    const double left = rect.left() + radius;
    const double right = rect.right() - radius;
    const double top = rect.top() + radius;
    const double bottom = rect.bottom() - radius;
    const SampleRange cols = columns(rect.left(), rect.right());
    const SampleRange rws = rows(rect.top(), rect.bottom());
    for (int j = rws.first; j <= rws.last; ++j) {
        const double y = centre(j);
        // Zero between top and bottom, as dx is between left and right, so only the corners
        // measure in both directions. std::clamp needs its bounds in order: radius must not exceed
        // half the shorter side.
        const double dy = y - std::clamp(y, top, bottom);
        for (int i = cols.first; i <= cols.last; ++i) {
            const double x = centre(i);
            const double dx = x - std::clamp(x, left, right);
            if (dx * dx + dy * dy <= radius * radius)
                m_ink[static_cast<std::size_t>(j) * m_width + i] = ink;
        }
    }
}

QImage SampleCanvas::resolve(std::span<const QRgb> inks) const
{
    const bool opaque =
        std::all_of(inks.begin(), inks.end(), [](QRgb c) { return qAlpha(c) == 255; });
    QImage image(m_pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    const int perPixel = m_samples * m_samples;
    std::vector<int> count(inks.size());
    for (int y = 0; y < m_pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < m_pixels.width(); ++x) {
            std::fill(count.begin(), count.end(), 0);
            for (int sy = 0; sy < m_samples; ++sy) {
                const std::size_t row = static_cast<std::size_t>(y * m_samples + sy) * m_width;
                // at() throws std::out_of_range if the grid holds an ink for which inks has no
                // colour.
                for (int sx = 0; sx < m_samples; ++sx)
                    ++count.at(m_ink[row + x * m_samples + sx]);
            }
            // Weighted by alpha, so a half-transparent edge keeps the colour of what covers it.
            int alpha = 0, red = 0, green = 0, blue = 0;
            for (std::size_t k = 0; k < inks.size(); ++k) {
                const int weight = count[k] * qAlpha(inks[k]);
                alpha += weight;
                red += weight * qRed(inks[k]);
                green += weight * qGreen(inks[k]);
                blue += weight * qBlue(inks[k]);
            }
            // Nothing visible covers this pixel, and the divisions below would be by zero.
            if (alpha == 0) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Adding half the divisor rounds to the nearest whole number. With 64 samples, 16
            // opaque and 48 transparent, alpha is 4080 and the pixel gets (4080 + 32) / 64 = 64,
            // with the colour of the opaque ink.
            line[x] = qRgba((red + alpha / 2) / alpha, (green + alpha / 2) / alpha,
                            (blue + alpha / 2) / alpha, (alpha + perPixel / 2) / perPixel);
        }
    }
    return image;
}

SampleCanvas::SampleRange SampleCanvas::columns(double from, double to) const
{
    // Both ends are inclusive. Rounding outwards may take in samples too many, which the caller's
    // distance test rejects.
    return { std::max(0, static_cast<int>(std::floor(from * m_samples))),
             std::min(m_width - 1, static_cast<int>(std::ceil(to * m_samples))) };
}

SampleCanvas::SampleRange SampleCanvas::rows(double from, double to) const
{
    return { std::max(0, static_cast<int>(std::floor(from * m_samples))),
             std::min(m_height - 1, static_cast<int>(std::ceil(to * m_samples))) };
}

double SampleCanvas::centre(int sample) const
{
    return (sample + 0.5) / m_samples;
}

void SampleCanvas::stampSegment(QPointF a, QPointF b, double radius, std::uint8_t ink)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // Stays squared, since the projection divides by it. Zero means that a and b coincide; t is
    // then 0.
    const double length2 = dx * dx + dy * dy;
    const SampleRange cols =
        columns(std::min(a.x(), b.x()) - radius, std::max(a.x(), b.x()) + radius);
    const SampleRange rws = rows(std::min(a.y(), b.y()) - radius, std::max(a.y(), b.y()) + radius);
    for (int j = rws.first; j <= rws.last; ++j) {
        const double y = centre(j);
        for (int i = cols.first; i <= cols.last; ++i) {
            const double x = centre(i);
            // The nearest point of the segment, then the distance to it.
            const double t = length2 > 0
                ? std::clamp(((x - a.x()) * dx + (y - a.y()) * dy) / length2, 0.0, 1.0)
                : 0.0;
            const double ex = x - (a.x() + t * dx);
            const double ey = y - (a.y() + t * dy);
            if (ex * ex + ey * ey <= radius * radius)
                m_ink[static_cast<std::size_t>(j) * m_width + i] = ink;
        }
    }
}
