// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's way into the calculation core: plain C functions over UTF-8 bytes in the module's
// memory, so the page needs no generated glue beyond the loader. The page writes its inputs
// into buffers, calls one command, and reads back a reply in JSON that says which field gets
// which text and what the error box shows; every rule stays in the core.

#include "calc/announcement.h"
#include "calc/area.h"
#include "calc/calc.h"
#include "calc/errorbox.h"
#include "calc/text.h"
#include "calc/verdict.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The fields a calculation reads (calc::inputFields), then the decimal separator, a text to be
// shortened, the places of the controls, and the result fields' captions (each ended by a line
// break), for telling a screen reader the results.
constexpr std::size_t separatorInput = calc::inputFields.size();
constexpr std::size_t shortenedInput = separatorInput + 1;
constexpr std::size_t placesInput = shortenedInput + 1;
constexpr std::size_t captionsInput = placesInput + 1;
std::array<std::string, captionsInput + 1> inputs;
std::string reply;

// A JSON string: the text as it is, with the quote, the backslash and control characters
// escaped.
void addString(std::string_view text)
{
    reply += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            reply += '\\';
            reply += c;
        } else if (byte < 0x20) {
            std::array<char, 7> escaped {};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
            reply += escaped.data();
        } else {
            reply += c;
        }
    }
    reply += '"';
}

void addMember(std::string_view name)
{
    if (reply.back() != '{')
        reply += ',';
    addString(name);
    reply += ':';
}

void addList(std::string_view name, const auto &texts)
{
    addMember(name);
    reply += '[';
    for (const std::string_view text : texts) {
        if (reply.back() != '[')
            reply += ',';
        addString(text);
    }
    reply += ']';
}

// Where a text is cut around "…", in UTF-16 units, for the page to cut its own text there.
void addCut(const calc::MiddleCut &cut)
{
    addMember("head");
    reply += std::to_string(cut.headUnits);
    addMember("tail");
    reply += std::to_string(cut.tailUnits);
    addMember("mark");
    addString(calc::ellipsis);
}

// The error box for a message; the field it quotes, where a field's own text is quoted.
void addBox(std::string_view message, std::optional<calc::Input> input)
{
    const calc::ErrorBoxParts parts = calc::errorBoxParts(message);
    addMember("box");
    reply += '{';
    addMember("before");
    addString(parts.before);
    addMember("typed");
    addString(parts.typed);
    addMember("after");
    addString(parts.after);
    addMember("shortened");
    reply += parts.shortened ? "true" : "false";
    if (input) {
        // The page quotes the field's own text, cut where the core cut its UTF-8 form, and makes
        // the whole message of the parts and that text: a million typed characters are not
        // sent back to it.
        addMember("field");
        addString(calc::inputFields.at(static_cast<std::size_t>(*input)));
        addCut(parts.cut);
    } else {
        addMember("whole");
        addString(parts.whole);
    }
    reply += '}';
}

// The three results after their captions, as a screen reader is told them.
void addAnnouncement(const std::array<std::string_view, 3> &texts)
{
    std::array<std::string_view, 3> captions {};
    std::string_view rest = inputs[captionsInput];
    for (std::string_view &caption : captions) {
        const std::size_t end = rest.find('\n');
        caption = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    addMember("announce");
    addString(calc::resultsAnnouncement(
        { { { captions[0], texts[0] }, { captions[1], texts[1] }, { captions[2], texts[2] } } }));
}

} // namespace

extern "C" {

// A buffer of size bytes for input `which`; the page copies the UTF-8 text into it.
char *vych_input(std::size_t which, std::size_t size)
{
    if (which >= inputs.size())
        return nullptr;
    inputs[which].assign(size, '\0');
    return inputs[which].data();
}

// The fields the page hands over, in input order, and the fields the results go to.
void vych_fields()
{
    reply = "{";
    addList("inputs", calc::inputFields);
    addMember("separator");
    reply += std::to_string(separatorInput);
    addMember("shortened");
    reply += std::to_string(shortenedInput);
    addMember("places");
    reply += std::to_string(placesInput);
    addMember("captions");
    reply += std::to_string(captionsInput);
    addList("results", calc::resultFields);
    addMember("cleared");
    addString(calc::fieldsClearedAnnouncement);
    reply += '}';
}

// «Расчёты» on the inputs: {"write": {field: text}, "announce": …} with the three results and
// what a screen reader is told of them, {"box": …} for the error box, or {} when no solid has
// that name and nothing changes.
void vych_calculate()
{
    const calc::FieldTexts fields { inputs[0], inputs[1], inputs[2], inputs[3], inputs[4] };
    reply = "{";
    try {
        if (const auto results = calc::calculate(fields, inputs[separatorInput])) {
            addMember("write");
            reply += '{';
            const std::array<std::string_view, 3> texts { results->lateralArea, results->volume,
                                                          results->totalArea };
            for (std::size_t k = 0; k < texts.size(); ++k) {
                addMember(calc::resultFields.at(k));
                addString(texts.at(k));
            }
            reply += '}';
            addAnnouncement(texts);
        }
    } catch (const calc::EConvertError &error) {
        addBox(error.message(), error.input());
    } catch (const std::exception &error) {
        addBox(error.what(), std::nullopt);
    }
    reply += '}';
}

// The verdict's frame for «Да» (yes nonzero) or «Нет»: {"before": …, "after": …} the surname,
// and how many of a surname's characters shortening it may try ("longest").
void vych_verdict(int yes)
{
    const calc::VerdictFrame frame =
        calc::verdictFrame(yes != 0 ? calc::Answer::yes : calc::Answer::no);
    reply = "{";
    addMember("before");
    addString(frame.prefix);
    addMember("after");
    addString(frame.suffix);
    addMember("longest");
    reply += std::to_string(calc::longestShortenedSurname);
    reply += '}';
}

// Where the shortened input is cut to keep count UTF-16 units of it around "…":
// {"head": units, "tail": units, "mark": "…"}.
void vych_shorten(std::size_t count)
{
    const calc::MiddleCut cut = calc::middleCut(inputs[shortenedInput], count);
    reply = "{";
    addCut(cut);
    reply += '}';
}

// The room of the first place in the places input (whole numbers, four to a place: left, top,
// width, height) among the others: {"width": …, "height": …}.
void vych_free_area()
{
    std::vector<int> numbers;
    const std::string &text = inputs[placesInput];
    const char *at = text.data();
    const char *const end = text.data() + text.size();
    while (at < end) {
        int n = 0;
        const auto [next, error] = std::from_chars(at, end, n);
        if (error == std::errc())
            numbers.push_back(n);
        at = next == at ? at + 1 : next;
    }
    std::vector<calc::Place> places;
    for (std::size_t k = 0; k + 3 < numbers.size(); k += 4)
        places.push_back({ numbers[k], numbers[k + 1], numbers[k + 2], numbers[k + 3] });
    reply = "{";
    if (!places.empty()) {
        constexpr int unbounded = 1 << 24;
        const calc::Place area = calc::freeArea(
            places.front(), std::span<const calc::Place>(places).subspan(1), unbounded);
        addMember("width");
        reply += std::to_string(area.width);
        addMember("height");
        reply += std::to_string(area.height);
    }
    reply += '}';
}

const char *vych_reply()
{
    return reply.data();
}

std::size_t vych_reply_size()
{
    return reply.size();
}

} // extern "C"
