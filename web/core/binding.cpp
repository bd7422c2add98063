// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's way into the calculation core, through embind: the page calls these functions with
// its texts and gets typed objects back; every rule stays in the core.

#include "calc/calc.h"
#include "lesson/announcement.h"
#include "lesson/area.h"
#include "lesson/errortext.h"
#include "lesson/verdict.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

template<std::size_t size> using Texts = std::array<std::string, size>;

// Where a text is cut around "…", in UTF-16 units, for the page to cut its own text there.
struct Cut {
    std::size_t head = 0;
    std::size_t tail = 0;
    std::string mark { lesson::ellipsis };
};

Cut cutOf(const lesson::MiddleCut &cut)
{
    return { cut.headUnits, cut.tailUnits };
}

// The fields the page hands over, in input order, the fields the results go to, and those
// «Очистку» empties, as arrays of names; and what «Очистку» tells a screen reader.
emscripten::val fields()
{
    const auto names = [](const auto &views) {
        emscripten::val array = emscripten::val::array();
        for (const std::string_view name : views)
            array.call<void>("push", std::string(name));
        return array;
    };
    emscripten::val fields = emscripten::val::object();
    fields.set("inputs", names(calc::inputFields));
    fields.set("results", names(calc::resultFields));
    fields.set("cleared", names(calc::clearedFields));
    fields.set("clearedAnnouncement", std::string(lesson::fieldsClearedAnnouncement));
    return fields;
}

// The error box's parts. Where the message quotes a field's own text, field names it and cut
// says where the core cut it: the page quotes the field's text itself and makes the whole
// message of the parts and that text, so a million typed characters are not sent back.
struct ErrorBox {
    std::string before;
    std::string typed;
    std::string after;
    std::string whole;
    bool shortened = false;
    std::string field;
    Cut cut;
};

// «Расчёты»: the three results and what a screen reader is told of them where a solid has that
// name (calculated), or the error box (failed); neither when nothing changes.
struct Calculation {
    bool calculated = false;
    Texts<calc::resultFields.size()> results;
    std::string announcement;
    bool failed = false;
    ErrorBox box;
};

ErrorBox errorBox(std::string_view message, std::string_view field = {})
{
    lesson::ErrorBoxParts parts = lesson::errorBoxParts(message);
    ErrorBox box;
    box.before = std::move(parts.before);
    box.typed = std::move(parts.typed);
    box.after = std::move(parts.after);
    if (field.empty())
        box.whole = std::move(parts.whole);
    box.shortened = parts.shortened;
    box.field = field;
    box.cut = cutOf(parts.cut);
    return box;
}

Calculation calculate(const Texts<calc::inputFields.size()> &inputs, const std::string &separator,
                      const Texts<calc::resultFields.size()> &captions)
{
    Calculation reply;
    try {
        const auto results = calc::calculate(calc::fieldTexts(inputs), separator);
        if (!results)
            return reply;
        reply.calculated = true;
        const auto texts = results->inFieldOrder();
        std::copy(texts.begin(), texts.end(), reply.results.begin());
        reply.announcement =
            lesson::resultsAnnouncement({ captions[0], captions[1], captions[2] }, *results);
    } catch (const calc::EConvertError &error) {
        reply.failed = true;
        const auto input = error.input();
        reply.box = errorBox(error.message(),
                             input ? calc::inputFields.at(static_cast<std::size_t>(*input))
                                   : std::string_view());
    } catch (const std::exception &error) {
        reply.failed = true;
        reply.box = errorBox(error.what());
    } catch (...) {
        reply.failed = true;
        reply.box = errorBox(lesson::unknownErrorMessage);
    }
    return reply;
}

// The verdict as the page shows it: the frame, and the surname whole or cut.
struct Verdict {
    std::string prefix;
    std::string suffix;
    bool shortened = false;
    Cut cut;
};

Verdict verdictOf(const lesson::ShownVerdict &shown)
{
    return { std::string(shown.frame.prefix), std::string(shown.frame.suffix), shown.shortened,
             cutOf(shown.cut) };
}

// «Да» (yes) or «Нет»: the verdict fitted to the room, linesTaken(verdict) being the page's
// measure of the sentence shown so.
Verdict fitVerdict(bool yes, const std::string &surname, double roomHeight, double lineHeight,
                   emscripten::val linesTaken)
{
    return verdictOf(lesson::fitVerdict(yes ? lesson::Answer::yes : lesson::Answer::no, surname,
                                        roomHeight, lineHeight,
                                        [&linesTaken](const lesson::ShownVerdict &shown) {
                                            return linesTaken(verdictOf(shown)).as<int>();
                                        }));
}

// The room of the control at place among the others.
lesson::Place freeArea(const lesson::Place &place, const emscripten::val &others)
{
    constexpr int unbounded = 1 << 24;
    const std::vector<lesson::Place> around = emscripten::vecFromJSArray<lesson::Place>(others);
    return lesson::freeArea(place, around, unbounded);
}

} // namespace

EMSCRIPTEN_BINDINGS(core)
{
    using namespace emscripten;
    value_array<Texts<3>>("Texts3")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>());
    value_array<Texts<5>>("Texts5")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>())
        .element(emscripten::index<3>())
        .element(emscripten::index<4>());

    value_object<Cut>("Cut")
        .field("head", &Cut::head)
        .field("tail", &Cut::tail)
        .field("mark", &Cut::mark);
    value_object<lesson::Place>("Place")
        .field("left", &lesson::Place::left)
        .field("top", &lesson::Place::top)
        .field("width", &lesson::Place::width)
        .field("height", &lesson::Place::height);
    value_object<ErrorBox>("ErrorBox")
        .field("before", &ErrorBox::before)
        .field("typed", &ErrorBox::typed)
        .field("after", &ErrorBox::after)
        .field("whole", &ErrorBox::whole)
        .field("shortened", &ErrorBox::shortened)
        .field("field", &ErrorBox::field)
        .field("cut", &ErrorBox::cut);
    value_object<Calculation>("Calculation")
        .field("calculated", &Calculation::calculated)
        .field("results", &Calculation::results)
        .field("announcement", &Calculation::announcement)
        .field("failed", &Calculation::failed)
        .field("box", &Calculation::box);
    value_object<Verdict>("Verdict")
        .field("prefix", &Verdict::prefix)
        .field("suffix", &Verdict::suffix)
        .field("shortened", &Verdict::shortened)
        .field("cut", &Verdict::cut);

    function("fields", &fields);
    function("calculate", &calculate);
    function("fitVerdict", &fitVerdict);
    function("freeArea", &freeArea);
}
