// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <array>

// The program's icon: a green tile with a yellow-green cube, drawn for each size with its own line
// widths; from 128 pixels up the hidden edges of the cube are shown dashed. The sizes come from
// the build, which installs the same ones.
inline constexpr std::array desktopIconSizes { VYCH_DESKTOP_ICON_SIZES };

// Format_ARGB32, transparent around the rounded tile.
[[nodiscard]] QImage drawIcon(int size);

// The 32 x 32 window icon in at most 16 colours: Format_Indexed8, colour 0 transparent.
[[nodiscard]] QImage windowIcon16Colours();
