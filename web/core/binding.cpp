// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's way into the calculation core: plain C functions over UTF-8 bytes in the module's
// memory, so the page needs no generated glue beyond the loader. The page fills the input
// buffers, calls vych_calculate once, and reads the texts back; every rule stays in the core.

#include "calc/calc.h"
#include "calc/verdict.h"

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace {

// Edit2, Edit3, Edit4, Edit5, Edit9 and the decimal separator, as the page last wrote them.
constexpr int inputCount = 6;
std::array<std::string, inputCount> inputs;
// Edit6, Edit7 and Edit8 after a calculation, or the error box's text in the first.
std::array<std::string, 3> texts;

enum Outcome : int { noSolid = 0, calculated = 1, rejected = 2 };

// As the desktop's error box shows it: a closing full stop after a message that ends in a
// character sorting after ".".
std::string errorBoxText(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace

extern "C" {

// A buffer of size bytes for input `which` (0 to 5); the page copies the UTF-8 text into it.
char *vych_input(int which, std::size_t size)
{
    if (which < 0 || which >= inputCount)
        return nullptr;
    std::string &input = inputs[static_cast<std::size_t>(which)];
    input.assign(size, '\0');
    return input.data();
}

// Runs the calculation command on the inputs. 0: no solid has that name, nothing changes;
// 1: texts 0 to 2 are the three results; 2: text 0 is the error box's message.
int vych_calculate()
{
    const calc::FieldTexts fields { inputs[0], inputs[1], inputs[2], inputs[3], inputs[4] };
    try {
        const auto results = calc::calculate(fields, inputs[5]);
        if (!results)
            return noSolid;
        texts = { results->lateralArea, results->volume, results->totalArea };
        return calculated;
    } catch (const calc::EConvertError &error) {
        texts = { errorBoxText(error.message()), {}, {} };
    } catch (const std::exception &error) {
        texts = { errorBoxText(error.what()), {}, {} };
    }
    return rejected;
}

// The verdict's frame for «Да» (yes nonzero) or «Нет»: text 0 goes before the surname, text 1
// after it.
void vych_verdict(int yes)
{
    const calc::VerdictFrame frame =
        calc::verdictFrame(yes != 0 ? calc::Answer::yes : calc::Answer::no);
    texts = { std::string(frame.prefix), std::string(frame.suffix), {} };
}

const char *vych_text(int which)
{
    return which >= 0 && which < 3 ? texts[static_cast<std::size_t>(which)].data() : nullptr;
}

std::size_t vych_text_size(int which)
{
    return which >= 0 && which < 3 ? texts[static_cast<std::size_t>(which)].size() : 0;
}

} // extern "C"
