// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/commandline.h"

#include "ui/translations.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace ui {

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
    const bool russian = QLocale::system().language() == QLocale::Russian;

    QCommandLineParser parser;
    // Qt's own options are single words after one dash: -style, not -s -t -y -l -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        russian ? QStringLiteral("«Вычисления»: площади поверхностей и объёмы фигур для урока "
                                 "геометрии.\nБез параметров программа открывает своё окно.")
                : QStringLiteral("«Вычисления» (Calculations): areas and volumes of solids for "
                                 "a school geometry lesson.\nWithout options it opens the "
                                 "program's window."));
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?") },
        russian ? QStringLiteral("Показать эту справку и выйти.")
                : QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
                                     russian
                                         ? QStringLiteral("Показать версию программы и выйти.")
                                         : QStringLiteral("Show the program's version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    // Qt's options are unknown to this parser; they do not matter to the answer.
    static_cast<void>(parser.parse(QCoreApplication::arguments()));
    // Both print to standard output and end the program with status 0, as Linux programs do.
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp();
}

} // namespace ui
