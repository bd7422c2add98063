// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Hostile input through the window: texts of a million characters, and texts a user may paste
// from anywhere (right to left, emoji, combining marks, control and invisible characters).

#include "support/labelfit.h"
#include "support/lessontexts.h"
#include "support/lessonwindow.h"
#include "support/modalbox.h"
#include "ui/verdictlabel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QtMath>

#include <utility>

namespace {

// Sets the length of the long texts in the rows below. The four-letter row "Щит " repeated million
// / 4 times comes to the same 1,000,000 characters.
constexpr qsizetype million = 1'000'000;

// From a UTF-16 literal with its embedded NULs, which a C string would lose.
template<qsizetype N> QString text(const char16_t (&literal)[N])
{
    return QString(reinterpret_cast<const QChar *>(literal), N - 1);
}

// A different million-character text for each field, so a message shows which one it names.
// Dimension fields get digits: a whole number in form, far too large for 32 bits.
QString hugeText(int field)
{
    // The digit is the field's own number: hugeText(5) is a million fives, hugeText(9) a million
    // nines. An error message quoting fives therefore came from Edit5.
    if (field >= 3 && field <= 9)
        return QString(million, QChar(u'0' + field));
    // Field 1 has its own letter. Any other number outside 3 to 9 falls through to the second
    // letter, so hugeText(2) is a name that matches no solid.
    return QString(million, field == 1 ? u'Ж' : u'Ю');
}

// Puts the text into the field as a paste from the clipboard does: replacing what was there.
void pasteInto(QLineEdit *field, const QString &typed)
{
    // paste() inserts at the caret and replaces just the selection, so old text would otherwise
    // remain around the new. The clipboard keeps the text afterwards, which matters to a test that
    // reads the clipboard later.
    field->clear();
    QGuiApplication::clipboard()->setText(typed);
    field->paste();
}

using testing::conversionError;
using testing::verdictText;
using Window = testing::LessonWindow;

// The texts of the rows below, each as a user could paste it.
struct Strange {
    // Becomes part of the row's tag in the test output. It points to a string literal, so copying
    // a Strange leaves it valid.
    const char *row;
    QString text;
};

// Shared by three tests, so a text added here must meet all three expectations: it does not
// convert to a number, it is shown unchanged as a surname, and it names no solid. A number with
// leading blanks, for example, does not belong here, because it converts.
QList<Strange> strangeTexts()
{
    return {
        { "Arabic, right to left", QStringLiteral("مرحبا") },
        { "Hebrew, right to left", QStringLiteral("שלום") },
        { "emoji, a surrogate pair", QStringLiteral("5😀") },
        { "digit with a combining mark", QStringLiteral("5\u0301") },
        { "NUL between digits", text(u"1\u00002") },
        { "right-to-left override before digits", QStringLiteral("\u202E12") },
        { "zero-width space after a digit", QStringLiteral("5\u200B") },
        { "lone blank", QStringLiteral(" ") },
        { "tab before a digit", QStringLiteral("\t5") },
        { "full-width digit", QStringLiteral("７") },
        { "Arabic-Indic digit", QStringLiteral("٣") },
        { "digit then NUL", text(u"5\u0000") },
    };
}

// The pair that drawn text puts around what the user typed. The isolate takes its direction from
// its first strong character and keeps it from affecting the words outside.
constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

// Removes isolates the user typed as well as those the program added. Both sides of a comparison
// must therefore pass through here, or a surname with a stray closing isolate would never compare
// equal.
QString withoutIsolates(QString text)
{
    return text.remove(firstStrongIsolate).remove(popDirectionalIsolate);
}

// Whether the last `count` characters of shown stand left to right, one after the other, as Qt
// lays the text out on one line: the program's own words after a typed text.
bool endReadsLeftToRight(const QString &shown, qsizetype count, const QFont &font)
{
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Fixes the direction of the paragraph, so that a right-to-left character at the start of the
    // text cannot turn the whole line.
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Lies left of the line's start, so a tail that begins at x = 0 passes its first comparison.
    qreal previous = -1;
    // Runs over caret positions, not characters, hence the inclusive end: a tail of 3 in a text of
    // 10 is checked at positions 7, 8, 9 and 10.
    for (qsizetype i = shown.size() - count; i <= shown.size(); ++i) {
        const qreal x = line.cursorToX(int(i));
        // Equal positions fail as well as falling ones, so the tail must not contain characters
        // that take no width.
        if (x <= previous)
            return false;
        previous = x;
    }
    return true;
}

// Which window's widgets were drawn first, and whether each was drawn at all.
class PaintOrder : public QObject {
public:
    // Keeps a reference to the window and not a copy, so the window must outlive this object.
    // Paints that happened before construction are not ranked.
    explicit PaintOrder(const QWidget &behind) : m_behind(behind)
    {
        // Installed on the application, the filter sees the events of every widget in this thread,
        // including the box, which does not exist yet when the filter is set up.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintOrder() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintOrder(const PaintOrder &) = delete;
    PaintOrder &operator=(const PaintOrder &) = delete;

    int boxDrawnAt = 0; // 0: not drawn; else the rank of its first paint
    // Uses the same scale as boxDrawnAt. Both must be above zero before they are compared, since
    // an undrawn box at 0 would otherwise count as drawn first.
    int behindDrawnAt = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An application filter also receives events of objects that are not widgets, so the type
        // check has to come before the cast below.
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        // A paint reaches each child widget separately. Going up to its window makes the paint of
        // a button or a label count for the box or form it belongs to.
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        // Counts widget paints in other windows too, such as a menu. The ranks may have gaps, and
        // just their order carries meaning.
        ++m_paints;
        if (qobject_cast<const QMessageBox *>(window) && boxDrawnAt == 0)
            boxDrawnAt = m_paints;
        else if (window == &m_behind && behindDrawnAt == 0)
            behindDrawnAt = m_paints;
        // The event goes on to its widget: the filter watches the painting without holding it
        // back.
        return false;
    }

private:
    const QWidget &m_behind;
    int m_paints = 0;
};

// Writes an expected figure as the system locale shows it: where the decimal point is a comma,
// "12.56" becomes "12,56". A whole number such as 314 needs no conversion.
QString decimal(const char *figure)
{
    return QString::fromLatin1(figure).replace(u'.', QLocale::system().decimalPoint());
}

} // namespace

class HostileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void millionCharactersEverywhere_data();
    void millionCharactersEverywhere();
    void millionCharacterVerdict_data();
    void millionCharacterVerdict();
    void millionCharacterNumbersCalculate_data();
    void millionCharacterNumbersCalculate();
    void realErrorBoxShowsWholeText_data();
    void realErrorBoxShowsWholeText();
    void errorBoxDrawnBeforeWindowBehind();
    void errorBoxSelectionIsPlainText();
    void pressInDetailsSelectionClearsIt_data();
    void pressInDetailsSelectionClearsIt();
    void windowAsBeforeAfterErrorBox_data();
    void windowAsBeforeAfterErrorBox();

    void strangeDimensionRejected_data();
    void strangeDimensionRejected();
    void strangeSurnameShownExactly_data();
    void strangeSurnameShownExactly();
    void strangeNameMatchesNoSolid_data();
    void strangeNameMatchesNoSolid();
    void strangeTextsInUnreadFields_data();
    void strangeTextsInUnreadFields();

    void verdictIsolatesSurname_data();
    void verdictIsolatesSurname();
    void errorBoxIsolatesTypedText_data();
    void errorBoxIsolatesTypedText();
    void verdictStaysInItsArea_data();
    void verdictStaysInItsArea();
    void errorBoxFitsScreen_data();
    void errorBoxFitsScreen();
    void windowNeverLargerThanScreens();
};

void HostileTest::millionCharactersEverywhere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("firstRead"); // 0: no solid has that name

    QTest::newRow("parallelepiped reads a first") << QStringLiteral("Параллелепипед") << 3;
    QTest::newRow("pyramid reads a first") << QStringLiteral("Пирамида") << 3;
    QTest::newRow("cylinder reads h first") << QStringLiteral("Цилиндр") << 5;
    QTest::newRow("sphere reads r only") << QStringLiteral("Шар") << 9;
    QTest::newRow("million-character name matches nothing") << hugeText(2) << 0;
}

// Fills all nine fields with huge texts and calculates. The first field the chosen solid reads
// cannot be converted, so there is one error, and its text tells which field that was.
void HostileTest::millionCharactersEverywhere()
{
    QFETCH(QString, name);
    QFETCH(int, firstRead);

    Window window;
    for (int n = 1; n <= 9; ++n) {
        const QString typed = n == 2 ? name : hugeText(n);
        pasteInto(window.edit(n), typed);
        QVERIFY(window.edit(n)->text() == typed); // QCOMPARE would print a million characters
    }

    // Taken after pasting, so it includes the result fields Edit6 to Edit8 with their huge digits.
    // A failed calculation must leave those in place too.
    const QStringList before = window.texts();
    window.calculate();
    const QStringList expected =
        firstRead == 0 ? QStringList() : QStringList { conversionError(hugeText(firstRead)) };
    // The sizes are compared first because they print briefly on failure. The contents go through
    // QVERIFY, which does not print them.
    QCOMPARE(window.errors.size(), expected.size());
    QVERIFY(window.errors == expected);
    QVERIFY(window.texts() == before);
}

void HostileTest::millionCharacterVerdict_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("yes");

    QTest::newRow("yes") << "Button1" << true;
    QTest::newRow("no") << "Button2" << false;
}

// Compares the verdict for a short surname, a huge one and the first 2000 characters of the huge
// one, in that order. The heights and the image kept along the way are the references for later
// steps.
void HostileTest::millionCharacterVerdict()
{
    QFETCH(QString, button);
    QFETCH(bool, yes);

    Window window;
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    auto *verdict = window.verdict();
    auto *press = window.get<QPushButton>(qPrintable(button));
    window.edit(1)->setText(QStringLiteral("Иванов"));
    press->click();
    // The short surname fits on one line, so this is the height of one line, against which the
    // two-line limit below is measured.
    const int oneLine = verdict->height();

    for (int n = 1; n <= 9; ++n)
        pasteInto(window.edit(n), hugeText(n));
    const QString surname = hugeText(1);
    QVERIFY(window.edit(1)->text() == surname);
    press->click();
    QVERIFY(verdict->text() == verdictText(yes, surname));
    // Where it was, and within the lines above the next prompt: it never lays text over the
    // controls below or beside it.
    QCOMPARE(verdict->pos(), QPoint(40, 120));
    QVERIFY(verdict->height() <= 2 * oneLine);
    QVERIFY(verdict->geometry().right() < window.get<QWidget>("Image1")->x());
    // What is drawn is what a shorter surname, shortened just as much, shows there.
    const QRect inView(0, 0, verdict->width(), verdict->height());
    // Grabbed before the surname changes, because the next press redraws the same label.
    const QImage drawn = verdict->grab(inView).toImage();
    const QString shown = verdict->text();
    // At 2000 characters the surname is still far too long for the area, so it is shortened as
    // well. Equal images show that the picture does not depend on how much was cut away.
    window.edit(1)->setText(surname.left(2000));
    press->click();
    QCOMPARE(drawn, verdict->grab(inView).toImage());
    window.edit(1)->setText(surname);
    press->click();
    QVERIFY(verdict->text() == shown);

    // Clearing empties the nine fields but keeps the verdict, which texts() lists after them.
    window.clear();
    QVERIFY(window.texts() == (QStringList(9, QString()) << shown));
}

void HostileTest::millionCharacterNumbersCalculate_data()
{
    QTest::addColumn<QString>("radius");

    // One short of a million, so that every row comes to exactly a million characters: 999,999
    // zeros and a 1, or a sign with 999,998 zeros and a 1, or "0x" with 999,997 zeros and a 1.
    // Each of them has the value 1.
    const QString zeros(million - 1, u'0');
    QTest::newRow("leading zeros") << zeros + u'1';
    QTest::newRow("leading blanks") << QString(million - 1, u' ') + u'1';
    QTest::newRow("signed, leading zeros") << u'+' + zeros.mid(1) + u'1';
    QTest::newRow("hexadecimal, leading zeros") << QStringLiteral("0x") + zeros.mid(2) + u'1';
}

void HostileTest::millionCharacterNumbersCalculate()
{
    QFETCH(QString, radius);

    Window window;
    window.edit(2)->setText(QStringLiteral("Шар"));
    pasteInto(window.edit(9), radius);
    window.calculate();
    QCOMPARE(window.errors, QStringList());
    // With radius 1 and 3.14 for pi, the surface is 4 * 3.14 = 12.56 and the volume 4 * 3.14 / 3 =
    // 4.18666666666667. The third result field holds a word for the sphere instead of a figure.
    QCOMPARE(window.edit(6)->text(), decimal("12.56"));
    QCOMPARE(window.edit(7)->text(), decimal("4.18666666666667"));
    QCOMPARE(window.edit(8)->text(), QStringLiteral("Нет"));
}

void HostileTest::realErrorBoxShowsWholeText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("closeKey"); // 0: a click on OK

    QTest::newRow("million digits, OK clicked") << hugeText(9) << 0;
    // Taller than the screen, OK far below it: the keyboard still closes the box.
    QTest::newRow("million words, Enter")
        << QStringLiteral("Щит ").repeated(million / 4) << int(Qt::Key_Return);
    QTest::newRow("digit then NUL, Escape") << text(u"5\u0000") << int(Qt::Key_Escape);
    QTest::newRow("right-to-left override and Arabic, OK clicked")
        << QStringLiteral("\u202E12مرحبا") << 0;
}

void HostileTest::realErrorBoxShowsWholeText()
{
    QFETCH(QString, typed);
    QFETCH(int, closeKey);

    // The default display: the modal box a user meets, checked inside its own loop, then closed.
    Window window(true);
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    window.edit(2)->setText(QStringLiteral("Шар"));
    auto *radius = window.edit(9);
    pasteInto(radius, typed);

    QElapsedTimer clock;
    // Stays -1 if the handler never runs, which the "no error box" check below relies on.
    qint64 shownAfter = -1;
    qint64 closingAt = -1;
    bool wholeText = false;
    bool closed = false;
    // Must be set up before calculate(), which does not return until the box has closed. The
    // handler just records what it finds: a failing QVERIFY in it would return from the lambda
    // alone and leave the box open.
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        box->repaint(); // drawing it belongs to showing it
        shownAfter = clock.elapsed();
        // Whole in the box, or in its details where too long to read; marks that keep typed
        // text from turning the sentence aside.
        const QString whole = box->detailedText().isEmpty()
            ? QString(box->text()).remove(u'\u2068').remove(u'\u2069')
            : box->detailedText();
        wholeText = whole == testing::shownConversionError(typed);
        // Read after the comparison of the long texts, so the time reported for closing does not
        // include that work.
        closingAt = clock.elapsed();
        if (closeKey == 0)
            box->button(QMessageBox::Ok)->click();
        else
            QTest::keyClick(box, Qt::Key(closeKey));
        closed = testing::closedOrForced(box);
    });
    clock.start();
    window.calculate();
    // calculate() returns once the box's own loop has ended, so the difference from closingAt
    // covers closing the box and everything done before control comes back.
    const qint64 returnedAt = clock.elapsed();

    // Checked first, because without a box the flags below are false as well and would report a
    // misleading cause.
    QVERIFY2(shownAfter >= 0, "no error box");
    QVERIFY2(closed, "the box stayed open");
    QVERIFY(wholeText);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(radius->text() == typed);
    QVERIFY(window.edit(6)->text().isEmpty());
    // The times are printed for information and have no limit, so a slow machine does not fail the
    // test.
    qInfo("%lld characters: box shown in %lld ms, gone %lld ms after closing",
          qlonglong(typed.size()), shownAfter, returnedAt - closingAt);
}

// Qt draws a field of a million characters slowly (it lays out the whole text for every frame), so
// opening the box must not make the window behind it draw itself before the box: once, asking for
// the box's X window made every child of that window a native window of its own, each exposed
// and drawn as the box opened. The window behind is still drawn while the box is up. On a real X
// screen (hostile_on_screen); offscreen, windows are not native.
void HostileTest::errorBoxDrawnBeforeWindowBehind()
{
    Window window(true);
    window.form->show();
    window.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    window.edit(2)->setText(QStringLiteral("Шар"));
    auto *radius = window.edit(9);
    pasteInto(radius, hugeText(9));
    // Puts the caret in the million-character field, which is the slow one to draw. When the menu
    // closes and focus returns, this field asks to be repainted just as the box opens.
    radius->setFocus();
    // Through the menu, as a user does: the field gets the caret back as the menu closes.
    auto *menu = window.get<QMenu>("N1");
    window.get<QMenuBar>("MainMenu1")->setActiveAction(menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(window.action("N2"));
    // Handles the pending events, so paints left over from the menu and the paste happen before
    // PaintOrder starts to count.
    QTest::qWait(0); // the field and the menu drawn as they stand

    // Declared after the window, so it is destroyed first and its reference stays valid.
    PaintOrder order(*window.form);
    bool shown = false;
    bool drawnWhileUp = false;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        shown = true;
        // Runs the event loop while the box is still open, until both windows have been painted or
        // the wait times out. Clicking OK sooner could close the box before the window behind had
        // its turn.
        drawnWhileUp =
            QTest::qWaitFor([&] { return order.boxDrawnAt > 0 && order.behindDrawnAt > 0; });
        box->button(QMessageBox::Ok)->click();
    });
    // Return triggers the highlighted menu entry. The box opens and closes inside this call, so
    // the results are ready on the next line.
    QTest::keyClick(menu, Qt::Key_Return);

    QVERIFY2(shown, "no error box");
    QVERIFY2(drawnWhileUp, "the box or the window behind it was not drawn while the box was up");
    QVERIFY2(order.boxDrawnAt < order.behindDrawnAt,
             qPrintable(QStringLiteral("paint %1 was the box's first, paint %2 the window's")
                            .arg(order.boxDrawnAt)
                            .arg(order.behindDrawnAt)));
}

// On X, selecting text fills the primary selection, which a middle click or a clipboard manager
// reads at once: from the error box's details it must be plain text too, or the reader waits on
// Qt's rich copy of a million characters.
void HostileTest::errorBoxSelectionIsPlainText()
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("this window system has no selection besides the clipboard");
    Window window(true);
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    window.edit(2)->setText(QStringLiteral("Шар"));
    pasteInto(window.edit(9), QStringLiteral("Щит ").repeated(250'000));

    QString selected;
    QStringList formats;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        for (QAbstractButton *other : box->findChildren<QAbstractButton *>()) {
            if (other != ok && other->isVisible())
                other->click();
        }
        if (auto *area = box->findChild<QTextEdit *>(); area && area->isVisible()) {
            area->setFocus();
            QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
            QClipboard *clipboard = QGuiApplication::clipboard();
            // The plain text takes the place of Qt's own once the keys are handled.
            const auto selectionFormats = [clipboard] {
                const QMimeData *data = clipboard->mimeData(QClipboard::Selection);
                return data ? data->formats() : QStringList();
            };
            const QStringList plain { QStringLiteral("text/plain") };
            if (QTest::qWaitFor([&] { return selectionFormats() == plain; }, 1000))
                selected = clipboard->text(QClipboard::Selection);
            formats = selectionFormats();
        }
        ok->click();
    });
    window.calculate();

    QCOMPARE(formats, QStringList { QStringLiteral("text/plain") });
    QVERIFY(selected == testing::shownConversionError(QStringLiteral("Щит ").repeated(250'000)));
}

void HostileTest::pressInDetailsSelectionClearsIt_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("kept");

    // A drag from inside the selection would hand over Qt's rich copy: a plain left press
    // starts a new selection there instead, as it does elsewhere.
    QTest::newRow("left press: cleared") << int(Qt::LeftButton) << int(Qt::NoModifier) << false;
    QTest::newRow("right press: kept, for the menu's Copy")
        << int(Qt::RightButton) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift and left press: extends it")
        << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true;
}

void HostileTest::pressInDetailsSelectionClearsIt()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, kept);
    Window window(true);
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    window.edit(2)->setText(QStringLiteral("Шар"));
    // Too wide for the box: the whole message is in its details.
    pasteInto(window.edit(9), QStringLiteral("Щит ").repeated(500));

    bool selectedBefore = false;
    bool selectedAfter = true;
    bool pressedInside = false;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        for (QAbstractButton *other : box->buttons()) {
            if (box->buttonRole(other) == QMessageBox::ActionRole)
                other->click();
        }
        auto *area = box->findChild<QTextEdit *>();
        if (area && QTest::qWaitFor([area] { return area->isVisible(); })) {
            area->setFocus();
            QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
            selectedBefore = area->textCursor().hasSelection();
            // Inside the selection: the middle of the first line of the whole text.
            const QPoint inside =
                area->cursorRect(QTextCursor(area->document())).center() + QPoint(40, 0);
            const int at = area->cursorForPosition(inside).position();
            pressedInside =
                at > area->textCursor().selectionStart() && at < area->textCursor().selectionEnd();
            QTest::mousePress(area->viewport(), Qt::MouseButton(button),
                              Qt::KeyboardModifiers(modifiers), inside);
            selectedAfter = area->textCursor().hasSelection();
            QTest::mouseRelease(area->viewport(), Qt::MouseButton(button),
                                Qt::KeyboardModifiers(modifiers), inside);
            // The right button's context menu, if it came up.
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        }
        ok->click();
    });
    window.calculate();

    QVERIFY2(selectedBefore, "no selection in the box's details");
    QVERIFY2(pressedInside, "the press was not inside the selection");
    QCOMPARE(selectedAfter, kept);
}

void HostileTest::windowAsBeforeAfterErrorBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withDetails");

    QTest::newRow("one letter") << QStringLiteral("x") << false;
    QTest::newRow("million digits") << hugeText(9) << false;
    QTest::newRow("million digits, details opened and closed") << hugeText(9) << true;
}

// The menu, the box and its details each cover part of the window while they are up. Once they
// are gone the window must show what it showed before, as the X server has it: without a
// compositor (bare X, or a window manager such as openbox) nobody else restores those pixels.
// On a real X screen (hostile_on_screen, hostile_on_screen_with_window_manager).
void HostileTest::windowAsBeforeAfterErrorBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, withDetails);
    // A blinking caret would change the window between any two looks at it.
    QApplication::setCursorFlashTime(0);
    Window window(true);
    TForm1 &form = *window.form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    window.edit(2)->setText(QStringLiteral("Шар"));
    auto *radius = window.edit(9);
    pasteInto(radius, typed);
    radius->setFocus();
    const auto onScreen = [&form] { return form.screen()->grabWindow(form.winId()).toImage(); };
    // Drawn and settled: two looks in a row agree.
    QImage before;
    QTRY_VERIFY([&] {
        const QImage last = std::exchange(before, onScreen());
        return last == before;
    }());

    auto *menu = window.get<QMenu>("N1");
    window.get<QMenuBar>("MainMenu1")->setActiveAction(menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(window.action("N2"));
    QTRY_VERIFY2(onScreen() != before, "the menu never showed over the window");

    bool shown = false;
    bool detailsToggled = !withDetails;
    bool closed = false;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        shown = QTest::qWaitForWindowExposed(box);
        if (withDetails) {
            QAbstractButton *details = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    details = button;
            }
            auto *area = box->findChild<QTextEdit *>();
            if (details && area) {
                details->click();
                const bool opened = QTest::qWaitFor([area] { return area->isVisible(); });
                details->click();
                detailsToggled = opened && QTest::qWaitFor([area] { return !area->isVisible(); });
            }
        }
        box->button(QMessageBox::Ok)->click();
        closed = testing::closedOrForced(box);
    });
    QTest::keyClick(menu, Qt::Key_Return);

    QVERIFY2(shown, "no error box");
    QVERIFY2(detailsToggled, "the details did not open and close");
    QVERIFY(closed);
    QTRY_COMPARE(QApplication::focusWidget(), radius);
    // A stale picture stays for good; the window as it was comes within a frame or two.
    QImage after;
    const bool same = QTest::qWaitFor([&] { return (after = onScreen()) == before; });
    if (!same) {
        QRect changed;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) != before.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
            }
        }
        QFAIL(qPrintable(QStringLiteral("the window differs from before within %1,%2 %3x%4")
                             .arg(changed.x())
                             .arg(changed.y())
                             .arg(changed.width())
                             .arg(changed.height())));
    }
}

void HostileTest::strangeDimensionRejected_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");

    // The pyramid reads all four dimensions; each text goes into each of them.
    for (const int field : { 3, 4, 5, 9 }) {
        // Twelve texts in four fields make 48 rows. The tag names both, as in "lone blank in
        // Edit4".
        for (const Strange &strange : strangeTexts())
            QTest::addRow("%s in Edit%d", strange.row, field) << field << strange.text;
    }
}

void HostileTest::strangeDimensionRejected()
{
    QFETCH(int, field);
    QFETCH(QString, typed);

    Window window;
    window.edit(2)->setText(QStringLiteral("Пирамида"));
    for (const int n : { 3, 4, 5, 9 })
        window.edit(n)->setText(QStringLiteral("6"));
    // A valid calculation first shows that the sixes are accepted, so the later error can come
    // from the pasted text alone. It also fills the result fields with something the failed run
    // could damage.
    window.calculate();
    QCOMPARE(window.errors, QStringList());
    QCOMPARE(window.edit(6)->text(), QStringLiteral("72"));

    pasteInto(window.edit(field), typed);
    QCOMPARE(window.edit(field)->text(), typed);
    // Holds the pasted text together with the earlier results, such as the 72 in Edit6, all of
    // which must survive the rejected calculation.
    const QStringList before = window.texts();
    window.calculate();
    QCOMPARE(window.errors, QStringList { conversionError(typed) });
    QCOMPARE(window.texts(), before);
}

void HostileTest::strangeSurnameShownExactly_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("surname");

    // Alternates between the buttons from row to row, so each text is tried with one verdict and
    // both verdicts are covered: six texts with yes and six with no.
    bool yes = true;
    for (const Strange &strange : strangeTexts()) {
        QTest::addRow("%s, %s", strange.row, yes ? "yes" : "no") << yes << strange.text;
        yes = !yes;
    }
    QTest::newRow("name between right-to-left marks, yes")
        << true << QStringLiteral("\u200FИванов\u200F");
}

void HostileTest::strangeSurnameShownExactly()
{
    QFETCH(bool, yes);
    QFETCH(QString, surname);

    Window window;
    pasteInto(window.edit(1), surname);
    window.get<QPushButton>(yes ? "Button1" : "Button2")->click();
    // The label's text is the bare sentence, without isolates. Those appear in shownText(), which
    // verdictIsolatesSurname checks.
    QCOMPARE(window.verdict()->text(), verdictText(yes, surname));
    // As plain text, a surname that looks like markup is shown character for character and not
    // interpreted.
    QCOMPARE(window.verdict()->textFormat(), Qt::PlainText);
    QCOMPARE(window.edit(1)->text(), surname);
    QCOMPARE(window.errors, QStringList());
}

void HostileTest::strangeNameMatchesNoSolid_data()
{
    QTest::addColumn<QString>("name");

    for (const Strange &strange : strangeTexts())
        QTest::newRow(strange.row) << strange.text;
    // This row and those after it come close to a solid's name without being equal to it. A
    // comparison that trimmed blanks or dropped invisible characters would accept some of them and
    // fail here.
    QTest::newRow("solid name, zero-width space") << QStringLiteral("Шар\u200B");
    QTest::newRow("solid name, right-to-left override") << QStringLiteral("\u202EШар");
    QTest::newRow("solid name, NUL") << text(u"Шар\u0000");
    QTest::newRow("solid name, combining acute") << QStringLiteral("Ша\u0301р");
    QTest::newRow("solid name, trailing tab") << QStringLiteral("Цилиндр\t");
    QTest::newRow("solid name, Latin look-alikes") << QStringLiteral("Пиpaмидa");
}

void HostileTest::strangeNameMatchesNoSolid()
{
    QFETCH(QString, name);

    Window window;
    // Words no calculation would produce, together with valid dimensions below. If a name did
    // match, the calculation would succeed and replace them.
    window.edit(6)->setText(QStringLiteral("earlier"));
    window.edit(7)->setText(QStringLiteral("results"));
    window.edit(8)->setText(QStringLiteral("kept"));
    for (const int n : { 3, 4, 5, 9 })
        window.edit(n)->setText(QStringLiteral("2"));
    pasteInto(window.edit(2), name);
    QCOMPARE(window.edit(2)->text(), name);
    const QStringList before = window.texts();
    window.calculate();
    // An unknown name is not an error: the calculation ends without a message and without touching
    // a field.
    QCOMPARE(window.errors, QStringList());
    QCOMPARE(window.texts(), before);
}

void HostileTest::strangeTextsInUnreadFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("dimensions"); // Edit3, Edit4, Edit5, Edit9
    QTest::addColumn<QStringList>("results"); // Edit6, Edit7, Edit8

    const QString emoji = QStringLiteral("😀👍🏽");
    // The cylinder reads h = 4 and r = 5: the side is 2 * 3.14 * 5 * 4 = 125.6, the volume 3.14 *
    // 25 * 4 = 314, and the whole surface 125.6 + 2 * 3.14 * 25 = 282.6.
    QTest::newRow("cylinder, emoji in a and b")
        << QStringLiteral("Цилиндр") << QStringList { emoji, emoji, "4", "5" }
        << QStringList { decimal("125.6"), "314", decimal("282.6") };
    QTest::newRow("sphere, right-to-left, NUL and override in a, b, h")
        << QStringLiteral("Шар")
        << QStringList { QStringLiteral("مرحبا"), text(u"5\u0000"), QStringLiteral("\u202E12"),
                         "1" }
        << QStringList { decimal("12.56"), decimal("4.18666666666667"), QStringLiteral("Нет") };
    // With a = 2, b = 3 and h = 4, the sides make 2 * (2 + 3) * 4 = 40, the volume is 24, and the
    // two bases of 6 bring the surface to 52. Edit9 is not read, so its marks do no harm.
    QTest::newRow("parallelepiped, combining marks in l")
        << QStringLiteral("Параллелепипед") << QStringList { "2", "3", "4", "5\u0301\u0301" }
        << QStringList { "40", "24", "52" };
}

void HostileTest::strangeTextsInUnreadFields()
{
    QFETCH(QString, name);
    QFETCH(QStringList, dimensions);
    QFETCH(QStringList, results);

    Window window;
    pasteInto(window.edit(1), QStringLiteral("\u200B😀"));
    pasteInto(window.edit(2), name);
    // Follows the order of the dimensions column. The last index stands for Edit9, because Edit6
    // to Edit8 hold the results.
    const int fields[] = { 3, 4, 5, 9 };
    for (qsizetype i = 0; i < dimensions.size(); ++i)
        pasteInto(window.edit(fields[i]), dimensions[i]);
    window.calculate();
    QCOMPARE(window.errors, QStringList());
    // The parentheses around the list are needed: the preprocessor ignores braces and would take
    // the commas inside as separators between macro arguments.
    QCOMPARE(
        (QStringList { window.edit(6)->text(), window.edit(7)->text(), window.edit(8)->text() }),
        results);
    for (qsizetype i = 0; i < dimensions.size(); ++i)
        QCOMPARE(window.edit(fields[i])->text(), dimensions[i]);
}

void HostileTest::verdictIsolatesSurname_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("isolated");

    QTest::newRow("override before the name") << QStringLiteral("\u202EИванов 123") << true;
    // The typed closing isolate would end the program's isolate early and leave the override after
    // it free to turn the rest of the sentence.
    QTest::newRow("stray closing isolate, then override")
        << QStringLiteral("\u2069\u202EИванов") << true;
    // A paragraph separator ends all open isolates in Unicode's bidirectional algorithm, so a
    // single pair around the whole surname would not contain the override that follows it.
    QTest::newRow("paragraph separator, then override")
        << QStringLiteral("x\u2029\u202EИванов") << true;
    QTest::newRow("embedding left open") << QStringLiteral("\u202BИванов") << true;
    QTest::newRow("Arabic name") << QStringLiteral("مرحبا") << true;
    QTest::newRow("Cyrillic name, shown as it is") << QStringLiteral("Иванов") << false;
}

void HostileTest::verdictIsolatesSurname()
{
    QFETCH(QString, surname);
    QFETCH(bool, isolated);

    Window window;
    pasteInto(window.edit(1), surname);
    window.get<QPushButton>("Button1")->click();
    const QString prefix = testing::verdictPrefix(true);
    const QString suffix = testing::verdictSuffix(true);
    const QString sentence = verdictText(true, surname);
    auto *label = window.get<ui::VerdictLabel>("Label3");
    // The sentence itself is the one computed; only what is drawn sets the surname apart.
    QCOMPARE(label->text(), sentence);
    const QString shown = label->shownText();
    if (!isolated) {
        QCOMPARE(shown, sentence);
        return;
    }
    QVERIFY(shown.startsWith(prefix + firstStrongIsolate));
    QVERIFY(shown.endsWith(popDirectionalIsolate + suffix));
    // Apart from isolates, nothing may be added, lost or moved between the sentence and what is
    // drawn.
    QCOMPARE(withoutIsolates(shown), withoutIsolates(sentence));
    QVERIFY(endReadsLeftToRight(shown, suffix.size(), label->font()));
}

void HostileTest::errorBoxIsolatesTypedText_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("override before a name and digits") << QStringLiteral("\u202EИванов 123");
    QTest::newRow("stray closing isolate, then override") << QStringLiteral("\u2069\u202E12");
    QTest::newRow("Hebrew") << QStringLiteral("שלום");
}

void HostileTest::errorBoxIsolatesTypedText()
{
    QFETCH(QString, typed);

    Window window(true);
    window.form->show();
    window.edit(2)->setText(QStringLiteral("Параллелепипед"));
    pasteInto(window.edit(3), typed);
    // Text and font are copied out while the box exists and checked after it has closed. If no box
    // appears, the text stays empty and the first check below fails.
    QString shown;
    QFont font;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        shown = box->text();
        font = box->font();
        box->button(QMessageBox::Ok)->click();
    });
    window.calculate();

    // The words after the typed text, with the box's closing full stop. These are the characters
    // that must still read left to right.
    const QString rest = testing::conversionErrorEnd() + u'.';
    QVERIFY2(shown.startsWith(QStringLiteral("'") + firstStrongIsolate), qPrintable(shown));
    QVERIFY(shown.endsWith(popDirectionalIsolate + rest));
    QCOMPARE(withoutIsolates(shown), withoutIsolates(testing::shownConversionError(typed)));
    QVERIFY(endReadsLeftToRight(shown, rest.size(), font));
}

void HostileTest::verdictStaysInItsArea_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shortened");

    QTest::newRow("everyday name, one line") << "Button1" << QStringLiteral("Иванов") << 1 << false;
    QTest::newRow("writer's full name wraps")
        << "Button2" << QStringLiteral("Салтыков-Щедрин Михаил Евграфович") << 2 << false;
    QTest::newRow("very long surname shortened")
        << "Button2" << QStringLiteral("Салтыков-Щедрин ").repeated(12) << 2 << true;
    QTest::newRow("one long word shortened") << "Button1" << QString(300, u'Ж') << 2 << true;
    QTest::newRow("million characters shortened") << "Button1" << hugeText(1) << 2 << true;
}

void HostileTest::verdictStaysInItsArea()
{
    QFETCH(QString, button);
    QFETCH(QString, surname);
    QFETCH(int, lines);
    QFETCH(bool, shortened);

    Window window;
    window.edit(1)->setText(surname);
    window.get<QPushButton>(qPrintable(button))->click();
    auto *label = window.get<ui::VerdictLabel>("Label3");
    const QString sentence = verdictText(button == u"Button1", surname);
    QVERIFY(label->text() == sentence);

    // The room left of the pictures and above the next prompt.
    const QRect area = label->freeArea();
    QCOMPARE(area.topLeft(), QPoint(40, 120));
    // QRect::right() is x + width - 1, so the 1 gives the first column outside the area: from x =
    // 40 with a width of 200, right() is 239 and the next control starts at 240. The bottom edge
    // works the same way.
    QCOMPARE(area.right() + 1, window.get<QWidget>("Image1")->x());
    QCOMPARE(area.bottom() + 1, window.get<QWidget>("Label4")->y());
    QVERIFY2(
        area.contains(label->geometry()),
        qPrintable(
            QStringLiteral("%1 px wide, %2 px high").arg(label->width()).arg(label->height())));
    for (const QWidget *other :
         label->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != label)
            QVERIFY2(!other->geometry().intersects(label->geometry()),
                     qPrintable(other->objectName()));
    }
    // The font height is rounded up for each line before multiplying: at 18.4 pixels, two lines
    // take 2 * 19 = 38 and not 37.
    QCOMPARE(label->height(), lines * qCeil(QFontMetricsF(label->font()).height()));

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
    QVERIFY(face);
    // A screen reader gets the full sentence, even where the drawn one is shortened.
    QVERIFY(face->text(QAccessible::Name) == sentence);
    if (shortened) {
        const QString shown = label->shownText();
        QVERIFY(shown.contains(u'…'));
        QVERIFY(shown.size() < 200);
        // The surname's position splits the sentence into the words before and after it. Both must
        // remain whole, so the shortening falls on the surname alone.
        QVERIFY(shown.startsWith(sentence.left(sentence.indexOf(surname))));
        QVERIFY(shown.endsWith(sentence.mid(sentence.indexOf(surname) + surname.size())));
        QVERIFY(label->toolTip() == sentence);
        // Hovered, the tooltip shows the sentence wrapped, its direction kept, and a surname too
        // long to read shortened.
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text() == label->shownToolTip());
        QVERIFY(QToolTip::text().size() < 2 * 500 + 200);
        // The tooltip's widget class is private to Qt, so it is found among the top-level windows
        // by its class name.
        for (const QWidget *tip : QApplication::topLevelWidgets()) {
            if (tip->inherits("QTipLabel") && tip->isVisible())
                QVERIFY2(label->screen()->availableGeometry().contains(tip->frameGeometry()),
                         qPrintable(
                             QStringLiteral("tooltip %1x%2").arg(tip->width()).arg(tip->height())));
        }
        // The tooltip belongs to the application and not to this window, so it is put away before
        // the next row runs.
        QToolTip::hideText();
        return;
    }
    QCOMPARE(label->shownText(), sentence);
    QCOMPARE(label->toolTip(), QString());
    // A plain label does not wrap by itself, so the comparison is possible just for a verdict on
    // one line.
    if (lines == 1) {
        // Exactly as a plain label of the window draws it.
        auto *twin = new QLabel(label->parentWidget());
        twin->setFont(label->font());
        twin->setPalette(label->palette());
        twin->setTextFormat(Qt::PlainText);
        twin->setText(sentence);
        twin->adjustSize();
        QCOMPARE(label->size(), twin->size());
        QCOMPARE(label->grab().toImage(), twin->grab().toImage());
    }
}

void HostileTest::errorBoxFitsScreen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shortened"); // -1: only where the screen is too narrow for it

    QTest::newRow("everyday") << QStringLiteral("x") << 0;
    QTest::newRow("million digits") << hugeText(9) << 1;
    QTest::newRow("quarter of a million words") << QStringLiteral("Щит ").repeated(250'000) << 1;
    QTest::newRow("wide characters") << QString(60, u'\uFDFD') << -1;
}

void HostileTest::errorBoxFitsScreen()
{
    QFETCH(QString, typed);
    QFETCH(int, shortened);

    Window window(true);
    window.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    window.edit(2)->setText(QStringLiteral("Шар"));
    pasteInto(window.edit(9), typed);

    QRect available;
    QList<QRect> boxAreas;
    QList<QRect> okAreas;
    QString shown;
    QString details;
    // What each way of copying the details put on the clipboard, and in which formats.
    QStringList copied;
    QList<QStringList> copiedAs;
    testing::whenBoxShown(window.form.get(), [&](QMessageBox *box) {
        available = box->screen()->availableGeometry();
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        const auto record = [&] {
            boxAreas << box->frameGeometry();
            okAreas << QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        };
        record();
        shown = box->text();
        details = box->detailedText();

        // With the details open, too.
        for (QAbstractButton *other : box->findChildren<QAbstractButton *>()) {
            if (other != ok && other->isVisible()) {
                other->click();
                record();
                // The details: a scrollable text, copied whole as plain text, at once: with the
                // box's own keys (the focus on its button), with the keys in the text itself,
                // and with the text's context menu.
                if (auto *area = box->findChild<QTextEdit *>(); area && area->isVisible()) {
                    QClipboard *clipboard = QGuiApplication::clipboard();
                    const auto record = [&] {
                        copied << clipboard->text();
                        copiedAs << clipboard->mimeData()->formats();
                        clipboard->clear();
                    };
                    clipboard->clear();
                    ok->setFocus();
                    QTest::keyClick(ok, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
                    record();
                    area->setFocus();
                    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
                    record();
                    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                              area->viewport()->mapToGlobal(QPoint(5, 5)));
                    QApplication::sendEvent(area->viewport(), &menuKey);
                    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                        if (auto *copy = menu->findChild<QAction *>(QStringLiteral("edit-copy")))
                            copy->trigger();
                        menu->close();
                    }
                    record();
                }
            }
        }
        ok->click();
    });
    window.calculate();

    QVERIFY2(!boxAreas.isEmpty(), "no error box");
    for (qsizetype i = 0; i < boxAreas.size(); ++i) {
        const QRect box = boxAreas[i];
        QVERIFY2(available.contains(box),
                 qPrintable(QStringLiteral("box %1x%2 at %3,%4 on %5x%6")
                                .arg(box.width())
                                .arg(box.height())
                                .arg(box.x())
                                .arg(box.y())
                                .arg(available.width())
                                .arg(available.height())));
        QVERIFY(available.contains(okAreas[i]));
    }
    const QString whole = testing::shownConversionError(typed);
    if (shortened == 1 || (shortened == -1 && !details.isEmpty())) {
        QCOMPARE(boxAreas.size(), 2);
        QVERIFY(shown.size() < 200);
        QVERIFY(shown.contains(u'…'));
        QVERIFY(details == whole);
        QCOMPARE(copied.size(), 3);
        for (qsizetype i = 0; i < copied.size(); ++i) {
            QVERIFY2(copied[i] == whole, qPrintable(QStringLiteral("copy %1 differs").arg(i)));
            QCOMPARE(copiedAs[i], QStringList { QStringLiteral("text/plain") });
        }
    } else {
        QCOMPARE(boxAreas.size(), 1);
        QCOMPARE(shown, whole);
        QCOMPARE(details, QString());
    }
}

void HostileTest::windowNeverLargerThanScreens()
{
    Window window;
    TForm1 &form = *window.form;
    // The size of the whole virtual desktop, so with several screens the window may span them all.
    const QSize screens = form.screen()->virtualSize();
    // What another X client can ask of the window system for it.
    form.resize(32000, 32000);
    QVERIFY2(form.width() <= screens.width() && form.height() <= screens.height(),
             qPrintable(QStringLiteral("%1x%2").arg(form.width()).arg(form.height())));
    // Still resizable within them.
    form.resize(1200, 700);
    QCOMPARE(form.size(), QSize(1200, 700));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // This request goes through the window system and its answer may arrive later, so the size is
    // polled. The resize() calls above take effect at once and are checked directly.
    form.windowHandle()->resize(32000, 32000);
    QTRY_VERIFY(form.width() <= screens.width() && form.height() <= screens.height());
}

// Creates the QApplication that widgets and the clipboard need, then runs the slots. The generated
// .moc is included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
