// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The window on a denser screen (QT_SCALE_FACTOR): all of it scales together, nothing clips or
// overlaps, and the pictures come from the files drawn for that density.

#include "support/lessonwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testing::LessonWindow;

class HighDpiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scalesTogether();
    void nothingClipsOrOverlaps();
    void picturesStaySharp_data();
    void picturesStaySharp();

private:
    qreal m_scale = 1;
};

void HighDpiTest::initTestCase()
{
    m_scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QVERIFY2(m_scale > 1, "run with QT_SCALE_FACTOR set above 1");
}

void HighDpiTest::scalesTogether()
{
    LessonWindow window;
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    QCOMPARE(window.form->devicePixelRatioF(), m_scale);
    // The layout is the designed one in logical pixels, and the screen shows it scaled.
    QCOMPARE(window.get<QWidget>("Button3")->geometry(), QRect(888, 488, 89, 33));
    const QPixmap shown = window.form->centralWidget()->grab();
    QCOMPARE(shown.size(), (QSizeF(992, 543) * m_scale).toSize());
    QCOMPARE(window.get<QLabel>("Label1")->font().pixelSize(), 16);
}

void HighDpiTest::nothingClipsOrOverlaps()
{
    LessonWindow window;
    window.type(1, QStringLiteral("Иванов"));
    window.get<QPushButton>("Button1")->click();
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    const QList<QWidget *> controls = window.form->centralWidget()->findChildren<QWidget *>(
        QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (auto *label = qobject_cast<QLabel *>(control); label && !label->text().isEmpty())
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
        for (QWidget *other : controls) {
            if (other != control)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + u' ' + other->objectName()));
        }
    }
}

void HighDpiTest::picturesStaySharp_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : { "Image1", "Image2", "Image3", "Image4" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void HighDpiTest::picturesStaySharp()
{
    QFETCH(QString, name);
    LessonWindow window;
    const auto *picture = window.get<QLabel>(qPrintable(name));
    const QPixmap pixmap = picture->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), m_scale);
    QCOMPARE(pixmap.size(), (QSizeF(picture->size()) * m_scale).toSize());
    // Drawn from the picture made for twice the size, never blown up from the 1x bitmap.
    QImage twice(QStringLiteral(":/pictures/%1@2x.png").arg(name.toLower()));
    QCOMPARE(twice.size(), picture->size() * 2);
    if (twice.size() != pixmap.size())
        twice = twice.scaled(pixmap.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage shown = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    twice = twice.convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    twice.setDevicePixelRatio(1);
    QCOMPARE(shown, twice);
}

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
