// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// A window of Qt's own widgets only, for orca_faults.py. Space on «Да» changes a label's text
// away from the focus and, where Qt has the event (6.8 on), asks for an announcement; it prints
// which of the two it did. Space on «Дальше» gives the focus to «Первая», then at once to
// «Вторая», as F10 gives it to the bar's item, then the menu's. Tab from there reaches a filled
// field, «Объём», whose text Qt selects as it takes the focus.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно Qt"));
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Да"), &window);
    auto *label = new QLabel(QStringLiteral("Пусто"), &window);
    auto *onwards = new QPushButton(QStringLiteral("Дальше"), &window);
    auto *first = new QPushButton(QStringLiteral("Первая"), &window);
    auto *second = new QPushButton(QStringLiteral("Вторая"), &window);
    layout->addWidget(button);
    layout->addWidget(label);
    layout->addWidget(onwards);
    auto *caption = new QLabel(QStringLiteral("Объём"), &window);
    auto *field = new QLineEdit(QStringLiteral("314"), &window);
    caption->setBuddy(field);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(caption);
    layout->addWidget(field);
    QObject::connect(onwards, &QPushButton::clicked, &window, [first, second] {
        first->setFocus(Qt::OtherFocusReason);
        second->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(button, &QPushButton::clicked, &window, [button, label] {
        label->setText(QStringLiteral("Метка изменилась"));
        std::puts("label changed");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent announcement(button, QStringLiteral("Объявление Qt"));
        QAccessible::updateAccessibility(&announcement);
        std::puts("announced");
#else
        Q_UNUSED(button);
#endif
        std::fflush(stdout);
    });
    window.show();
    return QApplication::exec();
}
