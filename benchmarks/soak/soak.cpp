// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Drives the lesson window, offscreen, through many mixed commands as a long lesson would:
// calculations of all four solids, bad dimensions with the real error box closed each time,
// verdicts and clearing. Prints the resident memory after a warm-up and at the end: nothing a
// user repeats may make it grow without bound. Every command's outcome is checked on the way,
// so a long run that quietly went wrong does not pass for a quiet one.
//
// Usage: soak [commands]   (10000 by default; the same sequence every time)

#include "calc/calc.h"
#include "support/lessontexts.h"
#include "support/lessonwindow.h"
#include "ui/displaytext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Resident memory in kB, from VmRSS in /proc/self/status; -1 where there is none.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        constexpr std::string_view key = "VmRSS:";
        if (!line.starts_with(key))
            continue;
        const std::size_t digits = line.find_first_of("0123456789");
        long value = -1;
        if (digits != std::string::npos)
            std::from_chars(line.data() + digits, line.data() + line.size(), value);
        return value;
    }
    return -1;
}

// A fixed linear congruential generator: the same commands on every run and every machine.
class Lcg {
public:
    int below(int bound)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<std::uint32_t>(bound));
    }
    template<typename T, std::size_t N> const T &pick(const std::array<T, N> &items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    std::uint32_t m_state = 20240901u;
};

struct Solid {
    const char *name;
    std::array<int, 4> reads; // fields in the order the solid converts them; 0 ends the list
};

constexpr std::array<Solid, 4> solids { {
    { "Параллелепипед", { 3, 4, 5, 0 } },
    { "Пирамида", { 3, 4, 5, 9 } },
    { "Цилиндр", { 5, 9, 0, 0 } },
    { "Шар", { 9, 0, 0, 0 } },
} };
constexpr std::array dimensionFields { 3, 4, 5, 9 };

// Runs the commands one per turn of the event loop, as a user's clicks arrive.
class Soak : public QObject {
public:
    Soak(int commands, int warmUp) : m_commands(commands), m_warmUp(warmUp)
    {
        m_window.form->show();
        QTimer::singleShot(0, this, [this] { step(); });
    }

    [[nodiscard]] int failures() const { return m_failures; }

private:
    QLineEdit *edit(int n) const { return m_window.edit(n); }
    QLabel *verdict() const { return m_window.verdict(); }
    QStringList texts() const { return m_window.texts(); }
    void fail(const char *what)
    {
        if (m_failures++ < 10)
            std::fprintf(stderr, "command %d (%s): %s\n", m_done, m_kind, what);
    }

    QString wholeNumber()
    {
        const int value = m_random.below(200001) - 100000;
        switch (m_random.below(8)) {
        case 0:
            return QStringLiteral("$%1").arg(std::abs(value), 0, 16);
        case 1:
            return QStringLiteral("0x") + QString::number(std::abs(value), 16).toUpper();
        case 2:
            return QStringLiteral("   %1").arg(value);
        case 3:
            return QStringLiteral("+%1").arg(std::abs(value));
        default:
            return QString::number(m_random.below(1000) + 1);
        }
    }
    QString badNumber()
    {
        static const std::array<QString, 10> bad {
            QString(),
            QStringLiteral(" "),
            QStringLiteral("12a"),
            QStringLiteral("1.5"),
            QStringLiteral("٣"),
            QStringLiteral("99999999999"),
            QStringLiteral("0x"),
            QStringLiteral("$G"),
            QStringLiteral("<b>5</b>"),
            QStringLiteral("7 "),
        };
        // "#" is never part of a whole number, so the text stays bad whatever follows it.
        const QString tail = QStringLiteral("#%1").arg(m_random.below(100));
        return m_random.pick(bad) + (m_random.below(2) == 0 ? tail : QString());
    }

    const Solid &fillSolid()
    {
        const Solid &solid = m_random.pick(solids);
        edit(2)->setText(QString::fromUtf8(solid.name));
        for (const int field : dimensionFields)
            edit(field)->setText(wholeNumber());
        return solid;
    }

    void calculation()
    {
        m_kind = "calculation";
        fillSolid();
        const std::string name = edit(2)->text().toStdString();
        std::array<std::string, 4> dims;
        for (std::size_t i = 0; i < dims.size(); ++i)
            dims[i] = edit(dimensionFields[i])->text().toStdString();
        const auto expected = calc::calculate({ name, dims[0], dims[1], dims[2], dims[3] },
                                              QLocale::system().decimalPoint().toStdString());
        m_window.calculate();
        if (!expected || edit(6)->text().toStdString() != expected->lateralArea
            || edit(7)->text().toStdString() != expected->volume
            || edit(8)->text().toStdString() != expected->totalArea)
            fail("results differ from the core's");
    }

    void badDimension()
    {
        m_kind = "bad dimension";
        const Solid &solid = fillSolid();
        const auto readCount = std::count_if(solid.reads.begin(), solid.reads.end(),
                                             [](int field) { return field != 0; });
        const int field = solid.reads[static_cast<std::size_t>(m_random.below(int(readCount)))];
        const QString typed = badNumber();
        edit(field)->setText(typed);
        // The first field read that is bad is the one named; earlier ones are whole numbers. The
        // box isolates the typed text, so that a right-to-left letter in it turns nothing round.
        const QString message = testing::shownConversionError(ui::isolatedForDisplay(typed));
        const QStringList before = texts();

        // The real box, closed by its OK button once its own loop runs.
        bool closed = false;
        QTimer closer;
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->text() != message)
                fail("the box names something else");
            closed = true;
            box->button(QMessageBox::Ok)->click();
        });
        closer.start(0);
        m_window.calculate();
        if (!closed)
            fail("no error box");
        ++m_boxes;
        if (texts() != before)
            fail("a rejected calculation changed the fields");
    }

    void unknownSolid()
    {
        m_kind = "unknown solid";
        static const std::array<QString, 4> names { QStringLiteral("Куб"), QStringLiteral("шар"),
                                                    QStringLiteral("Цилиндр "), QString() };
        edit(2)->setText(m_random.pick(names));
        const QStringList before = texts();
        m_window.calculate();
        if (texts() != before)
            fail("an unknown solid changed the fields");
    }

    void verdictCommand()
    {
        m_kind = "verdict";
        static const std::array<QString, 6> surnames {
            QStringLiteral("Иванов"),  QStringLiteral("Петров-Водкин"),  QStringLiteral("O'Brien"),
            QStringLiteral("&Смит&&"), QStringLiteral("<b>Сидоров</b>"), QString(),
        };
        const QString surname =
            m_random.pick(surnames) + QString(m_random.below(40), QChar(u'а' + m_random.below(32)));
        edit(1)->setText(surname);
        const bool yes = m_random.below(2) == 0;
        const QString before = verdict()->text();
        m_window.get<QPushButton>(yes ? "Button1" : "Button2")->click();
        const QString expected = surname.isEmpty() ? before : testing::verdictText(yes, surname);
        if (verdict()->text() != expected)
            fail("wrong verdict");
    }

    void clearing()
    {
        m_kind = "clearing";
        const QString shown = verdict()->text();
        m_window.clear();
        if (texts() != (QStringList(9, QString()) << shown))
            fail("fields left after clearing");
    }

    void command()
    {
        const int roll = m_random.below(100);
        if (roll < 40)
            calculation();
        else if (roll < 60)
            badDimension();
        else if (roll < 65)
            unknownSolid();
        else if (roll < 90)
            verdictCommand();
        else
            clearing();
    }

    void report(const char *when)
    {
        const long kilobytes = residentKilobytes();
        std::printf("%-8s %6d commands  %8ld kB resident  %7lld ms\n", when, m_done, kilobytes,
                    static_cast<long long>(m_clock.elapsed()));
        std::fflush(stdout);
        if (m_startKilobytes < 0 && m_done >= m_warmUp)
            m_startKilobytes = kilobytes;
        m_endKilobytes = kilobytes;
    }

    void step()
    {
        if (m_done == 0)
            m_clock.start();
        if (m_done < m_commands) {
            command();
            ++m_done;
            if (m_done == m_warmUp)
                report("start");
            else if (m_done % 1000 == 0 && m_done != m_commands)
                report("");
            QTimer::singleShot(0, this, [this] { step(); });
            return;
        }
        report("end");
        std::printf("growth after the warm-up of %d commands: %ld kB over %d commands\n", m_warmUp,
                    m_endKilobytes - m_startKilobytes, m_commands - m_warmUp);
        std::printf("%d error boxes shown and closed\n", m_boxes);
        std::printf("%d outcomes differed from the expected ones\n", m_failures);
        QCoreApplication::quit();
    }

    const testing::LessonWindow m_window { true }; // the real error box
    Lcg m_random;
    QElapsedTimer m_clock;
    const int m_commands;
    const int m_warmUp;
    int m_done = 0;
    int m_failures = 0;
    int m_boxes = 0;
    const char *m_kind = "";
    long m_startKilobytes = -1;
    long m_endKilobytes = -1;
};

// The offscreen platform says so for every error box shown; thousands of lines would bury the
// figures. Everything else goes through as usual.
void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(u"does not support propagateSizeHints"))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    int commands = 10000;
    if (argc > 1) {
        const std::string_view text(argv[1]);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), commands);
        if (error != std::errc() || end != text.data() + text.size() || commands < 1) {
            std::fprintf(stderr, "usage: %s [commands]\n", argv[0]);
            return 2;
        }
    }
    // No display needed; a user's own platform choice still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    qInstallMessageHandler(quietOffscreen);

    QApplication application(argc, argv);
    Soak soak(commands, std::min(200, commands / 10));
    QApplication::exec();
    return soak.failures() == 0 ? 0 : 1;
}
