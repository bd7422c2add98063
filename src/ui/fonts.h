// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

class QEvent;
class QWidget;

namespace ui {

// The window's style sheet names the faces it was designed for, Calibri and MS Sans Serif.
// Where one is not installed, this names its stand-in in its place: Carlito, which has Calibri's
// metrics, and Liberation Sans, the nearest in width to the old 8-point MS Sans Serif, so the
// captions keep their designed widths. Naming a face that is there, instead of leaving Qt to
// search for a missing one, also spares the start-up several searches through every font.
//
// It names them while the description is being set up, in the moment a child of the window gets
// its style sheet and before any control has read it: set over a sheet already read, a sheet
// has to be taken away and set again, which costs the start-up as much as the first setting.
// Construct it on the window before setting up the description; it has done its work when the
// description is set up and its captions fitted (fitCaptions asks it which faces are there).
class InstalledFaces : public QObject {
    Q_OBJECT

public:
    explicit InstalledFaces(QWidget &window);

    // Whether family is installed under its own name: hasFamily() also answers yes for a name
    // that fontconfig maps to something else under some locales. The families are read once.
    [[nodiscard]] bool operator()(const QString &family) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    QStringList m_families;
};

// Where the labels are drawn in a face with other widths than the designed ones (neither
// Calibri nor Carlito is installed), each label is made as wide as its caption; a label that
// would then reach the control to its right, or the window's edge, gets a font one pixel
// smaller at a time until it fits. With the designed faces, nothing changes.
void fitCaptions(QWidget &controls, int windowWidth, const InstalledFaces &isInstalled);

} // namespace ui
