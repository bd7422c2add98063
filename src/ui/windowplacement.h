// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

class QMainWindow;

namespace ui {

// Where the window's frame goes: the designed place where it fits on the screen's available
// area; otherwise moved only as far as needed to fit, and never with its top left corner (title
// bar and menu) off the screen.
[[nodiscard]] QPoint fittedFramePosition(QRect designedFrame, QRect available);

// Keeps the window resizable but never larger than the screens it can be shown on (their
// combined area) or, on a smaller screen, than its designed size, even when another X client
// asks for more. Call after the window has its designed size.
void limitWindowSize(QMainWindow &window);

// Gives the window its designed client area below the menu bar (the description's size is that
// area; the menu bar's height is the style's) and puts the frame at its designed place.
void placeWindow(QMainWindow &window);

// Shows the window for the first time in the state the start asked for: maximised by the window
// manager, with the designed place and size kept as the ones it returns to; or minimised
// (iconified) without taking the keyboard from the program that has it.
void showWindow(QMainWindow &window, Qt::WindowStates state);

} // namespace ui
