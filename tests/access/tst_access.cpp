// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Everything the window offers, reached by keyboard alone and told to a screen reader.

#include "support/lessontexts.h"
#include "support/lessonwindow.h"
#include "support/missing.h"
#include "support/modalbox.h"
#include "ui/access/menuaccessible.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QVersionNumber>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <functional>
#include <vector>

using testing::LessonWindow;
using testing::typeInto;
using testing::verdictText;

namespace {

// What the window told assistive technology, as (event type, object) pairs.
std::vector<std::pair<QAccessible::Event, QObject *>> announced;
// What it asked to be announced: Qt's announcements (Qt 6.8 on), or the notifications that showed
// themselves.
QStringList announcements;

void recordAnnouncement(QAccessibleEvent *event)
{
    announced.emplace_back(event->type(), event->object());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        announcements << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    QAccessibleInterface *face = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && face
        && face->role() == QAccessible::Notification)
        announcements << face->text(QAccessible::Name);
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::activeModalWidget();
    if (!target)
        target = focused();
    QTest::keyClick(target, key, modifiers);
}

void tab(int times)
{
    for (int i = 0; i < times; ++i)
        press(Qt::Key_Tab);
}

// Opens "Выполнить" from the keyboard (F10, or a lone Alt and Down) and chooses its n-th item;
// whenOpen runs once the menu is open.
void chooseFromMenu(int item, bool withAlt, const std::function<void()> &whenOpen = {})
{
    if (withAlt) {
        QTest::keyClick(focused(), Qt::Key_Alt);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        press(Qt::Key_Down);
    } else {
        // At once, at the first item: with accessibility on as without it, nothing waits.
        press(Qt::Key_F10);
        QVERIFY(QApplication::activePopupWidget());
        QCOMPARE(qobject_cast<QMenu *>(QApplication::activePopupWidget())->activeAction(),
                 QApplication::activePopupWidget()->actions().value(0));
    }
    QTRY_VERIFY(QApplication::activePopupWidget());
    if (whenOpen)
        whenOpen();
    for (int i = 1; i < item; ++i)
        press(Qt::Key_Down);
    press(Qt::Key_Return);
}

// The X server's keyboard focus, as another X client reads it (0 if none can be read).
WId xInputFocus(const QString &xdotool)
{
    QProcess query;
    query.start(xdotool, { QStringLiteral("getwindowfocus") });
    if (!query.waitForFinished(5000) || query.exitCode() != 0)
        return 0;
    return query.readAllStandardOutput().trimmed().toULongLong();
}

// Keys pressed on the X server's keyboard, for whichever window has its focus.
bool pressOnXKeyboard(const QString &xdotool, const QStringList &keys)
{
    return QProcess::execute(xdotool, QStringList { QStringLiteral("key") } + keys) == 0;
}

// As xkill or a failing window manager does: the box's X window destroyed by another client.
// Not a hang if the box never notices: it is put away after a while, and stuck tells so.
bool destroyFromOutside(const QString &xdotool, QMessageBox *box, bool &stuck)
{
    QTimer::singleShot(5000, box, [&stuck, box] {
        stuck = true;
        box->reject();
    });
    return QProcess::execute(xdotool,
                             { QStringLiteral("windowclose"), QString::number(box->winId()) })
        == 0;
}

// The window up and active, with a sphere whose radius the calculation refuses, the keyboard in
// that field: «Расчёты» brings up the error box.
void showWithRefusedRadius(LessonWindow &window)
{
    window.form->show();
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    window.type(2, QStringLiteral("Шар"));
    window.type(9, QStringLiteral("x"));
    window.edit(9)->setFocus();
}

// Returns once the X server has carried out every request this program has made, and the window
// manager, if one runs, every request it was sent before: the program's requests come before a
// reply to its own, and the window manager takes a request only after those sent earlier. So a
// keyboard the program took back shows now, however busy the machine.
void settleX()
{
    QCoreApplication::processEvents();
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    xcb_flush(connection);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
        std::free(reply);
        return value;
    };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto hasProperty = [connection](xcb_window_t window, xcb_atom_t name) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ANY, 0, 4), nullptr);
        const bool found = reply && reply->type != xcb_atom_t { XCB_ATOM_NONE };
        std::free(reply);
        return found;
    };
    if (!hasProperty(root, atom("_NET_SUPPORTING_WM_CHECK")))
        return; // no window manager
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    const bool answered = QTest::qWaitFor([&] { return hasProperty(probe, extents); }, 20000);
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    QVERIFY2(answered, "the window manager did not take a request within 20 s");
}

// Another program's window: a connection of its own to the X server, which Qt knows nothing of.
class OtherProgram {
public:
    OtherProgram() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 20, 20, 200,
                          100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    ~OtherProgram() { xcb_disconnect(m_connection); }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    [[nodiscard]] WId window() const { return m_window; }
    // The user goes to it: it takes the keyboard.
    void takeKeyboard()
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window = 0;
};

} // namespace

class AccessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void accessibleNames_data();
    void accessibleNames();
    void verdictIsAnnounced();
    void announcedOnce_data();
    void announcedOnce();
    void answersCarryTheQuestion();
    void fieldTextIsOneRun_data();
    void fieldTextIsOneRun();
    void errorBoxIsAlert();
    void menuNamedItemsFocusable();
    void tabSelectsAfterFocusTold_data();
    void tabSelectsAfterFocusTold();

    void keyboardOnly_data();
    void keyboardOnly();

    void keyboardBackAfterErrorBox();
    void destroyedErrorBoxEndsAsOk();
    void keyboardLeftWithOtherProgram();
    void hugeSizeFromAnotherClientRefused();
};

void AccessTest::initTestCase()
{
    // The bridge to assistive technology comes up once the session bus answers.
    QAccessible::setActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QAccessible::installUpdateHandler(recordAnnouncement);
}

void AccessTest::init()
{
    announced.clear();
    announcements.clear();
}

void AccessTest::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("Edit1") << "Edit1"
                           << "Введите фамилию ученика";
    QTest::newRow("Edit2") << "Edit2"
                           << "Введите название фигуры";
    QTest::newRow("Edit3") << "Edit3"
                           << "Введите сторону \"a\"";
    QTest::newRow("Edit4") << "Edit4"
                           << "Введите сторону \"b\"";
    QTest::newRow("Edit5") << "Edit5"
                           << "Введите высоту \"h\"";
    QTest::newRow("Edit9") << "Edit9"
                           << "Введите апофему \"l\" (радиус \"r\")";
    QTest::newRow("Edit6") << "Edit6"
                           << "Площадь боковой поверхности";
    QTest::newRow("Edit7") << "Edit7"
                           << "Объём";
    QTest::newRow("Edit8") << "Edit8"
                           << "Площадь полной поверхности";
    QTest::newRow("Image1") << "Image1"
                            << "Параллелепипед";
    QTest::newRow("Image2") << "Image2"
                            << "Пирамида";
    QTest::newRow("Image3") << "Image3"
                            << "Цилиндр";
    QTest::newRow("Image4") << "Image4"
                            << "Шар";
    QTest::newRow("Button1") << "Button1"
                             << "Да";
    QTest::newRow("Button2") << "Button2"
                             << "Нет";
    QTest::newRow("Button3") << "Button3"
                             << "Выход";
}

void AccessTest::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    LessonWindow window;
    QCOMPARE(accessibleName(window.get<QWidget>(qPrintable(control))), name);
}

void AccessTest::verdictIsAnnounced()
{
    LessonWindow window;
    auto *verdict = window.get<QLabel>("Label3");
    window.type(1, QStringLiteral("Иванов"));
    announced.clear();
    window.get<QPushButton>("Button1")->click();
    QVERIFY(std::find(announced.begin(), announced.end(),
                      std::pair { QAccessible::NameChanged, static_cast<QObject *>(verdict) })
            != announced.end());
    QCOMPARE(accessibleName(verdict), verdictText(true, QStringLiteral("Иванов")));
}

void AccessTest::announcedOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("told");

    QTest::newRow("the verdict after Да") << "Button1" << verdictText(true, "Иванов");
    QTest::newRow("the verdict after Нет") << "Button2" << verdictText(false, "Иванов");
    QTest::newRow("the results after Расчёты")
        << "N2" << testing::resultsAnnouncement("125.6", "314", "282.6");
    QTest::newRow("the empty fields after Очистку") << "N3" << testing::clearedAnnouncement();
}

// Told once, whole, as Qt's announcement or, before Qt 6.8, by an object Orca speaks when it shows
// itself: a notification. The focus stays where it was.
void AccessTest::announcedOnce()
{
    QFETCH(QString, command);
    QFETCH(QString, told);
    LessonWindow window(true);
    window.type(1, QStringLiteral("Иванов"));
    window.type(2, QStringLiteral("Цилиндр"));
    window.type(5, QStringLiteral("4"));
    window.type(9, QStringLiteral("5"));
    window.edit(1)->setFocus();
    QWidget *focusBefore = focused();
    announcements.clear();
    if (command.startsWith(u'N'))
        window.action(qPrintable(command))->trigger();
    else
        window.get<QPushButton>(qPrintable(command))->click();

    QCOMPARE(announcements, QStringList { told });
    QCOMPARE(focused(), focusBefore);
}

void AccessTest::answersCarryTheQuestion()
{
    LessonWindow window;
    for (const char *answer : { "Button1", "Button2" }) {
        QAccessibleInterface *face =
            QAccessible::queryAccessibleInterface(window.get<QPushButton>(answer));
        QCOMPARE(face->text(QAccessible::Description), testing::question());
    }
}

void AccessTest::fieldTextIsOneRun_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");

    for (int n = 1; n <= 9; ++n)
        QTest::addRow("Edit%d, a number", n) << n << QStringLiteral("282,6");
    QTest::newRow("a word") << 2 << QStringLiteral("Цилиндр");
    QTest::newRow("one character, which Orca read as nothing") << 5 << QStringLiteral("4");
}

// A screen reader builds a line from the text's formatting runs: a run empty at each offset
// drops the line's last character.
void AccessTest::fieldTextIsOneRun()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    LessonWindow window;
    window.type(field, value);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window.edit(field));
    QCOMPARE(face->role(), QAccessible::EditableText);
    QVERIFY(face->state().editable);
    QVERIFY(face->editableTextInterface());
    QAccessibleTextInterface *text = face->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, text->characterCount()), value);
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), value);
    for (int offset = 0; offset < value.size(); ++offset) {
        text->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(value.size())));
    }
}

void AccessTest::errorBoxIsAlert()
{
    LessonWindow window(true);
    window.form->show();
    window.type(2, QStringLiteral("Шар"));
    // Recorded inside the box's own loop, checked once it has closed.
    bool shown = false;
    bool alerted = false;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        shown = true;
        alerted = std::find(announced.begin(), announced.end(),
                            std::pair { QAccessible::Alert, static_cast<QObject *>(box) })
            != announced.end();
        box->accept();
    });
    window.action("N2")->trigger();
    QVERIFY2(shown, "no error box");
    QVERIFY(alerted);
}

// The menu bar's «Выполнить» is read as a menu, with its name, and so is the menu it opens; its
// items take the focus, one after the other, as the keyboard moves along them.
void AccessTest::menuNamedItemsFocusable()
{
    LessonWindow window(true);
    window.form->show();
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    auto *bar = window.get<QMenuBar>("MainMenu1");
    auto *menu = window.get<QMenu>("N1");
    QAccessibleInterface *barFace = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(barFace->role(), QAccessible::MenuBar);
    QCOMPARE(barFace->childCount(), 2);
    QAccessibleInterface *opener = barFace->child(0);
    QAccessibleInterface *exit = barFace->child(1);
    QVERIFY(opener && exit);
    QCOMPARE(opener->text(QAccessible::Name), QStringLiteral("Выполнить"));
    QCOMPARE(opener->role(), QAccessible::PopupMenu);
    QVERIFY(opener->state().hasPopup && opener->state().focusable);
    QCOMPARE(exit->text(QAccessible::Name), QStringLiteral("Выход"));
    QCOMPARE(exit->role(), QAccessible::MenuItem);
    QCOMPARE(barFace->indexOfChild(exit), 1);
    QCOMPARE(exit->parent(), barFace);

    QAccessibleInterface *menuFace = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(menuFace->text(QAccessible::Name), QStringLiteral("Выполнить"));
    QCOMPARE(menuFace->role(), QAccessible::PopupMenu);
    QCOMPARE(opener->child(0), menuFace);
    QCOMPARE(menuFace->parent(), opener);
    QCOMPARE(menuFace->childCount(), 2);

    // Opened, and moved along: each item in turn has the focus, the other not.
    bar->setActiveAction(menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QStringList names { QStringLiteral("Расчёты"), QStringLiteral("Очистку") };
    for (int item = 0; item < 2; ++item) {
        menu->setActiveAction(menu->actions().at(item));
        for (int other = 0; other < 2; ++other) {
            QAccessibleInterface *face = menuFace->child(other);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), names.at(other));
            QCOMPARE(face->role(), QAccessible::MenuItem);
            QCOMPARE(menuFace->indexOfChild(face), other);
            QCOMPARE(face->parent(), menuFace);
            QVERIFY(face->state().focusable);
            QCOMPARE(bool(face->state().focused), other == item);
            QVERIFY(face->rect().isValid());
        }
    }
    menu->hide();
}

void AccessTest::tabSelectsAfterFocusTold_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

// Tab into a filled field selects its text, as before, but before Qt 6.8 only once the field's
// focus has been told: Orca 43, told of a selection away from its focus, reads the value out
// first, and then again with the field. From Qt 6.8 on (Orca 48, which reads it once) the
// selection comes as Qt makes it, before the focus.
void AccessTest::tabSelectsAfterFocusTold()
{
    QFETCH(bool, forward);
    LessonWindow window(true);
    window.form->show();
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    window.type(7, QStringLiteral("314"));
    QLineEdit *field = window.edit(7);
    (forward ? window.edit(6) : window.edit(8))->setFocus();
    announced.clear();
    press(forward ? Qt::Key_Tab : Qt::Key_Backtab);
    QCOMPARE(focused(), field);
    QCOMPARE(field->selectedText(), QStringLiteral("314"));
    const auto first = [field](QAccessible::Event type) {
        return std::find(announced.begin(), announced.end(),
                         std::pair { type, static_cast<QObject *>(field) })
            - announced.begin();
    };
    const auto focusAt = first(QAccessible::Focus);
    const auto selectionAt = first(QAccessible::TextSelectionChanged);
    QVERIFY2(focusAt < qsizetype(announced.size()), "no focus told");
    QVERIFY2(selectionAt < qsizetype(announced.size()), "no selection told");
    const bool focusFirst = QLibraryInfo::version() < QVersionNumber(6, 8);
    QVERIFY2((focusAt < selectionAt) == focusFirst,
             qPrintable(QStringLiteral("Qt %1: the selection told at %2, the focus at %3")
                            .arg(QLibraryInfo::version().toString())
                            .arg(selectionAt)
                            .arg(focusAt)));
}

void AccessTest::keyboardOnly_data()
{
    QTest::addColumn<bool>("withAlt");
    QTest::newRow("F10") << false;
    QTest::newRow("lone Alt") << true;
}

void AccessTest::keyboardOnly()
{
    QFETCH(bool, withAlt);
    LessonWindow window(true);
    window.form->show();
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    QCOMPARE(focused(), window.get<QWidget>("Button1"));

    // The verdict: type the surname, then Space on "Да" and Enter on "Нет".
    tab(2);
    QCOMPARE(focused(), window.edit(1));
    typeInto(focused(), QStringLiteral("Иванов"));
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), window.get<QWidget>("Button1"));
    press(Qt::Key_Space);
    QCOMPARE(window.get<QLabel>("Label3")->text(), verdictText(true, QStringLiteral("Иванов")));
    tab(1);
    press(Qt::Key_Return);
    QCOMPARE(window.get<QLabel>("Label3")->text(), verdictText(false, QStringLiteral("Иванов")));

    // A calculation: the fields in Tab order, then "Выполнить" → "Расчёты".
    tab(2);
    typeInto(focused(), QStringLiteral("Цилиндр"));
    tab(3);
    QCOMPARE(focused(), window.edit(5));
    typeInto(focused(), QStringLiteral("4"));
    tab(4);
    QCOMPARE(focused(), window.edit(9));
    typeInto(focused(), QStringLiteral("5"));
    chooseFromMenu(1, withAlt);
    QCOMPARE(window.edit(7)->text(), QStringLiteral("314"));

    // A bad dimension: the error box comes up, and Escape puts it away.
    typeInto(focused(), QStringLiteral("x"));
    const QStringList before = window.texts();
    bool boxShown = false;
    bool closedByEscape = false;
    // Watched from once the menu is open: the wait for it would run the watch too early.
    chooseFromMenu(1, withAlt, [&] {
        testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
            boxShown = true;
            press(Qt::Key_Escape);
            closedByEscape = testing::closedOrForced(box);
        });
    });
    QVERIFY(boxShown);
    QVERIFY2(closedByEscape, "Escape did not close the box");
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(window.texts(), before);

    // "Очистку", the second item.
    chooseFromMenu(2, withAlt);
    QCOMPARE(window.texts(), QStringList(9, QString()) << before.last());

    // "Выход" stands in the menu bar itself: reach it and press Enter.
    if (withAlt)
        QTest::keyClick(focused(), Qt::Key_Alt);
    else
        press(Qt::Key_F10);
    press(Qt::Key_Right);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    press(Qt::Key_Return);
    QTRY_VERIFY(!window.form->isVisible());
}

void AccessTest::keyboardBackAfterErrorBox()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        VYCH_MISSING("xdotool is not installed (Debian package xdotool)");
    LessonWindow window(true);
    TForm1 &form = *window.form;
    showWithRefusedRadius(window);
    QLineEdit *field = window.edit(9);
    QTRY_COMPARE(xInputFocus(xdotool), form.winId());

    // F10 and Enter choose "Расчёты", as keys on the X keyboard; the error box comes up, takes
    // the keyboard, and Escape from the X keyboard closes it. Watched from inside its own loop.
    bool boxHadKeyboard = false;
    bool escapeSent = false;
    bool stuck = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        watch.stop();
        boxHadKeyboard =
            QTest::qWaitFor([&] { return xInputFocus(xdotool) == box->winId(); }, 5000);
        escapeSent = pressOnXKeyboard(xdotool, { QStringLiteral("Escape") });
        // Not a hang if the key never arrives: the box is put away after a while, and the test
        // fails.
        QTimer::singleShot(5000, box, [&stuck, box] {
            stuck = true;
            box->reject();
        });
    });
    watch.start();
    QVERIFY(pressOnXKeyboard(xdotool, { QStringLiteral("F10"), QStringLiteral("Return") }));
    QTRY_VERIFY2(!watch.isActive(), "no error box");
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(boxHadKeyboard);
    QVERIFY(escapeSent);
    QVERIFY2(!stuck, "Escape did not close the box");

    // The keyboard is back with the window and the field, and the next keys reach them.
    QTRY_COMPARE(xInputFocus(xdotool), form.winId());
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QVERIFY(pressOnXKeyboard(xdotool, { QStringLiteral("F10") }));
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Escape closes the menu, and Escape again leaves the menu bar for the field.
    QVERIFY(pressOnXKeyboard(xdotool, { QStringLiteral("Escape") }));
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), window.get<QWidget>("MainMenu1"));
    QVERIFY(pressOnXKeyboard(xdotool, { QStringLiteral("Escape") }));
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QVERIFY(pressOnXKeyboard(xdotool, { QStringLiteral("End"), QStringLiteral("y") }));
    QTRY_COMPARE(field->text(), QStringLiteral("xy"));
}

void AccessTest::destroyedErrorBoxEndsAsOk()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        VYCH_MISSING("xdotool is not installed (Debian package xdotool)");
    LessonWindow window(true);
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    window.type(2, QStringLiteral("Шар"));
    window.type(9, QStringLiteral("x"));

    bool destroyed = false;
    bool endedAsOk = false;
    bool stuck = false;
    testing::whenBoxShown(this, [&](QMessageBox *box) {
        if (!QTest::qWaitForWindowExposed(box))
            return;
        connect(box, &QMessageBox::buttonClicked, this, [&, box](QAbstractButton *button) {
            endedAsOk = button == box->button(QMessageBox::Ok);
        });
        destroyed = destroyFromOutside(xdotool, box, stuck);
    });
    window.action("N2")->trigger();
    QVERIFY(destroyed);
    QVERIFY2(!stuck, "the box stayed after its window was destroyed");
    QVERIFY(endedAsOk);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The window goes on as before.
    window.type(9, QStringLiteral("1"));
    window.action("N2")->trigger();
    QCOMPARE(window.edit(7)->text(), QStringLiteral("4.18666666666667"));
}

// The user has gone on to another program while the box was up, and the box is then closed from
// outside (a window manager gone wrong, xkill): the keyboard stays with that program.
void AccessTest::keyboardLeftWithOtherProgram()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        VYCH_MISSING("xdotool is not installed (Debian package xdotool)");
    LessonWindow window(true);
    TForm1 &form = *window.form;
    showWithRefusedRadius(window);

    OtherProgram other;
    QVERIFY(other.window() != 0);
    bool wentAway = false;
    bool destroyed = false;
    bool stuck = false;
    testing::whenBoxShown(this, [&](QMessageBox *box) {
        if (!QTest::qWaitForWindowExposed(box))
            return;
        // Asked again until it holds: a window manager maps the other window in its own time,
        // and X refuses the focus to a window not yet shown.
        wentAway = QTest::qWaitFor([&] {
            other.takeKeyboard();
            return xInputFocus(xdotool) == other.window()
                && QGuiApplication::applicationState() != Qt::ApplicationActive;
        });
        destroyed = destroyFromOutside(xdotool, box, stuck);
    });
    window.action("N2")->trigger();
    QVERIFY2(wentAway, "the other program did not get the keyboard");
    QVERIFY(destroyed);
    QVERIFY2(!stuck, "the box stayed after its window was destroyed");
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Taking the keyboard back would be done as the box goes: it shows once X has settled.
    settleX();
    QCOMPARE(xInputFocus(xdotool), other.window());
    QVERIFY(!form.isActiveWindow());
}

void AccessTest::hugeSizeFromAnotherClientRefused()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        VYCH_MISSING("xdotool is not installed (Debian package xdotool)");
    LessonWindow window;
    TForm1 &form = *window.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize before = form.size();
    const QSize screens = form.screen()->virtualSize();
    QVERIFY(screens.width() > before.width());
    // Another X client resizes the window far beyond the screen; without a window manager the
    // X server grants it at once.
    QCOMPARE(QProcess::execute(xdotool,
                               { QStringLiteral("windowsize"), QString::number(form.winId()),
                                 QStringLiteral("32000"), QStringLiteral("32000") }),
             0);
    QTRY_VERIFY(form.width() > before.width());
    QTRY_VERIFY2(form.width() <= screens.width() && form.height() <= screens.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(form.width()).arg(form.height())));
    const QRect native = form.windowHandle()->geometry();
    QVERIFY(native.width() <= screens.width() && native.height() <= screens.height());
}

QTEST_MAIN(AccessTest)
#include "tst_access.moc"
