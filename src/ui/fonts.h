#pragma once

class QWidget;

namespace ui {

// The window's style sheet names the faces it was designed for, Calibri and MS Sans Serif.
// Where one is not installed, this names its stand-in in its place: Carlito, which has Calibri's
// metrics, and Liberation Sans, the nearest in width to the old 8-point MS Sans Serif, so the
// captions keep their designed widths. Naming a face that is there, instead of leaving Qt to
// search for a missing one, also spares the start-up several searches through every font.
// Where the stand-in is missing too, the desktop's own fallback applies.
void nameInstalledFaces(QWidget &styled);

} // namespace ui
