// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/calc.h"
#include "lesson/verdict.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace ui::access {
class Announcer;
class ScreenReader;
class TabSelection;
} // namespace ui::access
class QLabel;
class QLineEdit;
class QTimer;

QT_BEGIN_NAMESPACE
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

// The lesson window: reads the fields, asks the core for results, shows them and the verdict.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Shows one error message to the user; replaceable so tests can collect messages.
    using ErrorDisplay = std::function<void(const QString &message)>;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void setErrorDisplay(ErrorDisplay display);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The handlers, each called through dispatch only.
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void N4Click(QObject *Sender);
    void N2Click(QObject *Sender);
    void N3Click(QObject *Sender);
    void Button3Click(QObject *Sender);

    using Handler = void (TForm1::*)(QObject *);
    // Runs a handler for its sender; an exception that escapes it goes to the error display
    // and no further.
    void dispatch(Handler handler, QObject *sender);
    // Opens the first menu at its first item, the menu bar taking the keyboard.
    void openMenuFromKeyboard();
    // Opens the first menu at its first item, if the menu bar is still waiting on its first item.
    void openFirstMenu();
    void tellFocusPassedOn();
    void readDecimalSeparator();
    void showVerdict(lesson::Answer answer);
    // Tells a screen reader the three results with their captions.
    void announceResults(const calc::ResultTexts &results);

    std::unique_ptr<Ui::TForm1> m_ui;
    // The fields by the core's names (calc.h), and the captions the description pairs with the
    // result fields as their buddies.
    std::array<QLineEdit *, calc::inputFields.size()> m_inputs {};
    std::array<QLineEdit *, calc::resultFields.size()> m_results {};
    std::array<QLabel *, calc::resultFields.size()> m_resultCaptions {};
    std::array<QLineEdit *, calc::clearedFields.size()> m_cleared {};
    ui::access::Announcer *m_announcer;
    ui::access::TabSelection *m_tabSelection;
    ui::access::ScreenReader *m_screenReader;
    // Runs from F10 to the menu's opening where a screen reader needs the bar item alone first.
    QTimer *m_menuOpening;
    ErrorDisplay m_showError;
    std::string m_decimalSeparator;
};
