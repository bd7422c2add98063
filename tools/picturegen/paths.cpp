// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "paths.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Sine and cosine by their series, not the C library's: glibc picks a CPU-specific variant at run
// time, and those may differ in the last bit, which could move a sample across an edge.
double seriesSin(double x)
{
    double term = x;
    double sum = x;
    for (int n = 1; n < 30; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double seriesCos(double x)
{
    double term = 1;
    double sum = 1;
    for (int n = 1; n < 30; ++n) {
        term *= -x * x / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// Into [-pi, pi], where the series converge quickly.
double reduced(double radians)
{
    while (radians > pi)
        radians -= 2 * pi;
    while (radians < -pi)
        radians += 2 * pi;
    return radians;
}

std::vector<double> cumulativeLengths(const Polyline &path)
{
    std::vector<double> at { 0.0 };
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QPointF d = path[i] - path[i - 1];
        at.push_back(at.back() + std::sqrt(d.x() * d.x() + d.y() * d.y()));
    }
    return at;
}

QPointF pointAt(const Polyline &path, const std::vector<double> &at, double s)
{
    const auto next = std::upper_bound(at.begin(), at.end(), s);
    if (next == at.end())
        return path.back();
    const std::size_t i = static_cast<std::size_t>(next - at.begin());
    const double t = (s - at[i - 1]) / (at[i] - at[i - 1]);
    return path[i - 1] + t * (path[i] - path[i - 1]);
}

Polyline piece(const Polyline &path, const std::vector<double> &at, double from, double to)
{
    Polyline result { pointAt(path, at, from) };
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (at[i] > from && at[i] < to)
            result.push_back(path[i]);
    }
    result.push_back(pointAt(path, at, to));
    return result;
}

} // namespace

Polyline ellipseArc(QPointF centre, double rx, double ry, double fromDegrees, double toDegrees,
                    int segments)
{
    Polyline points;
    for (int i = 0; i <= segments; ++i) {
        const double degrees = fromDegrees + (toDegrees - fromDegrees) * i / segments;
        const double radians = reduced(degrees * pi / 180);
        points.emplace_back(centre.x() + rx * seriesCos(radians),
                            centre.y() + ry * seriesSin(radians));
    }
    return points;
}

std::vector<Polyline> dashes(const Polyline &path, DashPattern pattern, double lineWidth,
                             DashEnd start, DashEnd end)
{
    const std::vector<double> at = cumulativeLengths(path);
    const double length = at.back();
    // Along the centre line a dash is shorter, and a gap longer, by the two round ends.
    const double dash = std::max(pattern.dash - lineWidth, 0.5 * pattern.dash);
    const double period = pattern.dash + pattern.gap;
    // Dashes are centred at c0, c0 + period, ...; a whole end holds half a dash of the line.
    const double halves =
        (start == DashEnd::Whole ? 0.5 : 0.0) + (end == DashEnd::Whole ? 0.5 : 0.0);
    const long count = std::lround((length - halves * dash) / period);
    if (count < 1)
        return { path };
    const double stretch = length / (count * period + halves * dash);
    const double first = start == DashEnd::Whole ? dash * stretch / 2 : 0.0;
    std::vector<Polyline> result;
    for (long k = 0; k <= count; ++k) {
        const double middle = first + k * period * stretch;
        const double from = std::max(0.0, middle - dash * stretch / 2);
        const double to = std::min(length, middle + dash * stretch / 2);
        if (to > from)
            result.push_back(piece(path, at, from, to));
    }
    return result;
}
