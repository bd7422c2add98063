// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace ui {

// The client area's palette is for its own background and for the captions drawn on it. Its
// fields and buttons keep the platform's colours in those roles, since Fusion draws their
// outlines from the Window colour; they follow the platform's palette when it changes.
void keepPlatformColours(QWidget &client);

} // namespace ui
