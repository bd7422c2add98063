// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "solids.h"

#include "paths.h"
#include "sketch.h"

namespace {

// Enough segments that no corner shows even at scale 2.
constexpr int arcSegments = 160;

// A box in oblique view: the front face, and the top and right faces receding up and to the right.
void box(Sketch &s)
{
    const QPointF depth(26, -22);
    const QPointF a(8.5, 84.5), b(64.5, 84.5), c(64.5, 36.5), d(8.5, 36.5);
    s.solid({ a, b, c, d, a });
    s.solid({ d, d + depth, c + depth, c });
    s.solid({ c + depth, b + depth, b });
}

// A pyramid on a rectangular base seen from a little above. The back corner of the base, and the
// three edges meeting there, are hidden; so are the diagonals of the base and the height.
void pyramid(Sketch &s)
{
    const QPointF a(8.5, 85.5), b(66.5, 85.5), c(90.5, 67.5), d(32.5, 67.5);
    const QPointF o = (a + c) / 2;
    const QPointF apex(o.x(), 8.5);
    s.solid({ a, b, c });
    s.solid({ apex, a });
    s.solid({ apex, b });
    s.solid({ apex, c });
    s.dashed({ c, d });
    s.dashed({ d, a });
    s.dashed({ apex, d });
    // In halves meeting at the foot of the height, so that a dash of each line crosses there.
    for (const QPointF &corner : { a, b, c, d })
        s.dashed({ corner, o }, DashEnd::Whole, DashEnd::Centred);
    s.dashed({ apex, o }, DashEnd::Whole, DashEnd::Centred);
}

// An upright cylinder: the whole top ellipse, the sides and the front of the bottom ellipse solid;
// the back of the bottom ellipse is hidden.
void cylinder(Sketch &s)
{
    const double rx = 38, ry = 10;
    const QPointF top(49.5, 18.5), bottom(49.5, 89.5);
    s.solid(ellipseArc(top, rx, ry, 0, 360, 2 * arcSegments));
    s.solid({ top + QPointF(-rx, 0), bottom + QPointF(-rx, 0) });
    s.solid({ top + QPointF(rx, 0), bottom + QPointF(rx, 0) });
    s.solid(ellipseArc(bottom, rx, ry, 0, 180, arcSegments));
    s.dashed(ellipseArc(bottom, rx, ry, 180, 360, arcSegments));
}

// A sphere: its outline and the equator, the front half solid and the back half dashed.
void sphere(Sketch &s)
{
    const double r = 39, equator = 11;
    const QPointF centre(49.5, 47.5);
    s.solid(ellipseArc(centre, r, r, 0, 360, 2 * arcSegments));
    s.solid(ellipseArc(centre, r, equator, 0, 180, arcSegments));
    s.dashed(ellipseArc(centre, r, equator, 180, 360, arcSegments));
}

} // namespace

const std::vector<SolidPicture> &solidPictures()
{
    static const std::vector<SolidPicture> pictures {
        { QStringLiteral("image1"), { 100, 99 }, box },
        { QStringLiteral("image2"), { 100, 94 }, pyramid },
        { QStringLiteral("image3"), { 100, 108 }, cylinder },
        { QStringLiteral("image4"), { 100, 95 }, sphere },
    };
    return pictures;
}

QImage drawPicture(const SolidPicture &picture, int scale)
{
    Sketch sketch(picture.size, scale);
    picture.draw(sketch);
    return sketch.image();
}
