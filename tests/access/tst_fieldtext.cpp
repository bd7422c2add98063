// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Every question a screen reader asks of a field's text: a stretch of it, and the character,
// word, sentence, line, paragraph or whole text before, at and after each offset, the text's end
// included. Each call has a time limit: one that does not return ends the test with its name,
// so a hang fails instead of waiting for CTest.

#include "support/lessonwindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using testing::LessonWindow;

enum class Question { before, at, after };

const char *nameOf(Question question)
{
    switch (question) {
    case Question::before:
        return "textBeforeOffset";
    case Question::at:
        return "textAtOffset";
    case Question::after:
        return "textAfterOffset";
    }
    return "?";
}

// A call that takes longer than this is taken to hang: a screen reader waits on it, and the
// program, busy, answers nothing else.
constexpr std::chrono::seconds callLimit { 5 };

// Watches the one call under way from a thread of its own; ends the process with a message
// naming the call once it has taken longer than callLimit.
class Watchdog {
public:
    Watchdog() : m_thread([this] { watch(); }) { }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_lock);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void start(const char *call, int boundary, int offset, qsizetype length)
    {
        m_call = call;
        m_boundary = boundary;
        m_offset = offset;
        m_length = length;
        m_startedAt.store(now(), std::memory_order_release);
    }
    void stop() { m_startedAt.store(0, std::memory_order_release); }

private:
    static std::int64_t now()
    {
        return std::chrono::steady_clock::now().time_since_epoch().count() + 1;
    }

    void watch()
    {
        std::unique_lock lock(m_lock);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; })) {
            const std::int64_t started = m_startedAt.load(std::memory_order_acquire);
            const auto limit =
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(callLimit);
            if (started == 0 || now() - started < limit.count())
                continue;
            std::fprintf(stderr,
                         "FAIL: %s(offset %d, boundary type %d) on a text of %lld characters "
                         "did not return within %lld s\n",
                         m_call.load(), m_offset.load(), m_boundary.load(),
                         static_cast<long long>(m_length.load()),
                         static_cast<long long>(callLimit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }

    std::atomic<const char *> m_call { "" };
    std::atomic<int> m_boundary { 0 };
    std::atomic<int> m_offset { 0 };
    std::atomic<qsizetype> m_length { 0 };
    std::atomic<std::int64_t> m_startedAt { 0 };
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

Watchdog *watchdog = nullptr;

struct Answer {
    QString text;
    int start = -2;
    int end = -2;
};

Answer ask(QAccessibleTextInterface *face, Question question, QAccessible::TextBoundaryType type,
           int offset)
{
    Answer answer;
    watchdog->start(nameOf(question), type, offset, face->characterCount());
    switch (question) {
    case Question::before:
        answer.text = face->textBeforeOffset(offset, type, &answer.start, &answer.end);
        break;
    case Question::at:
        answer.text = face->textAtOffset(offset, type, &answer.start, &answer.end);
        break;
    case Question::after:
        answer.text = face->textAfterOffset(offset, type, &answer.start, &answer.end);
        break;
    }
    watchdog->stop();
    return answer;
}

QString textOf(QAccessibleTextInterface *face, int start, int end)
{
    watchdog->start("text", -1, start, face->characterCount());
    QString text = face->text(start, end);
    watchdog->stop();
    return text;
}

const QList<QAccessible::TextBoundaryType> everyType {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

QList<int> everyOffset(qsizetype length)
{
    QList<int> offsets;
    for (int offset = 0; offset <= length; ++offset)
        offsets << offset;
    return offsets;
}

// Where a long text's answers differ: its edges and its middle.
QList<int> edgesAndMiddle(qsizetype length)
{
    const auto end = static_cast<int>(length);
    return { 0, 1, 2, 3, end / 2 - 1, end / 2, end / 2 + 1, end - 2, end - 1, end };
}

bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// Letters, digits, blanks and commas only: where a word's edges can be told by its characters.
bool plainWords(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return wordCharacter(c) || c == u' ' || c == u','; });
}

// The field the questions are asked of: Edit2, the solid's name, as the program has it.
QAccessibleTextInterface *fieldWithText(LessonWindow &window, const QString &text)
{
    window.edit(2)->setText(text);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window.edit(2));
    return face ? face->textInterface() : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Question)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class FieldTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void unitsAtEveryOffset_data();
    void unitsAtEveryOffset();
    void unitsAsHeard_data();
    void unitsAsHeard();
    void stretchOfText_data();
    void stretchOfText();
};

void FieldTextTest::initTestCase()
{
    watchdog = new Watchdog;
}

void FieldTextTest::cleanupTestCase()
{
    delete watchdog;
    watchdog = nullptr;
}

void FieldTextTest::unitsAtEveryOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QAccessible::TextBoundaryType>>("types");
    QTest::addColumn<QList<int>>("offsets");

    const QList<std::pair<const char *, QString>> small {
        { "empty", QString() },
        { "one character", QStringLiteral("4") },
        { "a word", QStringLiteral("Цилиндр") },
        { "two words", QStringLiteral("Иванов Пётр") },
        { "ending in a blank", QStringLiteral("Шар ") },
        { "starting with blanks", QStringLiteral("  Шар") },
        { "a number with a comma", QStringLiteral("282,6") },
        { "two sentences", QStringLiteral("Да. Нет.") },
        { "two sentences of several words", QStringLiteral("Шар большой. Цилиндр тоже.") },
        { "an emoji, a surrogate pair", QStringLiteral("5😀") },
        { "a digit with a combining mark", QStringLiteral("5\u0301") },
    };
    for (const auto &[row, text] : small)
        QTest::newRow(row) << text << everyType << everyOffset(text.size());

    // A million characters: the short units at every offset; the long ones, each the whole text,
    // where they could differ.
    const QString words = QStringLiteral("Щит ").repeated(250'000);
    const QString digits(1'000'000, u'9');
    QTest::newRow("a million characters in words, characters and words everywhere")
        << words << QList { QAccessible::CharBoundary, QAccessible::WordBoundary }
        << everyOffset(words.size());
    QTest::newRow("a million characters in words, every kind at the edges")
        << words << everyType << edgesAndMiddle(words.size());
    QTest::newRow("a million digits, characters everywhere")
        << digits << QList { QAccessible::CharBoundary } << everyOffset(digits.size());
    QTest::newRow("a million digits, every kind at the edges")
        << digits << everyType << edgesAndMiddle(digits.size());
}

// What every answer must be, whatever the text: a stretch of it, the one at the offset, with the
// one before ending and the one after starting where it does, nothing beyond the text's edges;
// together the units cover the text once.
void FieldTextTest::unitsAtEveryOffset()
{
    QFETCH(QString, text);
    QFETCH(QList<QAccessible::TextBoundaryType>, types);
    QFETCH(QList<int>, offsets);
    LessonWindow window;
    QAccessibleTextInterface *face = fieldWithText(window, text);
    QVERIFY(face);
    const auto length = static_cast<int>(text.size());
    QCOMPARE(face->characterCount(), length);
    const bool everywhere = offsets.size() == length + 1;
    const bool plain = plainWords(text);

    for (const QAccessible::TextBoundaryType type : types) {
        int covered = 0; // where the next unit must start, walking the offsets in order
        for (const int offset : offsets) {
            const Answer at = ask(face, Question::at, type, offset);
            const Answer before = ask(face, Question::before, type, offset);
            const Answer after = ask(face, Question::after, type, offset);
            const QByteArray where = QStringLiteral("type %1, offset %2: at %3-%4, before %5-%6, "
                                                    "after %7-%8")
                                         .arg(type)
                                         .arg(offset)
                                         .arg(at.start)
                                         .arg(at.end)
                                         .arg(before.start)
                                         .arg(before.end)
                                         .arg(after.start)
                                         .arg(after.end)
                                         .toUtf8();
            for (const Answer &answer : { at, before, after }) {
                QVERIFY2(0 <= answer.start && answer.start <= answer.end && answer.end <= length,
                         where);
                // Compared by size first: a million characters are not printed.
                QVERIFY2(answer.text.size() == answer.end - answer.start
                             && answer.text == text.mid(answer.start, answer.end - answer.start),
                         where);
            }
            if (offset < length) {
                QVERIFY2(at.start <= offset && offset < at.end, where);
            } else if (type == QAccessible::CharBoundary || length == 0) {
                QVERIFY2(at.start == length && at.end == length, where);
            } else {
                // The word, sentence or line that ends at the text's end.
                QVERIFY2(at.start < length && at.end == length, where);
            }
            if (at.start == 0)
                QVERIFY2(before.start == 0 && before.end == 0, where);
            else
                QVERIFY2(before.start < before.end && before.end == at.start, where);
            if (at.end == length)
                QVERIFY2(after.start == length && after.end == length, where);
            else
                QVERIFY2(after.start == at.end && after.start < after.end, where);

            switch (type) {
            case QAccessible::CharBoundary:
                // One character, or the two code units of a surrogate pair or a mark's base.
                QVERIFY2(at.text.size() <= 1 || at.text.front().isHighSurrogate()
                             || at.text.at(1).isMark(),
                         where);
                break;
            case QAccessible::WordBoundary:
                // A word starts after what is not part of one, and runs up to the next word.
                if (plain && at.start > 0)
                    QVERIFY2(wordCharacter(text.at(at.start))
                                 && !wordCharacter(text.at(at.start - 1)),
                             where);
                if (plain && at.end < length)
                    QVERIFY2(wordCharacter(text.at(at.end)) && !wordCharacter(text.at(at.end - 1)),
                             where);
                break;
            case QAccessible::SentenceBoundary:
                // A sentence short of the text's end runs to its full stop, past its words.
                if (at.end < length)
                    QVERIFY2(text.lastIndexOf(u'.', at.end - 1) >= at.start, where);
                break;
            case QAccessible::ParagraphBoundary:
            case QAccessible::LineBoundary:
            case QAccessible::NoBoundary:
                // One line, one paragraph: the whole text.
                QVERIFY2(at.start == 0 && at.end == length, where);
                break;
            }
            if (everywhere && offset < length) {
                // A new unit where the last one ended, or still the last one.
                if (offset == covered) {
                    QVERIFY2(at.start == offset, where);
                    covered = at.end;
                } else {
                    QVERIFY2(at.end == covered, where);
                }
            }
        }
        if (everywhere)
            QCOMPARE(covered, length);
    }
}

void FieldTextTest::unitsAsHeard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Question>("question");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString word = QStringLiteral("Цилиндр");
    const QString twoWords = QStringLiteral("Иванов Пётр");
    const QString blankAtEnd = QStringLiteral("Шар ");
    const auto at = Question::at;
    const auto before = Question::before;
    const auto after = Question::after;
    const auto character = QAccessible::CharBoundary;
    const auto words = QAccessible::WordBoundary;

    // Orca asks for the word at the caret after Ctrl+Right and Ctrl+Left.
    QTest::newRow("the word at the end, after Ctrl+Right")
        << word << at << words << 7 << word << 0 << 7;
    QTest::newRow("the word at its start, after Ctrl+Left")
        << word << at << words << 0 << word << 0 << 7;
    QTest::newRow("the first word with its blank")
        << twoWords << at << words << 6 << QStringLiteral("Иванов ") << 0 << 7;
    QTest::newRow("the second word")
        << twoWords << at << words << 7 << QStringLiteral("Пётр") << 7 << 11;
    QTest::newRow("the last word at the end")
        << twoWords << at << words << 11 << QStringLiteral("Пётр") << 7 << 11;
    QTest::newRow("the word before the second")
        << twoWords << before << words << 9 << QStringLiteral("Иванов ") << 0 << 7;
    QTest::newRow("the word after the first")
        << twoWords << after << words << 2 << QStringLiteral("Пётр") << 7 << 11;
    QTest::newRow("nothing before the first word")
        << twoWords << before << words << 3 << QString() << 0 << 0;
    QTest::newRow("nothing after the last word")
        << twoWords << after << words << 8 << QString() << 11 << 11;
    QTest::newRow("a word and its blank at the end")
        << blankAtEnd << at << words << 4 << blankAtEnd << 0 << 4;
    QTest::newRow("a blank as a character")
        << blankAtEnd << at << character << 3 << QStringLiteral(" ") << 3 << 4;
    QTest::newRow("no character at the end")
        << blankAtEnd << at << character << 4 << QString() << 4 << 4;
    QTest::newRow("the last character, before the end")
        << blankAtEnd << before << character << 4 << QStringLiteral(" ") << 3 << 4;
    QTest::newRow("one digit") << QStringLiteral("4") << at << character << 0 << QStringLiteral("4")
                               << 0 << 1;
    QTest::newRow("one digit as the word at the end")
        << QStringLiteral("4") << at << words << 1 << QStringLiteral("4") << 0 << 1;
    QTest::newRow("a result with its comma, one word")
        << QStringLiteral("282,6") << at << words << 3 << QStringLiteral("282,6") << 0 << 5;
    QTest::newRow("an emoji, one character from its second half")
        << QStringLiteral("5😀") << at << character << 2 << QStringLiteral("😀") << 1 << 3;
    QTest::newRow("the second sentence")
        << QStringLiteral("Да. Нет.") << at << QAccessible::SentenceBoundary << 5
        << QStringLiteral("Нет.") << 4 << 8;
    QTest::newRow("the sentence before it")
        << QStringLiteral("Да. Нет.") << before << QAccessible::SentenceBoundary << 5
        << QStringLiteral("Да. ") << 0 << 4;
    const QString sentences = QStringLiteral("Шар большой. Цилиндр тоже.");
    QTest::newRow("a sentence of two words, from its first")
        << sentences << at << QAccessible::SentenceBoundary << 2 << QStringLiteral("Шар большой. ")
        << 0 << 13;
    QTest::newRow("the next sentence of two words")
        << sentences << after << QAccessible::SentenceBoundary << 5
        << QStringLiteral("Цилиндр тоже.") << 13 << 26;
    QTest::newRow("the sentence at the end") << sentences << at << QAccessible::SentenceBoundary
                                             << 26 << QStringLiteral("Цилиндр тоже.") << 13 << 26;
    QTest::newRow("the line at the end")
        << twoWords << at << QAccessible::LineBoundary << 11 << twoWords << 0 << 11;
    QTest::newRow("the paragraph")
        << twoWords << at << QAccessible::ParagraphBoundary << 3 << twoWords << 0 << 11;
    QTest::newRow("the whole text")
        << twoWords << at << QAccessible::NoBoundary << 4 << twoWords << 0 << 11;
    QTest::newRow("the text's end asked as -1")
        << twoWords << at << words << -1 << QStringLiteral("Пётр") << 7 << 11;
    QTest::newRow("the cursor asked as -2, in the first word")
        << twoWords << at << words << -2 << QStringLiteral("Иванов ") << 0 << 7;
    QTest::newRow("past the end") << twoWords << at << words << 12 << QString() << -1 << -1;
    QTest::newRow("the empty text") << QString() << at << words << 0 << QString() << 0 << 0;
}

// What a pupil hears read from the field, for the units that matter most.
void FieldTextTest::unitsAsHeard()
{
    QFETCH(QString, text);
    QFETCH(Question, question);
    QFETCH(QAccessible::TextBoundaryType, type);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);
    LessonWindow window;
    QAccessibleTextInterface *face = fieldWithText(window, text);
    QVERIFY(face);
    window.edit(2)->setCursorPosition(2);
    const Answer answer = ask(face, question, type, offset);
    QCOMPARE(answer.text, expected);
    QCOMPARE(answer.start, start);
    QCOMPARE(answer.end, end);
}

void FieldTextTest::stretchOfText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    // The second offset is where the stretch ends, not its length.
    QTest::newRow("the middle") << 2 << 4 << QStringLiteral("ли");
    QTest::newRow("the whole") << 0 << 7 << QStringLiteral("Цилиндр");
    QTest::newRow("to the end, as -1") << 0 << -1 << QStringLiteral("Цилиндр");
    QTest::newRow("the last character") << 6 << 7 << QStringLiteral("р");
    QTest::newRow("beyond the end") << 5 << 100 << QStringLiteral("др");
    QTest::newRow("from before the start") << -3 << 2 << QStringLiteral("Ци");
    QTest::newRow("nothing between equal offsets") << 3 << 3 << QString();
    QTest::newRow("nothing backwards") << 4 << 2 << QString();
}

void FieldTextTest::stretchOfText()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    LessonWindow window;
    QAccessibleTextInterface *face = fieldWithText(window, QStringLiteral("Цилиндр"));
    QVERIFY(face);
    QCOMPARE(textOf(face, start, end), expected);
}

QTEST_MAIN(FieldTextTest)
#include "tst_fieldtext.moc"
