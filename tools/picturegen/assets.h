// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

// One generated file and what the rest of the program relies on it being.
struct Asset {
    enum class Kind {
        Picture, // 24-bit BMP, background colour at the corners
        HighDpiPicture, // PNG at twice the size, background colour at the corners
        WindowIcon, // .ico, 32 x 32, at most 16 colours
        DesktopIcon, // PNG, square
    };
    QString path; // relative to the assets folder
    Kind kind;
    QSize size;
    QByteArray bytes;
};

[[nodiscard]] std::vector<Asset> generateAssets();
