// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The core's case tables (cases.h) without Qt, for targets where QtTest does not run: the
// WebAssembly core under Node. Each row is a TAP line; any failed row fails the run.
//
// With --sample N SEED it prints instead what N seeded commands give, one line each, for
// comparing one target's core with another's (sample.cmake): the same generator on every
// target (mt19937_64 is defined bit for bit, and only its raw output is used).

#include "cases.h"

#include "calc/calc.h"
#include "lesson/area.h"
#include "lesson/errortext.h"
#include "lesson/text.h"
#include "lesson/verdict.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace {

int rows = 0;
int failures = 0;

// Unprintable bytes as \xNN, so a failure reads the same in any terminal.
std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out.size() > 200 ? out.substr(0, 200) + "…" : out;
}

void report(const char *table, const char *row, const std::string &problem)
{
    ++rows;
    if (problem.empty()) {
        std::printf("ok %d - %s: %s\n", rows, table, row);
        return;
    }
    ++failures;
    std::printf("not ok %d - %s: %s\n# %s\n", rows, table, row, problem.c_str());
}

std::string differ(std::string_view what, std::string_view found, std::string_view expected)
{
    if (found == expected)
        return {};
    return std::string(what) + " is \"" + printable(found) + "\", expected \"" + printable(expected)
        + "\"";
}

// The message a conversion throws, or nothing.
template<typename Call> std::optional<calc::EConvertError> thrown(Call call)
{
    try {
        call();
    } catch (const calc::EConvertError &error) {
        return error;
    }
    return std::nullopt;
}

void conversions()
{
    for (const auto &c : cases::accepted()) {
        std::string problem;
        try {
            const std::int32_t value = calc::strToInt(c.text);
            if (value != c.value)
                problem =
                    "gives " + std::to_string(value) + ", expected " + std::to_string(c.value);
        } catch (const calc::EConvertError &error) {
            problem = "rejected: " + printable(error.message());
        }
        report("accepts whole numbers", c.row, problem);
    }
    for (const auto &c : cases::rejected()) {
        const auto error = thrown([&] { (void)calc::strToInt(c.text); });
        report("rejects other texts", c.row,
               error ? differ("the message", error->message(), cases::conversionMessage(c.text))
                     : "accepted");
    }
}

void results()
{
    for (const auto &c : cases::formatted())
        report("formats results", c.row,
               differ("the text", calc::formatResult(c.value, c.separator).view(), c.text));
    for (const auto &c : cases::solids()) {
        std::string problem;
        try {
            const auto found = calc::calculate(c.fields.texts(), c.separator);
            if (!found)
                problem = "no solid matched";
            else
                problem = differ("the lateral area", found->lateralArea, c.results.lateralArea)
                    + differ(" the volume", found->volume, c.results.volume)
                    + differ(" the total area", found->totalArea, c.results.totalArea);
        } catch (const calc::EConvertError &error) {
            problem = "rejected: " + printable(error.message());
        }
        report("calculates solids", c.row, problem);
    }
    for (const auto &c : cases::badDimensions()) {
        const auto error = thrown([&] { (void)calc::calculate(c.fields.texts(), "."); });
        std::string problem = "calculated";
        if (error) {
            problem = differ("the message", error->message(),
                             cases::conversionMessage(cases::fieldText(c.fields, c.reported)));
            if (error->input() != c.reported)
                problem += " another field is named";
        }
        report("reports the first bad dimension", c.row, problem);
    }
    for (const auto &c : cases::unmatched()) {
        const auto found = calc::calculate({ c.name, "?", "?", "?", "?" }, ".");
        report("ignores unmatched names", c.row, found ? "calculated" : "");
    }
}

void errorBox()
{
    for (const auto &c : cases::fullStops())
        report("the error box's full stop", c.row,
               differ("the text", lesson::errorBoxText(c.message), c.shown));
    for (const auto &c : cases::boxParts()) {
        const lesson::ErrorBoxParts parts = lesson::errorBoxParts(c.message);
        std::string problem = differ("before", parts.before, c.before)
            + differ(" typed", parts.typed, c.typed) + differ(" after", parts.after, c.after)
            + differ(" whole", parts.whole, lesson::errorBoxText(c.message));
        if (parts.cut.headUnits != c.headUnits || parts.cut.tailUnits != c.tailUnits)
            problem += " cut at " + std::to_string(parts.cut.headUnits) + " and "
                + std::to_string(parts.cut.tailUnits);
        if (parts.shortened != c.shortened)
            problem += c.shortened ? " not marked shortened" : " marked shortened";
        report("the error box's parts", c.row, problem);
    }
    for (const auto &c : cases::shortenings())
        report("middle shortening", c.row,
               differ("the text", lesson::middleShortened(c.text, c.count), c.shown));
}

void verdicts()
{
    for (const auto &c : cases::verdictFits()) {
        int measures = 0;
        const lesson::ShownVerdict shown =
            lesson::fitVerdict(c.answer, c.surname, c.roomHeight, c.lineHeight,
                               [&](const lesson::ShownVerdict &tried) {
                                   ++measures;
                                   return cases::linesTaken(tried, c.surname, c.unitsPerLine);
                               });
        std::string problem;
        if (shown.shortened != c.shortened)
            problem = c.shortened ? "shown whole" : "shortened";
        else if (c.shortened && (shown.cut.headUnits != c.head || shown.cut.tailUnits != c.tail))
            problem = "cut at " + std::to_string(shown.cut.headUnits) + " and "
                + std::to_string(shown.cut.tailUnits);
        if (measures > cases::mostMeasures)
            problem += " measured " + std::to_string(measures) + " times";
        report("the verdict fitted to its room", c.row, problem);
    }
}

void areas()
{
    for (const auto &c : cases::areas()) {
        const lesson::Place room = lesson::freeArea(c.place, c.others, cases::unboundedRoom);
        std::string problem;
        if (room.left != c.room.left || room.top != c.room.top || room.width != c.room.width
            || room.height != c.room.height)
            problem = "the room is " + std::to_string(room.width) + " x "
                + std::to_string(room.height) + " at " + std::to_string(room.left) + ", "
                + std::to_string(room.top) + ", expected " + std::to_string(c.room.width) + " x "
                + std::to_string(c.room.height);
        report("the room a control has", c.row, problem);
    }
}

// Field texts of every kind a pupil might type: names that match and names that do not, and
// dimensions plain, at the limits, past them, in hexadecimal, with blanks, and not numbers.
class Commands {
public:
    explicit Commands(std::uint64_t seed) : m_random(seed) { }

private:
    std::uint64_t below(std::uint64_t n) { return m_random() % n; }
    template<typename List> auto pick(const List &items) { return items[below(items.size())]; }
    std::string hex(std::uint64_t value)
    {
        std::string digits;
        do {
            digits.insert(digits.begin(), "0123456789abcdef"[value % 16]);
            value /= 16;
        } while (value != 0);
        return digits;
    }
    std::string dimension()
    {
        static constexpr std::array<std::string_view, 6> limits { "2147483647", "-2147483648",
                                                                  "2147483648", "-2147483649",
                                                                  "0",          "-0" };
        static constexpr std::array<std::string_view, 12> strange {
            "", " ", "1.5", "1,5", "7 ", "abc", "+", "--1", "1e3", "$", "\xd9\xa3", "$100000000"
        };
        static constexpr std::array<std::string_view, 4> hexPrefixes { "0x", "0X", "x", "X" };
        switch (below(10)) {
        case 0:
            return std::to_string(static_cast<std::int32_t>(m_random()));
        case 1:
            return std::string(pick(limits));
        case 2:
            return "$" + hex(below(std::uint64_t { 1 } << 32));
        case 3: {
            // One draw after the other: the order of a sum's operands is the compiler's.
            const std::string prefix(pick(hexPrefixes));
            return prefix + hex(below(0x10000));
        }
        case 4: {
            const std::string blanks(1 + below(3), ' ');
            return blanks + std::to_string(static_cast<int>(below(199)) - 99);
        }
        case 5:
            return std::string(pick(strange));
        case 6:
            return "+" + std::to_string(below(100001));
        default:
            return std::to_string(static_cast<int>(below(6001)) - 3000);
        }
    }

public:
    std::array<std::string, 5> next()
    {
        static constexpr std::array<std::string_view, 12> names { "Параллелепипед",
                                                                  "Пирамида",
                                                                  "Цилиндр",
                                                                  "Шар",
                                                                  "Параллелепипед",
                                                                  "Пирамида",
                                                                  "Цилиндр",
                                                                  "Шар",
                                                                  "шар",
                                                                  "Шар ",
                                                                  "Куб",
                                                                  "" };
        return { std::string(pick(names)), dimension(), dimension(), dimension(), dimension() };
    }

private:
    std::mt19937_64 m_random;
};

// What each command of the sample shows: the three results, the error box's text, or nothing.
int printSample(long count, std::uint64_t seed)
{
    Commands commands(seed);
    for (long k = 0; k < count; ++k) {
        const std::array<std::string, 5> f = commands.next();
        const std::string_view separator = k % 2 == 0 ? "." : ",";
        try {
            const auto found = calc::calculate({ f[0], f[1], f[2], f[3], f[4] }, separator);
            if (found)
                std::printf("R %s %s %s\n", found->lateralArea.c_str(), found->volume.c_str(),
                            found->totalArea.c_str());
            else
                std::printf("N\n");
        } catch (const calc::EConvertError &error) {
            std::printf("E %s\n", printable(lesson::errorBoxText(error.message())).c_str());
        }
    }
    return 0;
}

// A text as a JSON string; nothing where it is not UTF-8, which no page can hand over.
std::optional<std::string> json(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        std::size_t length = 0; // of the character this byte starts; 0: it starts none
        if (byte < 0x80)
            length = 1;
        else if ((byte >> 5) == 0x6)
            length = 2;
        else if ((byte >> 4) == 0xe)
            length = 3;
        else if ((byte >> 3) == 0x1e)
            length = 4;
        if (length == 0 || k + length > text.size())
            return std::nullopt;
        for (std::size_t next = 1; next < length; ++next)
            if ((static_cast<unsigned char>(text[k + next]) >> 6) != 0x2)
                return std::nullopt;
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += text[k];
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out.append(text.substr(k, length));
        }
        k += length - 1;
    }
    return out + "\"";
}

std::string json(const lesson::Place &place)
{
    return "{\"left\":" + std::to_string(place.left) + ",\"top\":" + std::to_string(place.top)
        + ",\"width\":" + std::to_string(place.width)
        + ",\"height\":" + std::to_string(place.height) + "}";
}

// One command as a JSON line: the field texts in input order, the separator, and what the
// window shows: "R" and the three results, "E" and the error box's text with the field it quotes,
// or "N".
void printCommand(const char *row, const std::array<std::string_view, 5> &fields,
                  std::string_view separator, const std::string &shown, std::string_view field)
{
    std::string line = "{\"call\":\"calculate\",\"row\":" + json(row).value() + ",\"inputs\":[";
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const auto text = json(fields[k]);
        if (!text)
            return;
        line += (k == 0 ? "" : ",") + *text;
    }
    const auto shownText = json(shown);
    if (!shownText)
        return;
    line += "],\"separator\":" + json(separator).value() + ",\"shown\":" + *shownText
        + ",\"field\":" + json(field).value() + "}";
    std::printf("%s\n", line.c_str());
}

// What each command shows, as the sample prints it, and which field the error box quotes.
std::pair<std::string, std::string_view> shownBy(const std::array<std::string_view, 5> &f,
                                                 std::string_view separator)
{
    try {
        const auto found = calc::calculate({ f[0], f[1], f[2], f[3], f[4] }, separator);
        if (!found)
            return { "N", {} };
        return { "R " + found->lateralArea + " " + found->volume + " " + found->totalArea, {} };
    } catch (const calc::EConvertError &error) {
        const auto input = error.input();
        return { "E " + lesson::errorBoxText(error.message()),
                 input ? calc::inputFields.at(static_cast<std::size_t>(*input)) : "" };
    }
}

// The rows of the tables that an edition's own calls reach (the calculations, the room a
// control has, the verdict fitted), each with the answer its table gives, then count commands of
// the seeded sample with what this build of the core shows: one JSON line each, for running
// them through another edition's interface to the core.
int printRows(long count, std::uint64_t seed)
{
    using Texts = std::array<std::string_view, 5>;
    const auto texts = [](const cases::Fields &f) { return Texts { f.name, f.a, f.b, f.h, f.lr }; };
    for (const auto &c : cases::solids())
        printCommand(
            c.row, texts(c.fields), c.separator,
            "R " + c.results.lateralArea + " " + c.results.volume + " " + c.results.totalArea, {});
    for (const auto &c : cases::badDimensions())
        printCommand(c.row, texts(c.fields), ".",
                     "E "
                         + lesson::errorBoxText(
                             cases::conversionMessage(cases::fieldText(c.fields, c.reported))),
                     calc::inputFields.at(static_cast<std::size_t>(c.reported)));
    for (const auto &c : cases::unmatched())
        printCommand(c.row, { c.name, "?", "?", "?", "?" }, ".", "N", {});
    for (const auto &c : cases::areas()) {
        std::string others;
        for (const auto &other : c.others)
            others += (others.empty() ? "" : ",") + json(other);
        std::printf("{\"call\":\"freeArea\",\"row\":%s,\"place\":%s,\"others\":[%s],\"room\":%s}\n",
                    json(c.row).value().c_str(), json(c.place).c_str(), others.c_str(),
                    json(c.room).c_str());
    }
    for (const auto &c : cases::verdictFits()) {
        const auto surname = json(c.surname);
        if (!surname)
            continue;
        std::printf("{\"call\":\"fitVerdict\",\"row\":%s,\"yes\":%s,\"surname\":%s,"
                    "\"roomHeight\":%.17g,\"lineHeight\":%.17g,\"unitsPerLine\":%zu,"
                    "\"shortened\":%s,\"head\":%zu,\"tail\":%zu}\n",
                    json(c.row).value().c_str(), c.answer == lesson::Answer::yes ? "true" : "false",
                    surname->c_str(), c.roomHeight, c.lineHeight, c.unitsPerLine,
                    c.shortened ? "true" : "false", c.shortened ? c.head : 0,
                    c.shortened ? c.tail : 0);
    }
    Commands commands(seed);
    for (long k = 0; k < count; ++k) {
        const std::array<std::string, 5> f = commands.next();
        const Texts fields { f[0], f[1], f[2], f[3], f[4] };
        const std::string_view separator = k % 2 == 0 ? "." : ",";
        const auto [shown, field] = shownBy(fields, separator);
        printCommand("sample", fields, separator, shown, field);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--sample") == 0)
        return printSample(std::strtol(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10));
    if (argc == 4 && std::strcmp(argv[1], "--rows") == 0)
        return printRows(std::strtol(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10));
    conversions();
    results();
    errorBox();
    areas();
    verdicts();
    std::printf("1..%d\n", rows);
    if (failures > 0)
        std::printf("# %d of %d rows failed\n", failures, rows);
    return failures > 0 ? 1 : 0;
}
