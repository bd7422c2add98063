// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// A window of Qt's own widgets only, for orca_faults.py: Space on its button changes a label's
// text away from the focus and, where Qt has the event (6.8 on), asks for an announcement. It
// prints which of the two it did.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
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
    layout->addWidget(button);
    layout->addWidget(label);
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
