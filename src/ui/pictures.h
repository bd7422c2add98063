// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

class QLabel;

namespace ui {

// Shows the picture named by the label's "picture" property, at the screen's pixel density:
// the designed 24-bit bitmap at 1x, the picture drawn at twice the size on denser screens.
// (A pixmap named in the description would always be the 1x file.)
void showPicture(QLabel &label);

} // namespace ui
