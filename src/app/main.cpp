// Starts the lesson window and runs until it closes.

#include "form/tform1.h"
#include "ui/translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Ties the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.shkola.vychisleniya"));
    ui::installQtTranslations(application);

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
