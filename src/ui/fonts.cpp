// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include "ui/neighbours.h"

#include "lesson/faces.h"

#include <QChildEvent>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QList>
#include <QScopedValueRollback>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <string_view>

namespace ui {
namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

constexpr char pixelSizeName[] = "pixelSize";

// A widened label stays this far from the control to its right, a little less than the design's
// narrowest such gap (5 px).
constexpr int gapToTheRight = 4;
constexpr int smallestPixels = 8;

void fitCaption(QLabel &label, int room)
{
    int pixels = label.font().pixelSize();
    while (label.sizeHint().width() > room && pixels > smallestPixels) {
        QFont smaller = label.font();
        smaller.setPixelSize(--pixels);
        label.setFont(smaller);
    }
    label.resize(label.sizeHint().width(), label.height());
}

} // namespace

InstalledFaces::InstalledFaces() : m_families(QFontDatabase::families())
{
    for (const lesson::StandIn &face : lesson::standIns) {
        const QString designed = text(face.designed);
        const QString standIn = text(face.standIn);
        if (!(*this)(designed) && (*this)(standIn))
            m_standIns.push_back({ designed, standIn });
    }
}

bool InstalledFaces::operator()(const QString &family) const
{
    return m_families.contains(family, Qt::CaseInsensitive);
}

QString InstalledFaces::face(const QString &family) const
{
    for (const auto &[designed, standIn] : m_standIns) {
        if (family == designed)
            return standIn;
    }
    return family;
}

DesignedFaces::DesignedFaces(QWidget &window, const InstalledFaces &installed)
    : m_installed(installed)
{
    window.installEventFilter(this);
}

bool DesignedFaces::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A child is announced as it is made, before it has any properties: watch it for them.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
        break;
    case QEvent::DynamicPropertyChange:
        if (static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == pixelSizeName)
            setFace(*static_cast<QWidget *>(watched));
        break;
    case QEvent::FontChange: {
        // A font given after the size replaces it: the size is given again. Seen before the
        // widget sees it, so that a field lays out its text in the whole font only.
        auto *widget = static_cast<QWidget *>(watched);
        if (!m_setting && widget->testAttribute(Qt::WA_SetFont)
            && widget->dynamicPropertyNames().contains(pixelSizeName))
            setFace(*widget);
        break;
    }
    default:
        break;
    }
    return false;
}

void DesignedFaces::setFace(QWidget &widget)
{
    QFont font = widget.font();
    const QFont given = font;
    if (const int pixels = widget.property(pixelSizeName).toInt(); pixels > 0)
        font.setPixelSize(pixels);
    if (const QString face = m_installed.face(font.family()); face != font.family())
        font.setFamilies({ face });
    if (font != given) {
        // The change this makes is whole: the widget sees it, this need not.
        const QScopedValueRollback setting(m_setting, true);
        widget.setFont(font);
    }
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
