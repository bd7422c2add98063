#pragma once

#include <QString>

class QWidget;

namespace ui {

// The caption of every error box: the program file's name without its folder, cut at the first
// full stop, each character after the first in lower case.
[[nodiscard]] QString applicationTitle(const QString &programFilePath);

// The message as the box shows it: with a closing full stop after any character that sorts after
// ".", as letters and digits do.
[[nodiscard]] QString errorBoxText(const QString &message);

// Shows the modal error box: error icon, one OK button, the message as plain text.
void showErrorBox(QWidget *parent, const QString &message);

} // namespace ui
