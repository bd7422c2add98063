// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "app/windowsystem.h"

#include "app/terminal.h"

#include <QApplication>
#include <QByteArray>
#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

namespace app {
namespace {

// One message Qt wrote while it started, kept with its context to be passed on later.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QMessageLogContext contextOf(const HeldMessage &message)
{
    return { message.file.constData(), message.line, message.function.constData(),
             message.category.constData() };
}

std::mutex heldLock;
std::vector<HeldMessage> held;
// Where the window system was looked for, for the one line that says it could not be opened.
QByteArray requestedPlatform;
QString programName;

QByteArray platformArgument(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return argv[i + 1];
    }
    return qgetenv("QT_QPA_PLATFORM");
}

QString noWindowSystemMessage()
{
    const QString display = qEnvironmentVariableIsEmpty("DISPLAY")
        ? qEnvironmentVariable("WAYLAND_DISPLAY")
        : qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return inUserLanguage(
                   QStringLiteral("%1: нет экрана для окна: не задана переменная DISPLAY "
                                  "(запустите программу в сеансе рабочего стола или через "
                                  "xvfb-run)\n"),
                   QStringLiteral("%1: no display to show the window on: DISPLAY is not set "
                                  "(start it in a desktop session, or under xvfb-run)\n"))
            .arg(programName);
    }
    if (!requestedPlatform.isEmpty() && !requestedPlatform.startsWith("xcb")
        && !requestedPlatform.startsWith("wayland")) {
        return inUserLanguage(QStringLiteral("%1: оконная система «%2» не запускается "
                                             "(подробности покажет QT_DEBUG_PLUGINS=1)\n"),
                              QStringLiteral("%1: the window system '%2' does not start (set "
                                             "QT_DEBUG_PLUGINS=1 to see why)\n"))
            .arg(programName, QString::fromLocal8Bit(requestedPlatform));
    }
    return inUserLanguage(QStringLiteral("%1: не удаётся открыть экран «%2» (подробности "
                                         "покажет QT_DEBUG_PLUGINS=1)\n"),
                          QStringLiteral("%1: cannot open the display '%2' (set "
                                         "QT_DEBUG_PLUGINS=1 to see why)\n"))
        .arg(programName, display);
}

// While Qt starts, its one fatal message is that no window system could be opened.
void holdWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(heldLock);
    if (type != QtFatalMsg) {
        held.push_back(
            { type, context.file, context.line, context.function, context.category, text });
        return;
    }
    // Asked for Qt's details, the user gets them before the line that sums them up.
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) {
        held.push_back(
            { type, context.file, context.line, context.function, context.category, text });
        for (const HeldMessage &message : held) {
            const QString line = qFormatLogMessage(message.type, contextOf(message), message.text);
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        }
    }
    std::fputs(noWindowSystemMessage().toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Nothing is running yet that needs ending, and Qt is half made: leave at once.
    std::_Exit(noWindowSystem);
}

} // namespace

std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    requestedPlatform = platformArgument(argc, argv);
    programName = commandName(argc > 0 ? argv[0] : nullptr);
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);

    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage &message : messages)
        qt_message_output(message.type, contextOf(message), message.text);
    return application;
}

} // namespace app
