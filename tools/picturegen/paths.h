// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include "canvas.h"

#include <QPointF>

#include <vector>

// How a dashed line meets its end point: with a whole dash ending there (the usual case, where it
// joins other edges), or with the middle of a dash on it (where two dashed lines cross).
enum class DashEnd { Whole, Centred };

struct DashPattern {
    double dash; // visible length of a dash, round ends included
    double gap; // visible space between dashes
};

// Part of an ellipse with axes along x and y; angles in degrees, 0 at +x, 90 at +y (downwards,
// so 0..180 is the front half of an ellipse seen from above).
[[nodiscard]] Polyline ellipseArc(QPointF centre, double rx, double ry, double fromDegrees,
                                  double toDegrees, int segments);

// The dashes of a line drawn with round ends at the given width. Dash and gap are stretched a
// little so that the pattern fits the line's length exactly at both ends.
[[nodiscard]] std::vector<Polyline> dashes(const Polyline &path, DashPattern pattern,
                                           double lineWidth, DashEnd start, DashEnd end);
