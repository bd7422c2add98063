// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "checks.h"

#include "colours.h"

#include <QImage>
#include <QSet>

#include <cstdint>

namespace {

// Reads from the last byte, the most significant, down to the first: 00 00 01 00 gives 0x10000.
// The caller must have checked that the range lies within bytes; size is at most 4.
std::uint32_t littleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    std::uint32_t v = 0;
    // The cast keeps a byte from 0x80 up from being sign-extended where char is signed.
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return v;
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// Other tests sample the background near the corners of each picture.
void checkPicture(const QImage &image, const Asset &expected, QStringList &found)
{
    // An image that could not be decoded is 0 x 0, so it is reported here and does not reach the
    // pixel reads.
    if (image.size() != expected.size) {
        found
            << QStringLiteral("is %1, not %2").arg(sizeText(image.size()), sizeText(expected.size));
        return;
    }
    if (image.hasAlphaChannel())
        found << QStringLiteral("has an alpha channel");
    // One pixel in from the edges: 100 x 80 gives columns 1 and 98, rows 1 and 78.
    const int r = image.width() - 2, b = image.height() - 2;
    for (const QPoint &p : { QPoint(1, 1), QPoint(r, 1), QPoint(1, b), QPoint(r, b) }) {
        if (image.pixel(p) != pictureBackground)
            found << QStringLiteral("pixel (%1, %2) is not the background").arg(p.x()).arg(p.y());
    }
}

void checkBmpHeader(const QByteArray &bytes, const Asset &expected, QStringList &found)
{
    // The file header of 14 bytes and the info header of 40; past this check the fixed offsets
    // below can be read.
    if (bytes.size() < 54 || !bytes.startsWith("BM")) {
        found << QStringLiteral("is not a BMP file");
        return;
    }
    if (littleEndian(bytes, 28, 2) != 24 || littleEndian(bytes, 30, 4) != 0)
        found << QStringLiteral("is not an uncompressed 24-bit BMP");
    // A BMP stored top-down has a negative height, which does not match here.
    if (littleEndian(bytes, 18, 4) != static_cast<std::uint32_t>(expected.size.width())
        || littleEndian(bytes, 22, 4) != static_cast<std::uint32_t>(expected.size.height()))
        found << QStringLiteral("header size is not %1").arg(sizeText(expected.size));
}

void checkWindowIcon(const QByteArray &bytes, QStringList &found)
{
    // The directory entry, then the bitmap header: both must say 4 bits per pixel.
    if (bytes.size() < 22 + 40 || littleEndian(bytes, 0, 4) != 0x10000
        || littleEndian(bytes, 12, 2) != 4 || littleEndian(bytes, 22 + 14, 2) != 4)
        found << QStringLiteral("is not a 4-bit .ico");
    // Decoded even if the header check failed, so both problems can be listed.
    const QImage image = QImage::fromData(bytes, "ICO");
    if (image.size() != QSize(32, 32)) {
        found << QStringLiteral("does not load as a 32 x 32 icon");
        return;
    }
    // Alpha is part of the value, so transparent counts as a colour too.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    if (colours.size() > 16)
        found << QStringLiteral("has %1 colours, more than 16").arg(colours.size());
}

} // namespace

// The checks by kind run on the bytes from disk even when these equal the generated ones, so a
// mistake in the generator is found as well. An empty list means that no check failed.
QStringList problems(const Asset &expected, const QByteArray &onDisk)
{
    QStringList found;
    if (onDisk != expected.bytes) {
        qsizetype at = 0;
        // If one file is the beginning of the other, this stops at the shorter length.
        while (at < onDisk.size() && at < expected.bytes.size() && onDisk[at] == expected.bytes[at])
            ++at;
        found << QStringLiteral("differs from the generated file from byte %1 on").arg(at);
    }
    switch (expected.kind) {
    case Asset::Kind::Picture:
        checkBmpHeader(onDisk, expected, found);
        checkPicture(QImage::fromData(onDisk, "BMP"), expected, found);
        break;
    case Asset::Kind::HighDpiPicture:
        checkPicture(QImage::fromData(onDisk, "PNG"), expected, found);
        break;
    case Asset::Kind::WindowIcon:
        checkWindowIcon(onDisk, found);
        break;
    case Asset::Kind::DesktopIcon:
        if (QImage::fromData(onDisk, "PNG").size() != expected.size)
            found << QStringLiteral("does not load as a %1 PNG").arg(sizeText(expected.size));
        break;
    }
    return found;
}
