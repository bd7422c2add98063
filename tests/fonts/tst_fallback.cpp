// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The window where neither the designed faces nor their stand-ins are installed: fontconfig offers
// DejaVu alone, whose captions are wider than the design. Every caption is whole, no two controls
// overlap, and a label's font is smaller only where its caption would otherwise reach the control
// to its right.

#include "form/tform1.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The gap the window keeps between a widened label and the control to its right.
constexpr int gap = 4;
constexpr int designedPixels = 16;

QList<QWidget *> controlsOf(const TForm1 &form)
{
    return form.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

} // namespace

class FallbackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void captionWhole_data();
    void captionWhole();
    void smallerOnlyWhereNeeded_data();
    void smallerOnlyWhereNeeded();
    void noControlsOverlap();

private:
    QLabel *label(const QString &name) const;
    std::unique_ptr<TForm1> m_form;
};

void FallbackTest::initTestCase()
{
    // Qt lists fontconfig's generic names too (Sans Serif, Monospace); every real face is DejaVu.
    const QStringList families = QFontDatabase::families();
    QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")), qPrintable(families.join(u',')));
    for (const char *face : { "Calibri", "Carlito", "MS Sans Serif", "Liberation Sans" })
        QVERIFY2(!families.contains(QLatin1String(face)),
                 qPrintable(QStringLiteral("%1 is installed: FONTCONFIG_FILE not used").arg(face)));
}

void FallbackTest::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void FallbackTest::cleanup()
{
    m_form.reset();
}

QLabel *FallbackTest::label(const QString &name) const
{
    return m_form->findChild<QLabel *>(name);
}

void FallbackTest::captionWhole_data()
{
    QTest::addColumn<QString>("name");
    // Label3 is empty at start; the verdict sizes itself to each text it shows.
    for (int n = 1; n <= 27; ++n) {
        if (n != 3) {
            const QString name = QStringLiteral("Label%1").arg(n);
            QTest::newRow(qPrintable(name)) << name;
        }
    }
}

void FallbackTest::captionWhole()
{
    QFETCH(QString, name);
    QLabel *caption = label(name);
    QVERIFY(caption);
    const QString face = QFontInfo(caption->font()).family();
    QVERIFY2(face.startsWith(QLatin1String("DejaVu")), qPrintable(face));
    QVERIFY(!caption->text().isEmpty());
    const int needed = caption->fontMetrics().horizontalAdvance(caption->text());
    QVERIFY2(caption->width() >= needed && caption->width() >= caption->sizeHint().width(),
             qPrintable(QStringLiteral("\"%1\" needs %2 px at %3 px, has %4")
                            .arg(caption->text())
                            .arg(std::max(needed, caption->sizeHint().width()))
                            .arg(caption->font().pixelSize())
                            .arg(caption->width())));
}

void FallbackTest::smallerOnlyWhereNeeded_data()
{
    captionWhole_data();
}

void FallbackTest::smallerOnlyWhereNeeded()
{
    QFETCH(QString, name);
    QLabel *caption = label(name);
    QVERIFY(caption);
    const int pixels = caption->font().pixelSize();
    QVERIFY(pixels <= designedPixels);
    if (pixels == designedPixels)
        return;
    // One pixel larger, the caption would come closer than the gap to the next control on its
    // line, or to the window's edge.
    QFont larger = caption->font();
    larger.setPixelSize(pixels + 1);
    // Measured as a label measures its text for its size hint.
    const int right = caption->x()
        + QFontMetrics(larger)
              .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, caption->text())
              .width();
    int limit = m_form->centralWidget()->width();
    for (const QWidget *other : controlsOf(*m_form)) {
        const QRect there = other->geometry();
        if (other != caption && there.left() > caption->x()
            && there.top() <= caption->geometry().bottom() && there.bottom() >= caption->y())
            limit = std::min(limit, there.left());
    }
    QVERIFY2(right + gap > limit,
             qPrintable(QStringLiteral("%1 px, but %2 px would fit: it ends at %3, room to %4")
                            .arg(pixels)
                            .arg(pixels + 1)
                            .arg(right)
                            .arg(limit - gap)));
}

void FallbackTest::noControlsOverlap()
{
    const QList<QWidget *> controls = controlsOf(*m_form);
    const QRect window = m_form->centralWidget()->rect();
    QVERIFY(controls.size() > 40);
    for (const QWidget *control : controls) {
        QVERIFY2(window.contains(control->geometry()), qPrintable(control->objectName()));
        for (const QWidget *other : controls) {
            if (other != control && control->geometry().intersects(other->geometry()))
                QFAIL(qPrintable(control->objectName() + QStringLiteral(" overlaps ")
                                 + other->objectName()));
        }
    }
}

QTEST_MAIN(FallbackTest)
#include "tst_fallback.moc"
