// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace ui {

// --help and --version, answered as a Linux program answers them, in Russian where the user's
// language is Russian. They need no screen: they are answered before the window system is asked
// for one, so they work in a terminal with no desktop. Returns the exit status when the program
// ends here, or nothing when the window is to start; Qt's own options (-style, -platform) are
// left for Qt.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, char *argv[]);

} // namespace ui
