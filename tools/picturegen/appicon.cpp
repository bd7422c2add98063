// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "appicon.h"

#include "canvas.h"
#include "colours.h"
#include "paths.h"

#include <QRgb>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr int samplesPerPixel = 8;
constexpr QRgb transparent = qRgba(0, 0, 0, 0);
constexpr QRgb rim = qRgb(18, 84, 9);
constexpr QRgb tile = pictureBackground;
constexpr QRgb line = pictureLine;
enum Ink : std::uint8_t { TransparentInk, RimInk, TileInk, LineInk };

struct IconStyle {
    int size;
    int padding; // transparent margin around the tile
    double rimWidth;
    double lineWidth;
    double side; // of the cube's front face
    double depth; // how far the back face is shifted up and right
    bool hiddenEdges;
};

// Whole-pixel line widths, and cubes whose outer width has the parity of the tile's, so that the
// edges stay sharp and the cube sits exactly in the middle. Hidden edges only where there is room.
constexpr std::array<IconStyle, 8> styles { {
    { 16, 0, 1, 1, 7, 4, false },
    { 22, 1, 1, 1, 9, 4, false },
    { 24, 1, 1, 1, 10, 5, false },
    { 32, 1, 1, 2, 15, 7, false },
    { 48, 2, 1, 2, 22, 10, false },
    { 64, 2, 2, 3, 30, 15, false },
    { 128, 4, 3, 5, 60, 29, true },
    { 256, 8, 5, 8, 120, 58, true },
} };

const IconStyle &styleFor(int size)
{
    const auto style = std::find_if(styles.begin(), styles.end(),
                                    [size](const IconStyle &s) { return s.size == size; });
    if (style == styles.end())
        throw std::invalid_argument("no icon style for this size");
    return *style;
}

// Centres a line on whole pixels: on a pixel's middle for odd widths, on its edge for even ones.
double snapped(double v, double lineWidth)
{
    const bool odd = static_cast<long>(std::lround(lineWidth)) % 2 == 1;
    return odd ? std::floor(v) + 0.5 : std::round(v);
}

} // namespace

QImage drawIcon(int size)
{
    const IconStyle &style = styleFor(size);
    SampleCanvas canvas({ size, size }, samplesPerPixel);
    const double inner = size - 2 * style.padding;
    const double radius = 0.18 * inner;
    const QRectF outer(style.padding, style.padding, inner, inner);
    canvas.fillRoundedRect(outer, radius, RimInk);
    canvas.fillRoundedRect(
        outer.adjusted(style.rimWidth, style.rimWidth, -style.rimWidth, -style.rimWidth),
        radius - style.rimWidth, TileInk);

    const double side = style.side;
    const double depth = style.depth;
    const double left = snapped(style.padding + (inner - side - depth) / 2, style.lineWidth);
    const double top = left; // the cube's extent is square, so it is centred both ways
    const QPointF up(depth, -depth);
    const QPointF a(left, top + depth + side), b(left + side, top + depth + side),
        c(left + side, top + depth), d(left, top + depth);
    canvas.stroke({ a, b, c, d, a }, style.lineWidth, LineInk);
    canvas.stroke({ d, d + up, c + up, c }, style.lineWidth, LineInk);
    canvas.stroke({ c + up, b + up, b }, style.lineWidth, LineInk);
    if (style.hiddenEdges) {
        // Finer than the visible edges, as in a textbook, with about four dashes to an edge.
        const double width = 0.6 * style.lineWidth;
        const DashPattern pattern { 0.16 * side, 0.1 * side };
        for (const QPointF &end : { a, d + up, b + up }) {
            for (const Polyline &dash :
                 dashes({ a + up, end }, pattern, width, DashEnd::Whole, DashEnd::Whole))
                canvas.stroke(dash, width, LineInk);
        }
    }
    const std::array inks { transparent, rim, tile, line };
    return canvas.resolve(inks);
}

QImage windowIcon16Colours()
{
    const auto mix = [](QRgb from, QRgb to, int quarters) {
        const auto channel = [quarters](int f, int t) {
            return (f * (4 - quarters) + t * quarters + 2) / 4;
        };
        return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                    channel(qBlue(from), qBlue(to)));
    };
    // The colours a 32-pixel drawing needs: the inks and the edges where two of them meet.
    const std::vector<QRgb> palette {
        transparent,
        rim,
        tile,
        line,
        mix(tile, line, 1),
        mix(tile, line, 2),
        mix(tile, line, 3),
        mix(rim, tile, 2),
        mix(rim, line, 2),
    };
    const QImage full = drawIcon(32);
    QImage indexed(full.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const QRgb pixel = full.pixel(x, y);
            if (qAlpha(pixel) < 128) {
                indexed.setPixel(x, y, 0);
                continue;
            }
            // The nearest colour; on a tie the first, so the choice never depends on anything else.
            int best = 1;
            int bestDistance = -1;
            for (int i = 1; i < static_cast<int>(palette.size()); ++i) {
                const int dr = qRed(pixel) - qRed(palette[i]);
                const int dg = qGreen(pixel) - qGreen(palette[i]);
                const int db = qBlue(pixel) - qBlue(palette[i]);
                const int distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            indexed.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return indexed;
}
