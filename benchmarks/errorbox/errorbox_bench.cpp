// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The error box's time to appear: from the calculation command to the box shown and drawn,
// for an everyday bad dimension (the baseline) and for pasted texts of a million digits and of
// a quarter of a million words. Also the time the details take to be copied (the box's Ctrl+A,
// Ctrl+C, then the text read back as a paste reads it), the time the box takes to go once OK is
// pressed, and the box's size against the screen's available area. Prints figures only.

#include "form/tform1.h"
#include "support/modalbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    qint64 shownNs = -1;
    qint64 repaintNs = -1;
    qint64 detailsNs = -1; // -1: the box has no details
    qint64 copyNs = -1;
    qint64 goneNs = -1;
    QSize size;
    bool okOnScreen = false;
};

Figures measureOnce(TForm1 &form, const QString &typed)
{
    auto *radius = form.findChild<QLineEdit *>(QStringLiteral("Edit9"));
    radius->setText(typed);
    Figures figures;
    QElapsedTimer clock;
    qint64 closingAt = 0;
    testing::whenBoxShown(&form, [&](QMessageBox *box) {
        if (!QTest::qWaitForWindowExposed(box, 10000))
            return;
        box->repaint();
        figures.shownNs = clock.nsecsElapsed();
        figures.size = box->frameGeometry().size();
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        const QRect okArea(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        figures.okOnScreen = box->screen()->availableGeometry().contains(okArea);
        // While it is up: drawn again, as when uncovered; and its details opened, if any.
        QElapsedTimer step;
        step.start();
        box->repaint();
        figures.repaintNs = step.nsecsElapsed();
        for (QAbstractButton *other : box->findChildren<QAbstractButton *>()) {
            if (other != ok && other->isVisible()) {
                step.restart();
                other->click();
                box->repaint();
                figures.detailsNs = step.nsecsElapsed();
                QTest::keyClick(ok, Qt::Key_A, Qt::ControlModifier);
                step.restart();
                QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
                if (!QGuiApplication::clipboard()->text().isEmpty())
                    figures.copyNs = step.nsecsElapsed();
            }
        }
        closingAt = clock.nsecsElapsed();
        ok->click();
    });
    clock.start();
    form.findChild<QAction *>(QStringLiteral("N2"))->trigger();
    figures.goneNs = clock.nsecsElapsed() - closingAt;
    return figures;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("Шар"));

    struct Case {
        const char *name;
        QString typed;
    };
    const Case cases[] = {
        { "everyday: 'x'", QStringLiteral("x") },
        { "10^6 digits", QString(1'000'000, u'9') },
        { "2.5*10^5 words", QStringLiteral("Щит ").repeated(250'000) },
    };
    const QRect available = form.screen()->availableGeometry();
    std::printf("screen available %dx%d, %d runs each (medians)\n", available.width(),
                available.height(), runs);
    double baseline = 0;
    for (const Case &c : cases) {
        std::vector<qint64> shown;
        std::vector<qint64> repaint;
        std::vector<qint64> details;
        std::vector<qint64> gone;
        std::vector<qint64> copy;
        Figures last;
        measureOnce(form, c.typed); // warm-up
        for (int i = 0; i < runs; ++i) {
            last = measureOnce(form, c.typed);
            shown.push_back(last.shownNs);
            repaint.push_back(last.repaintNs);
            details.push_back(last.detailsNs);
            gone.push_back(last.goneNs);
            copy.push_back(last.copyNs);
        }
        const double shownMs = double(median(shown)) / 1e6;
        if (baseline == 0)
            baseline = shownMs;
        const auto milliseconds = [](qint64 ns) {
            return ns < 0 ? QStringLiteral("-") : QString::number(double(ns) / 1e6, 'f', 1);
        };
        std::printf("%-16s shown in %9.1f ms (%7.1fx everyday), redrawn in %7.1f ms, details "
                    "opened in %s ms, copied in %s ms, gone in %7.1f ms, box %dx%d, OK %s\n",
                    c.name, shownMs, shownMs / baseline, double(median(repaint)) / 1e6,
                    qPrintable(milliseconds(median(details))),
                    qPrintable(milliseconds(median(copy))), double(median(gone)) / 1e6,
                    last.size.width(), last.size.height(),
                    last.okOnScreen ? "on screen" : "OFF SCREEN");
    }
    return 0;
}
