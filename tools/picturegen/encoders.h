#pragma once

#include <QByteArray>
#include <QImage>

// File formats written byte by byte, so the headers are exactly what readers expect.

// A Windows bitmap, 24 bits per pixel, no alpha, no compression.
[[nodiscard]] QByteArray bmp24(const QImage &image);

// A classic .ico holding one 4-bit picture: the colour table of an indexed image of at most 16
// colours, and an AND mask where the colour is transparent.
[[nodiscard]] QByteArray ico4(const QImage &indexed);

// PNG by Qt's writer: 24-bit RGB for opaque formats, RGBA otherwise.
[[nodiscard]] QByteArray png(const QImage &image);
