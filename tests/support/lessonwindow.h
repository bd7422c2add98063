// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// A lesson window for the tests and the soak: found by the controls' fixed names, driven as a
// user would, with error messages collected instead of shown in a modal box (unless the real box
// is asked for).

#include "form/tform1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>

namespace testing {

// Types as a keyboard does; QTest::keyClicks takes Latin-1 only.
inline void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct LessonWindow {
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QStringList errors;

    // realErrorBox: leave the window's own error box in place.
    explicit LessonWindow(bool realErrorBox = false)
    {
        if (!realErrorBox)
            form->setErrorDisplay([this](const QString &message) { errors << message; });
    }
    template<typename T> T *get(const char *name) const
    {
        T *widget = form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit *edit(int n) const
    {
        return get<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(n)));
    }
    QAction *action(const char *name) const { return get<QAction>(name); }
    QLabel *verdict() const { return get<QLabel>("Label3"); }
    // "Выполнить" → "Расчёты" and "Выполнить" → "Очистку".
    void calculate() const { action("N2")->trigger(); }
    void clear() const { action("N3")->trigger(); }
    void type(int n, const QString &text) const
    {
        edit(n)->clear();
        typeInto(edit(n), text);
    }
    // Every text the program reads or writes: the nine fields and the verdict.
    QStringList texts() const
    {
        QStringList all;
        for (int n = 1; n <= 9; ++n)
            all << edit(n)->text();
        return all << verdict()->text();
    }
};

} // namespace testing
