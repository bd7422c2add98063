// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include "ui/neighbours.h"

#include "calc/faces.h"

#include <QChildEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <string_view>

namespace ui {
namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void nameInstalledFaces(QWidget &styled, const InstalledFaces &isInstalled)
{
    QString sheet = styled.styleSheet();
    const QString before = sheet;
    for (const calc::StandIn &face : calc::standIns) {
        const QString designed = text(face.designed);
        const QString standIn = text(face.standIn);
        if (!isInstalled(designed) && isInstalled(standIn))
            sheet.replace(u'"' + designed + u'"', u'"' + standIn + u'"');
    }
    // Nothing has read the sheet yet, so Qt only keeps the new text.
    if (sheet != before)
        styled.setStyleSheet(sheet);
}

// A widened label stays this far from the control to its right, a little less than the design's
// narrowest such gap (5 px).
constexpr int gapToTheRight = 4;
constexpr int smallestPixels = 8;

void fitCaption(QLabel &label, int room)
{
    int pixels = label.font().pixelSize();
    while (label.sizeHint().width() > room && pixels > smallestPixels) {
        // The window's sheet sets the labels' size, so a smaller one is set the same way: a
        // font set on the label would give way to the sheet's at the next polish.
        --pixels;
        label.setStyleSheet(QStringLiteral("font-size: %1px;").arg(pixels));
    }
    label.resize(label.sizeHint().width(), label.height());
}

} // namespace

InstalledFaces::InstalledFaces(QWidget &window)
    : m_window(window), m_families(QFontDatabase::families())
{
    window.installEventFilter(this);
}

bool InstalledFaces::operator()(const QString &family) const
{
    return m_families.contains(family, Qt::CaseInsensitive);
}

bool InstalledFaces::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        // A child is announced as it is made, before it has any properties: watch it for its
        // style sheet.
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
    } else if (event->type() == QEvent::StyleChange) {
        // Setting a style sheet changes the widget's style, and the controls are made after it.
        auto *styled = static_cast<QWidget *>(watched);
        if (!styled->styleSheet().isEmpty()) {
            styled->removeEventFilter(this);
            nameInstalledFaces(*styled, *this);
        }
    }
    return false;
}

void fitCaptions(QWidget &controls, int windowWidth, const InstalledFaces &isInstalled)
{
    // Carlito has Calibri's metrics: with either, the designed widths hold, and nothing need be
    // measured before the first paint.
    if (isInstalled(QStringLiteral("Calibri")) || isInstalled(QStringLiteral("Carlito")))
        return;
    const QList<QWidget *> placed = controls.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : placed) {
        auto *label = qobject_cast<QLabel *>(control);
        if (!label || label->text().isEmpty())
            continue;
        label->ensurePolished();
        if (label->sizeHint().width() <= label->width())
            continue;
        // Up to the nearest control beside it, or the window's edge.
        const QRect place = label->geometry();
        const int limit = rightLimit(*label, place.top(), place.bottom() + 1, windowWidth);
        fitCaption(*label, limit - gapToTheRight - label->x());
    }
}

} // namespace ui
