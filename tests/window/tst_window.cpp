// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The lesson window as a user meets it: layout, calculation, errors, clearing, exit, keyboard.

#include "app/translations.h"
#include "form/tform1.h"
#include "support/labelfit.h"
#include "support/lessontexts.h"
#include "support/lessonwindow.h"
#include "support/modalbox.h"
#include "ui/errorbox/errorbox.h"
#include "ui/fonts.h"
#include "ui/windowplacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using testing::verdictText;
using testing::wholeTextFits;
using Window = testing::LessonWindow;

// What the test's CTest entry expects in its locale; empty where it is not given.
QString expectation(const char *variable)
{
    return qEnvironmentVariable(variable);
}

QColor pixelAt(QWidget *widget, QPoint point)
{
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void labels_data();
    void labels();
    void fieldsAndButtons_data();
    void fieldsAndButtons();
    void pictures_data();
    void pictures();
    void windowAndMenu();
    void followsPlatformPalette();
    void facesInEitherOrder_data();
    void facesInEitherOrder();

    void calculatesTypedCylinder();
    void reportsBadDimension();
    void errorBoxShowsTextPlainly();
    void errorBoxCaption_data();
    void errorBoxCaption();
    void separatorFollowsLocaleChange();

    void clearsFieldsKeepsVerdict();
    void exits_data();
    void exits();
    void focusAndTabOrder();
    void qtTextsFollowLanguage();
    void fitsWindowOnScreen_data();
    void fitsWindowOnScreen();

    void verdict_data();
    void verdict();
    void verdictKeepsLongSurnameWhole();
    void verdictSurvivesClearing();
};

void WindowTest::initTestCase()
{
    // TEST_QT_TRANSLATIONS: Qt's translations looked for elsewhere (a folder without them, as
    // on a machine installed without Recommends).
    app::installQtTranslationsFrom(
        *qApp,
        qEnvironmentVariable("TEST_QT_TRANSLATIONS",
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

void WindowTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("white");

    struct Row {
        const char *name;
        int x, y, width, height;
        const char *caption;
        bool white;
    };
    // Labels are as wide as their captions: Label18, Label19 and Label22 carry mended formulas,
    // and Label20's caption is a few pixels wider in Carlito than it was designed.
    const Row rows[] = {
        { "Label1", 40, 16, 195, 18, "Введите фамилию ученика", false },
        { "Label2", 40, 48, 376, 18, "Учитель, Вы бы поставили этому ученику 12 балов?", false },
        { "Label3", 40, 120, 4, 18, "", true },
        { "Label4", 40, 160, 192, 18, "Введите название фигуры", false },
        { "Label5", 640, 16, 138, 18, "Доступные фигуры", false },
        { "Label6", 584, 56, 122, 18, "Параллелепипед", false },
        { "Label7", 840, 56, 74, 18, "Пирамида", false },
        { "Label8", 584, 200, 62, 18, "Цилиндр", false },
        { "Label9", 848, 200, 31, 18, "Шар", false },
        { "Label10", 40, 200, 148, 18, "Введите сторону \"a\"", false },
        { "Label11", 40, 240, 148, 18, "Введите сторону \"b\"", false },
        { "Label12", 40, 280, 142, 18, "Введите высоту \"h\"", false },
        { "Label13", 40, 400, 225, 18, "Площадь боковой поверхности", true },
        { "Label14", 504, 400, 215, 18, "Площадь полной поверхности", true },
        { "Label15", 368, 400, 51, 18, "Объём", true },
        { "Label16", 40, 320, 236, 18, "Введите апофему \"l\" (радиус \"r\")", false },
        { "Label17", 584, 88, 58, 18, "V=a*b*h", false },
        { "Label18", 584, 232, 73, 18, "V=pi*r*r*h", false },
        { "Label19", 840, 88, 82, 18, "V=(a*b*h)/3", false },
        { "Label20", 848, 232, 110, 18, "V=(4*pi*r*r*r)/3", false },
        { "Label21", 584, 120, 130, 18, "Sбок=2*a*h+2*b*h", false },
        { "Label22", 584, 152, 129, 18, "Sполн=Sбок+2*a*b", false },
        { "Label23", 840, 120, 129, 18, "Sбок=(2*(a+b)*l)/2", false },
        { "Label24", 840, 152, 122, 18, "Sполн=Sбок+a*b", false },
        { "Label25", 584, 264, 98, 18, "Sбок=2*pi*r*h", false },
        { "Label26", 584, 296, 130, 18, "Sполн=2*pi*r*(h+r)", false },
        { "Label27", 848, 264, 95, 18, "Sбок=4*pi*r*r", false },
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                << QRect(row.x, row.y, row.width, row.height)
                                << QString::fromUtf8(row.caption) << row.white;
}

void WindowTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, white);

    Window window;
    auto *label = window.get<QLabel>(qPrintable(name));
    label->ensurePolished();
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY2(QStringList({ "Calibri", "Carlito" }).contains(QFontInfo(label->font()).family()),
             qPrintable(QFontInfo(label->font()).family()));
    QCOMPARE(label->font().pixelSize(), 16);
    QCOMPARE(label->font().underline(), white);
    QCOMPARE(label->palette().color(QPalette::WindowText),
             white ? QColor(255, 255, 255) : QColor(255, 255, 0));
    // Calibri's metrics, so every caption fits the size it was designed for.
    QVERIFY2(caption.isEmpty() || label->sizeHint().width() <= geometry.width(),
             qPrintable(QStringLiteral("%1 px wide in %2")
                            .arg(label->sizeHint().width())
                            .arg(QFontInfo(label->font()).family())));
}

void WindowTest::fieldsAndButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Edit1") << "Edit1" << QRect(240, 16, 137, 21) << QString();
    QTest::newRow("Edit2") << "Edit2" << QRect(240, 160, 137, 21) << QString();
    QTest::newRow("Edit3") << "Edit3" << QRect(240, 200, 137, 21) << QString();
    QTest::newRow("Edit4") << "Edit4" << QRect(240, 240, 137, 21) << QString();
    QTest::newRow("Edit5") << "Edit5" << QRect(240, 280, 137, 21) << QString();
    QTest::newRow("Edit6") << "Edit6" << QRect(80, 440, 137, 21) << QString();
    QTest::newRow("Edit7") << "Edit7" << QRect(320, 440, 137, 21) << QString();
    QTest::newRow("Edit8") << "Edit8" << QRect(544, 440, 129, 21) << QString();
    QTest::newRow("Edit9") << "Edit9" << QRect(296, 320, 81, 21) << QString();
    QTest::newRow("Button1") << "Button1" << QRect(40, 80, 89, 25) << QStringLiteral("Да");
    QTest::newRow("Button2") << "Button2" << QRect(168, 80, 89, 25) << QStringLiteral("Нет");
    QTest::newRow("Button3") << "Button3" << QRect(888, 488, 89, 33) << QStringLiteral("Выход");
}

void WindowTest::fieldsAndButtons()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    Window window;
    auto *control = window.get<QWidget>(qPrintable(name));
    control->ensurePolished();
    QCOMPARE(control->geometry(), geometry);

    QCOMPARE(control->font().pixelSize(), 11);
    QVERIFY2(QStringList({ "MS Sans Serif", "Liberation Sans" })
                 .contains(QFontInfo(control->font()).family()),
             qPrintable(QFontInfo(control->font()).family()));
    // The window's green is its background only: Fusion draws the outlines of fields and buttons
    // from the Window colour, and their text from the platform's colours.
    for (const QPalette::ColorGroup group :
         { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (const QPalette::ColorRole role : { QPalette::Window, QPalette::WindowText })
            QCOMPARE(control->palette().color(group, role),
                     QApplication::palette(control).color(group, role));
    }
    if (auto *field = qobject_cast<QLineEdit *>(control)) {
        QVERIFY(field->text().isEmpty());
        QVERIFY(!field->isReadOnly());
        // No length limit: a long text is never cut at Qt's default of 32767 characters.
        const QString longText(40000, u'7');
        field->setText(longText);
        QCOMPARE(field->text(), longText);
    } else {
        QCOMPARE(qobject_cast<QPushButton *>(control)->text(), caption);
    }
}

void WindowTest::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Image1") << "Image1" << QRect(472, 56, 100, 99);
    QTest::newRow("Image2") << "Image2" << QRect(728, 56, 100, 94);
    QTest::newRow("Image3") << "Image3" << QRect(472, 200, 100, 108);
    QTest::newRow("Image4") << "Image4" << QRect(728, 208, 100, 95);
}

void WindowTest::pictures()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    Window window;
    auto *picture = window.get<QLabel>(qPrintable(name));
    QCOMPARE(picture->geometry(), geometry);
    QCOMPARE(picture->pixmap().size(), geometry.size());
    QCOMPARE(pixelAt(picture, { 1, 1 }), QColor(32, 135, 17));
    QCOMPARE(pixelAt(picture, { geometry.width() - 2, geometry.height() - 2 }),
             QColor(32, 135, 17));
}

void WindowTest::windowAndMenu()
{
    Window window;
    TForm1 &form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Вычисления"));
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.windowIcon().availableSizes().value(0), QSize(32, 32));
    QCOMPARE(form.centralWidget()->size(), QSize(992, 543));
    QCOMPARE(form.pos(), QPoint(238, 161));
    QCOMPARE(pixelAt(form.centralWidget(), { 10, 500 }), QColor(0, 128, 0));
    // Resizable, with the controls where they were.
    form.resize(1200, 700);
    QCOMPARE(window.get<QWidget>("Button3")->geometry(), QRect(888, 488, 89, 33));

    QCOMPARE(form.menuBar()->objectName(), QStringLiteral("MainMenu1"));
    const QList<QAction *> top = form.menuBar()->actions();
    QCOMPARE(top.size(), 2);
    auto *n1 = window.get<QMenu>("N1");
    QCOMPARE(top[0], n1->menuAction());
    QCOMPARE(n1->title(), QStringLiteral("Выполнить"));
    QCOMPARE(top[1], window.action("N4"));
    QCOMPARE(window.action("N4")->text(), QStringLiteral("Выход"));
    QCOMPARE(n1->actions(), (QList<QAction *> { window.action("N2"), window.action("N3") }));
    QCOMPARE(window.action("N2")->text(), QStringLiteral("Расчёты"));
    QCOMPARE(window.action("N3")->text(), QStringLiteral("Очистку"));
    // The calculation is reached through the menu only.
    QVERIFY(window.action("N2")->shortcut().isEmpty());
}

void WindowTest::followsPlatformPalette()
{
    Window window;
    const QPalette platform = QApplication::palette();
    const auto restore = qScopeGuard([&platform] { QApplication::setPalette(platform); });
    QPalette dark = platform;
    dark.setColor(QPalette::Window, QColor(40, 40, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);

    // The window's own colours stay; its fields and buttons take the platform's new ones, which
    // reach the window as an event.
    for (const char *name : { "Edit1", "Button1" }) {
        QTRY_COMPARE(window.get<QWidget>(name)->palette().color(QPalette::Window),
                     QColor(40, 40, 48));
        QCOMPARE(window.get<QWidget>(name)->palette().color(QPalette::WindowText),
                 QColor(230, 230, 230));
    }
    QCOMPARE(window.form->centralWidget()->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(window.get<QLabel>("Label1")->palette().color(QPalette::WindowText),
             QColor(255, 255, 0));
}

void WindowTest::facesInEitherOrder_data()
{
    QTest::addColumn<bool>("sizeFirst");
    QTest::newRow("size after font, as Designer writes them") << false;
    QTest::newRow("size before font") << true;
}

void WindowTest::facesInEitherOrder()
{
    QFETCH(bool, sizeFirst);
    const ui::InstalledFaces installed;
    QWidget window;
    QLineEdit *field = nullptr;
    {
        // As uic sets a field up from its description.
        const ui::DesignedFaces faces(window, installed);
        field = new QLineEdit(&window);
        QFont font;
        font.setFamilies({ QStringLiteral("MS Sans Serif") });
        if (sizeFirst)
            field->setProperty("pixelSize", 11);
        field->setFont(font);
        if (!sizeFirst)
            field->setProperty("pixelSize", 11);
    }
    QCOMPARE(field->font().pixelSize(), 11);
    QCOMPARE(field->font().family(), installed.face(QStringLiteral("MS Sans Serif")));
    if (!installed(QStringLiteral("MS Sans Serif")) && installed(QStringLiteral("Liberation Sans")))
        QCOMPARE(field->font().family(), QStringLiteral("Liberation Sans"));
}

void WindowTest::calculatesTypedCylinder()
{
    const QString separator = expectation("EXPECTED_DECIMAL_SEPARATOR");
    QVERIFY2(!separator.isEmpty(),
             "EXPECTED_DECIMAL_SEPARATOR is not set (CTest sets it per locale)");
    Window window;
    window.type(2, QStringLiteral("Цилиндр"));
    window.type(3, QStringLiteral("not read"));
    window.type(5, QStringLiteral("4"));
    window.type(9, QStringLiteral("5"));
    window.action("N2")->trigger();
    QCOMPARE(window.edit(6)->text(), QStringLiteral("125%1").arg(separator) + u'6');
    QCOMPARE(window.edit(7)->text(), QStringLiteral("314"));
    QCOMPARE(window.edit(8)->text(), QStringLiteral("282%1").arg(separator) + u'6');
    QVERIFY(window.errors.isEmpty());

    // A name that matches no solid changes nothing.
    window.type(2, QStringLiteral("цилиндр"));
    const QStringList before = window.texts();
    window.action("N2")->trigger();
    QCOMPARE(window.texts(), before);
}

void WindowTest::reportsBadDimension()
{
    Window window;
    window.type(2, QStringLiteral("Параллелепипед"));
    window.type(3, QStringLiteral("2"));
    window.type(5, QStringLiteral("4"));
    window.edit(6)->setText(QStringLiteral("earlier"));
    window.edit(7)->setText(QStringLiteral("results"));
    const QStringList before = window.texts();
    window.action("N2")->trigger();
    QCOMPARE(window.errors, QStringList { testing::conversionError(QString()) });
    QCOMPARE(window.texts(), before);
}

void WindowTest::errorBoxShowsTextPlainly()
{
    // The real box this time: recorded while it runs its own loop, closed with OK, then checked.
    Window window(true);
    window.form->show();
    window.type(2, QStringLiteral("Шар"));
    const QString typed = QStringLiteral("<b>5</b> <img src=x>");
    window.type(9, typed);

    struct Seen {
        bool shown = false;
        bool closedByOk = false;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        qsizetype buttons = 0;
        QMessageBox::StandardButtons standardButtons;
    } seen;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        seen.shown = true;
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.buttons = box->buttons().size();
        seen.standardButtons = box->standardButtons();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        seen.closedByOk = testing::closedOrForced(box);
    });
    window.action("N2")->trigger();
    QVERIFY2(seen.shown, "no error box");
    QVERIFY2(seen.closedByOk, "OK did not close the box");
    QCOMPARE(seen.text, testing::shownConversionError(typed));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, QStringLiteral("tst_window"));
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.standardButtons, QMessageBox::Ok);
    QVERIFY(window.form->isVisible());
    QCOMPARE(window.edit(9)->text(), typed);
    QVERIFY(window.edit(6)->text().isEmpty());
}

void WindowTest::errorBoxCaption_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("installed") << "/usr/bin/vychisleniya"
                               << "vychisleniya";
    QTest::newRow("cut at the first full stop") << "/opt/Lesson.Tool.bin"
                                                << "Lesson";
    QTest::newRow("lower case after the first") << "/tmp/PROJECT1.EXE"
                                                << "Project1";
    QTest::newRow("folder with a full stop") << "/home/a.b/calc"
                                             << "calc";
    QTest::newRow("Cyrillic") << "/usr/bin/ВЫЧИСЛЕНИЯ"
                              << "Вычисления";
}

void WindowTest::errorBoxCaption()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ui::errorbox::applicationTitle(path), title);
}

void WindowTest::separatorFollowsLocaleChange()
{
    const QString first = expectation("EXPECTED_DECIMAL_SEPARATOR");
    QVERIFY2(!first.isEmpty(), "EXPECTED_DECIMAL_SEPARATOR is not set (CTest sets it per locale)");
    // Changed settings, as the system announces them: a new default locale, then a LocaleChange
    // to the application, which passes it on to its windows.
    const bool comma = first == u',';
    const QLocale changed = comma ? QLocale(QLocale::English, QLocale::UnitedStates)
                                  : QLocale(QLocale::German, QLocale::Germany);
    const QString then = comma ? QStringLiteral(".") : QStringLiteral(",");
    const auto announce = [](const QLocale &locale) {
        QLocale::setDefault(locale);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
    };
    const auto restore = qScopeGuard([&, before = QLocale()] { announce(before); });

    Window window;
    window.type(2, QStringLiteral("Шар"));
    window.type(9, QStringLiteral("1"));
    window.action("N2")->trigger();
    QCOMPARE(window.edit(6)->text(), QStringLiteral("12%1").arg(first) + QStringLiteral("56"));

    announce(changed);
    window.action("N2")->trigger();
    QCOMPARE(window.edit(6)->text(), QStringLiteral("12%1").arg(then) + QStringLiteral("56"));
}

void WindowTest::clearsFieldsKeepsVerdict()
{
    Window window;
    const QStringList fresh = window.texts();
    window.action("N3")->trigger();
    QCOMPARE(window.texts(), fresh);

    for (int n = 1; n <= 9; ++n)
        window.type(n, QStringLiteral("x%1").arg(n));
    window.get<QPushButton>("Button1")->click();
    const QString verdict = window.get<QLabel>("Label3")->text();
    QVERIFY(!verdict.isEmpty());
    window.action("N3")->trigger();
    QCOMPARE(window.texts(), QStringList(9, QString()) << verdict);
}

void WindowTest::exits_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("menu item") << "N4";
    QTest::newRow("button") << "Button3";
    QTest::newRow("close box") << "close";
}

void WindowTest::exits()
{
    QFETCH(QString, how);
    Window window;
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    if (how == u"N4")
        window.action("N4")->trigger();
    else if (how == u"Button3")
        QTest::mouseClick(window.get<QPushButton>("Button3"), Qt::LeftButton);
    else
        window.form->windowHandle()->close();
    QVERIFY(!window.form->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void WindowTest::focusAndTabOrder()
{
    Window window;
    window.form->show();
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    QCOMPARE(QApplication::focusWidget(), window.get<QWidget>("Button1"));

    const QStringList expected { "Button2", "Edit1", "Edit2", "Edit3", "Edit4",   "Edit5",
                                 "Edit6",   "Edit7", "Edit8", "Edit9", "Button3", "Button1" };
    QStringList order;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, expected);
}

void WindowTest::qtTextsFollowLanguage()
{
    Window window;
    const std::unique_ptr<QMenu> menu(window.edit(1)->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    const QString expected = expectation("EXPECTED_COPY_TEXT");
    QVERIFY2(!expected.isEmpty(), "EXPECTED_COPY_TEXT is not set (CTest sets it per locale)");
    QVERIFY2(texts.join(u' ').contains(expected), qPrintable(texts.join(u' ')));
}

void WindowTest::fitsWindowOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("large screen: where designed") << QRect(0, 0, 1920, 1080) << QPoint(238, 161);
    QTest::newRow("just large enough") << QRect(0, 0, 1246, 763) << QPoint(238, 161);
    QTest::newRow("1024 x 768: moved left") << QRect(0, 0, 1024, 768) << QPoint(16, 161);
    QTest::newRow("1280 x 720: moved up") << QRect(0, 0, 1280, 720) << QPoint(238, 118);
    QTest::newRow("panel on top") << QRect(0, 200, 1920, 880) << QPoint(238, 200);
    QTest::newRow("too small: corner on screen") << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("second screen, too small") << QRect(1920, 24, 640, 480) << QPoint(1920, 24);
}

void WindowTest::fitsWindowOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    const QRect designed(QPoint(238, 161), QSize(1008, 602));
    QCOMPARE(ui::fittedFramePosition(designed, available), position);
}

void WindowTest::verdict_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("message");

    const auto row = [](const char *name, bool yes, const QString &surname) {
        QTest::newRow(name) << QString::fromLatin1(yes ? "Button1" : "Button2") << surname
                            << verdictText(yes, surname);
    };
    row("yes", true, QStringLiteral("Иванов"));
    row("no", false, QStringLiteral("Иванов"));
    row("blanks only", true, QStringLiteral("   "));
    row("trailing blank", false, QStringLiteral("Петров "));
    row("ampersand", true, QStringLiteral("Смит & Сын"));
    row("ampersand before a letter", false, QStringLiteral("&Петров&&"));
    row("markup", true, QStringLiteral("<b>Иванов</b>"));
    QTest::newRow("empty: nothing changes") << "Button1" << QString() << QString();
}

void WindowTest::verdict()
{
    QFETCH(QString, button);
    QFETCH(QString, surname);
    QFETCH(QString, message);

    Window window;
    window.type(1, surname);
    QTest::mouseClick(window.get<QPushButton>(qPrintable(button)), Qt::LeftButton);
    auto *label = window.get<QLabel>("Label3");
    QCOMPARE(label->text(), message);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(window.edit(1)->text(), surname);
    if (message.isEmpty())
        return;
    // Shown whole and as typed: the label is as wide as the whole text, with no access key
    // taking an "&" away, and it stays where it was designed.
    QCOMPARE(label->pos(), QPoint(40, 120));
    QVERIFY2(wholeTextFits(label), qPrintable(testing::fitReport(label)));
}

void WindowTest::verdictKeepsLongSurnameWhole()
{
    Window window;
    const QString surname(100000, u'Ж');
    window.edit(1)->setText(surname);
    window.get<QPushButton>("Button2")->click();
    const QString message = verdictText(false, surname);
    auto *label = window.get<QLabel>("Label3");
    QCOMPARE(label->text(), message);
    // Shown shortened in the room it has; the whole sentence stays in the tooltip.
    QCOMPARE(label->toolTip(), message);
}

void WindowTest::verdictSurvivesClearing()
{
    Window window;
    window.type(1, QStringLiteral("Сидоров"));
    window.get<QPushButton>("Button1")->click();
    window.get<QPushButton>("Button2")->click();
    const QString shown = verdictText(false, QStringLiteral("Сидоров"));
    QCOMPARE(window.get<QLabel>("Label3")->text(), shown);

    window.action("N3")->trigger();
    QCOMPARE(window.get<QLabel>("Label3")->text(), shown);
    window.get<QPushButton>("Button1")->click();
    window.get<QPushButton>("Button2")->click();
    QCOMPARE(window.get<QLabel>("Label3")->text(), shown);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
