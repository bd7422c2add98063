#include "calc/calc.h"

#include "extended.h"

#include <array>
#include <cstdint>

namespace calc {
namespace {

// The extended values nearest to 3.14, 6.28 and 12.56.
constexpr Extended pi = 3.14L;
constexpr Extended twoPi = 6.28L;
constexpr Extended fourPi = 12.56L;

struct Results {
    double lateralArea;
    double volume;
    std::optional<double> totalArea; // none: the solid has no total surface area to show
};

Wide wide(std::string_view text)
{
    return strToInt(text);
}
Extended extended(std::string_view text)
{
    return strToInt(text);
}

// Whole-number results are exact integers, rounded once to double.
double rounded(Wide exact)
{
    return static_cast<double>(exact);
}

Results parallelepiped(const FieldTexts &f)
{
    const Wide a = wide(f.a);
    const Wide b = wide(f.b);
    const Wide h = wide(f.h);
    const Wide lateral = (a + a) * h + (b + b) * h;
    // A box has two bases.
    return { rounded(lateral), rounded((a * b) * h), rounded(lateral + 2 * a * b) };
}

Results pyramid(const FieldTexts &f)
{
    const Wide a = wide(f.a);
    const Wide b = wide(f.b);
    const Wide h = wide(f.h);
    const Wide l = wide(f.lr);
    const Wide lateral = ((a + b) + (a + b)) * l / 2; // always even: exact
    const Extended volume = static_cast<Extended>((a * b) * h) / 3;
    return { rounded(lateral), static_cast<double>(volume), rounded(lateral + a * b) };
}

Results cylinder(const FieldTexts &f)
{
    const std::int32_t hWhole = strToInt(f.h);
    const std::int32_t rWhole = strToInt(f.lr);
    const Extended h = hWhole;
    const Extended r = rWhole;
    const Extended rPlusH = static_cast<Extended>(std::int64_t { rWhole } + hWhole);
    return { static_cast<double>((r * twoPi) * h), static_cast<double>(((r * pi) * r) * h),
             static_cast<double>((r * twoPi) * rPlusH) };
}

Results sphere(const FieldTexts &f)
{
    const Extended r = extended(f.lr);
    return { static_cast<double>((r * fourPi) * r),
             static_cast<double>((((r * fourPi) * r) * r) / 3), std::nullopt };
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
