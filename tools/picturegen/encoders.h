// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// The files of assets/, as bytes.

// A Windows bitmap by Qt's writer: 24 bits per pixel, no alpha, no compression, 96 dpi.
[[nodiscard]] QByteArray bmp24(const QImage &image);

// A classic .ico holding one 4-bit picture: the colour table of an indexed image of at most 16
// colours, and an AND mask where the colour is transparent. Written byte by byte: Qt's ICO
// writer writes 32 bits per pixel only.
[[nodiscard]] QByteArray ico4(const QImage &indexed);

// PNG by Qt's writer: 24-bit RGB for opaque formats, RGBA otherwise.
[[nodiscard]] QByteArray png(const QImage &image);
