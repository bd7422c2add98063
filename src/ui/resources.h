// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

namespace ui {

// Registers the pictures and the icon; a static library's resources are not linked in otherwise.
void initResources();

} // namespace ui
