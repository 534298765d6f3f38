// Tests of the search position rules: InStr positions, the repeat distance, the song title
// length, line answers and how a CR LF word reads in a document's own text.
#include "editor/SearchRules.h"

#include <QtTest>

using searchrules::DocumentPattern;

// Each pair is a table and a test: the _data function names the rows, and Qt Test runs the
// function of the same name once per row, with QFETCH reading the columns by name. The rules work
// on plain values, so no document or widget is built.
class tst_searchrules : public QObject {
    Q_OBJECT

private slots:
    void inStr_data();
    void inStr();
    void distanceFor_data();
    void distanceFor();
    void titleLength_data();
    void titleLength();
    void lineNumber_data();
    void lineNumber();
    void documentPattern_data();
    void documentPattern();
};

void tst_searchrules::inStr_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("expected");
    QTest::newRow("at the first character") << 1 << QStringLiteral("abc") << QStringLiteral("a") << 1;
    QTest::newRow("start on the match") << 2 << QStringLiteral("xabyab") << QStringLiteral("ab") << 2;
    // The match at 2 began before the start and does not count, although its "b" is at 3. The next
    // "ab" begins at 5.
    QTest::newRow("start inside the match") << 3 << QStringLiteral("xabyab") << QStringLiteral("ab") << 5;
    QTest::newRow("after the last match") << 6 << QStringLiteral("xabyab") << QStringLiteral("ab") << 0;
    // A start below 1 searches from the first character, and a start past the end, as in the next
    // row, gives 0 and no error.
    QTest::newRow("start below 1") << 0 << QStringLiteral("ab") << QStringLiteral("a") << 1;
    QTest::newRow("start past the end") << 9 << QStringLiteral("ab") << QStringLiteral("b") << 0;
    // The comparison is exact: "AB" at 1 is passed over. The next row asks the same of full-width
    // and normal letters.
    QTest::newRow("case differs") << 1 << QStringLiteral("ABab") << QStringLiteral("ab") << 3;
    QTest::newRow("full width differs") << 1 << QStringLiteral("AＡ") << QStringLiteral("Ａ") << 2;
    QTest::newRow("japanese") << 1 << QStringLiteral("さくらさくら") << QStringLiteral("らさ") << 3;
    // The CR LF counts as two ordinary characters, so the match begins at the "b" in position 2.
    QTest::newRow("across a line break")
        << 1 << QStringLiteral("ab\r\ncd") << QStringLiteral("b\r\nc") << 2;
}

void tst_searchrules::inStr()
{
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, expected);
    QCOMPARE(searchrules::inStr(start, text, word), expected);
}

void tst_searchrules::distanceFor_data()
{
    // The distance is the length of the word but at least 2, given as text: one character gives
    // "2", three give "3", and "a\r\nb" gives "4" because the break counts as two.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one character") << QStringLiteral("a") << QStringLiteral("2");
    QTest::newRow("one japanese character") << QStringLiteral("さ") << QStringLiteral("2");
    QTest::newRow("two characters") << QStringLiteral("ab") << QStringLiteral("2");
    QTest::newRow("three characters") << QStringLiteral("かすみ") << QStringLiteral("3");
    QTest::newRow("line break counted as two") << QStringLiteral("a\r\nb") << QStringLiteral("4");
}

void tst_searchrules::distanceFor()
{
    QFETCH(QString, word);
    QFETCH(QString, expected);
    QCOMPARE(searchrules::distanceFor(word), expected);
}

void tst_searchrules::titleLength_data()
{
    // The input begins just after the opening quote, and the result counts the characters before
    // the next quote. In the first row that is 3, and the later quotes play no part. Without a
    // closing quote the whole rest counts, 13 characters in the third row.
    QTest::addColumn<QString>("afterQuote");
    QTest::addColumn<int>("expected");
    QTest::newRow("closed title") << QStringLiteral("さくら\" *TEXT\"x\"") << 3;
    QTest::newRow("empty title") << QStringLiteral("\"rest") << 0;
    QTest::newRow("closing quote missing") << QStringLiteral("no quote here") << 13;
    QTest::newRow("nothing after the quote") << QString() << 0;
}

void tst_searchrules::titleLength()
{
    QFETCH(QString, afterQuote);
    QFETCH(int, expected);
    QCOMPARE(searchrules::titleLength(afterQuote), expected);
}

void tst_searchrules::lineNumber_data()
{
    QTest::addColumn<QString>("answer");
    // An empty optional means the answer is no line number. Zero is a valid answer and must stay
    // distinct from it.
    QTest::addColumn<std::optional<int>>("expected");
    QTest::newRow("number") << QStringLiteral("12") << std::optional<int>(12);
    QTest::newRow("zero") << QStringLiteral("0") << std::optional<int>(0);
    QTest::newRow("blanks around") << QStringLiteral(" 3 ") << std::optional<int>(3);
    QTest::newRow("letters") << QStringLiteral("abc") << std::optional<int>();
    QTest::newRow("digits then letters") << QStringLiteral("3a") << std::optional<int>();
    QTest::newRow("fraction") << QStringLiteral("1.5") << std::optional<int>();
    // Signs are refused even where the digits after them would make a number, so only plain digits
    // with blanks around them pass.
    QTest::newRow("negative") << QStringLiteral("-1") << std::optional<int>();
    QTest::newRow("plus sign") << QStringLiteral("+2") << std::optional<int>();
    QTest::newRow("full-width digits") << QStringLiteral("１２") << std::optional<int>();
    // The digits are plain, but the value exceeds the largest 32-bit int, 2147483647, and must be
    // refused, not wrapped.
    QTest::newRow("too large") << QStringLiteral("99999999999") << std::optional<int>();
    QTest::newRow("only blanks") << QStringLiteral("  ") << std::optional<int>();
}

void tst_searchrules::lineNumber()
{
    QFETCH(QString, answer);
    QFETCH(std::optional<int>, expected);
    QCOMPARE(searchrules::lineNumber(answer), expected);
}

void tst_searchrules::documentPattern_data()
{
    // The document holds one separator where the CR LF text has two characters, so a pattern can
    // be shorter than its word: "a\r\nb" has four characters, its pattern three.
    const QString sep(QChar::ParagraphSeparator);
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("possible");
    QTest::addColumn<QString>("text");
    // The separator stands for both CR and LF, so the text alone cannot tell which of them a match
    // starts on. "\n", "\r" and "\r\n" all give one separator, and only the "\n" row sets this
    // flag.
    QTest::addColumn<bool>("startsOnLf");
    QTest::newRow("plain word") << QStringLiteral("かすみ") << true << QStringLiteral("かすみ") << false;
    QTest::newRow("line break inside") << QStringLiteral("a\r\nb") << true << "a" + sep + "b" << false;
    QTest::newRow("line break alone") << QStringLiteral("\r\n") << true << sep << false;
    QTest::newRow("two line breaks") << QStringLiteral("\r\n\r\n") << true << sep + sep << false;
    QTest::newRow("leading LF") << QStringLiteral("\nb") << true << sep + "b" << true;
    QTest::newRow("LF alone") << QStringLiteral("\n") << true << sep << true;
    QTest::newRow("trailing CR") << QStringLiteral("a\r") << true << "a" + sep << false;
    QTest::newRow("CR alone") << QStringLiteral("\r") << true << sep << false;
    // The LF ends one break and the CR begins the next, so two separators are needed and the match
    // starts on the LF of the first.
    QTest::newRow("LF then CR") << QStringLiteral("\n\r") << true << sep + sep << true;
    QTest::newRow("line separator kept") << QStringLiteral("a\u2028b") << true
                                         << QStringLiteral("a\u2028b") << false;
    // In CR LF text each CR is followed by its LF, so a CR followed by a letter can match nothing
    // and there is no pattern.
    QTest::newRow("lone CR inside") << QStringLiteral("a\rb") << false << QString() << false;
    QTest::newRow("lone LF inside") << QStringLiteral("a\nb") << false << QString() << false;
    QTest::newRow("LF before CR inside") << QStringLiteral("a\n\rb") << false << QString() << false;
    // Taken over unchanged, this character would match the end of a line in the document, though
    // the CR LF text does not contain it.
    QTest::newRow("paragraph separator") << "a" + sep << false << QString() << false;
}

void tst_searchrules::documentPattern()
{
    QFETCH(QString, word);
    QFETCH(bool, possible);
    QFETCH(QString, text);
    QFETCH(bool, startsOnLf);
    const std::optional<DocumentPattern> pattern = searchrules::documentPattern(word);
    QCOMPARE(pattern.has_value(), possible);
    // Rows without a pattern carry placeholder text and flag, which are not compared. The check
    // also keeps an empty optional from being dereferenced.
    if (pattern) {
        QCOMPARE(pattern->text, text);
        QCOMPARE(pattern->startsOnLf, startsOnLf);
    }
}

// The rules need no widgets, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_searchrules)
#include "tst_searchrules.moc"
