// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>

class QEvent;
class QWidget;

namespace ui {

// The font families installed, read once for naming the faces and fitting the captions.
class InstalledFaces {
public:
    InstalledFaces();

    // Whether family is installed under its own name: hasFamily() also answers yes for a name
    // that fontconfig maps to something else under some locales.
    [[nodiscard]] bool operator()(const QString &family) const;

    // The face to ask for where the description names family. Where Calibri or MS Sans Serif is
    // not installed, its stand-in: Carlito, which has Calibri's metrics, and Liberation Sans,
    // the nearest in width to the old 8-point MS Sans Serif, so the captions keep their designed
    // widths. Naming a face that is there, instead of leaving Qt to search for a missing one,
    // also spares the start-up several searches through every font.
    [[nodiscard]] QString face(const QString &family) const;

private:
    QStringList m_families;
    // The designed faces not installed whose stand-ins are, each with its stand-in.
    QList<std::pair<QString, QString>> m_standIns;
};

// Gives the widgets of the window the faces its description names, at the sizes in pixels
// their "pixelSize" properties give (a font in a .ui file holds points only, and the window is
// laid out in pixels): a widget that names a face gives its size too.
//
// It does so while the description is being set up, in the moment a widget is given its size,
// just after its font: a field lays out its text in every font it is given, and each face and
// size it is given costs the start-up a font of its own. Construct it on the window before
// setting up the description, and let it go once that is done.
class DesignedFaces : public QObject {
    Q_OBJECT

public:
    DesignedFaces(QWidget &window, const InstalledFaces &installed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFace(QWidget &widget);

    const InstalledFaces &m_installed;
    bool m_setting = false;
};

// Where the labels are drawn in a face with other widths than the designed ones (neither
// Calibri nor Carlito is installed), each label is made as wide as its caption; a label that
// would then reach the control to its right, or the window's edge, gets a font one pixel
// smaller at a time until it fits. With the designed faces, nothing changes.
void fitCaptions(QWidget &controls, int windowWidth, const InstalledFaces &isInstalled);

} // namespace ui
