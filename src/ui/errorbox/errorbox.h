// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace ui::errorbox {

// The caption of every error box: the program file's name without its folder, cut at the first
// full stop, each character after the first in lower case.
[[nodiscard]] QString applicationTitle(const QString &programFilePath);

// What the box shows of a message (the core's parts of it, lesson::errorBoxParts), and the whole of
// it for the box's details when that is too long to read: the typed text is no wider than
// typedWidth, and is isolated so it cannot turn the words around it.
struct ErrorBoxTexts {
    QString shown;
    QString details; // empty when nothing was shortened
};
[[nodiscard]] ErrorBoxTexts errorBoxTexts(const QString &message, const QFontMetrics &metrics,
                                          int typedWidth);

// Shows the modal error box: error icon, one OK button, the message as plain text.
void showErrorBox(QWidget *parent, const QString &message);

} // namespace ui::errorbox
