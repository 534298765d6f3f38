// Tests of the tag spans: worked cases of the selection rules, and the one-scan spans
// against a literal walk of the one-by-one selection on random texts.
#include "LiteralTagWalk.h"
#include "editor/LiveTagSpans.h"
#include "editor/TagKinds.h"

#include <QRandomGenerator>
#include <QtTest>

// Readable failures: spans print as start+length.
char *toString(const TagSpan &span)
{
    // Qt Test releases the returned text with delete[], which fits the allocation by qstrdup.
    return qstrdup(QByteArray::number(span.start) + '+' + QByteArray::number(span.length));
}

namespace {

using Spans = QList<TagSpan>;

// Draws up to 59 pieces, possibly none, so the empty text can occur too.
QString randomText(QRandomGenerator &random)
{
    // Pieces also form tags where they meet: *HEAD followed by a lone quote becomes the quoted
    // form. Cut, lower-case and double-starred words are near misses.
    static const QStringList pieces = {
        QStringLiteral("*HEAD"), QStringLiteral("*HEAD\""), QStringLiteral("*TEXT\""), QStringLiteral("*TEXT"),
        QStringLiteral("*STOP\""), QStringLiteral("*STOP"), QStringLiteral("*MARK\""), QStringLiteral("*WAVE"),
        QStringLiteral("*DRUM\""), QStringLiteral("*FING\""), QStringLiteral("*FING"), QStringLiteral("\""),
        QStringLiteral("\"\""), QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("\r\n"),
        QStringLiteral("歌詞"), QStringLiteral("*"), QStringLiteral("*HEA"), QStringLiteral("*head\""),
        QStringLiteral("**HEAD\""), QStringLiteral("*HEAD\"*TEXT\"")};
    QString text;
    const int count = int(random.bounded(60));
    for (int i = 0; i < count; ++i) {
        // The upper bound is exclusive, so a filler has 280 to 319 characters, on both sides of
        // the 300 that the closing quote rows below turn on.
        if (random.bounded(8) == 0)
            text += QString(int(random.bounded(280, 320)), QLatin1Char('x')); // around the window's end
        else
            text += pieces.at(int(random.bounded(int(pieces.size()))));
    }
    return text;
}

} // namespace

// Lets the kind serve as a test data column.
Q_DECLARE_METATYPE(TagKind)

class tst_tagspans : public QObject {
    Q_OBJECT

private slots:
    void spans_data();
    void spans();
    void matchesLiteralWalk();
    void kindNames();
};

void tst_tagspans::spans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TagKind>("kind");
    QTest::addColumn<Spans>("expected");

    // Behind the opening quote, 299 characters make the closing quote the 300th and 300 make it
    // the 301st.
    const QString filler299(299, QLatin1Char('x'));
    const QString filler300(300, QLatin1Char('x'));

    QTest::newRow("quoted with closing quote") << QStringLiteral("*HEAD\"Song\" rest") << TagKind::Head
                                               << Spans{{0, 11}};
    // The last place where the quote still counts: 6 for the word and its quote, 299 of filler and
    // 1 for the closing quote give 306.
    QTest::newRow("closing quote is 300th") << QStringLiteral("*HEAD\"") + filler299 + QStringLiteral("\"x")
                                            << TagKind::Head << Spans{{0, 306}};
    // One character further the quote is out of reach, and the span shrinks to the word and its
    // opening quote.
    QTest::newRow("closing quote is 301st") << QStringLiteral("*HEAD\"") + filler300 + QStringLiteral("\"x")
                                            << TagKind::Head << Spans{{0, 6}};
    // Without a quote right after the word, the span still runs to the end of the argument: 5 + 1
    // + 6 = 12.
    QTest::newRow("unquoted then blank and argument") << QStringLiteral("*HEAD \"Song\" rest") << TagKind::Head
                                                      << Spans{{0, 12}};
    // A quoted tag further on wins over an unquoted one before it, which gets no span at all.
    QTest::newRow("unquoted before quoted is passed")
        << QStringLiteral("*HEAD \"A\"\r\n*HEAD\"B\"") << TagKind::Head << Spans{{11, 8}};
    // After the quoted tag no other quoted one follows, so the unquoted one is taken here.
    QTest::newRow("unquoted after quoted") << QStringLiteral("*HEAD\"B\" *HEAD \"C\"") << TagKind::Head
                                           << Spans{{0, 8}, {9, 9}};
    // With no quote to be found the span is the word's five characters and the two after it.
    QTest::newRow("unquoted without quote in window") << QStringLiteral("*STOP abcdef") << TagKind::Stop
                                                      << Spans{{0, 7}};
    // Here nothing follows the word, so the span stops at the text's end with 5.
    QTest::newRow("unquoted word ends the text") << QStringLiteral("ab*WAVE") << TagKind::Wave << Spans{{2, 5}};
    QTest::newRow("quoted cut at the end") << QStringLiteral("*MARK\"abc") << TagKind::Mark << Spans{{0, 6}};
    QTest::newRow("lower case") << QStringLiteral("*head\"Song\"") << TagKind::Head << Spans{};
    QTest::newRow("other kind only") << QStringLiteral("*TEXT\"A\"") << TagKind::Head << Spans{};
    // The first quote behind the opening one closes the HEAD span, even though it belongs to
    // *TEXT: it stands at 13, which gives length 14.
    QTest::newRow("HEAD holding TEXT, HEAD pass")
        << QStringLiteral("*HEAD\"A *TEXT\"B\"") << TagKind::Head << Spans{{0, 14}};
    // The same text in the other pass: spans of different kinds may overlap, here over 8 to 13.
    QTest::newRow("HEAD holding TEXT, TEXT pass")
        << QStringLiteral("*HEAD\"A *TEXT\"B\"") << TagKind::Text << Spans{{8, 8}};
    QTest::newRow("argument over a line end counts CR LF")
        << QStringLiteral("*DRUM\"1\r\n2\"") << TagKind::Drum << Spans{{0, 11}};
    // The first span ends with the quote at 8, and the tag directly behind it at 9 must still be
    // found.
    QTest::newRow("next search starts on the closing quote")
        << QStringLiteral("*FING\"x1\"*FING\"x2\"") << TagKind::Fing << Spans{{0, 9}, {9, 9}};
    QTest::newRow("empty text") << QString() << TagKind::Head << Spans{};
}

void tst_tagspans::spans()
{
    QFETCH(QString, text);
    QFETCH(TagKind, kind);
    QFETCH(Spans, expected);
    QCOMPARE(LiveTagSpans(text).spans(kind), expected);
    // The literal walk has to meet the same worked cases, because the random test takes its
    // answers as the expected ones.
    QCOMPARE(literalTagWalk(text, kind), expected);
}

void tst_tagspans::matchesLiteralWalk()
{
    QRandomGenerator random(20240601);
    for (int round = 0; round < 400; ++round) {
        const QString text = randomText(random);
        // One object answers for all kinds of a text, while the literal walk starts afresh for
        // each kind.
        const LiveTagSpans spans(text);
        for (const TagKind kind : TagKinds::paintOrder()) {
            const Spans expected = literalTagWalk(text, kind);
            // Compared by hand so that the failure can show the round, the kind and the whole
            // text.
            if (spans.spans(kind) != expected)
                QFAIL(qPrintable(QStringLiteral("round %1, %2 in: %3").arg(round).arg(TagKinds::tagWord(kind), text)));
        }
    }
}

void tst_tagspans::kindNames()
{
    QStringList words;
    QStringList keys;
    // Both lists are filled in paint order, so the comparisons below pin that order along with the
    // names.
    for (const TagKind kind : TagKinds::paintOrder()) {
        words << TagKinds::tagWord(kind);
        keys << TagKinds::colourKey(kind);
    }
    // The parentheses around the braces keep the macro from splitting the list at its commas.
    QCOMPARE(words, QStringList({"*HEAD", "*TEXT", "*STOP", "*MARK", "*WAVE", "*DRUM", "*FING"}));
    QCOMPARE(keys, QStringList({"HEAD", "TEXT", "STOP", "MARK", "WAVE", "DRUM", "FING"}));
}

QTEST_GUILESS_MAIN(tst_tagspans)
#include "tst_tagspans.moc"
