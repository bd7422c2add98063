// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

namespace ui {

// Installs, once for the application, the window's own accessibility interfaces: every line
// edit's (whole lines for screen readers) and the announcer's.
void installAccessibleInterfaces();

} // namespace ui
