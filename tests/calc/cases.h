// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The core's case tables: texts in, the texts every edition must show out. Read by the QtTest
// runner (tst_calc) and by the plain runner (cases.cpp), which runs them where Qt does not, as
// on WebAssembly under Node. Plain C++, like the core.

#include "calc/calc.h"
#include "lesson/area.h"
#include "lesson/text.h"
#include "lesson/verdict.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace cases {

using namespace std::string_view_literals;

struct Accepted {
    const char *row;
    std::string_view text;
    std::int32_t value;
};

inline std::vector<Accepted> accepted()
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    return {
        { "zero", "0", 0 },
        { "plain", "7", 7 },
        { "leading blank", " 7", 7 },
        { "leading blanks before minus", "   -7", -7 },
        { "plus sign", "+7", 7 },
        { "minus zero", "-0", 0 },
        { "leading zeros", "0000000000000000000000042", 42 },
        { "largest", "2147483647", max },
        { "smallest", "-2147483648", min },
        { "dollar hex", "$10", 16 },
        { "0x hex", "0x10", 16 },
        { "0X hex", "0X10", 16 },
        { "x hex", "x10", 16 },
        { "X hex, mixed case digits", "XaB", 0xab },
        { "hex after blanks", "  $1F", 31 },
        { "hex leading zeros do not count", "$0000000010", 16 },
        { "hex eight digits", "$7FFFFFFF", max },
        { "hex sign bit", "0x80000000", min },
        { "hex all ones", "$FFFFFFFF", -1 },
        { "hex with leading zeros, all ones", "$000ffffffff", -1 },
    };
}

struct Rejected {
    const char *row;
    std::string text;
};

inline std::vector<Rejected> rejected()
{
    return {
        { "empty", "" },
        { "blank only", " " },
        { "blanks only", "    " },
        { "trailing blank", "7 " },
        { "leading tab", "\t7" },
        { "trailing newline", "7\n" },
        { "no-break space",
          "\xc2\xa0"
          "7" },
        { "decimal point", "1.5" },
        { "decimal comma", "1,5" },
        { "exponent", "1e3" },
        { "letter after digits", "12a" },
        { "sign alone", "-" },
        { "plus alone", "+" },
        { "two signs", "--7" },
        { "blank after sign", "- 7" },
        { "one past largest", "2147483648" },
        { "one past smallest", "-2147483649" },
        { "would wrap to 1 in 32 bits", "4294967297" },
        { "would wrap to 1 in 64 bits", "18446744073709551617" },
        { "long digit string", std::string(500, '9') },
        { "dollar alone", "$" },
        { "0x alone", "0x" },
        { "x alone", "x" },
        { "sign before dollar", "-$10" },
        { "sign before 0x", "+0x10" },
        { "sign inside hex", "$-1" },
        { "hex nine digits", "$100000000" },
        { "hex nine digits of F", "$FFFFFFFFF" },
        { "bad hex digit", "0x1g" },
        { "blank inside hex", "$ 10" },
        { "Arabic-Indic digit", "\xd9\xa3" },
        { "full-width digit", "\xef\xbc\x97" },
        { "Cyrillic letter", "\xd0\xb0" },
        { "embedded NUL",
          std::string("7\0"
                      "1"sv) },
    };
}

// What the conversion says of a rejected text: the text between apostrophes, then these words.
constexpr std::string_view conversionEnd = "' is not a valid integer value";

inline std::string conversionMessage(std::string_view text)
{
    return "'" + std::string(text) + std::string(conversionEnd);
}

struct Formatted {
    const char *row;
    double value;
    std::string_view separator;
    std::string_view text;
};

inline std::vector<Formatted> formatted()
{
    constexpr std::string_view point = ".";
    constexpr std::string_view comma = ",";
    return {
        { "zero", 0.0, point, "0" },
        { "negative zero", -0.0, point, "0" },
        { "whole", 40.0, point, "40" },
        { "negative whole", -4294967294.0, point, "-4294967294" },
        { "binary fraction below", 125.6, point, "125.6" },
        { "binary fraction above", 6.28, point, "6.28" },
        { "fifteen digits kept", 100.0 / 3, point, "33.3333333333333" },
        { "sixteenth digit rounds up", 2.0 / 3, point, "0.666666666666667" },
        { "negative", -100.0 / 3, point, "-33.3333333333333" },
        // Exactly 2.42107249376944499985…: 18 digits give …44500, so the sixteenth is 5 and
        // rounds up.
        { "sixteenth digit after 18-digit rounding", 2.421072493769445, point, "2.42107249376945" },
        { "half up, not half even", 123456789012344.5, point, "123456789012345" },
        { "fifteen nines carry", 0.9999999999999999, point, "1" },
        { "carry lengthens into scientific", 999999999999999.9, point, "1E15" },
        { "fifteen digits before the point", 999999999999999.0, point, "999999999999999" },
        { "sixteen digits before the point", 1e15, point, "1E15" },
        { "twelve digits, fixed", 125600000000.0, point, "125600000000" },
        { "scientific with digits", 4186666666666666.5, point, "4.18666666666667E15" },
        { "large negative scientific", -9.9035203142830422e27, point, "-9.90352031428304E27" },
        { "three zeros after the point", 0.0001234, point, "0.0001234" },
        { "smallest fixed exponent", 0.0001, point, "0.0001" },
        { "negative exponent", 0.00001, point, "1E-5" },
        { "negative exponent with digits", -0.000015, point, "-1.5E-5" },
        { "thirty-nine digits", 1.0000000000000002e38, point, "1E38" },
        { "two to the 127th", 1.7014118346046923e38, point, "1.70141183460469E38" },
        { "below 1e-5", 9.87654321e-6, point, "9.87654321E-6" },
        { "three-digit exponent", 1e100, point, "1E100" },
        { "smallest subnormal", std::numeric_limits<double>::denorm_min(), point,
          "4.94065645841247E-324" },
        { "largest double", std::numeric_limits<double>::max(), point, "1.79769313486232E308" },
        { "comma", 125.6, comma, "125,6" },
        { "comma, whole", 314.0, comma, "314" },
        { "Arabic separator", 282.6, "\xd9\xab",
          "282\xd9\xab"
          "6" },
        { "Arabic separator, scientific", 1.5e20, "\xd9\xab",
          "1\xd9\xab"
          "5E20" },
        { "comma, below one", 0.25, comma, "0,25" },
        // A setting that is not one character gives way to ".".
        { "no separator", 125.6, "", "125.6" },
        { "two characters", 125.6, ",,", "125.6" },
        { "two Arabic separators", 125.6, "\xd9\xab\xd9\xab", "125.6" },
        { "a lone continuation byte", 125.6, "\xab", "125.6" },
        { "a cut character", 125.6, "\xd9", "125.6" },
        { "four-byte character", 125.6, "\xf0\x9f\x94\xb8",
          "125\xf0\x9f\x94\xb8"
          "6" },
    };
}

// Field texts in the order of calc::Input.
struct Fields {
    std::string_view name;
    std::string_view a;
    std::string_view b;
    std::string_view h;
    std::string_view lr;

    [[nodiscard]] calc::FieldTexts texts() const { return { name, a, b, h, lr }; }
};

constexpr std::string_view box = "Параллелепипед";
constexpr std::string_view pyramid = "Пирамида";
constexpr std::string_view cylinder = "Цилиндр";
constexpr std::string_view sphere = "Шар";

struct Solid {
    const char *row;
    Fields fields;
    std::string_view separator;
    calc::ResultTexts results;
};

inline std::vector<Solid> solids()
{
    constexpr std::string_view unused = "not read";
    constexpr std::string_view min = "-2147483648";
    constexpr std::string_view max = "2147483647";
    constexpr std::string_view p = ".";
    constexpr std::string_view comma = ",";
    const std::string no = "Нет";
    return {
        // A box has two bases: 40 + 2*2*3.
        { "box", { box, "2", "3", "4", unused }, p, { "40", "24", "52" } },
        // The whole-number terms never wrap around.
        { "box 2000 cubed",
          { box, "2000", "2000", "2000", unused },
          p,
          { "16000000", "8000000000", "24000000" } },
        { "box smallest",
          { box, min, min, min, unused },
          p,
          { "1.84467440737096E19", "-9.90352031428304E27", "2.76701161105643E19" } },
        { "box largest",
          { box, max, max, max, unused },
          p,
          { "1.84467440565297E19", "9.90352030044798E27", "2.76701160847945E19" } },
        { "box mixed signs",
          { box, max, min, max, unused },
          p,
          { "-4294967294", "-9.90352030505967E27", "-9.22337203685478E18" } },
        { "box zero and hex", { box, "0", "$10", "-1", unused }, p, { "-32", "0", "-32" } },
        // The volume is a*b*h/3.
        { "pyramid", { pyramid, "2", "3", "4", "5" }, p, { "25", "8", "31" } },
        { "pyramid, a third",
          { pyramid, "1", "1", "1", "1" },
          p,
          { "2", "0.333333333333333", "3" } },
        { "pyramid smallest",
          { pyramid, min, min, min, min },
          p,
          { "9.22337203685478E18", "-3.30117343809435E27", "1.38350580552822E19" } },
        { "pyramid largest",
          { pyramid, max, max, max, max },
          p,
          { "9.22337202826484E18", "3.30117343348266E27", "1.38350580423973E19" } },
        { "pyramid mixed signs",
          { pyramid, max, min, min, max },
          p,
          { "-2147483647", "3.30117343655712E27", "-4.61168601842739E18" } },
        { "cylinder", { cylinder, unused, unused, "4", "5" }, p, { "125.6", "314", "282.6" } },
        { "cylinder, comma",
          { cylinder, unused, unused, "4", "5" },
          comma,
          { "125,6", "314", "282,6" } },
        { "cylinder of ones",
          { cylinder, unused, unused, "1", "1" },
          p,
          { "6.28", "3.14", "12.56" } },
        { "cylinder, negative zero area",
          { cylinder, unused, unused, "0", "-1" },
          p,
          { "0", "0", "6.28" } },
        { "cylinder smallest",
          { cylinder, unused, unused, min, min },
          p,
          { "2.8961388195724E19", "-3.10970537868488E28", "5.7922776391448E19" } },
        { "cylinder largest",
          { cylinder, unused, unused, max, max },
          p,
          { "2.89613881687516E19", "3.10970537434067E28", "5.79227763375032E19" } },
        { "cylinder, r+h cancels",
          { cylinder, unused, unused, min, max },
          p,
          { "-2.89613881822378E19", "-3.10970537578874E28", "-13486197303.16" } },
        { "sphere",
          { sphere, unused, unused, unused, "2" },
          p,
          { "50.24", "33.4933333333333", no } },
        { "sphere, comma",
          { sphere, unused, unused, unused, "2" },
          comma,
          { "50,24", "33,4933333333333", no } },
        { "sphere of one",
          { sphere, unused, unused, unused, "1" },
          p,
          { "12.56", "4.18666666666667", no } },
        { "sphere, negative radius",
          { sphere, unused, unused, unused, "-2" },
          p,
          { "50.24", "-33.4933333333333", no } },
        { "sphere of zero", { sphere, unused, unused, unused, "0" }, p, { "0", "0", no } },
        { "sphere, fixed and scientific",
          { sphere, unused, unused, unused, "100000" },
          p,
          { "125600000000", "4.18666666666667E15", no } },
        { "sphere smallest",
          { sphere, unused, unused, unused, min },
          p,
          { "5.7922776391448E19", "-4.1462738382465E28", no } },
        { "sphere largest",
          { sphere, unused, unused, unused, max },
          p,
          { "5.79227763375032E19", "4.14627383245422E28", no } },
    };
}

// A calculation that stops at its first bad dimension, in the solid's own order.
struct BadDimension {
    const char *row;
    Fields fields;
    calc::Input reported;
};

inline std::vector<BadDimension> badDimensions()
{
    using calc::Input;
    constexpr std::string_view one = "1";
    return {
        { "box, empty b", { box, one, "", one, one }, Input::b },
        { "box, a before b", { box, "a?", "b?", "h?", one }, Input::a },
        { "box, b before h", { box, one, "b?", "h?", one }, Input::b },
        { "pyramid, h before l", { pyramid, one, one, "h?", "l?" }, Input::h },
        { "pyramid, l last", { pyramid, one, one, one, "1.5" }, Input::lr },
        { "cylinder, h before r", { cylinder, "a?", "b?", "7 ", "r?" }, Input::h },
        { "cylinder, r", { cylinder, "a?", "b?", one, "r?" }, Input::lr },
        { "sphere, r", { sphere, "a?", "b?", "h?", " " }, Input::lr },
    };
}

// The text of the field a calculation reports.
inline std::string_view fieldText(const Fields &fields, calc::Input input)
{
    switch (input) {
    case calc::Input::name:
        return fields.name;
    case calc::Input::a:
        return fields.a;
    case calc::Input::b:
        return fields.b;
    case calc::Input::h:
        return fields.h;
    case calc::Input::lr:
        return fields.lr;
    }
    return {};
}

struct Unmatched {
    const char *row;
    std::string_view name;
};

inline std::vector<Unmatched> unmatched()
{
    return {
        { "empty", "" },
        { "lower case", "параллелепипед" },
        { "upper case", "ШАР" },
        { "trailing blank", "Шар " },
        { "leading blank", " Цилиндр" },
        { "Latin look-alike", "Шap" },
        { "another solid", "Конус" },
    };
}

// The error box's closing full stop.
struct FullStop {
    const char *row;
    std::string_view message;
    std::string_view shown;
};

inline std::vector<FullStop> fullStops()
{
    return {
        { "letter", "value", "value." },
        { "digit", "7", "7." },
        { "slash sorts after", "a/", "a/." },
        { "full stop already", "done.", "done." },
        { "apostrophe sorts before", "'x'", "'x'" },
        { "blank", "x ", "x " },
        { "Cyrillic letter", "Неизвестная ошибка", "Неизвестная ошибка." },
        { "empty", "", "" },
    };
}

// The error box's parts: the words, the typed text whole or as its start "…" end, whether the
// box shortened anything, and where the typed text was cut in UTF-16 units.
struct BoxParts {
    const char *row;
    std::string message;
    std::string before;
    std::string typed;
    std::string after;
    bool shortened;
    std::size_t headUnits;
    std::size_t tailUnits;
};

inline std::vector<BoxParts> boxParts()
{
    const std::string words = std::string(conversionEnd) + ".";
    const std::string digits64(64, '7');
    const std::string emoji = "\xf0\x9f\x98\x80"; // two UTF-16 units
    const std::string cyrillic65 = std::string("ж") + std::string(64, 'x');
    return {
        { "short", conversionMessage("x?"), "'", "x?", words, false, 0, 0 },
        { "empty", conversionMessage(""), "'", "", words, false, 0, 0 },
        { "apostrophes inside", conversionMessage("a'b'"), "'", "a'b'", words, false, 0, 0 },
        { "64 characters whole", "'" + digits64 + std::string(conversionEnd), "'", digits64, words,
          false, 0, 0 },
        { "65 characters shortened to 24 and 24",
          "'" + std::string(40, 'a') + std::string(25, 'b') + std::string(conversionEnd), "'",
          std::string(24, 'a') + "…" + std::string(24, 'b'), words, true, 24, 24 },
        { "a million digits", "'" + std::string(1000000, '9') + std::string(conversionEnd), "'",
          std::string(24, '9') + "…" + std::string(24, '9'), words, true, 24, 24 },
        { "a Cyrillic letter counts one", "'" + cyrillic65 + std::string(conversionEnd), "'",
          "ж" + std::string(23, 'x') + "…" + std::string(24, 'x'), words, true, 24, 24 },
        { "a surrogate pair is never split",
          "'" + std::string(23, 'a') + emoji + std::string(20, 'c') + emoji + std::string(23, 'b')
              + std::string(conversionEnd),
          "'", std::string(23, 'a') + "…" + std::string(23, 'b'), words, true, 23, 23 },
        { "a surrogate pair within the cut is kept",
          "'" + emoji + std::string(40, 'c') + std::string(22, 'b') + emoji + "'", "'",
          emoji + std::string(22, 'c') + "…" + std::string(22, 'b') + emoji, "'", true, 24, 24 },
        { "nothing quoted", "Неизвестная ошибка", "Неизвестная ошибка.", "", "", false, 0, 0 },
        { "nothing quoted, too long", std::string(200, 'w'),
          std::string(48, 'w') + "…" + std::string(47, 'w') + ".", "", "", true, 0, 0 },
    };
}

// A text cut to its start "…" end, count UTF-16 units kept.
struct Shortening {
    const char *row;
    std::string_view text;
    std::size_t count;
    std::string_view shown;
};

inline std::vector<Shortening> shortenings()
{
    return {
        { "odd count keeps one more of the start", "abcdefghij", 5, "abc…ij" },
        { "even count", "abcdefghij", 4, "ab…ij" },
        { "none kept", "abc", 0, "…" },
        { "Cyrillic", "абвгде", 3, "аб…е" },
        { "a surrogate pair at the cut is left out",
          "a\xf0\x9f\x98\x80"
          "bcd",
          4, "a…cd" },
        { "a lone byte counts one",
          "\x80"
          "bcdef",
          2, "\x80…f" },
        { "a replacement character counts one",
          "\xef\xbf\xbd"
          "bcdef",
          2, "\xef\xbf\xbd…f" },
    };
}

// The room a control has among others: its place, the others' places, the room found.
struct Area {
    const char *row;
    lesson::Place place;
    std::vector<lesson::Place> others;
    lesson::Place room;
};

inline constexpr int unboundedRoom = 1 << 24;

inline std::vector<Area> areas()
{
    // The verdict's place in the window and the controls around it.
    constexpr lesson::Place verdict { 40, 120, 4, 18 };
    constexpr lesson::Place buttons { 40, 80, 89, 25 };
    constexpr lesson::Place caption { 40, 160, 192, 18 }; // below, in its column
    constexpr lesson::Place picture { 472, 56, 100, 99 }; // beside, across its rows
    constexpr lesson::Place field { 240, 160, 137, 21 }; // right, but below the band
    constexpr int unbounded = unboundedRoom;
    return {
        { "the verdict in the window",
          verdict,
          { buttons, caption, picture, field },
          { 40, 120, 432, 40 } },
        { "nothing around", verdict, {}, { 40, 120, unbounded - 40, unbounded - 120 } },
        { "a control below, right of its left edge, bounds its width only",
          verdict,
          { { 60, 160, 50, 20 } },
          { 40, 120, 20, unbounded - 120 } },
        { "a control ending where the column starts does not bound it",
          verdict,
          { { 0, 160, 40, 20 }, picture },
          { 40, 120, 432, unbounded - 120 } },
        { "a control ending where the band starts does not bound it",
          verdict,
          { caption, { 300, 100, 50, 20 } },
          { 40, 120, unbounded - 40, 40 } },
        { "a control reaching into the band bounds it",
          verdict,
          { caption, { 300, 100, 50, 21 } },
          { 40, 120, 260, 40 } },
    };
}

// The verdict fitted to its room, measured as if each line held unitsPerLine UTF-16 units:
// shown whole, or cut to head and tail units of the surname around "…".
struct VerdictFit {
    const char *row;
    lesson::Answer answer;
    std::string surname;
    double roomHeight;
    double lineHeight;
    std::size_t unitsPerLine;
    bool shortened;
    std::size_t head;
    std::size_t tail;
};

// The lines a sentence takes in that measure.
inline int linesTaken(const lesson::ShownVerdict &shown, std::string_view surname,
                      std::size_t unitsPerLine)
{
    const std::size_t units = lesson::utf16Length(shown.frame.prefix)
        + lesson::utf16Length(shown.frame.suffix)
        + (shown.shortened ? shown.cut.headUnits + 1 + shown.cut.tailUnits
                           : lesson::utf16Length(surname));
    return static_cast<int>((units + unitsPerLine - 1) / unitsPerLine);
}

// No more measures than the whole sentence and a halving search up to the cap take.
inline constexpr int mostMeasures = 11;

inline std::vector<VerdictFit> verdictFits()
{
    using lesson::Answer;
    const auto repeated = [](std::string_view text, std::size_t times) {
        std::string all;
        for (std::size_t k = 0; k < times; ++k)
            all += text;
        return all;
    };
    // «Да» frames the surname with 30 units, «Нет» with 27; two lines of 40 hold 80.
    return {
        { "a short surname is shown whole", Answer::yes, "Петров", 40, 20, 40, false, 0, 0 },
        { "a surname filling both lines is shown whole", Answer::yes, repeated("Ж", 50), 40, 20, 40,
          false, 0, 0 },
        { "one more shortens it to the longest that fits", Answer::yes, repeated("Ж", 51), 40, 20,
          40, true, 25, 24 },
        { "«Нет» leaves that surname whole", Answer::no, repeated("Ж", 51), 40, 20, 40, false, 0,
          0 },
        { "a room lower than a line holds one", Answer::yes, repeated("a", 20), 10, 20, 40, true, 5,
          4 },
        { "part of a line does not count", Answer::yes, repeated("a", 51), 59, 20, 40, true, 25,
          24 },
        { "nothing of the surname fits", Answer::yes, "abc", 20, 20, 20, true, 0, 0 },
        { "a surrogate pair is never split", Answer::yes, repeated("\xf0\x9f\x98\x80", 60), 40, 20,
          40, true, 24, 24 },
        { "past the cap it is shortened though the room would hold it", Answer::yes,
          repeated("a", lesson::longestShortenedSurname + 1), 1e6, 20, 40, true, 500, 500 },
        { "a thousand Cyrillic letters are within the cap", Answer::yes,
          repeated("Ж", lesson::longestShortenedSurname), 1e6, 20, 40, false, 0, 0 },
        { "a million characters are tried as a thousand", Answer::yes, repeated("a", 1000000), 1e6,
          20, 40, true, 500, 500 },
    };
}

} // namespace cases
