// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtCore/qnamespace.h>

#include <optional>

namespace app {

// --help and --version, answered as a Linux program answers them, in Russian where the user's
// language is Russian. They need no screen: they are answered before the window system is asked
// for one, so they work in a terminal with no desktop. Returns the exit status when the program
// ends here, or nothing when the window is to start; Qt's own options (-style, -platform) are
// left for Qt.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, char *argv[]);

// The exit status for a command line the program cannot use, as Linux programs have it.
inline constexpr int unusableCommandLine = 2;

// How the command line asks the window to be shown, read after Qt has taken its own options out
// of argv: --maximized, --minimized or the X toolkits' -iconic (both: minimised, and maximised
// once restored). Anything else left is refused with one line on standard error that names it
// and points to --help (in Russian for a Russian user), and nothing is returned.
[[nodiscard]] std::optional<Qt::WindowStates> requestedWindowState(int argc, char *argv[]);

// The same refusal before Qt starts, of what Qt would not take for itself either (its options
// as Qt 6 has them): a mistyped option is named, and the program ends with unusableCommandLine,
// before the window system is looked for, so even where there is no display.
[[nodiscard]] bool usableBeforeStart(int argc, char *argv[]);

} // namespace app
