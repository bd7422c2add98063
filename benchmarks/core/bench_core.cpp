// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Times the calculation core against the standard library doing the same conversion on the same
// inputs, then prints how many times longer the core takes per item, measured in this very run.
//
//   build/benchmarks/core/bench_core --benchmark_min_time=0.2

#include "calc/calc.h"
#include "native_solids.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// What the project holds the core to, against the standard library.
constexpr double targetRatio = 1.5;
// And a whole command, texts to texts.
constexpr double targetCommandNanoseconds = 1000;

// Every batch is its set repeated, so that one iteration is long against the loop's own cost.
constexpr int repeats = 8;

template<class T> std::vector<T> repeated(std::initializer_list<T> set)
{
    std::vector<T> batch;
    batch.reserve(set.size() * repeats);
    for (int k = 0; k < repeats; ++k)
        batch.insert(batch.end(), set);
    return batch;
}

// Typical dimension texts, in plain decimal, the part of strToInt's language that from_chars
// also reads: the field text " 42" enters as "42", since from_chars takes no blank in front. Both
// sides parse exactly these texts, so the comparison is like for like.
const std::vector<std::string> decimalTexts = repeated<std::string>({
    "7",
    "2000",
    "-2147483648",
    "2147483647",
    "123456",
    "42",
});

// What a user actually types, blanks and hexadecimal included; strToInt alone, for reference.
const std::vector<std::string> fieldTexts = repeated<std::string>({
    "7",
    "2000",
    "-2147483648",
    "2147483647",
    "123456",
    " 42",
    "$FF",
    "0x7FFFFFFF",
});

// Results of the kind the solids give: whole numbers, short and long fractions, values just past
// fixed notation, the largest boxes and spheres, and small fractions.
const std::vector<double> resultValues = repeated<double>({
    40.0,
    314.0,
    8000000000.0,
    -4294967294.0,
    125.6,
    50.24,
    33.4933333333333,
    4.18666666666667e15,
    1.84467440737096e19,
    5.7922776391448e19,
    -9.90352031428304e27,
    4.14627383245422e28,
    0.333333333333333,
    0.0001234,
    1.5e-5,
});

struct Command {
    std::string name, a, b, h, lr;
};

// One of each solid, as the window would send them.
const std::vector<Command> commands = repeated<Command>({
    { "Цилиндр", "", "", "4", "5" },
    { "Шар", "", "", "", "2" },
    { "Параллелепипед", "2000", "2000", "2000", "" },
    { "Пирамида", "2", "3", "4", "5" },
});

calc::FieldTexts fieldsOf(const Command &c)
{
    return { c.name, c.a, c.b, c.h, c.lr };
}

std::optional<std::int32_t> fromChars(std::string_view text)
{
    std::int32_t value = 0;
    const char *end = text.data() + text.size();
    // A caller has to check both, as strToInt does: the error and that the whole text was read.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc {} || ptr != end)
        return std::nullopt;
    return value;
}

// The inputs are worth timing only if both sides accept them and agree.
bool inputsAreSound()
{
    try {
        for (const std::string &text : decimalTexts) {
            const std::optional<std::int32_t> standard = fromChars(text);
            if (!standard || *standard != calc::strToInt(text)) {
                std::fprintf(stderr, "strToInt and from_chars disagree on \"%s\"\n", text.c_str());
                return false;
            }
        }
        for (const std::string &text : fieldTexts)
            static_cast<void>(calc::strToInt(text));
        for (const Command &c : commands) {
            if (!calc::calculate(fieldsOf(c), ".")) {
                std::fprintf(stderr, "no solid is named \"%s\"\n", c.name.c_str());
                return false;
            }
        }
    } catch (const calc::EConvertError &error) {
        std::fprintf(stderr, "%s\n", error.message().c_str());
        return false;
    }
    return true;
}

// Makes the compiler forget what it knows of a double, without DoNotOptimize(double&): GCC 12
// can give that one's "+m,r" constraint a general register and hand on a garbage value, which
// here turned every input into a subnormal number and timed those instead.
void hideFromOptimizer(double &value)
{
    benchmark::DoNotOptimize(&value);
    benchmark::ClobberMemory();
}

// Items each benchmark handles per iteration, by name, for the per-item figures.
std::map<std::string, std::size_t> itemsPerIteration;

// Registers a benchmark that applies `each` to every item of `batch` in every iteration. `each`
// is a lambda and is inlined, so the loop adds the same small cost to both sides of a comparison.
template<class T, class Each> void add(const char *name, const std::vector<T> &batch, Each each)
{
    itemsPerIteration[name] = batch.size();
    benchmark::RegisterBenchmark(name, [&batch, each](benchmark::State &state) {
        for (auto _ : state) {
            for (const T &item : batch)
                each(item);
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
    });
}

void registerBenchmarks()
{
    add("strToInt", decimalTexts, [](const std::string &text) {
        std::int32_t value = calc::strToInt(text);
        benchmark::DoNotOptimize(value);
    });
    add("from_chars", decimalTexts, [](const std::string &text) {
        std::optional<std::int32_t> value = fromChars(text);
        if (!value)
            std::abort(); // checked before the run; here only so that the check is paid for
        benchmark::DoNotOptimize(value);
    });
    add("strToInt_fieldTexts", fieldTexts, [](const std::string &text) {
        std::int32_t value = calc::strToInt(text);
        benchmark::DoNotOptimize(value);
    });

    add("formatResult", resultValues, [](double value) {
        hideFromOptimizer(value);
        calc::ResultText text = calc::formatResult(value, ".");
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    });
    // The conversion formatResult starts from (17 digits after the first), with no std::string.
    add("to_chars", resultValues, [](double value) {
        hideFromOptimizer(value);
        std::array<char, 64> buffer;
        // Not const: Google Benchmark 1.9 deprecates DoNotOptimize of a const value.
        auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                     std::chars_format::scientific, 17);
        benchmark::DoNotOptimize(written.ptr);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
    });

    add("calculate", commands, [](const Command &c) {
        std::optional<calc::ResultTexts> texts = calc::calculate(fieldsOf(c), ".");
        benchmark::DoNotOptimize(texts);
        benchmark::ClobberMemory();
    });
    // The same command with the formulas in native long double: what the portable arithmetic
    // costs against the x87 unit doing it.
    if constexpr (reference::nativeFormulas) {
        add("calculate_native", commands, [](const Command &c) {
            const auto read = [](const std::string &text) {
                return text.empty() ? 0 : calc::strToInt(text);
            };
            const auto results =
                reference::nativeResults(c.name, { read(c.a), read(c.b), read(c.h), read(c.lr) });
            std::optional<calc::ResultTexts> texts;
            const auto text = [](const std::optional<double> &value) {
                return value ? calc::formatResult(*value, ".").str() : std::string("Нет");
            };
            texts = calc::ResultTexts { text(results[0]), text(results[1]), text(results[2]) };
            benchmark::DoNotOptimize(texts);
            benchmark::ClobberMemory();
        });
    }
}

// The console table as usual, plus the real time per item of every benchmark, kept for the
// ratios. Repetitions are averaged; with --benchmark_report_aggregates_only only their mean
// arrives, which is the same figure. Runs that stopped with an error or were skipped are left out:
// the library gives them no time (its flag for them has another name from version 1.8 on).
class PerItemReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.iterations == 0 || run.real_accumulated_time <= 0)
                continue;
            const auto items = itemsPerIteration.find(run.run_name.function_name);
            if (items == itemsPerIteration.end() || items->second == 0)
                continue;
            // Seconds per iteration whatever the display unit, then nanoseconds per item.
            const double nanoseconds = run.real_accumulated_time * 1e9
                / static_cast<double>(run.iterations) / static_cast<double>(items->second);
            Figure &figure = m_figures[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration) {
                figure.sum += nanoseconds;
                ++figure.count;
            } else if (run.aggregate_name == "mean") {
                figure.mean = nanoseconds;
            }
        }
    }

    [[nodiscard]] std::optional<double> nanosecondsPerItem(const std::string &name) const
    {
        const auto found = m_figures.find(name);
        if (found == m_figures.end())
            return std::nullopt;
        const Figure &figure = found->second;
        if (figure.count > 0)
            return figure.sum / figure.count;
        return figure.mean;
    }

private:
    struct Figure {
        double sum = 0;
        int count = 0;
        std::optional<double> mean;
    };
    std::map<std::string, Figure> m_figures;
};

void printRatio(const PerItemReporter &reporter, const std::string &core,
                const std::string &standard)
{
    const std::optional<double> coreTime = reporter.nanosecondsPerItem(core);
    const std::optional<double> standardTime = reporter.nanosecondsPerItem(standard);
    if (!coreTime || !standardTime || *standardTime <= 0) {
        std::printf("%s / %s: not measured in this run\n", core.c_str(), standard.c_str());
        return;
    }
    const double ratio = *coreTime / *standardTime;
    std::printf("%s / %s: %.2fx  (%.1f ns against %.1f ns per item; target at most %.1fx%s)\n",
                core.c_str(), standard.c_str(), ratio, *coreTime, *standardTime, targetRatio,
                ratio > targetRatio ? ", MISSED" : "");
}

void printCommand(const PerItemReporter &reporter)
{
    const std::optional<double> portable = reporter.nanosecondsPerItem("calculate");
    if (!portable) {
        std::printf("calculate: not measured in this run\n");
        return;
    }
    std::printf("calculate: %.1f ns per command (target below %.0f ns%s)", *portable,
                targetCommandNanoseconds, *portable >= targetCommandNanoseconds ? ", MISSED" : "");
    if (const std::optional<double> native = reporter.nanosecondsPerItem("calculate_native"))
        std::printf("; with native long double %.1f ns, %.2fx", *native, *portable / *native);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!inputsAreSound())
        return 1;
    registerBenchmarks();

    // Colour only on a terminal, so that a saved log stays plain text.
    PerItemReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                   : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    printRatio(reporter, "strToInt", "from_chars");
    printRatio(reporter, "formatResult", "to_chars");
    printCommand(reporter);
#ifndef NDEBUG
    std::printf("This build is not optimised (a Debug or sanitizer build): the ratios say nothing "
                "about the targets.\n");
#endif
    // A figure, never a verdict: the exit status does not depend on the times.
    return 0;
}
