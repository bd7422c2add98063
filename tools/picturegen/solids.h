// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class Sketch;

// The four pictures of the lesson window.
struct SolidPicture {
    QString name; // file name without extension
    QSize size; // at scale 1
    void (*draw)(Sketch &sketch);
};

[[nodiscard]] const std::vector<SolidPicture> &solidPictures();

// Drawn afresh at each scale (1 or 2), never enlarged.
[[nodiscard]] QImage drawPicture(const SolidPicture &picture, int scale);
