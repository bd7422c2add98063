// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The yardstick for the lesson window's start-up: a bare main window with the same kinds and
// numbers of controls in the same places, and nothing else: no style sheet, no fonts, no
// resources, no translations, no handlers. What the lesson window costs beyond this is its own.
//
//   startup_baseline [--designed-faces]
//
// With --designed-faces the labels are drawn in Carlito at 16 px and the fields and buttons in
// Liberation Sans at 11 px, the faces the lesson window shows where Calibri and MS Sans Serif are
// not installed, set as plain widget fonts: the window's cost beyond this is its styling, its
// pictures and its logic, not the faces it was designed in.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstring>

namespace {

struct Placed {
    const char *text;
    QRect geometry;
};

// The lesson window's captions and places, so both windows lay out and paint the same text.
constexpr Placed labels[] = {
    { "Введите фамилию ученика", { 40, 16, 195, 18 } },
    { "Учитель, Вы бы поставили этому ученику 12 балов?", { 40, 48, 376, 18 } },
    { "", { 40, 120, 4, 18 } },
    { "Введите название фигуры", { 40, 160, 192, 18 } },
    { "Доступные фигуры", { 640, 16, 138, 18 } },
    { "Параллелепипед", { 584, 56, 122, 18 } },
    { "Пирамида", { 840, 56, 74, 18 } },
    { "Цилиндр", { 584, 200, 62, 18 } },
    { "Шар", { 848, 200, 31, 18 } },
    { "Введите сторону \"a\"", { 40, 200, 148, 18 } },
    { "Введите сторону \"b\"", { 40, 240, 148, 18 } },
    { "Введите высоту \"h\"", { 40, 280, 142, 18 } },
    { "Площадь боковой поверхности", { 40, 400, 225, 18 } },
    { "Площадь полной поверхности", { 504, 400, 215, 18 } },
    { "Объём", { 368, 400, 51, 18 } },
    { "Введите апофему \"l\" (радиус \"r\")", { 40, 320, 236, 18 } },
    { "V=a*b*h", { 584, 88, 58, 18 } },
    { "V=pi*r*r*h", { 584, 232, 73, 18 } },
    { "V=(a*b*h)/3", { 840, 88, 82, 18 } },
    { "V=(4*pi*r*r*r)/3", { 848, 232, 110, 18 } },
    { "Sбок=2*a*h+2*b*h", { 584, 120, 130, 18 } },
    { "Sполн=Sбок+2*a*b", { 584, 152, 129, 18 } },
    { "Sбок=(2*(a+b)*l)/2", { 840, 120, 129, 18 } },
    { "Sполн=Sбок+a*b", { 840, 152, 122, 18 } },
    { "Sбок=2*pi*r*h", { 584, 264, 98, 18 } },
    { "Sполн=2*pi*r*(h+r)", { 584, 296, 130, 18 } },
    { "Sбок=4*pi*r*r", { 848, 264, 95, 18 } },
};

constexpr QRect edits[] = {
    { 240, 16, 137, 21 },  { 240, 160, 137, 21 }, { 240, 200, 137, 21 },
    { 240, 240, 137, 21 }, { 240, 280, 137, 21 }, { 80, 440, 137, 21 },
    { 320, 440, 137, 21 }, { 544, 440, 129, 21 }, { 296, 320, 81, 21 },
};

constexpr Placed buttons[] = {
    { "Да", { 40, 80, 89, 25 } },
    { "Нет", { 168, 80, 89, 25 } },
    { "Выход", { 888, 488, 89, 33 } },
};

// The four pictures' sizes; a plain fill stands in for each.
constexpr QRect pictures[] = {
    { 472, 56, 100, 99 },
    { 728, 56, 100, 94 },
    { 472, 200, 100, 108 },
    { 728, 208, 100, 95 },
};

QFont face(const char *family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool designedFaces = argc > 1 && std::strcmp(argv[1], "--designed-faces") == 0;
    QApplication application(argc, argv);
    const QFont labelFace = face("Carlito", 16);
    const QFont controlFace = face("Liberation Sans", 11);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    auto *central = new QWidget(&window);
    window.setCentralWidget(central);

    const auto place = [designedFaces](QWidget *control, QRect geometry, const QFont &font) {
        control->setGeometry(geometry);
        if (designedFaces)
            control->setFont(font);
    };
    for (const Placed &label : labels)
        place(new QLabel(QString::fromUtf8(label.text), central), label.geometry, labelFace);
    for (const QRect &edit : edits)
        place(new QLineEdit(central), edit, controlFace);
    for (const Placed &button : buttons)
        place(new QPushButton(QString::fromUtf8(button.text), central), button.geometry,
              controlFace);
    for (const QRect &place : pictures) {
        QPixmap fill(place.size());
        fill.fill(QColor(0, 128, 128));
        auto *picture = new QLabel(central);
        picture->setPixmap(fill);
        picture->setGeometry(place);
    }

    QMenuBar *menuBar = window.menuBar();
    QMenu *menu = menuBar->addMenu(QStringLiteral("Выполнить"));
    menu->addAction(QStringLiteral("Расчёты"));
    menu->addAction(QStringLiteral("Очистку"));
    menuBar->addAction(QStringLiteral("Выход"));

    // The lesson window's place and its size with the menu bar above the 992 x 543 client area.
    window.setGeometry(238, 161, 992, 543 + menuBar->sizeHint().height());
    window.show();
    return QApplication::exec();
}
