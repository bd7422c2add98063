#pragma once

namespace ui {

// The window is designed for Calibri and MS Sans Serif; where they are missing, the faces
// closest in width stand in, so the captions keep their designed widths.
void installFontSubstitutes();

} // namespace ui
