// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Tests of the calculation core on field texts alone. The rows are the core's case tables
// (cases.h), which the plain runner (cases.cpp) runs on targets without Qt.

#include "calc/calc.h"
#include "calc/digits.h"
#include "cases.h"
#include "lesson/area.h"
#include "lesson/errortext.h"
#include "lesson/text.h"
#include "lesson/verdict.h"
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

QByteArray bytes(std::string_view text)
{
    return { text.data(), static_cast<qsizetype>(text.size()) };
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

    void endsErrorBoxWithFullStop_data();
    void endsErrorBoxWithFullStop();
    void splitsErrorBoxText_data();
    void splitsErrorBoxText();
    void shortensInTheMiddle_data();
    void shortensInTheMiddle();
    void findsRoomAmongControls_data();
    void findsRoomAmongControls();
    void fitsVerdictToItsRoom_data();
    void fitsVerdictToItsRoom();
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
    for (const auto &c : cases::accepted())
        QTest::newRow(c.row) << bytes(c.text) << int { c.value };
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
    for (const auto &c : cases::rejected())
        QTest::newRow(c.row) << bytes(c.text);
}

void CalcTest::rejectsOtherTexts()
{
    QFETCH(QByteArray, text);
    try {
        const int value = calc::strToInt(view(text));
        QFAIL(qPrintable(QStringLiteral("accepted as %1").arg(value)));
    } catch (const calc::EConvertError &error) {
        QCOMPARE(bytes(error.message()), bytes(cases::conversionMessage(view(text))));
    }
}

void CalcTest::formatsResults_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");
    for (const auto &c : cases::formatted())
        QTest::newRow(c.row) << c.value << bytes(c.separator) << bytes(c.text);
}

void CalcTest::formatsResults()
{
    QFETCH(double, value);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, text);
    QCOMPARE(bytes(calc::formatResult(value, view(separator)).view()), text);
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
    for (const auto &c : cases::solids()) {
        const cases::Fields &f = c.fields;
        QTest::newRow(c.row) << bytes(f.name) << bytes(f.a) << bytes(f.b) << bytes(f.h)
                             << bytes(f.lr) << bytes(c.separator) << bytes(c.results.lateralArea)
                             << bytes(c.results.volume) << bytes(c.results.totalArea);
    }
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
    if (!reference::nativeFormulas)
        QSKIP(reference::noNativeFormulas);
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
    QTest::addColumn<int>("reported");
    for (const auto &c : cases::badDimensions()) {
        const cases::Fields &f = c.fields;
        QTest::newRow(c.row) << bytes(f.name) << bytes(f.a) << bytes(f.b) << bytes(f.h)
                             << bytes(f.lr) << static_cast<int>(c.reported);
    }
}

void CalcTest::reportsFirstBadDimension()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QByteArray, h);
    QFETCH(QByteArray, lr);
    QFETCH(int, reported);
    const cases::Fields fields { view(name), view(a), view(b), view(h), view(lr) };
    const auto input = static_cast<calc::Input>(reported);
    try {
        const auto results = calc::calculate(fields.texts(), ".");
        QFAIL(results ? "calculated" : "no solid matched");
    } catch (const calc::EConvertError &error) {
        QCOMPARE(bytes(error.message()),
                 bytes(cases::conversionMessage(cases::fieldText(fields, input))));
        QVERIFY2(error.input() == input, "another field is named");
    }
}

void CalcTest::ignoresUnmatchedNames_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const auto &c : cases::unmatched())
        QTest::newRow(c.row) << bytes(c.name);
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

void CalcTest::endsErrorBoxWithFullStop_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    for (const auto &c : cases::fullStops())
        QTest::newRow(c.row) << bytes(c.message) << bytes(c.shown);
}

void CalcTest::endsErrorBoxWithFullStop()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(bytes(lesson::errorBoxText(view(message))), shown);
}

void CalcTest::splitsErrorBoxText_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<int>("headUnits");
    QTest::addColumn<int>("tailUnits");
    for (const auto &c : cases::boxParts())
        QTest::newRow(c.row) << bytes(c.message) << bytes(c.before) << bytes(c.typed)
                             << bytes(c.after) << c.shortened << static_cast<int>(c.headUnits)
                             << static_cast<int>(c.tailUnits);
}

void CalcTest::splitsErrorBoxText()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, after);
    QFETCH(bool, shortened);
    QFETCH(int, headUnits);
    QFETCH(int, tailUnits);
    const lesson::ErrorBoxParts parts = lesson::errorBoxParts(view(message));
    QCOMPARE(bytes(parts.before), before);
    QCOMPARE(bytes(parts.typed), typed);
    QCOMPARE(bytes(parts.after), after);
    QCOMPARE(bytes(parts.whole), bytes(lesson::errorBoxText(view(message))));
    QCOMPARE(parts.shortened, shortened);
    QCOMPARE(static_cast<int>(parts.cut.headUnits), headUnits);
    QCOMPARE(static_cast<int>(parts.cut.tailUnits), tailUnits);
}

void CalcTest::shortensInTheMiddle_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("shown");
    for (const auto &c : cases::shortenings())
        QTest::newRow(c.row) << bytes(c.text) << static_cast<int>(c.count) << bytes(c.shown);
}

void CalcTest::shortensInTheMiddle()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(QByteArray, shown);
    QCOMPARE(bytes(lesson::middleShortened(view(text), static_cast<std::size_t>(count))), shown);
    // The cut counts what a QString of the same text holds.
    const QString units = QString::fromUtf8(text);
    QCOMPARE(static_cast<qsizetype>(lesson::utf16Length(view(text))), units.size());
}

void CalcTest::findsRoomAmongControls_data()
{
    QTest::addColumn<int>("row");
    const std::vector<cases::Area> rows = cases::areas();
    for (std::size_t k = 0; k < rows.size(); ++k)
        QTest::newRow(rows[k].row) << static_cast<int>(k);
}

void CalcTest::findsRoomAmongControls()
{
    QFETCH(int, row);
    const cases::Area c = cases::areas().at(static_cast<std::size_t>(row));
    const lesson::Place room = lesson::freeArea(c.place, c.others, cases::unboundedRoom);
    QCOMPARE(room.left, c.room.left);
    QCOMPARE(room.top, c.room.top);
    QCOMPARE(room.width, c.room.width);
    QCOMPARE(room.height, c.room.height);
}

void CalcTest::fitsVerdictToItsRoom_data()
{
    QTest::addColumn<int>("row");
    const std::vector<cases::VerdictFit> rows = cases::verdictFits();
    for (std::size_t k = 0; k < rows.size(); ++k)
        QTest::newRow(rows[k].row) << static_cast<int>(k);
}

void CalcTest::fitsVerdictToItsRoom()
{
    QFETCH(int, row);
    const cases::VerdictFit c = cases::verdictFits().at(static_cast<std::size_t>(row));
    int measures = 0;
    const lesson::ShownVerdict shown = lesson::fitVerdict(
        c.answer, c.surname, c.roomHeight, c.lineHeight, [&](const lesson::ShownVerdict &tried) {
            ++measures;
            return cases::linesTaken(tried, c.surname, c.unitsPerLine);
        });
    QCOMPARE(shown.shortened, c.shortened);
    if (c.shortened) {
        QCOMPARE(shown.cut.headUnits, c.head);
        QCOMPARE(shown.cut.tailUnits, c.tail);
    }
    QVERIFY2(measures <= cases::mostMeasures, QByteArray::number(measures).constData());
    const lesson::VerdictFrame frame = lesson::verdictFrame(c.answer);
    QCOMPARE(shown.frame.prefix, frame.prefix);
    QCOMPARE(shown.frame.suffix, frame.suffix);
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
