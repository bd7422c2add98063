// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "encoders.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// The icon format stores numbers little-endian.
class LittleEndian {
public:
    // Keeps only the low eight bits, so callers may pass a wider value. The wider writers rely on
    // this: u16(0x1234) appends 34 and then 12.
    void u8(std::uint32_t v) { m_bytes.append(static_cast<char>(v & 0xff)); }
    void u16(std::uint32_t v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    [[nodiscard]] QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t pixelsPerMeter96Dpi = 3780;

// Rows of a bitmap are padded to whole 32-bit words.
std::uint32_t rowBytes(int width, int bitsPerPixel)
{
    // Adding 31 before the division rounds up to a whole word. A width of 17 at 4 bits gives 68 +
    // 31 = 99, 99 / 32 = 3 words, so 12 bytes; at 1 bit it gives 48 / 32 = 1 word, so 4 bytes.
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// The fields must add up to infoHeaderSize, because ico4 counts the picture's length from that
// constant before anything is written.
void infoHeader(LittleEndian &out, int width, int height, int bitsPerPixel,
                std::uint32_t imageBytes, std::uint32_t colours)
{
    out.u32(infoHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));
    out.u16(1); // planes
    out.u16(static_cast<std::uint32_t>(bitsPerPixel));
    out.u32(0); // no compression
    out.u32(imageBytes);
    out.u32(pixelsPerMeter96Dpi);
    out.u32(pixelsPerMeter96Dpi);
    out.u32(colours);
    out.u32(0); // all colours important
}

// The format is passed explicitly because a memory buffer has no file extension to choose it by. A
// failed write throws, so a caller never receives partial bytes.
QByteArray written(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw std::runtime_error(std::string(format)
                                 + " writer failed: " + writer.errorString().toStdString());
    return bytes;
}

} // namespace

QByteArray bmp24(const QImage &image)
{
    // Qt writes a 32-bit image as 24 bits a pixel, with the resolution the image states.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    opaque.setDotsPerMeterX(pixelsPerMeter96Dpi);
    opaque.setDotsPerMeterY(pixelsPerMeter96Dpi);
    return written(opaque, "bmp");
}

QByteArray ico4(const QImage &indexed)
{
    constexpr int colours = 16;
    // A null image fails here too, since its format is invalid. The limits keep each side within
    // one directory byte and a valid colour index within four bits.
    if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() > colours
        || indexed.width() > 255 || indexed.height() > 255)
        throw std::invalid_argument("a 4-bit icon needs an indexed image of at most 16 colours");
    const int w = indexed.width();
    const int h = indexed.height();
    const std::uint32_t colourStride = rowBytes(w, 4);
    const std::uint32_t maskStride = rowBytes(w, 1);
    const std::uint32_t pixelBytes = (colourStride + maskStride) * static_cast<std::uint32_t>(h);
    // For a 16 x 16 icon the strides are 8 and 4, so pixelBytes is 12 * 16 = 192 and imageBytes is
    // 40 + 64 + 192 = 296.
    const std::uint32_t imageBytes = infoHeaderSize + colours * 4 + pixelBytes;
    // Six bytes of file header and one 16-byte entry. It also serves as the offset of the picture,
    // which follows directly.
    constexpr std::uint32_t directorySize = 6 + 16;

    LittleEndian out;
    out.u16(0); // reserved
    out.u16(1); // an icon, not a cursor
    out.u16(1); // one picture
    out.u8(static_cast<std::uint32_t>(w));
    out.u8(static_cast<std::uint32_t>(h));
    out.u8(colours);
    out.u8(0); // reserved
    out.u16(1); // planes
    out.u16(4); // bits per pixel
    out.u32(imageBytes);
    out.u32(directorySize);

    // The height counts the colour picture and the mask together.
    infoHeader(out, w, 2 * h, 4, pixelBytes, colours);
    // The table has 16 entries however few the image has, as imageBytes counts on; unused ones are
    // black.
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < indexed.colorCount() && qAlpha(indexed.color(i)) == 255
            ? indexed.color(i)
            : qRgb(0, 0, 0); // transparent pixels are black under the mask
        out.u8(static_cast<std::uint32_t>(qBlue(c)));
        out.u8(static_cast<std::uint32_t>(qGreen(c)));
        out.u8(static_cast<std::uint32_t>(qRed(c)));
        out.u8(0);
    }
    // Bitmap rows run from the bottom up, in the colours and in the mask alike.
    for (int y = h - 1; y >= 0; --y) {
        for (std::uint32_t byte = 0; byte < colourStride; ++byte) {
            const auto index = [&](int x) {
                return x < w ? static_cast<std::uint32_t>(indexed.pixelIndex(x, y)) : 0u;
            };
            const int x = static_cast<int>(byte) * 2;
            // The left pixel takes the high half: indexes 3 and 10 make 0x3a. Columns past the
            // width are written as 0.
            out.u8(index(x) << 4 | index(x + 1));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (std::uint32_t byte = 0; byte < maskStride; ++byte) {
            std::uint32_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = static_cast<int>(byte) * 8 + bit;
                // Any alpha below 255 counts as fully clear, the same test that blackens the
                // colour table above. Padding columns are clear as well, and the leftmost pixel
                // takes the highest bit.
                const bool clear = x >= w || qAlpha(indexed.color(indexed.pixelIndex(x, y))) < 255;
                bits |= (clear ? 1u : 0u) << (7 - bit);
            }
            out.u8(bits);
        }
    }
    return out.bytes();
}

QByteArray png(const QImage &image)
{
    return written(image, "png");
}
