// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "form/tform1.h"

#include "ui_tform1.h"

#include "calc/announcement.h"
#include "calc/calc.h"
#include "calc/verdict.h"
#include "ui/access/accessibility.h"
#include "ui/access/announcer.h"
#include "ui/errorbox/errorbox.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/platformcolours.h"
#include "ui/resources.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QShortcut>

#include <array>
#include <exception>

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TForm1>()),
      m_announcer(new ui::Announcer(this))
{
    ui::initResources();
    ui::installAccessibleInterfaces();
    const ui::InstalledFaces installed;
    {
        const ui::DesignedFaces faces(*this, installed);
        m_ui->setupUi(this);
    }
    ui::fitCaptions(*m_ui->centralwidget, width(), installed);
    ui::keepPlatformColours(*m_ui->centralwidget);
    for (QLabel *picture : { m_ui->Image1, m_ui->Image2, m_ui->Image3, m_ui->Image4 })
        ui::showPicture(*picture);
    ui::placeWindow(*this);
    ui::limitWindowSize(*this);
    readDecimalSeparator();
    setErrorDisplay({});
    // The answers are read with the question they answer.
    ui::describeByLabels(*m_ui->centralwidget);

    // Linux desktops open the menu with F10 as well as with a lone Alt.
    auto *openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);

    connect(m_ui->Button1, &QPushButton::clicked, this,
            [this] { dispatch(&TForm1::Button1Click, m_ui->Button1); });
    connect(m_ui->Button2, &QPushButton::clicked, this,
            [this] { dispatch(&TForm1::Button2Click, m_ui->Button2); });
    connect(m_ui->Button3, &QPushButton::clicked, this,
            [this] { dispatch(&TForm1::Button3Click, m_ui->Button3); });
    connect(m_ui->N2, &QAction::triggered, this, [this] { dispatch(&TForm1::N2Click, m_ui->N2); });
    connect(m_ui->N3, &QAction::triggered, this, [this] { dispatch(&TForm1::N3Click, m_ui->N3); });
    connect(m_ui->N4, &QAction::triggered, this, [this] { dispatch(&TForm1::N4Click, m_ui->N4); });
    connect(openMenu, &QShortcut::activated, this, &TForm1::openMenuFromKeyboard);
}

TForm1::~TForm1() = default;

void TForm1::openMenuFromKeyboard()
{
    // F10 does what a lone Alt and then Down do: the menu bar takes the keyboard, so the arrow
    // keys and Enter work along it, and its first menu opens.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    QKeyEvent altPress(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &altPress);
    QCoreApplication::sendEvent(target, &altRelease);
    if (QApplication::focusWidget() == m_ui->MainMenu1) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(m_ui->MainMenu1, &down);
    } else {
        // A style without Alt navigation: open the menu as a click would.
        m_ui->MainMenu1->setActiveAction(m_ui->N1->menuAction());
    }
}

void TForm1::setErrorDisplay(ErrorDisplay display)
{
    if (display)
        m_showError = std::move(display);
    else
        m_showError = [this](const QString &message) { ui::showErrorBox(this, message); };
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
        m_showError(QStringLiteral("Неизвестная ошибка"));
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
    showVerdict(calc::Answer::yes);
}

void TForm1::Button2Click(QObject * /*Sender*/)
{
    showVerdict(calc::Answer::no);
}

void TForm1::showVerdict(calc::Answer answer)
{
    if (m_ui->Edit1->text().isEmpty())
        return;
    const calc::VerdictFrame frame = calc::verdictFrame(answer);
    // Plain text with no access keys: the surname is shown exactly as typed.
    m_ui->Label3->setVerdict(QString::fromUtf8(frame.prefix), m_ui->Edit1->text(),
                             QString::fromUtf8(frame.suffix));
    m_ui->Label3->adjustSize();
    m_announcer->announce(m_ui->Label3->text());
}

void TForm1::N4Click(QObject * /*Sender*/)
{
    close();
}

void TForm1::N2Click(QObject * /*Sender*/)
{
    const std::string name = m_ui->Edit2->text().toStdString();
    const std::string a = m_ui->Edit3->text().toStdString();
    const std::string b = m_ui->Edit4->text().toStdString();
    const std::string h = m_ui->Edit5->text().toStdString();
    const std::string lr = m_ui->Edit9->text().toStdString();
    const auto results = calc::calculate({ name, a, b, h, lr }, m_decimalSeparator);
    if (!results)
        return;
    m_ui->Edit6->setText(QString::fromStdString(results->lateralArea));
    m_ui->Edit7->setText(QString::fromStdString(results->volume));
    m_ui->Edit8->setText(QString::fromStdString(results->totalArea));
    announceResults();
}

void TForm1::announceResults()
{
    // Each result after its caption, in the fields' order.
    const std::array<std::string, 6> shown {
        m_ui->Label13->text().toStdString(), m_ui->Edit6->text().toStdString(),
        m_ui->Label15->text().toStdString(), m_ui->Edit7->text().toStdString(),
        m_ui->Label14->text().toStdString(), m_ui->Edit8->text().toStdString(),
    };
    m_announcer->announce(QString::fromStdString(calc::resultsAnnouncement(
        { { { shown[0], shown[1] }, { shown[2], shown[3] }, { shown[4], shown[5] } } })));
}

void TForm1::N3Click(QObject * /*Sender*/)
{
    const std::array fields { m_ui->Edit1, m_ui->Edit2, m_ui->Edit3, m_ui->Edit4, m_ui->Edit5,
                              m_ui->Edit6, m_ui->Edit7, m_ui->Edit8, m_ui->Edit9 };
    for (QLineEdit *field : fields)
        field->clear();
    m_announcer->announce(QString::fromUtf8(calc::fieldsClearedAnnouncement));
}

void TForm1::Button3Click(QObject * /*Sender*/)
{
    close();
}
