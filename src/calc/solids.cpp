// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "calc/calc.h"

#include "calc/extended.h"

#include <array>
#include <optional>
#include <string_view>

namespace calc {
namespace {

struct Results {
    double lateralArea;
    double volume;
    std::optional<double> totalArea; // none: the solid has no total surface area to show
};

// Every solid reads its dimensions alike: a whole number, held wide so that no term wraps.
Wide whole(std::string_view text, Input input)
{
    try {
        return strToInt(text);
    } catch (const EConvertError &error) {
        throw EConvertError(error.message(), input);
    }
}

Extended extended(Wide exact)
{
    return Extended::fromWhole(exact);
}

Results parallelepiped(const FieldTexts &f)
{
    const Wide a = whole(f.a, Input::a);
    const Wide b = whole(f.b, Input::b);
    const Wide h = whole(f.h, Input::h);
    const Wide lateral = (a + a) * h + (b + b) * h;
    // A box has two bases.
    return { toDouble(lateral), toDouble((a * b) * h), toDouble(lateral + 2 * a * b) };
}

Results pyramid(const FieldTexts &f)
{
    const Wide a = whole(f.a, Input::a);
    const Wide b = whole(f.b, Input::b);
    const Wide h = whole(f.h, Input::h);
    const Wide l = whole(f.lr, Input::lr);
    const Wide lateral = (a + b) * l; // (2a + 2b) * l / 2, exactly
    const Extended volume = extended((a * b) * h) / 3;
    return { toDouble(lateral), volume.toDouble(), toDouble(lateral + a * b) };
}

Results cylinder(const FieldTexts &f)
{
    const Wide h = whole(f.h, Input::h);
    const Wide r = whole(f.lr, Input::lr);
    const Extended eh = extended(h);
    const Extended er = extended(r);
    return { ((er * twoPi) * eh).toDouble(), (((er * pi) * er) * eh).toDouble(),
             ((er * twoPi) * extended(r + h)).toDouble() };
}

Results sphere(const FieldTexts &f)
{
    const Wide r = whole(f.lr, Input::lr);
    const Extended er = extended(r);
    return { ((er * fourPi) * er).toDouble(), ((((er * fourPi) * er) * er) / 3).toDouble(),
             std::nullopt };
}

struct Solid {
    std::string_view name;
    Results (*calculate)(const FieldTexts &);
};

// Tested in this order; each row converts its own fields in its own order.
constexpr std::array<Solid, 4> solids { {
    { "Параллелепипед", parallelepiped },
    { "Пирамида", pyramid },
    { "Цилиндр", cylinder },
    { "Шар", sphere },
} };

constexpr std::string_view noTotalArea = "Нет";

} // namespace

std::optional<ResultTexts> calculate(const FieldTexts &fields, std::string_view decimalSeparator)
{
    for (const Solid &solid : solids) {
        if (fields.name != solid.name)
            continue;
        const Results r = solid.calculate(fields);
        return ResultTexts { formatResult(r.lateralArea, decimalSeparator).str(),
                             formatResult(r.volume, decimalSeparator).str(),
                             r.totalArea ? formatResult(*r.totalArea, decimalSeparator).str()
                                         : std::string(noTotalArea) };
    }
    return std::nullopt;
}

} // namespace calc
