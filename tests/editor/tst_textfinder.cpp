// Tests of the find and replace matches in CR LF text: forward and backward with the case
// switch on and off, going round the ends, matches that overlap, Japanese text and line breaks.
#include "editor/TextFinder.h"

#include <QtTest>

namespace {

enum class Way { Next, Previous };

} // namespace

// Lets the direction serve as a test data column. It stands outside the unnamed namespace, as the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(Way)

class tst_textfinder : public QObject {
    Q_OBJECT

private slots:
    void finds_data();
    void finds();
    void allMatches_data();
    void allMatches();
    void matchAt_data();
    void matchAt();
};

void tst_textfinder::finds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("from"); // next: from this offset on; previous: ending by it
    QTest::addColumn<int>("expected"); // -1: none
    // Looked at just when there is a match, so its value in the rows expecting -1 has no effect.
    QTest::addColumn<bool>("wrapped");

    // The values must go in by the order and the exact types of the columns above. The typed
    // parameters see to that, turning literals into QString.
    const auto row = [](const char *name, const QString &text, const QString &word, bool caseSensitive, Way way,
                        int from, int expected, bool wrapped) {
        QTest::newRow(name) << text << word << caseSensitive << way << from << expected << wrapped;
    };
    const Way next = Way::Next;
    const Way previous = Way::Previous;
    row("case on passes the other case", "Abc abc", "abc", true, next, 0, 4, false);
    row("case off takes the other case", "Abc abc", "abc", false, next, 0, 0, false);
    // Full-width capitals and small letters count as the same letters when case is off.
    row("case off, full-width letters", "ＡＢ ａｂ", "ａｂ", false, next, 0, 0, false);
    row("case on, full-width letters", "ＡＢ ａｂ", "ａｂ", true, next, 0, 3, false);
    // Half-width katakana is no case difference. The voiced mark is a character of its own there,
    // so the first word takes four and the match begins at 5.
    row("case off keeps half width apart", "ﾄﾞﾚﾐ ドレミ", "ドレミ", false, next, 0, 5, false);
    // The match at 6 would end at 8, past the offset, so the one at 3, ending at 5, is the
    // nearest.
    row("case off previous", "ab AB ab", "Ab", false, previous, 6, 3, false);
    row("a match at the start offset", "xabyab", "ab", true, next, 1, 1, false);
    // The match at 1 began before the offset, so the search goes on to 4.
    row("next from inside a match", "xabyab", "ab", true, next, 2, 4, false);
    row("next wraps round at the end", "ab ab", "ab", true, next, 4, 0, true);
    // Wrapping may lead back to the match just left, and is still reported as wrapped.
    row("the only match, from behind it", "xab", "ab", true, next, 3, 1, true);
    // An offset beyond the text is accepted and acts like the text's end.
    row("next past the end of the text", "ab", "ab", true, next, 9, 0, true);
    // Ending exactly at the offset counts: 3 + 2 = 5.
    row("previous ending at the offset", "ab ab ab", "ab", true, previous, 5, 3, false);
    // One less and the match at 3 no longer fits, which leaves the one at 0.
    row("previous ending past the offset", "ab ab ab", "ab", true, previous, 4, 0, false);
    // Even the match at 0 ends past 1, so the search goes round to the last one.
    row("previous wraps round at the start", "ab ab", "ab", true, previous, 1, 3, true);
    row("previous past the end of the text", "ab xy", "ab", true, previous, 99, 0, false);
    row("overlapping, next", "aaaa", "aa", true, next, 2, 2, false);
    // The match at 1 ends at 3 and is taken although it is not among those all() would list, 0 and
    // 2.
    row("overlapping, previous", "aaaa", "aa", true, previous, 3, 1, false);
    row("nothing matches", "abc", "x", true, next, 0, -1, false);
    row("nothing matches backward", "abc", "x", true, previous, 3, -1, false);
    row("the empty word matches nowhere", "abc", "", true, next, 0, -1, false);
    // Offset 3 is the CR. CR and LF count one each, so the second line begins at 5.
    row("japanese after a line break", "ドレミ\r\nミレド", "ミ", true, next, 3, 5, false);
    row("japanese backward", "さくらさくら", "さく", true, previous, 4, 0, false);
    row("a line break counts two", "ab\r\nab", "ab", true, next, 1, 4, false);
    // A word may hold a line break as long as it holds both halves of it.
    row("a word across a line break", "xa\r\nb", "a\r\nb", true, next, 0, 1, false);
    // The characters do agree at 0, but the match would end at 2, between CR and LF, and is
    // refused.
    row("never ends between CR and LF", "a\r\nb", "a\r", true, next, 0, -1, false);
    row("never begins between CR and LF", "a\r\nb", "\nb", true, next, 0, -1, false);
    row("never ends between CR and LF, backward", "a\r\nb", "a\r", true, previous, 4, -1, false);
}

void tst_textfinder::finds()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, caseSensitive);
    QFETCH(Way, way);
    QFETCH(int, from);
    QFETCH(int, expected);
    QFETCH(bool, wrapped);

    // The finder keeps the word and the case switch. The text comes with each call.
    const TextFinder finder(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const std::optional<TextFinder::Match> match =
        way == Way::Next ? finder.next(text, from) : finder.previous(text, from);
    // No match becomes -1, so one comparison covers both a wrong offset and a match that should or
    // should not be there.
    QCOMPARE(match ? match->offset : -1, expected);
    if (match)
        QCOMPARE(match->wrapped, wrapped);
}

void tst_textfinder::allMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QList<int>>("expected");

    const auto row = [](const char *name, const QString &text, const QString &word, bool caseSensitive,
                        const QList<int> &expected) {
        QTest::newRow(name) << text << word << caseSensitive << expected;
    };
    // After a match the search goes on behind its end: from 2 a single letter is left, so the
    // match at 1 does not count.
    row("overlapping, odd run", "aaa", "aa", true, {0});
    row("overlapping, even run", "aaaa", "aa", true, {0, 2});
    // The match at 0 uses up 0 to 2, which rules out the one at 2. The next free one begins at 4.
    row("overlapping, longer word", "abababa", "aba", true, {0, 4});
    row("case on", "aAaA aa", "aa", true, {5});
    row("case off", "aAaA aa", "aa", false, {0, 2, 5});
    row("japanese", "ドレミドレミ", "レミ", true, {1, 4});
    row("japanese, half and full width", "ｿﾗソラ", "ソラ", false, {2});
    row("line breaks themselves", "ab\r\nab\r\n", "\r\n", true, {2, 6});
    // The word fits at 2, but it would begin inside the first line break and end inside the
    // second.
    row("never splitting a line break", "a\r\n\r\nb", "\n\r", true, {});
    // The first match takes the middle x, so the one at 3 would overlap it.
    row("across line breaks", "x\r\nx\r\nx", "x\r\nx", true, {0});
    row("the empty word", "abc", "", true, {});
}

void tst_textfinder::allMatches()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, caseSensitive);
    QFETCH(QList<int>, expected);

    QCOMPARE(TextFinder(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive).all(text), expected);
}

void tst_textfinder::matchAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("expected");

    // Qt Test stores plain literals as QString, so they suit the text and word columns.
    QTest::newRow("the word") << "xaby" << "ab" << true << 1 << true;
    QTest::newRow("other case, case on") << "xABy" << "ab" << true << 1 << false;
    QTest::newRow("other case, case off") << "xABy" << "ab" << false << 1 << true;
    // One character is left at the offset for a word of two: the answer is no, without reading
    // past the end.
    QTest::newRow("running past the end") << "xa" << "ab" << true << 1 << false;
    // A negative offset is a valid question with the answer no.
    QTest::newRow("before the start") << "ab" << "ab" << true << -1 << false;
    // The same rule as in searching: a match may not end between CR and LF.
    QTest::newRow("half a line break") << "a\r\nb" << "a\r" << true << 0 << false;
    QTest::newRow("the empty word") << "ab" << "" << true << 0 << false;
}

void tst_textfinder::matchAt()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, caseSensitive);
    QFETCH(int, offset);
    QFETCH(bool, expected);

    const TextFinder finder(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Asks about the given offset alone. A match elsewhere in the text does not count.
    QCOMPARE(finder.isMatchAt(text, offset), expected);
}

// The finder works on strings alone, so the tests run without an application object.
QTEST_APPLESS_MAIN(tst_textfinder)
#include "tst_textfinder.moc"
