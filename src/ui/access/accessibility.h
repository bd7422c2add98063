// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace ui::access {

// Installs, once for the application, the window's own accessibility interfaces: every line
// edit's (whole lines for screen readers), the menu bar's and its items', and, before Qt 6.8,
// the announcer's.
void installAccessibleInterfaces();

// Gives each control under area that names a label in its "describedBy" property (the window's
// description says which) that label's text as its accessible description.
void describeByLabels(QWidget &area);

} // namespace ui::access
