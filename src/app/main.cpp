// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Starts the lesson window and runs until it closes.

#include "app/commandline.h"
#include "app/translations.h"
#include "app/windowsystem.h"
#include "form/tform1.h"
#include "ui/windowplacement.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = app::answerCommandLine(argc, argv))
        return *status;
    if (!app::usableBeforeStart(argc, argv))
        return app::unusableCommandLine;

    const std::unique_ptr<QApplication> application = app::startApplication(argc, argv);
    // What is left once Qt has taken its options is the program's own, or refused.
    const std::optional<Qt::WindowStates> state = app::requestedWindowState(argc, argv);
    if (!state)
        return app::unusableCommandLine;
    // Ties the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.shkola.vychisleniya"));
    app::installQtTranslations(*application);

    TForm1 Form1;
    ui::showWindow(Form1, *state);
    return QApplication::exec();
}
