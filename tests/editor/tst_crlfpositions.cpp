// Tests of the CR LF offsets over a QTextDocument: position and offset conversions around
// line breaks and the ends, the blocks of offsets searched for and walked to, the raw text
// the conversions rely on, and line-end folding.
#include "editor/CrLfPositions.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// Blocks "ab", "", "cd", "": as CR LF text "ab\r\n\r\ncd\r\n" (10 characters).
const QString fourLines = QStringLiteral("ab\n\ncd\n");

} // namespace

// The tests rest on one relation: a QTextDocument counts a line break as one character and the CR
// LF text counts it as two, so the offset of a position is the position plus the number of its
// block. Small tables fix the values at the line ends, and longer documents then check the
// conversions against the text that crlf::text itself returns.
class tst_crlfpositions : public QObject {
    Q_OBJECT

private slots:
    void toOffset_data();
    void toOffset();
    void toPosition_data();
    void toPosition();
    void everyPositionRoundTrips();
    void blocksOfOffsets_data();
    void blocksOfOffsets();
    void lengthCountsCrLf_data();
    void lengthCountsCrLf();
    void rawTextKeepsNoBreakSpaceAndAddsNoFinalSeparator();
    void textKeepsCharactersAndUsesCrLf_data();
    void textKeepsCharactersAndUsesCrLf();
    void toDocumentText_data();
    void toDocumentText();
};

void tst_crlfpositions::toOffset_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset");
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("end of first line") << 2 << 2;
    // Position 3 is the empty second block, number 1, so one earlier break adds one: 3 + 1 = 4. In
    // the same way the end of the text, position 7 in block 3, is offset 10.
    QTest::newRow("empty line") << 3 << 4;
    QTest::newRow("third line") << 4 << 6;
    QTest::newRow("end of third line") << 6 << 8;
    QTest::newRow("end of text") << 7 << 10;
}

void tst_crlfpositions::toOffset()
{
    QFETCH(int, position);
    QFETCH(int, offset);
    QTextDocument document(fourLines);
    QCOMPARE(crlf::toOffset(document, position), offset);
}

void tst_crlfpositions::toPosition_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("position");
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("inside first line") << 1 << 1;
    QTest::newRow("at CR") << 2 << 2;
    // No document position lies between a CR and its LF, so offset 3 falls back to the end of its
    // line, position 2, and not forward to the next line.
    QTest::newRow("between CR and LF") << 3 << 2;
    QTest::newRow("empty line") << 4 << 3;
    QTest::newRow("between CR and LF of empty line") << 5 << 3;
    QTest::newRow("third line") << 6 << 4;
    QTest::newRow("between last CR and LF") << 9 << 6;
    QTest::newRow("end") << 10 << 7;
    // Offsets outside the text are clamped to its ends instead of being refused: 11 and 1000 both
    // give 7, and -3 gives 0.
    QTest::newRow("one past the end") << 11 << 7;
    QTest::newRow("far past the end") << 1000 << 7;
}

void tst_crlfpositions::toPosition()
{
    QFETCH(int, offset);
    QFETCH(int, position);
    QTextDocument document(fourLines);
    QCOMPARE(crlf::toPosition(document, offset), position);
}

void tst_crlfpositions::everyPositionRoundTrips()
{
    QTextDocument document(QStringLiteral("\nx\n\n\nlonger line\n\ny"));
    const QString crlfText = crlf::text(document);
    // characterCount includes the separator that closes the last block, so the last valid position
    // is one less. Here that is position 19, and the six breaks before it make the CR LF text 25
    // characters long.
    const int end = document.characterCount() - 1;
    QCOMPARE(crlf::toOffset(document, end), int(crlfText.size()));
    QCOMPARE(crlf::toPosition(document, int(crlfText.size())), end);
    // The end is checked above and left out of the loop, because the CR LF text has no character
    // at its own length.
    for (int position = 0; position < end; ++position) {
        const int offset = crlf::toOffset(document, position);
        QCOMPARE(crlf::toPosition(document, offset), position);
        // The character at the offset is the one at the position (a line end is the CR).
        const QChar atPosition = document.characterAt(position);
        const QChar atOffset = crlfText.at(offset);
        // The document holds a paragraph separator where a block ends, while the offset of that
        // position points at the CR, so these two have to be matched by hand.
        if (atPosition == QChar::ParagraphSeparator)
            QCOMPARE(atOffset, QLatin1Char('\r'));
        else
            QCOMPARE(atOffset, atPosition);
    }
}

void tst_crlfpositions::blocksOfOffsets_data()
{
    QTest::addColumn<QString>("name"); // which offsets are asked, in increasing order
    QTest::newRow("every offset") << QStringLiteral("every");
    QTest::newRow("jumps beyond the walk") << QStringLiteral("jumps");
}

// The block of an offset is the line it lies in, a line's CR and LF included: the number of
// LFs before it in the CR LF text, the last block for offsets past the end. The walk answers
// what the search answers, stepping or jumping.
void tst_crlfpositions::blocksOfOffsets()
{
    QFETCH(QString, name);
    QString documentText;
    // Lines of 0 to 6 characters, 2500 of them, give 12497 characters with CR LF. The changing
    // lengths keep a wrong line from being right by chance, and the last break leaves an empty
    // block number 2500.
    for (int line = 0; line < 2500; ++line)
        documentText += QString(line % 7, QLatin1Char('x')) + QLatin1Char('\n');
    QTextDocument document(documentText);
    const QString crlfText = crlf::text(document);
    const int length = int(crlfText.size());
    QList<int> offsets;
    if (name == QLatin1String("every")) {
        for (int offset = 0; offset <= length + 2; ++offset)
            offsets << offset;
    } else {
        // The list asks 0 and 9100 twice, so the walk must also answer without moving on, and the
        // large steps pass hundreds of blocks at once. The offsets must not decrease, as the walk
        // is asked in increasing order.
        offsets << 0 << 0 << 3 << 5000 << 5001 << 5003 << 9100 << 9100 << length - 1 << length << length + 40;
    }
    // One walk serves the whole list and carries its place from offset to offset, whereas
    // crlf::blockAt is given nothing but the document and the offset.
    crlf::BlockWalk walk(document);
    for (const int offset : offsets) {
        const int line = std::min(int(crlfText.left(offset).count(QLatin1Char('\n'))), document.blockCount() - 1);
        const QTextBlock searched = crlf::blockAt(document, offset);
        const QTextBlock walked = walk.blockAt(offset);
        QCOMPARE(searched.blockNumber(), line);
        QCOMPARE(walked.blockNumber(), line);
        // The walk's start is an offset, not a position. For offset 3 the line is 1 and its block
        // begins at position 1, so the start is 1 + 1 = 2.
        QCOMPARE(walk.blockStart(), walked.position() + line);
    }
}

void tst_crlfpositions::lengthCountsCrLf_data()
{
    QTest::addColumn<QString>("documentText");
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one line") << QStringLiteral("abc") << 3;
    // A single break makes two empty blocks and counts as CR and LF, so the length is 2 although
    // the document text has one character.
    QTest::newRow("only a break") << QStringLiteral("\n") << 2;
    QTest::newRow("four lines") << fourLines << 10;
}

void tst_crlfpositions::lengthCountsCrLf()
{
    QFETCH(QString, documentText);
    QFETCH(int, length);
    QTextDocument document(documentText);
    QCOMPARE(crlf::length(document), length);
    QCOMPARE(int(crlf::text(document).size()), length);
}

// crlf::text relies on these two properties of toRawText.
void tst_crlfpositions::rawTextKeepsNoBreakSpaceAndAddsNoFinalSeparator()
{
    QTextDocument document(QStringLiteral("a\u00A0b\nc\n"));
    QCOMPARE(document.toRawText(), QStringLiteral("a\u00A0b\u2029c\u2029"));
    // toPlainText turns the no-break space into a plain blank, so text read through it would lose
    // the difference.
    QCOMPARE(document.toPlainText(), QStringLiteral("a b\nc\n"));
}

void tst_crlfpositions::textKeepsCharactersAndUsesCrLf_data()
{
    QTest::addColumn<QString>("documentText");
    QTest::addColumn<QString>("crlfText");
    QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0b");
    QTest::newRow("full-width space and tab")
        << QStringLiteral("\u3000x\ty") << QStringLiteral("\u3000x\ty");
    QTest::newRow("last line without break")
        << QStringLiteral("ab\ncd") << QStringLiteral("ab\r\ncd");
    QTest::newRow("last line with break")
        << QStringLiteral("ab\ncd\n") << QStringLiteral("ab\r\ncd\r\n");
    QTest::newRow("empty lines") << QStringLiteral("\n\n") << QStringLiteral("\r\n\r\n");
}

void tst_crlfpositions::textKeepsCharactersAndUsesCrLf()
{
    QFETCH(QString, documentText);
    QFETCH(QString, crlfText);
    QTextDocument document(documentText);
    QCOMPARE(crlf::text(document), crlfText);
}

void tst_crlfpositions::toDocumentText_data()
{
    QTest::addColumn<QString>("crlfText");
    QTest::addColumn<QString>("documentText");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    // Only a CR directly followed by LF is one break. In LF CR each character breaks a line on its
    // own, and CR CR LF is a lone CR followed by a pair, which also makes two.
    QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("CR CR LF") << QStringLiteral("\r\r\n") << QStringLiteral("\n\n");
    QTest::newRow("CR at the end") << QStringLiteral("a\r") << QStringLiteral("a\n");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\nb");
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << QStringLiteral("a\nb");
    QTest::newRow("no break") << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0b");
}

void tst_crlfpositions::toDocumentText()
{
    QFETCH(QString, crlfText);
    QFETCH(QString, documentText);
    QCOMPARE(crlf::toDocumentText(crlfText), documentText);

    // What the document stores reads back with CR LF for every kind of break.
    QTextDocument document;
    // The text is folded before it goes into the document, and the document is then read back, so
    // this also covers the path that loaded text takes.
    document.setPlainText(crlf::toDocumentText(crlfText));
    QCOMPARE(crlf::text(document), crlf::fromDocumentText(documentText));
}

// QTEST_MAIN, unlike the guiless form, sets up a GUI application, which the text documents here
// can rely on.
QTEST_MAIN(tst_crlfpositions)
#include "tst_crlfpositions.moc"
