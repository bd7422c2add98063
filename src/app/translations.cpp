// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <string_view>

namespace app {
namespace {

struct QtText {
    std::string_view context;
    std::string_view source;
    std::string_view russian;
};

// The texts of Qt's own that this program shows, in Russian as Qt's translations have them.
constexpr QtText russianQtTexts[] = {
    { "QCommandLineParser", "Usage: %1", "Использование: %1" },
    { "QCommandLineParser", "[options]", "[параметры]" },
    { "QCommandLineParser", "Options:", "Параметры:" },
    { "QLineEdit", "&Undo", "&Отменить действие" },
    { "QLineEdit", "&Redo", "&Повторить действие" },
    { "QLineEdit", "Cu&t", "&Вырезать" },
    { "QLineEdit", "&Copy", "&Копировать" },
    { "QLineEdit", "&Paste", "В&ставить" },
    { "QLineEdit", "Delete", "Удалить" },
    { "QLineEdit", "Select All", "Выделить всё" },
    { "QWidgetTextControl", "&Copy", "&Копировать" },
    { "QWidgetTextControl", "Select All", "Выделить всё" },
    { "QMessageBox", "Show Details...", "Показать подробности..." },
    { "QMessageBox", "Hide Details...", "Скрыть подробности..." },
};

// Those texts, for a machine without Qt's translations: the help is then wholly Russian, not
// Russian with English headings.
class OwnRussianQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    [[nodiscard]] bool isEmpty() const override { return false; }

    [[nodiscard]] QString translate(const char *context, const char *sourceText,
                                    const char * /*disambiguation*/, int /*n*/) const override
    {
        if (!context || !sourceText)
            return {};
        for (const QtText &text : russianQtTexts) {
            if (text.context == context && text.source == sourceText)
                return QString::fromUtf8(text.russian.data(),
                                         static_cast<qsizetype>(text.russian.size()));
        }
        return {};
    }
};

} // namespace

void installQtTranslations(QCoreApplication &application)
{
    installQtTranslationsFrom(application, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void installQtTranslationsFrom(QCoreApplication &application, const QString &folder)
{
    // The program speaks Russian or English: Qt's texts in a third language would be mixed in.
    if (QLocale::system().language() != QLocale::Russian)
        return;
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         folder)) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    translator->deleteLater();
    QCoreApplication::installTranslator(new OwnRussianQtTexts(&application));
}

} // namespace app
