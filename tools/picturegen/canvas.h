// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <span>
#include <vector>

using Polyline = std::vector<QPointF>;

// A drawing surface with several samples per pixel in each direction. Each sample holds the number
// of the ink that covered it last; a pixel is the average of its samples, in whole numbers. Only
// +, -, *, / and comparisons of doubles decide coverage, so every machine gets the same bytes.
class SampleCanvas {
public:
    SampleCanvas(QSize pixels, int samplesPerPixel);

    // A line with round ends and joins; coordinates are in pixels, (0, 0) the top-left corner.
    void stroke(const Polyline &line, double width, std::uint8_t ink);
    void fillRoundedRect(const QRectF &rect, double radius, std::uint8_t ink);

    // inks[i] is the colour of ink i. Format_RGB32 if every ink is opaque, else Format_ARGB32.
    [[nodiscard]] QImage resolve(std::span<const QRgb> inks) const;

private:
    struct SampleRange {
        int first;
        int last;
    };
    [[nodiscard]] SampleRange columns(double from, double to) const;
    [[nodiscard]] SampleRange rows(double from, double to) const;
    [[nodiscard]] double centre(int sample) const;
    void stampSegment(QPointF a, QPointF b, double radius, std::uint8_t ink);

    QSize m_pixels;
    int m_samples;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_ink;
};
