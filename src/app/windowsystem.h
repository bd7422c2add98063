// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QApplication;

namespace app {

// The exit status when there is no window system to show the window on.
inline constexpr int noWindowSystem = 1;

// The application object, made as Qt makes it (Qt takes its own options out of argv), except
// that when no window system can be opened (no display, or one that does not answer) the
// program ends there with one line on standard error that says so, in Russian for a Russian
// user, and the status noWindowSystem, where Qt would print several lines and abort. What Qt
// reports while it starts is held back until it has started, and then passed on as it came.
[[nodiscard]] std::unique_ptr<QApplication> startApplication(int &argc, char **argv);

} // namespace app
