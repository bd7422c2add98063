// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Tests of the calculation core on field texts alone.

#include "calc/calc.h"
#include "calc/digits.h"
#include "native_solids.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view view(const QByteArray &bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

bool insideApplication = false;

using calc::digits::Rough;

// A magnitude's first 18 digits as to_chars gives them, for the core's own ways to match.
Rough roughByToChars(double magnitude)
{
    std::array<char, 32> text {}; // "d.ddddddddddddddddde-ddd"
    const char *const end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                          std::chars_format::scientific, 17)
                                .ptr;
    Rough rough { static_cast<std::uint64_t>(text[0] - '0'), 0 };
    for (std::size_t k = 2; k < 19; ++k)
        rough.digits = rough.digits * 10 + static_cast<std::uint64_t>(text[k] - '0');
    int power = 0;
    std::from_chars(text.data() + (text[20] == '+' ? 21 : 20), end, power);
    rough.exponent = power + 1;
    return rough;
}

// Both of the core's ways to the 18 digits (the quick one where it applies) against to_chars.
std::string digitsDiffer(double magnitude)
{
    const Rough expected = roughByToChars(magnitude);
    const auto describe = [magnitude](const char *way, const Rough &found) {
        std::array<char, 32> shortest {};
        const char *end =
            std::to_chars(shortest.data(), shortest.data() + shortest.size(), magnitude).ptr;
        return std::string(way) + " on "
            + std::string(shortest.data(), static_cast<std::size_t>(end - shortest.data())) + ": "
            + std::to_string(found.digits) + "e" + std::to_string(found.exponent);
    };
    if (const Rough exact = calc::digits::exactRough(magnitude); exact != expected)
        return describe("the general way", exact);
    if (const std::optional<Rough> wide = calc::digits::wideRough(magnitude);
        wide && *wide != expected)
        return describe("the quick way", *wide);
    return {};
}

} // namespace

class CalcTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void acceptsWholeNumbers_data();
    void acceptsWholeNumbers();
    void rejectsOtherTexts_data();
    void rejectsOtherTexts();

    void formatsResults_data();
    void formatsResults();
    void findsDigitsAsToCharsDoes_data();
    void findsDigitsAsToCharsDoes();
    void findsDigitsAsToCharsDoesOnRandomSample();

    void calculatesSolids_data();
    void calculatesSolids();
    void matchesNativeFormulasOnRandomSample();
    void reportsFirstBadDimension_data();
    void reportsFirstBadDimension();
    void ignoresUnmatchedNames_data();
    void ignoresUnmatchedNames();
};

void CalcTest::initTestCase()
{
    if (!insideApplication)
        return;
    // Prove that the comma locale really is in force: without a generated ru_RU.UTF-8 glibc
    // keeps the "C" locale silently and this run would show nothing.
    const char *point = std::localeconv()->decimal_point;
    QVERIFY2(std::strcmp(point, ",") == 0,
             "the C locale's decimal point is not \",\": generate ru_RU.UTF-8 (locale-gen)");
}

void CalcTest::acceptsWholeNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("plain") << QByteArray("7") << 7;
    QTest::newRow("leading blank") << QByteArray(" 7") << 7;
    QTest::newRow("leading blanks before minus") << QByteArray("   -7") << -7;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("leading zeros") << QByteArray("0000000000000000000000042") << 42;
    QTest::newRow("largest") << QByteArray("2147483647") << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
    QTest::newRow("dollar hex") << QByteArray("$10") << 16;
    QTest::newRow("0x hex") << QByteArray("0x10") << 16;
    QTest::newRow("0X hex") << QByteArray("0X10") << 16;
    QTest::newRow("x hex") << QByteArray("x10") << 16;
    QTest::newRow("X hex, mixed case digits") << QByteArray("XaB") << 0xab;
    QTest::newRow("hex after blanks") << QByteArray("  $1F") << 31;
    QTest::newRow("hex leading zeros do not count") << QByteArray("$0000000010") << 16;
    QTest::newRow("hex eight digits") << QByteArray("$7FFFFFFF") << std::numeric_limits<int>::max();
    QTest::newRow("hex sign bit") << QByteArray("0x80000000") << std::numeric_limits<int>::min();
    QTest::newRow("hex all ones") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hex with leading zeros, all ones") << QByteArray("$000ffffffff") << -1;
}

void CalcTest::acceptsWholeNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(calc::strToInt(view(text)), value);
}

void CalcTest::rejectsOtherTexts_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blank only") << QByteArray(" ");
    QTest::newRow("blanks only") << QByteArray("    ");
    QTest::newRow("trailing blank") << QByteArray("7 ");
    QTest::newRow("leading tab") << QByteArray("\t7");
    QTest::newRow("trailing newline") << QByteArray("7\n");
    QTest::newRow("no-break space") << QByteArray("\xc2\xa0"
                                                  "7");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("decimal comma") << QByteArray("1,5");
    QTest::newRow("exponent") << QByteArray("1e3");
    QTest::newRow("letter after digits") << QByteArray("12a");
    QTest::newRow("sign alone") << QByteArray("-");
    QTest::newRow("plus alone") << QByteArray("+");
    QTest::newRow("two signs") << QByteArray("--7");
    QTest::newRow("blank after sign") << QByteArray("- 7");
    QTest::newRow("one past largest") << QByteArray("2147483648");
    QTest::newRow("one past smallest") << QByteArray("-2147483649");
    QTest::newRow("would wrap to 1 in 32 bits") << QByteArray("4294967297");
    QTest::newRow("would wrap to 1 in 64 bits") << QByteArray("18446744073709551617");
    QTest::newRow("long digit string") << QByteArray(500, '9');
    QTest::newRow("dollar alone") << QByteArray("$");
    QTest::newRow("0x alone") << QByteArray("0x");
    QTest::newRow("x alone") << QByteArray("x");
    QTest::newRow("sign before dollar") << QByteArray("-$10");
    QTest::newRow("sign before 0x") << QByteArray("+0x10");
    QTest::newRow("sign inside hex") << QByteArray("$-1");
    QTest::newRow("hex nine digits") << QByteArray("$100000000");
    QTest::newRow("hex nine digits of F") << QByteArray("$FFFFFFFFF");
    QTest::newRow("bad hex digit") << QByteArray("0x1g");
    QTest::newRow("blank inside hex") << QByteArray("$ 10");
    QTest::newRow("Arabic-Indic digit") << QByteArray("\xd9\xa3");
    QTest::newRow("full-width digit") << QByteArray("\xef\xbc\x97");
    QTest::newRow("Cyrillic letter") << QByteArray("\xd0\xb0");
    QTest::newRow("embedded NUL") << QByteArray("7\0"
                                                "1",
                                                3);
}

void CalcTest::rejectsOtherTexts()
{
    QFETCH(QByteArray, text);
    try {
        const int value = calc::strToInt(view(text));
        QFAIL(qPrintable(QStringLiteral("accepted as %1").arg(value)));
    } catch (const calc::EConvertError &error) {
        QCOMPARE(bytes(error.message()), "'" + text + "' is not a valid integer value");
    }
}

void CalcTest::formatsResults_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");

    const QByteArray point(".");
    QTest::newRow("zero") << 0.0 << point << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << point << QByteArray("0");
    QTest::newRow("whole") << 40.0 << point << QByteArray("40");
    QTest::newRow("negative whole") << -4294967294.0 << point << QByteArray("-4294967294");
    QTest::newRow("binary fraction below") << 125.6 << point << QByteArray("125.6");
    QTest::newRow("binary fraction above") << 6.28 << point << QByteArray("6.28");
    QTest::newRow("fifteen digits kept") << 100.0 / 3 << point << QByteArray("33.3333333333333");
    QTest::newRow("sixteenth digit rounds up")
        << 2.0 / 3 << point << QByteArray("0.666666666666667");
    QTest::newRow("negative") << -100.0 / 3 << point << QByteArray("-33.3333333333333");
    // Exactly 2.42107249376944499985…: 18 digits give …44500, so the sixteenth is 5 and rounds up.
    QTest::newRow("sixteenth digit after 18-digit rounding")
        << 2.421072493769445 << point << QByteArray("2.42107249376945");
    QTest::newRow("half up, not half even")
        << 123456789012344.5 << point << QByteArray("123456789012345");
    QTest::newRow("fifteen nines carry") << 0.9999999999999999 << point << QByteArray("1");
    QTest::newRow("carry lengthens into scientific")
        << 999999999999999.9 << point << QByteArray("1E15");
    QTest::newRow("fifteen digits before the point")
        << 999999999999999.0 << point << QByteArray("999999999999999");
    QTest::newRow("sixteen digits before the point") << 1e15 << point << QByteArray("1E15");
    QTest::newRow("twelve digits, fixed") << 125600000000.0 << point << QByteArray("125600000000");
    QTest::newRow("scientific with digits")
        << 4186666666666666.5 << point << QByteArray("4.18666666666667E15");
    QTest::newRow("large negative scientific")
        << -9.9035203142830422e27 << point << QByteArray("-9.90352031428304E27");
    QTest::newRow("three zeros after the point") << 0.0001234 << point << QByteArray("0.0001234");
    QTest::newRow("smallest fixed exponent") << 0.0001 << point << QByteArray("0.0001");
    QTest::newRow("negative exponent") << 0.00001 << point << QByteArray("1E-5");
    QTest::newRow("negative exponent with digits") << -0.000015 << point << QByteArray("-1.5E-5");
    QTest::newRow("thirty-nine digits") << 1.0000000000000002e38 << point << QByteArray("1E38");
    QTest::newRow("two to the 127th")
        << 1.7014118346046923e38 << point << QByteArray("1.70141183460469E38");
    QTest::newRow("below 1e-5") << 9.87654321e-6 << point << QByteArray("9.87654321E-6");
    QTest::newRow("three-digit exponent") << 1e100 << point << QByteArray("1E100");
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << point
                                        << QByteArray("4.94065645841247E-324");
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << point << QByteArray("1.79769313486232E308");
    QTest::newRow("comma") << 125.6 << QByteArray(",") << QByteArray("125,6");
    QTest::newRow("comma, whole") << 314.0 << QByteArray(",") << QByteArray("314");
    QTest::newRow("Arabic separator") << 282.6 << QByteArray("\xd9\xab")
                                      << QByteArray("282\xd9\xab"
                                                    "6");
    QTest::newRow("Arabic separator, scientific") << 1.5e20 << QByteArray("\xd9\xab")
                                                  << QByteArray("1\xd9\xab"
                                                                "5E20");
    QTest::newRow("comma, below one") << 0.25 << QByteArray(",") << QByteArray("0,25");
    // A setting that is not one character gives way to ".".
    QTest::newRow("no separator") << 125.6 << QByteArray() << QByteArray("125.6");
    QTest::newRow("two characters") << 125.6 << QByteArray(",,") << QByteArray("125.6");
    QTest::newRow("two Arabic separators")
        << 125.6 << QByteArray("\xd9\xab\xd9\xab") << QByteArray("125.6");
    QTest::newRow("a lone continuation byte") << 125.6 << QByteArray("\xab") << QByteArray("125.6");
    QTest::newRow("a cut character") << 125.6 << QByteArray("\xd9") << QByteArray("125.6");
    QTest::newRow("four-byte character") << 125.6 << QByteArray("\xf0\x9f\x94\xb8")
                                         << QByteArray("125\xf0\x9f\x94\xb8"
                                                       "6");
}

void CalcTest::formatsResults()
{
    QFETCH(double, value);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, text);
    QCOMPARE(bytes(calc::formatResult(value, view(separator)).str()), text);
}

void CalcTest::findsDigitsAsToCharsDoes_data()
{
    QTest::addColumn<double>("magnitude");

    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("largest subnormal")
        << std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min();
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
    QTest::newRow("largest") << std::numeric_limits<double>::max();
    QTest::newRow("one") << 1.0;
    QTest::newRow("a third") << 1.0 / 3;
    QTest::newRow("just below 1e-5") << std::nextafter(1e-5, 0.0);
    QTest::newRow("1e-5") << 1e-5;
    QTest::newRow("2^127") << std::ldexp(1.0, 127);
    QTest::newRow("just below 2^127") << std::nextafter(std::ldexp(1.0, 127), 0.0);
    QTest::newRow("2^1023") << std::ldexp(1.0, 1023);
    QTest::newRow("eighteen nines and more") << 999999999999999999.9;
    // Exact values of 19 digits ending in 5: ties at the 18th, to even.
    QTest::newRow("whole part, tie to even above") << 1125899906842623.875;
    QTest::newRow("whole part, tie to even below") << 281474976710656.0625;
    QTest::newRow("fraction, tie to even below") << 65536.00006103515625;
    QTest::newRow("5 * 2^-25, tie to even below") << 1.490116119384765625e-07;
}

void CalcTest::findsDigitsAsToCharsDoes()
{
    QFETCH(double, magnitude);
    const std::string difference = digitsDiffer(magnitude);
    QVERIFY2(difference.empty(), difference.c_str());
}

void CalcTest::findsDigitsAsToCharsDoesOnRandomSample()
{
    std::mt19937_64 random(20261224);
    std::uniform_int_distribution<int> binaryExponent(-17, 127); // the quick way's range
    std::string difference;
    for (int k = 0; k < 20000 && difference.empty(); ++k) {
        // Any finite double of any exponent, and doubles where the solids' results lie.
        std::uint64_t bits = random() >> 1;
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any) && any != 0.0)
            difference = digitsDiffer(any);
        if (difference.empty()) {
            const double mantissa = 1.0 + static_cast<double>(random() >> 12) * 0x1p-52;
            difference = digitsDiffer(std::ldexp(mantissa, binaryExponent(random)));
        }
    }
    QVERIFY2(difference.empty(), difference.c_str());
}

void CalcTest::calculatesSolids_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QByteArray>("h");
    QTest::addColumn<QByteArray>("lr");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("lateralArea");
    QTest::addColumn<QByteArray>("volume");
    QTest::addColumn<QByteArray>("totalArea");

    const QByteArray box("Параллелепипед");
    const QByteArray pyramid("Пирамида");
    const QByteArray cylinder("Цилиндр");
    const QByteArray sphere("Шар");
    const QByteArray no("Нет");
    const QByteArray unused("not read");
    const QByteArray min("-2147483648");
    const QByteArray max("2147483647");
    const QByteArray p(".");

    // A box has two bases: 40 + 2*2*3.
    QTest::newRow("box") << box << QByteArray("2") << QByteArray("3") << QByteArray("4") << unused
                         << p << QByteArray("40") << QByteArray("24") << QByteArray("52");
    // The whole-number terms never wrap around.
    QTest::newRow("box 2000 cubed")
        << box << QByteArray("2000") << QByteArray("2000") << QByteArray("2000") << unused << p
        << QByteArray("16000000") << QByteArray("8000000000") << QByteArray("24000000");
    QTest::newRow("box smallest") << box << min << min << min << unused << p
                                  << QByteArray("1.84467440737096E19")
                                  << QByteArray("-9.90352031428304E27")
                                  << QByteArray("2.76701161105643E19");
    QTest::newRow("box largest") << box << max << max << max << unused << p
                                 << QByteArray("1.84467440565297E19")
                                 << QByteArray("9.90352030044798E27")
                                 << QByteArray("2.76701160847945E19");
    QTest::newRow("box mixed signs")
        << box << max << min << max << unused << p << QByteArray("-4294967294")
        << QByteArray("-9.90352030505967E27") << QByteArray("-9.22337203685478E18");
    QTest::newRow("box zero and hex")
        << box << QByteArray("0") << QByteArray("$10") << QByteArray("-1") << unused << p
        << QByteArray("-32") << QByteArray("0") << QByteArray("-32");
    // The volume is a*b*h/3.
    QTest::newRow("pyramid") << pyramid << QByteArray("2") << QByteArray("3") << QByteArray("4")
                             << QByteArray("5") << p << QByteArray("25") << QByteArray("8")
                             << QByteArray("31");
    QTest::newRow("pyramid, a third")
        << pyramid << QByteArray("1") << QByteArray("1") << QByteArray("1") << QByteArray("1") << p
        << QByteArray("2") << QByteArray("0.333333333333333") << QByteArray("3");
    QTest::newRow("pyramid smallest")
        << pyramid << min << min << min << min << p << QByteArray("9.22337203685478E18")
        << QByteArray("-3.30117343809435E27") << QByteArray("1.38350580552822E19");
    QTest::newRow("pyramid largest")
        << pyramid << max << max << max << max << p << QByteArray("9.22337202826484E18")
        << QByteArray("3.30117343348266E27") << QByteArray("1.38350580423973E19");
    QTest::newRow("pyramid mixed signs")
        << pyramid << max << min << min << max << p << QByteArray("-2147483647")
        << QByteArray("3.30117343655712E27") << QByteArray("-4.61168601842739E18");
    QTest::newRow("cylinder") << cylinder << unused << unused << QByteArray("4") << QByteArray("5")
                              << p << QByteArray("125.6") << QByteArray("314")
                              << QByteArray("282.6");
    QTest::newRow("cylinder, comma")
        << cylinder << unused << unused << QByteArray("4") << QByteArray("5") << QByteArray(",")
        << QByteArray("125,6") << QByteArray("314") << QByteArray("282,6");
    QTest::newRow("cylinder of ones")
        << cylinder << unused << unused << QByteArray("1") << QByteArray("1") << p
        << QByteArray("6.28") << QByteArray("3.14") << QByteArray("12.56");
    QTest::newRow("cylinder, negative zero area")
        << cylinder << unused << unused << QByteArray("0") << QByteArray("-1") << p
        << QByteArray("0") << QByteArray("0") << QByteArray("6.28");
    QTest::newRow("cylinder smallest")
        << cylinder << unused << unused << min << min << p << QByteArray("2.8961388195724E19")
        << QByteArray("-3.10970537868488E28") << QByteArray("5.7922776391448E19");
    QTest::newRow("cylinder largest")
        << cylinder << unused << unused << max << max << p << QByteArray("2.89613881687516E19")
        << QByteArray("3.10970537434067E28") << QByteArray("5.79227763375032E19");
    QTest::newRow("cylinder, r+h cancels")
        << cylinder << unused << unused << min << max << p << QByteArray("-2.89613881822378E19")
        << QByteArray("-3.10970537578874E28") << QByteArray("-13486197303.16");
    QTest::newRow("sphere") << sphere << unused << unused << unused << QByteArray("2") << p
                            << QByteArray("50.24") << QByteArray("33.4933333333333") << no;
    QTest::newRow("sphere of one") << sphere << unused << unused << unused << QByteArray("1") << p
                                   << QByteArray("12.56") << QByteArray("4.18666666666667") << no;
    QTest::newRow("sphere, negative radius")
        << sphere << unused << unused << unused << QByteArray("-2") << p << QByteArray("50.24")
        << QByteArray("-33.4933333333333") << no;
    QTest::newRow("sphere of zero") << sphere << unused << unused << unused << QByteArray("0") << p
                                    << QByteArray("0") << QByteArray("0") << no;
    QTest::newRow("sphere, fixed and scientific")
        << sphere << unused << unused << unused << QByteArray("100000") << p
        << QByteArray("125600000000") << QByteArray("4.18666666666667E15") << no;
    QTest::newRow("sphere smallest")
        << sphere << unused << unused << unused << min << p << QByteArray("5.7922776391448E19")
        << QByteArray("-4.1462738382465E28") << no;
    QTest::newRow("sphere largest")
        << sphere << unused << unused << unused << max << p << QByteArray("5.79227763375032E19")
        << QByteArray("4.14627383245422E28") << no;
}

void CalcTest::calculatesSolids()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QByteArray, h);
    QFETCH(QByteArray, lr);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, lateralArea);
    QFETCH(QByteArray, volume);
    QFETCH(QByteArray, totalArea);

    const auto results =
        calc::calculate({ view(name), view(a), view(b), view(h), view(lr) }, view(separator));
    QVERIFY(results.has_value());
    QCOMPARE(bytes(results->lateralArea), lateralArea);
    QCOMPARE(bytes(results->volume), volume);
    QCOMPARE(bytes(results->totalArea), totalArea);
}

void CalcTest::matchesNativeFormulasOnRandomSample()
{
    if (!reference::nativeIsExtended)
        QSKIP("long double is not the x87 extended format here: nothing native to compare with");
    const std::array<std::string_view, 4> names { "Параллелепипед", "Пирамида", "Цилиндр", "Шар" };
    std::mt19937_64 random(20261224);
    // Dimensions of every size: up to a random number of bits, of either sign.
    const auto dimension = [&random] {
        const auto bits = static_cast<int>(random() % 32);
        const auto value = static_cast<std::int32_t>(random() >> (64 - bits - 1));
        return (random() & 1) != 0 ? value : static_cast<std::int32_t>(-1 - value);
    };
    for (int k = 0; k < 20000; ++k) {
        const std::string_view name = names[static_cast<std::size_t>(k) % names.size()];
        const reference::Dimensions d { dimension(), dimension(), dimension(), dimension() };
        const std::array<std::string, 4> texts { std::to_string(d.a), std::to_string(d.b),
                                                 std::to_string(d.h), std::to_string(d.lr) };
        const auto results = calc::calculate({ name, texts[0], texts[1], texts[2], texts[3] }, ",");
        QVERIFY(results.has_value());
        const auto expected = reference::nativeResults(name, d);
        const std::array<std::string, 3> found { results->lateralArea, results->volume,
                                                 results->totalArea };
        for (std::size_t n = 0; n < found.size(); ++n) {
            const std::string wanted =
                expected[n] ? calc::formatResult(*expected[n], ",").str() : std::string("Нет");
            if (found[n] != wanted)
                QFAIL(qPrintable(
                    QStringLiteral("%1 %2 %3 %4 %5: result %6 is %7, natively %8")
                        .arg(QString::fromUtf8(name.data(), static_cast<int>(name.size())))
                        .arg(d.a)
                        .arg(d.b)
                        .arg(d.h)
                        .arg(d.lr)
                        .arg(n + 1)
                        .arg(QString::fromStdString(found[n]), QString::fromStdString(wanted))));
        }
    }
}

void CalcTest::reportsFirstBadDimension_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QByteArray>("h");
    QTest::addColumn<QByteArray>("lr");
    QTest::addColumn<QByteArray>("reported");

    const QByteArray box("Параллелепипед");
    const QByteArray pyramid("Пирамида");
    const QByteArray one("1");
    QTest::newRow("box, empty b") << box << one << QByteArray() << one << one << QByteArray();
    QTest::newRow("box, a before b") << box << QByteArray("a?") << QByteArray("b?")
                                     << QByteArray("h?") << one << QByteArray("a?");
    QTest::newRow("box, b before h")
        << box << one << QByteArray("b?") << QByteArray("h?") << one << QByteArray("b?");
    QTest::newRow("pyramid, h before l")
        << pyramid << one << one << QByteArray("h?") << QByteArray("l?") << QByteArray("h?");
    QTest::newRow("pyramid, l last")
        << pyramid << one << one << one << QByteArray("1.5") << QByteArray("1.5");
    QTest::newRow("cylinder, h before r")
        << QByteArray("Цилиндр") << QByteArray("a?") << QByteArray("b?") << QByteArray("7 ")
        << QByteArray("r?") << QByteArray("7 ");
    QTest::newRow("cylinder, r") << QByteArray("Цилиндр") << QByteArray("a?") << QByteArray("b?")
                                 << one << QByteArray("r?") << QByteArray("r?");
    QTest::newRow("sphere, r") << QByteArray("Шар") << QByteArray("a?") << QByteArray("b?")
                               << QByteArray("h?") << QByteArray(" ") << QByteArray(" ");
}

void CalcTest::reportsFirstBadDimension()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QByteArray, h);
    QFETCH(QByteArray, lr);
    QFETCH(QByteArray, reported);
    try {
        const auto results =
            calc::calculate({ view(name), view(a), view(b), view(h), view(lr) }, ".");
        QFAIL(results ? "calculated" : "no solid matched");
    } catch (const calc::EConvertError &error) {
        QCOMPARE(bytes(error.message()), "'" + reported + "' is not a valid integer value");
    }
}

void CalcTest::ignoresUnmatchedNames_data()
{
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("lower case") << QByteArray("параллелепипед");
    QTest::newRow("upper case") << QByteArray("ШАР");
    QTest::newRow("trailing blank") << QByteArray("Шар ");
    QTest::newRow("leading blank") << QByteArray(" Цилиндр");
    QTest::newRow("Latin look-alike") << QByteArray("Шap");
    QTest::newRow("another solid") << QByteArray("Конус");
}

void CalcTest::ignoresUnmatchedNames()
{
    QFETCH(QByteArray, name);
    // Bad dimensions everywhere: an unmatched name converts none of them.
    const QByteArray bad("?");
    const auto results =
        calc::calculate({ view(name), view(bad), view(bad), view(bad), view(bad) }, ".");
    QVERIFY(!results.has_value());
}

int main(int argc, char *argv[])
{
    // --inside-application runs the tests under a QCoreApplication, which sets the C locale
    // from the environment as every Qt program does.
    std::vector<char *> args(argv, argv + argc);
    const auto flag = std::find_if(args.begin(), args.end(), [](const char *arg) {
        return std::strcmp(arg, "--inside-application") == 0;
    });
    insideApplication = flag != args.end();
    if (insideApplication)
        args.erase(flag);
    int count = static_cast<int>(args.size());
    CalcTest test;
    if (!insideApplication)
        return QTest::qExec(&test, count, args.data());
    QCoreApplication app(count, args.data());
    return QTest::qExec(&test, count, args.data());
}

#include "tst_calc.moc"
