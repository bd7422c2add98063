// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>

// The colours of the lesson window's pictures, shared by the icon. Other parts of the program
// sample the background, so it must stay exactly this.
inline constexpr QRgb pictureBackground = qRgb(32, 135, 17);
inline constexpr QRgb pictureLine = qRgb(200, 255, 80);
