// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The two faults of Qt's text area that the error box's details work around, on Qt's own text
// area, as figures: laying out a long word broken at word boundaries (the details break
// anywhere), and reading its rich copy of a selection (the details copy plain text, PlainCopy).
// Each is printed against the workaround's way in the same run, for a text and for one twice as
// long: a ratio that grows with the length is a cost that grows faster than the text.
//   qtfaults_bench [CHARACTERS]   (default 100000; Qt's offscreen platform is enough)

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <cstdio>

namespace {

double shownMs(const QString &text, QTextOption::WrapMode mode)
{
    QTextEdit area;
    area.setReadOnly(true);
    area.resize(600, 300);
    area.setWordWrapMode(mode);
    area.setPlainText(text);
    QElapsedTimer clock;
    clock.start();
    area.show();
    if (!QTest::qWaitForWindowExposed(&area))
        return -1;
    area.repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Qt's copy of the whole text, read back as plain text as a paste reads it; or the plain text
// put there directly, as PlainCopy does.
double copiedMs(const QString &text, bool rich)
{
    QTextEdit area;
    area.setReadOnly(true);
    area.setPlainText(text);
    area.selectAll();
    QClipboard *clipboard = QGuiApplication::clipboard();
    QElapsedTimer clock;
    clock.start();
    if (rich)
        area.copy();
    else
        clipboard->setText(area.textCursor().selection().toPlainText());
    const QByteArray read = clipboard->mimeData()->data(QStringLiteral("text/plain"));
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return read.isEmpty() ? -1 : ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int characters = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100'000;
    if (characters < 4) {
        std::fprintf(stderr, "usage: qtfaults_bench [CHARACTERS]\n");
        return 2;
    }
    std::printf("Qt %s, %d and %d characters\n", qVersion(), characters, 2 * characters);
    for (const int length : { characters, 2 * characters }) {
        const QString digits(length, u'9');
        const double anywhere = shownMs(digits, QTextOption::WrapAnywhere);
        const double atWords = shownMs(digits, QTextOption::WrapAtWordBoundaryOrAnywhere);
        std::printf("one word of %d digits shown: broken anywhere %.0f ms, at word boundaries "
                    "%.0f ms (x%.1f)\n",
                    length, anywhere, atWords, atWords / anywhere);
    }
    for (const int length : { characters, 2 * characters }) {
        const QString words = QStringLiteral("Щит ").repeated(length / 4);
        const double plain = copiedMs(words, false);
        const double rich = copiedMs(words, true);
        std::printf("%d characters of words copied and read: plain %.1f ms, Qt's rich copy "
                    "%.1f ms (x%.0f)\n",
                    length, plain, rich, rich / plain);
    }
    return 0;
}
