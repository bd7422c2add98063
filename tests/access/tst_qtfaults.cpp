// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The faults of Qt that the window works around, shown on Qt's own widgets with Qt's own
// accessibility interfaces: nothing of the program is installed here. Each test passes while the
// fault is there, on every release the program is built for (Qt 6.4 on Debian 12, Qt 6.8 on
// Debian 13). Once a release of Qt mends one, its test fails, and its message names the code that
// can then go, or be limited to the releases that still have the fault.

#include <QAccessible>
#include <QAccessibleObject>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Set in the copy of this program that asks the question which never returns.
constexpr char childVariable[] = "QTFAULTS_ASK_WORD_AT_END";

QString onQt(const char *what)
{
    return QStringLiteral("Qt %1 %2").arg(QString::fromLatin1(qVersion()), QString::fromUtf8(what));
}

// The window's menu bar as uic builds it from the window's description: a menu with its title,
// two items, and a command in the bar itself.
struct MenuWindow {
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    QMenu *menu = bar->addMenu(QStringLiteral("Выполнить"));
    QAction *calculate = menu->addAction(QStringLiteral("Расчёты"));
    QAction *clear = menu->addAction(QStringLiteral("Очистку"));
    QAction *exit = bar->addAction(QStringLiteral("Выход"));
};

// An item that opens a menu, read with the role the window gives it: Qt's bridge maps no role to
// AT-SPI's menu, and a popup menu is what a screen reader reads as one.
bool openerAsPopupMenu = false;

class OpenerAsPopupMenu : public QAccessibleObject {
public:
    explicit OpenerAsPopupMenu(QAction *action) : QAccessibleObject(action) { }
    [[nodiscard]] QAccessibleInterface *parent() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface * /*child*/) const override
    {
        return -1;
    }
    [[nodiscard]] QString text(QAccessible::Text /*type*/) const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::PopupMenu; }
    [[nodiscard]] QAccessible::State state() const override { return {}; }
};

QAccessibleInterface *openerFactory(const QString &key, QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    if (!openerAsPopupMenu || key != QLatin1String("QAction") || !action || !action->menu())
        return nullptr;
    return new OpenerAsPopupMenu(action);
}

// Another X client: a connection of its own to the X server, which Qt knows nothing of.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) { }
    ~OtherClient() { xcb_disconnect(m_connection); }
    OtherClient(const OtherClient &) = delete;
    OtherClient &operator=(const OtherClient &) = delete;

    [[nodiscard]] bool connected() const { return xcb_connection_has_error(m_connection) == 0; }
    // The window that has the X server's keyboard.
    [[nodiscard]] WId inputFocus() const
    {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const WId focus = reply ? reply->focus : 0;
        std::free(reply);
        return focus;
    }
    // As xkill or a window manager gone wrong does.
    void destroy(WId window)
    {
        xcb_destroy_window(m_connection, static_cast<xcb_window_t>(window));
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
};

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class QtFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void lineEditFormattingRunsEmpty();
    void lineEditBlankIsAWord();
    void lineEditWordAtEndNeverReturns();
    void askWordAtEnd();

    void menuUnnamedByItsTitle();
    void menuItemsNeverFocusable();
    void barItemOpeningMenuHasNoPopup();
    void barLosesItemsOfAnotherRole();

    void textAreaCopiesRichText();

    void keyboardLostAfterModalBox();
    void destroyedBoxNeverEnds();
};

void QtFaultsTest::initTestCase()
{
    QAccessible::installFactory(openerFactory);
}

// A screen reader builds a line from the text's formatting runs: Qt's line edit reports an empty
// run at every offset, and Orca dropped the line's last character («282,» for 282,6).
void QtFaultsTest::lineEditFormattingRunsEmpty()
{
    QLineEdit edit(QStringLiteral("282,6"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text);
    int emptyRuns = 0;
    for (int offset = 0; offset < edit.text().size(); ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        if (start == offset && end == offset)
            ++emptyRuns;
    }
    QVERIFY2(emptyRuns == edit.text().size(),
             qPrintable(onQt("reports a line edit's text as formatting runs that hold it: "
                             "LineEditAccessible::attributes "
                             "(src/ui/access/lineeditaccessible.cpp) can go")));
}

// AT-SPI's word runs from a word's start to the next word's start, the blanks between them
// included, and Qt's bridge asks for it as a word: Qt's line edit tells the blank after
// «Иванов» as a word of its own, which Orca read as a blank after Ctrl+Right.
void QtFaultsTest::lineEditBlankIsAWord()
{
    QLineEdit edit(QStringLiteral("Иванов Пётр"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text);
    int start = -2;
    int end = -2;
    const QString word = text->textAtOffset(6, QAccessible::WordBoundary, &start, &end);
    QVERIFY2(word == QStringLiteral(" ") && start == 6 && end == 7,
             qPrintable(onQt("tells the word at a blank as «") + word
                        + QStringLiteral("» %1-%2: TextUnits (src/ui/access/textunits.*) may go "
                                         "once tst_fieldtext passes with Qt's own line edit")
                              .arg(start)
                              .arg(end)));
}

// Asked for the word at the end of a line edit's text, as Orca asks on Ctrl+Left and
// Ctrl+Right, Qt's line edit never returns: the question is asked in a copy of this program,
// which is ended once it is plainly stuck.
void QtFaultsTest::lineEditWordAtEndNeverReturns()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("askWordAtEnd") });
    // Started and asking: however busy the machine, it gets there.
    QVERIFY(child.waitForStarted(30000));
    QByteArray said;
    while (!said.contains("asking") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(60000) || child.bytesAvailable())
            said += child.readAllStandardOutput();
    QVERIFY2(said.contains("asking"), said.constData());
    // The answer takes microseconds; stuck for seconds is stuck for good (100 % of a core).
    const bool answered = child.waitForFinished(10000);
    if (!answered) {
        child.kill();
        child.waitForFinished(10000);
    }
    said += child.readAllStandardOutput();
    const qsizetype answer = said.indexOf("answered");
    const QByteArray told = answer < 0 ? QByteArray() : said.mid(answer).split('\n').front();
    QVERIFY2(!answered,
             qPrintable(onQt("answers the word at the end of a line edit's text (")
                        + QString::fromUtf8(told)
                        + QStringLiteral("): the window's own line-edit interface "
                                         "(LineEditAccessible, TextUnits, installed in "
                                         "src/ui/access/accessibility.cpp) may go, once the "
                                         "other line-edit tests here fail too")));
}

// Run only as the copy started above.
void QtFaultsTest::askWordAtEnd()
{
    if (!qEnvironmentVariableIsSet(childVariable))
        QSKIP("the question that never returns, asked in a copy of this program only");
    QLineEdit edit(QStringLiteral("Цилиндр"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text);
    std::puts("asking");
    std::fflush(stdout);
    int start = -1;
    int end = -1;
    const QString word = text->textAtOffset(7, QAccessible::WordBoundary, &start, &end);
    std::printf("answered «%s» %d-%d\n", qPrintable(word), start, end);
    std::fflush(stdout);
}

// Qt names a menu by its window title, empty unless set, not by the title it shows: the window's
// description gives «Выполнить» both.
void QtFaultsTest::menuUnnamedByItsTitle()
{
    MenuWindow window;
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(window.menu);
    QVERIFY2(menu->text(QAccessible::Name).isEmpty(),
             qPrintable(onQt("names a menu by its title: the menu's windowTitle in "
                             "src/form/tform1.ui can go")));
    window.menu->setWindowTitle(window.menu->title());
    QCOMPARE(menu->text(QAccessible::Name), window.menu->title());
}

// Qt's menu items never take the focus, though the keyboard moves along them: Orca then said the
// item without the menu. The window's items are focusable, and focused in turn.
void QtFaultsTest::menuItemsNeverFocusable()
{
    MenuWindow window;
    window.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.window));
    window.bar->setActiveAction(window.menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(window.menu));
    window.menu->setActiveAction(window.calculate);
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(window.menu);
    QCOMPARE(menu->childCount(), 2);
    bool anyFocusable = false;
    for (int item = 0; item < menu->childCount(); ++item)
        anyFocusable = anyFocusable || menu->child(item)->state().focusable;
    window.menu->hide();
    QVERIFY2(!anyFocusable,
             qPrintable(onQt("makes menu items focusable: MenuItemAccessible::state "
                             "(src/ui/access/menuaccessible.cpp) need not say so")));
}

// The bar's item that opens a menu is a plain item to Qt: no popup, nothing that expands.
void QtFaultsTest::barItemOpeningMenuHasNoPopup()
{
    MenuWindow window;
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window.bar);
    QCOMPARE(bar->childCount(), 2);
    QAccessibleInterface *opener = bar->child(0);
    QVERIFY(opener);
    QCOMPARE(opener->text(QAccessible::Name), window.menu->title());
    QVERIFY2(opener->role() == QAccessible::MenuItem && !opener->state().hasPopup
                 && !opener->state().expandable,
             qPrintable(onQt("tells that a bar item opens a menu: MenuItemAccessible's role and "
                             "state (src/ui/access/menuaccessible.cpp) may follow Qt's")));
}

// Qt's menu bar finds its items only while they are read as menu items: the item that opens the
// menu, read as a popup menu, is none of the bar's children, and Qt's bridge cannot tell which
// child has the focus. The window's own MenuBarAccessible finds every item.
void QtFaultsTest::barLosesItemsOfAnotherRole()
{
    openerAsPopupMenu = true;
    MenuWindow window;
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window.bar);
    QAccessibleInterface *opener = QAccessible::queryAccessibleInterface(window.menu->menuAction());
    openerAsPopupMenu = false;
    QCOMPARE(opener->role(), QAccessible::PopupMenu);
    QCOMPARE(bar->child(0), opener);
    QVERIFY2(bar->indexOfChild(opener) == -1,
             qPrintable(onQt("finds a bar item of any role among the bar's children: "
                             "MenuBarAccessible (src/ui/access/menuaccessible.*) can go")));
    QCOMPARE(bar->indexOfChild(bar->child(1)), 1);
}

// Qt copies a text area's selection as rich text: HTML, Markdown and OpenDocument, all made at
// once when any is read. On Qt 6.8 reading a copy of a million characters took 220 s, its
// Markdown the slow part (44 ms on Qt 6.4). The error box's details copy plain text instead
// (PlainCopy); benchmarks/errorbox/qtfaults_bench measures both ways.
void QtFaultsTest::textAreaCopiesRichText()
{
    QTextEdit area;
    area.setReadOnly(true);
    area.setPlainText(QStringLiteral("Щит ").repeated(1000));
    area.selectAll();
    area.copy();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    const QStringList formats = copied->formats();
    QVERIFY2(formats.contains(QStringLiteral("text/html"))
                 && formats.contains(QStringLiteral("text/markdown")),
             qPrintable(onQt("copies a text area's selection as ") + formats.join(u',')
                        + QStringLiteral(": PlainCopy (src/ui/errorbox/plaincopy.*) may keep "
                                         "the copy keys of the box alone")));
}

// Without a window manager, a modal box that closes leaves the X keyboard on no window of the
// program, and every key typed next is lost: Qt gives it back to nothing. The window's error box
// gives it back itself (KeyboardReturn).
void QtFaultsTest::keyboardLostAfterModalBox()
{
    if (!onX())
        QSKIP("the X keyboard is the X server's; run on a virtual X screen without a window "
              "manager");
    OtherClient other;
    QVERIFY(other.connected());
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_COMPARE(other.inputFocus(), window.winId());

    QMessageBox box(QMessageBox::Critical, QStringLiteral("Вычисления"), QStringLiteral("x"),
                    QMessageBox::Ok, &window);
    bool boxHadKeyboard = false;
    QTimer::singleShot(0, &box, [&] {
        boxHadKeyboard = QTest::qWaitForWindowExposed(&box)
            && QTest::qWaitFor([&] { return other.inputFocus() == box.winId(); }, 10000);
        box.accept();
    });
    box.exec();
    QVERIFY(boxHadKeyboard);
    // Given back, it would be at once; a while shows it is not.
    const bool back = QTest::qWaitFor([&] { return other.inputFocus() == window.winId(); }, 2000);
    QVERIFY2(!back,
             qPrintable(onQt("gives the X keyboard back to the window once a modal box "
                             "closes, without a window manager: KeyboardReturn "
                             "(src/ui/errorbox/keyboardreturn.*) can go")));
}

// A modal box whose X window another client destroyed can no longer be seen or answered, and
// Qt's loop for it never ends: the window behind it is blocked for good. The window's error box
// ends as if OK were pressed (DestroyedWindowWatch).
void QtFaultsTest::destroyedBoxNeverEnds()
{
    if (!onX())
        QSKIP("an X window destroyed by another X client; run on a virtual X screen");
    OtherClient other;
    QVERIFY(other.connected());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Вычисления"), QStringLiteral("x"),
                    QMessageBox::Ok);
    bool destroyed = false;
    bool stuck = false;
    QTimer::singleShot(0, &box, [&] {
        if (!QTest::qWaitForWindowExposed(&box))
            return;
        other.destroy(box.winId());
        destroyed = true;
        // Ended by the test once it has plainly stayed.
        QTimer::singleShot(3000, &box, [&] {
            stuck = box.isVisible();
            box.reject();
        });
    });
    box.exec();
    QVERIFY(destroyed);
    QVERIFY2(stuck,
             qPrintable(onQt("ends a modal box whose X window is destroyed: "
                             "DestroyedWindowWatch (src/ui/errorbox/errorbox.cpp) can go")));
}

QTEST_MAIN(QtFaultsTest)
#include "tst_qtfaults.moc"
