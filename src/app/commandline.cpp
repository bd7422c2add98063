// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include "app/terminal.h"
#include "app/translations.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace app {

namespace {

bool asksForAnAnswer(int argc, char *argv[])
{
    constexpr std::string_view answered[] = { "-h", "--help", "-?", "-v", "--version" };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            return false; // what follows is not an option
        if (std::find(std::begin(answered), std::end(answered), argument) != std::end(answered))
            return true;
    }
    return false;
}

// One of Qt's own options, as Qt 6's application classes and its X11 platform take them out of
// the command line: with one dash or two, some with a value (the next argument, or after "=").
struct QtOption {
    std::string_view name;
    bool takesValue;
};

constexpr QtOption qtOptions[] = {
    { "platform", true },        { "platformpluginpath", true },
    { "platformtheme", true },   { "plugin", true },
    { "qwindowgeometry", true }, { "geometry", true },
    { "qwindowtitle", true },    { "title", true },
    { "qwindowicon", true },     { "icon", true },
    { "session", true },         { "style", true },
    { "stylesheet", true },      { "qmljsdebugger", true },
    { "display", true },         { "name", true },
    { "visual", true },          { "reverse", false },
    { "testability", false },    { "widgetcount", false },
    { "qdevel", false },         { "qdebug", false },
    { "nograb", false },         { "dograb", false },
};

std::string_view withoutDashes(std::string_view argument)
{
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

const QtOption *qtOptionOf(std::string_view argument)
{
    if (argument.size() < 2 || argument.front() != '-' || argument == "--")
        return nullptr;
    const std::string_view name = withoutDashes(argument);
    for (const QtOption &option : qtOptions) {
        if (name == option.name
            || (option.takesValue && name.starts_with(option.name)
                && name.substr(option.name.size()).starts_with('=')))
            return &option;
    }
    return nullptr;
}

// The window's state the arguments ask for, or nothing when one of them is refused, after one
// line on standard error that names it.
std::optional<Qt::WindowStates> windowStateOf(const char *argv0,
                                              const std::vector<std::string_view> &arguments)
{
    Qt::WindowStates state = Qt::WindowNoState;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        const bool option = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (option && argument == "--maximized") {
            state |= Qt::WindowMaximized;
            continue;
        }
        if (option && (argument == "--minimized" || argument == "-iconic")) {
            state |= Qt::WindowMinimized;
            continue;
        }
        // The program opens no files: a word that is not an option is refused as well.
        const QString message = option
            ? inUserLanguage(QStringLiteral("%1: неизвестный параметр «%2» (см. %1 --help)\n"),
                             QStringLiteral("%1: unknown option '%2' (see %1 --help)\n"))
            : inUserLanguage(QStringLiteral("%1: лишний аргумент «%2» (см. %1 --help)\n"),
                             QStringLiteral("%1: unexpected argument '%2' (see %1 --help)\n"));
        const QString shown =
            QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
        std::fputs(message.arg(commandName(argv0), shown).toLocal8Bit().constData(), stderr);
        return std::nullopt;
    }
    return state;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    // The usual start, from the desktop menu, comes without arguments: it pays for nothing here.
    if (!asksForAnAnswer(argc, argv))
        return std::nullopt;

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VYCHISLENIYA_VERSION));
    // Qt's own words in the help ("Usage:", "Options:") come from Qt's translations.
    installQtTranslations(application);

    QCommandLineParser parser;
    // Qt's own options are single words after one dash: -style, not -s -t -y -l -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(inUserLanguage(
        QStringLiteral("«Вычисления»: площади поверхностей и объёмы фигур для урока "
                       "геометрии.\nБез параметров программа открывает своё окно."),
        QStringLiteral("«Вычисления» (Calculations): areas and volumes of solids for "
                       "a school geometry lesson.\nWithout options it opens the "
                       "program's window.")));
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?") },
        inUserLanguage(QStringLiteral("Показать эту справку и выйти."),
                       QStringLiteral("Show this help and exit.")));
    const QCommandLineOption version(
        { QStringLiteral("v"), QStringLiteral("version") },
        inUserLanguage(QStringLiteral("Показать версию программы и выйти."),
                       QStringLiteral("Show the program's version and exit.")));
    const QCommandLineOption maximized(
        QStringLiteral("maximized"),
        inUserLanguage(QStringLiteral("Открыть окно развёрнутым во весь экран."),
                       QStringLiteral("Open the window maximised.")));
    const QCommandLineOption minimized(
        QStringLiteral("minimized"),
        inUserLanguage(QStringLiteral("Открыть окно свёрнутым, не отнимая клавиатуру у другой "
                                      "программы (то же, что -iconic)."),
                       QStringLiteral("Open the window minimised, leaving the keyboard with the "
                                      "program that has it (the same as -iconic).")));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(maximized);
    parser.addOption(minimized);
    // Qt's options are unknown to this parser; they do not matter to the answer.
    static_cast<void>(parser.parse(QCoreApplication::arguments()));
    // Both print to standard output and end the program with status 0, as Linux programs do.
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp();
}

std::optional<Qt::WindowStates> requestedWindowState(int argc, char *argv[])
{
    return windowStateOf(argv[0], std::vector<std::string_view>(argv + 1, argv + argc));
}

bool usableBeforeStart(int argc, char *argv[])
{
    std::vector<std::string_view> left;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const QtOption *option = qtOptionOf(argument);
        if (!option) {
            left.push_back(argument);
            continue;
        }
        // Qt takes the next argument as the value, whatever it looks like.
        if (option->takesValue && option->name.size() == withoutDashes(argument).size())
            ++i;
    }
    return windowStateOf(argv[0], left).has_value();
}

} // namespace app
