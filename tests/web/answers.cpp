// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The native core's answers to the browser tests' generated inputs, so the page can be held to
// exactly what the desktop shows for the same texts.
//
// Each input line holds six hexadecimal UTF-8 texts separated by blanks: Edit2, Edit3, Edit4,
// Edit5, Edit9 and the decimal separator ("-" for an empty text). Each answer line is "N" (no
// solid has that name), "R" and the three result texts, or "E" and the error box's text.

#include "calc/calc.h"
#include "ui/errorbox.h"

#include <QString>

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string fromHex(const std::string &hex)
{
    std::string text;
    if (hex == "-")
        return text;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        text += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    return text;
}

std::string toHex(const std::string &text)
{
    if (text.empty())
        return "-";
    std::string hex;
    std::array<char, 3> pair {};
    for (const char byte : text) {
        std::snprintf(pair.data(), pair.size(), "%02x", static_cast<unsigned char>(byte));
        hex += pair.data();
    }
    return hex;
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::array<std::string, 6> texts;
        for (std::string &text : texts) {
            std::string hex;
            fields >> hex;
            text = fromHex(hex);
        }
        try {
            const auto results =
                calc::calculate({ texts[0], texts[1], texts[2], texts[3], texts[4] }, texts[5]);
            if (results)
                std::cout << "R " << toHex(results->lateralArea) << ' ' << toHex(results->volume)
                          << ' ' << toHex(results->totalArea) << '\n';
            else
                std::cout << "N\n";
        } catch (const calc::EConvertError &error) {
            const QString shown = ui::errorBoxText(QString::fromStdString(error.message()));
            std::cout << "E " << toHex(shown.toStdString()) << '\n';
        }
    }
    return 0;
}
