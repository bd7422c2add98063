// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "form/tform1.h"

#include "ui_tform1.h"

#include "calc/calc.h"
#include "lesson/announcement.h"
#include "lesson/errortext.h"
#include "lesson/verdict.h"
#include "ui/access/accessibility.h"
#include "ui/access/announcer.h"
#include "ui/access/menuaccessible.h"
#include "ui/access/screenreader.h"
#include "ui/access/tabselection.h"
#include "ui/errorbox/errorbox.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/platformcolours.h"
#include "ui/resources.h"
#include "ui/windowplacement.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <string_view>

namespace {

// How long F10 leaves the menu bar's item alone in the focus before its menu opens, where a
// screen reader needs that (below): long enough for Orca to take it in on a busy machine.
constexpr std::chrono::milliseconds screenReaderPause { 150 };

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's edit fields of those names; a name the description lacks is a broken build.
template<std::size_t size>
std::array<QLineEdit *, size> fieldsNamed(const QWidget &window,
                                          const std::array<std::string_view, size> &names)
{
    std::array<QLineEdit *, size> fields {};
    std::ranges::transform(names, fields.begin(), [&window](std::string_view name) {
        auto *field = window.findChild<QLineEdit *>(fromUtf8(name));
        if (!field)
            qFatal("The window has no field %.*s", static_cast<int>(name.size()), name.data());
        return field;
    });
    return fields;
}

// The label whose buddy the field is, as the description pairs them.
QLabel *captionOf(const QWidget &window, const QLineEdit *field)
{
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    const auto found = std::ranges::find_if(
        labels, [field](const QLabel *label) { return label->buddy() == field; });
    if (found == labels.end())
        qFatal("The field %s has no caption", qPrintable(field->objectName()));
    return *found;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TForm1>()),
      m_announcer(new ui::access::Announcer(this)),
      m_tabSelection(new ui::access::TabSelection(*this)),
      m_screenReader(new ui::access::ScreenReader(this)), m_menuOpening(new QTimer(this))
{
    ui::initResources();
    ui::access::installAccessibleInterfaces();
    const ui::InstalledFaces installed;
    {
        const ui::DesignedFaces faces(*this, installed);
        m_ui->setupUi(this);
    }
    ui::fitCaptions(*m_ui->centralwidget, width(), installed);
    ui::keepPlatformColours(*m_ui->centralwidget);
    for (QLabel *picture : { m_ui->Image1, m_ui->Image2, m_ui->Image3, m_ui->Image4 })
        ui::showPicture(*picture);
    m_inputs = fieldsNamed(*this, calc::inputFields);
    m_results = fieldsNamed(*this, calc::resultFields);
    m_cleared = fieldsNamed(*this, calc::clearedFields);
    std::ranges::transform(m_results, m_resultCaptions.begin(),
                           [this](const QLineEdit *field) { return captionOf(*this, field); });
    ui::placeWindow(*this);
    ui::limitWindowSize(*this);
    readDecimalSeparator();
    setErrorDisplay({});
    for (QLineEdit *field : findChildren<QLineEdit *>())
        m_tabSelection->watch(*field);
    // The answers are read with the question they answer.
    ui::access::describeByLabels(*m_ui->centralwidget);

    m_menuOpening->setSingleShot(true);
    m_menuOpening->setInterval(screenReaderPause);
    m_ui->MainMenu1->installEventFilter(this);

    connect(m_ui->Button1, &QPushButton::clicked, this,
            [this] { dispatch(&TForm1::Button1Click, m_ui->Button1); });
    connect(m_ui->Button2, &QPushButton::clicked, this,
            [this] { dispatch(&TForm1::Button2Click, m_ui->Button2); });
    connect(m_ui->Button3, &QPushButton::clicked, this,
            [this] { dispatch(&TForm1::Button3Click, m_ui->Button3); });
    connect(m_ui->N2, &QAction::triggered, this, [this] { dispatch(&TForm1::N2Click, m_ui->N2); });
    connect(m_ui->N3, &QAction::triggered, this, [this] { dispatch(&TForm1::N3Click, m_ui->N3); });
    connect(m_ui->N4, &QAction::triggered, this, [this] { dispatch(&TForm1::N4Click, m_ui->N4); });
    connect(m_menuOpening, &QTimer::timeout, this, &TForm1::openFirstMenu);
}

TForm1::~TForm1() = default;

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Linux desktops open the menu with F10 as well as with a lone Alt. Taken as a key that no
    // control wanted, not as a shortcut: a shortcut fires as the key arrives, ahead of the keys
    // typed before it that a screen reader is still being asked about, which then land in the
    // open menu.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        openMenuFromKeyboard();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next)
{
    const bool moved = QMainWindow::focusNextPrevChild(next);
    m_tabSelection->focusMoved();
    return moved;
}

void TForm1::openMenuFromKeyboard()
{
    // A second F10 while the menu is about to open does not wait again.
    if (m_menuOpening->isActive()) {
        openFirstMenu();
        return;
    }
    // F10 does what a lone Alt and then Down do: the menu bar takes the keyboard, so the arrow
    // keys and Enter work along it, and its first menu opens at its first item.
    if (QApplication::focusWidget() != m_ui->MainMenu1) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        QKeyEvent altPress(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &altPress);
        QCoreApplication::sendEvent(target, &altRelease);
    }
    QMenuBar *bar = m_ui->MainMenu1;
    QAction *opener = m_ui->N1->menuAction();
    if (QApplication::focusWidget() != bar || bar->activeAction() != opener) {
        // A style without Alt navigation, or the bar on another item: open the menu as a
        // click would, at its first item as Down does.
        bar->setActiveAction(opener);
        m_ui->N1->setActiveAction(m_ui->N1->actions().value(0));
        tellFocusPassedOn();
        return;
    }
    // Orca 48 (Debian 13, Qt 6.8) drops the bar item's focus when its loss follows in the same
    // instant, and names no popup menu above an item: the bar item alone has the focus for a
    // moment first, while a screen reader runs there. The wait goes once an Orca names the menu
    // without it (tests/access/orca_faults.py --menu-at-once fails then).
    const bool pause =
        QAccessible::isActive() && m_screenReader->running() && !ui::access::qtBefore6_8();
    m_screenReader->refresh();
    if (pause)
        m_menuOpening->start();
    else
        openFirstMenu();
}

void TForm1::openFirstMenu()
{
    m_menuOpening->stop();
    // Escape, a click or another window may have ended the menu bar's turn meanwhile.
    if (QApplication::focusWidget() != m_ui->MainMenu1 || QApplication::activePopupWidget()
        || m_ui->MainMenu1->activeAction() != m_ui->N1->menuAction())
        return;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(m_ui->MainMenu1, &down);
    tellFocusPassedOn();
}

void TForm1::tellFocusPassedOn()
{
    // The bar item and the menu's item took the focus in one instant: Orca 43 is told of both,
    // in that order.
    if (QAccessible::isActive() && m_ui->N1->isVisible())
        ui::access::tellFocusPassedOn(m_ui->N1->menuAction());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // A key typed before the menu has opened goes to the menu, as if it had opened at once.
    if (watched == m_ui->MainMenu1 && event->type() == QEvent::KeyPress
        && m_menuOpening->isActive()) {
        openFirstMenu();
        if (QWidget *menu = QApplication::activePopupWidget()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                            key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(menu, &typed);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::setErrorDisplay(ErrorDisplay display)
{
    if (display)
        m_showError = std::move(display);
    else
        m_showError = [this](const QString &message) { ui::errorbox::showErrorBox(this, message); };
}

void TForm1::dispatch(Handler handler, QObject *sender)
{
    try {
        (this->*handler)(sender);
    } catch (const calc::EConvertError &error) {
        m_showError(QString::fromStdString(error.message()));
    } catch (const std::exception &error) {
        m_showError(QString::fromUtf8(error.what()));
    } catch (...) {
        // In the window's language, as every other text it shows.
        m_showError(fromUtf8(lesson::unknownErrorMessage));
    }
}

void TForm1::readDecimalSeparator()
{
    // The user's regional setting, as it is; the core takes "." for anything but one character.
    // The window's locale is the default one, which Qt updates, and tells the window about, when
    // the system announces changed settings; QLocale::system() would keep the settings at start.
    m_decimalSeparator = locale().decimalPoint().toStdString();
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QMainWindow::changeEvent(event);
}

void TForm1::Button1Click(QObject * /*Sender*/)
{
    showVerdict(lesson::Answer::yes);
}

void TForm1::Button2Click(QObject * /*Sender*/)
{
    showVerdict(lesson::Answer::no);
}

void TForm1::showVerdict(lesson::Answer answer)
{
    if (m_ui->Edit1->text().isEmpty())
        return;
    // Plain text with no access keys: the surname is shown exactly as typed.
    m_ui->Label3->setVerdict(answer, m_ui->Edit1->text());
    m_ui->Label3->adjustSize();
    m_announcer->announce(m_ui->Label3->text());
}

void TForm1::N4Click(QObject * /*Sender*/)
{
    close();
}

void TForm1::N2Click(QObject * /*Sender*/)
{
    std::array<std::string, calc::inputFields.size()> texts;
    std::ranges::transform(m_inputs, texts.begin(),
                           [](const QLineEdit *field) { return field->text().toStdString(); });
    const auto results = calc::calculate(calc::fieldTexts(texts), m_decimalSeparator);
    if (!results)
        return;
    const auto shown = results->inFieldOrder();
    for (std::size_t k = 0; k < shown.size(); ++k)
        m_results.at(k)->setText(fromUtf8(shown.at(k)));
    announceResults(*results);
}

void TForm1::announceResults(const calc::ResultTexts &results)
{
    std::array<std::string, calc::resultFields.size()> captions;
    std::ranges::transform(m_resultCaptions, captions.begin(),
                           [](const QLabel *caption) { return caption->text().toStdString(); });
    m_announcer->announce(
        fromUtf8(lesson::resultsAnnouncement({ captions[0], captions[1], captions[2] }, results)));
}

void TForm1::N3Click(QObject * /*Sender*/)
{
    for (QLineEdit *field : m_cleared)
        field->clear();
    m_announcer->announce(fromUtf8(lesson::fieldsClearedAnnouncement));
}

void TForm1::Button3Click(QObject * /*Sender*/)
{
    close();
}
