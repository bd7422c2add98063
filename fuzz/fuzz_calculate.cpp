// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// calculate on any field texts. The first byte b picks the name, b % 5: the four solids in
// their order, or 4 for the text's first line; and the separator, b / 5 % 3: ".", ",", "٫".
// Then come the fields one a line, the last taking the rest, line breaks and all.
// Where long double is the x87 extended format (x86), the results must be exactly those of the
// formulas worked out in it natively, apart from the core.

#include "calc/calc.h"
#include "check.h"
#include "native_solids.h"
#include "result_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using calc::FieldTexts;
using Field = std::string_view FieldTexts::*;

constexpr std::array<std::string_view, 4> solidNames { "Параллелепипед", "Пирамида", "Цилиндр",
                                                       "Шар" };
constexpr std::array<std::string_view, 3> separators { ".", ",", "\xd9\xab" };
constexpr std::array<Field, 4> dimensionFields { &FieldTexts::a, &FieldTexts::b, &FieldTexts::h,
                                                 &FieldTexts::lr };

// The dimensions each solid reads, in the order it reads them.
std::vector<Field> dimensionsOf(std::string_view name)
{
    if (name == solidNames[0])
        return { &FieldTexts::a, &FieldTexts::b, &FieldTexts::h };
    if (name == solidNames[1])
        return { &FieldTexts::a, &FieldTexts::b, &FieldTexts::h, &FieldTexts::lr };
    if (name == solidNames[2])
        return { &FieldTexts::h, &FieldTexts::lr };
    if (name == solidNames[3])
        return { &FieldTexts::lr };
    return {};
}

std::string_view nextLine(std::string_view &rest)
{
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

bool isResultText(std::string_view text, std::string_view separator)
{
    return fuzz::parseResult(text, separator).has_value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::size_t pick = data[0] % (solidNames.size() + 1);
    const std::string_view separator = separators[data[0] / (solidNames.size() + 1) % 3];

    FieldTexts fields;
    fields.name = pick < solidNames.size() ? solidNames[pick] : nextLine(rest);
    fields.a = nextLine(rest);
    fields.b = nextLine(rest);
    fields.h = nextLine(rest);
    fields.lr = rest;

    const std::vector<Field> dimensions = dimensionsOf(fields.name);
    std::optional<std::string> firstRejection;
    for (const Field field : dimensions) {
        try {
            (void)calc::strToInt(fields.*field);
        } catch (const calc::EConvertError &error) {
            firstRejection = error.message();
            break;
        }
    }

    std::optional<calc::ResultTexts> results;
    try {
        results = calc::calculate(fields, separator);
    } catch (const calc::EConvertError &error) {
        if (error.message() != firstRejection)
            fuzz::fail("rejected " + error.message() + " instead of its first bad dimension");
        return 0;
    }
    if (firstRejection)
        fuzz::fail("calculated in spite of " + *firstRejection);
    if (dimensions.empty()) {
        if (results)
            fuzz::fail("calculated for a name that is no solid's");
        return 0;
    }
    if (!results)
        fuzz::fail("no results for a solid");

    const bool sphere = fields.name == solidNames[3];
    if (!isResultText(results->lateralArea, separator) || !isResultText(results->volume, separator)
        || !(sphere ? results->totalArea == "Нет" : isResultText(results->totalArea, separator)))
        fuzz::fail("not result texts: " + results->lateralArea + " | " + results->volume + " | "
                   + results->totalArea);

    if constexpr (reference::nativeFormulas) {
        const auto read = [&](Field field) {
            const bool used =
                std::find(dimensions.begin(), dimensions.end(), field) != dimensions.end();
            return used ? calc::strToInt(fields.*field) : 0;
        };
        const std::array<std::optional<double>, 3> expected =
            reference::nativeResults(fields.name,
                                     { read(&FieldTexts::a), read(&FieldTexts::b),
                                       read(&FieldTexts::h), read(&FieldTexts::lr) });
        const std::array<const std::string *, 3> found { &results->lateralArea, &results->volume,
                                                         &results->totalArea };
        for (std::size_t k = 0; k < expected.size(); ++k) {
            if (expected[k] && *found[k] != calc::formatResult(*expected[k], separator))
                fuzz::fail("not the native extended results: " + results->lateralArea + " | "
                           + results->volume + " | " + results->totalArea);
        }
    }

    // The fields the solid does not read do not matter at all.
    FieldTexts others = fields;
    for (const Field field : dimensionFields) {
        if (std::find(dimensions.begin(), dimensions.end(), field) == dimensions.end())
            others.*field = "?";
    }
    if (calc::calculate(others, separator) != results)
        fuzz::fail("the results depend on a field the solid does not read");
    return 0;
}
