// Tests of colouring while typing: after edits, undo and redo every character shows the
// colour a fresh full colouring of the same text gives it (random edits on songs, and a
// table of edits whose effect reaches far); loads paint nothing; the switch; and that the
// colouring is no edit (one change notice and one undo step per edit).
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/LiveColouring.h"
#include "editor/TagColouring.h"
#include "editor/TagKinds.h"
#include "platform/Settings.h"
#include "support/DefaultColours.h"
#include "support/ShownColour.h"
#include "support/TestPlatform.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using testing::TestPlatform;

namespace {

// Text no tag claims is expected in this colour, since shownColours falls back to the palette's
// text colour where the layout has no foreground. The colours below are those the tests expect
// once writeDefaultColours has run.
const QColor black(0, 0, 0);
const QColor headBlue(0, 0, 255);
const QColor textBrown(128, 64, 0);
const QColor stopRed(255, 0, 0);

// The member order matters: text takes the address of view, and buffer is a reference into text.
// Destruction runs backwards, so text is gone before the view it works on.
struct Buffer {
    Buffer() { view.resize(600, 400); }
    QPlainTextEdit view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
};

// The colour every document position is shown in: the layout's formats over the text colour.
QList<QRgb> shownColours(const EditBuffer &buffer)
{
    // Live colouring is read from the block layouts, not from the character formats of the
    // document, so a position without a layout format shows this base colour.
    const QRgb base = buffer.view()->palette().color(QPalette::Text).rgb();
    QList<QRgb> colours;
    for (QTextBlock block = buffer.document()->begin(); block.isValid(); block = block.next()) {
        const qsizetype start = colours.size();
        // A block's length counts its closing separator, so each line end gets an entry too and
        // the list index equals the document position.
        colours.append(QList<QRgb>(block.length(), base));
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (!range.format.hasProperty(QTextFormat::ForegroundBrush))
                continue;
            // A range may reach past its block. Without the second bound the write would run past
            // the end of the list, because the next block's entries are not appended yet. Where
            // ranges overlap, the later one wins.
            for (int i = range.start; i < range.start + range.length && i < block.length(); ++i)
                colours[start + i] = range.format.foreground().color().rgb();
        }
    }
    return colours;
}

// A failing QVERIFY in a helper returns from the helper alone: the test is marked as failed, but
// the caller carries on with its next line.
void colourFully(EditorText &text, TestPlatform &platform)
{
    colouring::ColourTags(text);
    QVERIFY(platform.dialogs.errors().isEmpty());
}

// Empty when the buffer shows what a fresh full colouring of its text shows, else where not.
QString differenceFromFullColouring(const EditBuffer &buffer, TestPlatform &platform)
{
    // The reference is built from the text alone, in its own view. Loading paints nothing, so its
    // colours come from the full colouring and cannot inherit anything from the buffer under test.
    Buffer fresh;
    fresh.buffer.setText(buffer.text());
    colourFully(fresh.text, platform);
    const QList<QRgb> expected = shownColours(fresh.buffer);
    const QList<QRgb> shown = shownColours(buffer);
    // Sizes are compared first because the loop below indexes both lists by the length of the
    // shown one.
    if (shown.size() != expected.size())
        return QStringLiteral("%1 positions, expected %2").arg(shown.size()).arg(expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) != expected.at(i)) {
            // The raw text has one character per document position, as the colour lists have. The
            // buffer's own text has \r\n for a line end, so the same index would drift by one with
            // each line before it.
            const QString text = buffer.document()->toRawText();
            return QStringLiteral("position %1 is %2, expected %3, around \"%4\"")
                .arg(i)
                .arg(QColor(shown.at(i)).name(), QColor(expected.at(i)).name(),
                     text.mid(std::max<qsizetype>(0, i - 20), 40));
        }
    }
    return QString();
}

// Offsets count \r\n as two characters. A removed count of 0 makes this an insertion and an empty
// text makes it a deletion. The random test also passes counts that reach past the end of the
// text.
void replaceAt(EditBuffer &buffer, int offset, int removed, const QString &text)
{
    buffer.setSelStart(offset);
    buffer.setSelLength(removed);
    buffer.setSelText(text);
}

QString verseSong()
{
    QString song = QStringLiteral("*HEAD\"さくら\"\r\n*FING\"x1\"\r\n");
    for (int i = 0; i < 6; ++i) {
        song += QStringLiteral("@A o4 l8 v100\r\n#A0 | o4c8d8e8f8 g4a4 |\r\n*TEXT\"さくらさくら やよいのそらは\"\r\n"
                               "*MARK\"サビ\" *WAVE\"3\" *DRUM\"36\"\r\n; 歌詞：かすみかくもか\r\n"
                               "*STOP\"\" *FING\"x1\" *HEAD \"変奏\"\r\n");
    }
    // Closing quotes just inside and just outside the 300-character window.
    song += QStringLiteral("*TEXT\"") + QString(298, QLatin1Char('x')) + QStringLiteral("\"\r\n");
    // The first long argument has its closing quote as the 299th character after the opening one,
    // the second as the 301st. Two characters typed into the first push its quote out of reach,
    // and one deleted from the second brings its quote in.
    song += QStringLiteral("*MARK\"") + QString(300, QLatin1Char('y')) + QStringLiteral("\"\r\n");
    return song;
}

// Ten lines of unquoted tags stand on either side of a single line with quoted ones. Whether a
// quoted tag exists decides the colour of unquoted ones before it, so an edit on that middle line
// can recolour lines far away.
QString unquotedSong()
{
    QString song;
    for (int i = 0; i < 10; ++i)
        song += QStringLiteral("*HEAD \"曲%1\" *TEXT \"t\"\r\n; 伴奏\r\n").arg(i);
    song += QStringLiteral("*HEAD\"最後\" *TEXT\"t\"\r\n");
    for (int i = 0; i < 10; ++i)
        song += QStringLiteral("*HEAD \"後%1\" *TEXT x\r\n").arg(i);
    return song;
}

} // namespace

// The tests start from a fully coloured buffer where they compare with a full colouring, because a
// load leaves the text unpainted. Edits go through replaceAt, while undo and redo go through the
// view, so the colouring has to follow the document and not just the buffer's own calls.
class tst_livecolouring : public QObject {
    Q_OBJECT

private slots:
    void randomEditsMatchFullColouring_data();
    void randomEditsMatchFullColouring();
    void edits_data();
    void edits();
    void loadPaintsNothingEditsPaintWhatTheyTouch();
    void switchedOff();
    void colouringIsNoEdit();
};

// The seeds are fixed, so a failing step number leads to the same edits on the next run. The empty
// song makes the tags arise from edits alone.
void tst_livecolouring::randomEditsMatchFullColouring_data()
{
    QTest::addColumn<QString>("song");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("verses") << verseSong() << 1u;
    QTest::newRow("unquoted tags around the last quoted ones") << unquotedSong() << 2u;
    QTest::newRow("from an empty text") << QString() << 3u;
}

void tst_livecolouring::randomEditsMatchFullColouring()
{
    QFETCH(QString, song);
    QFETCH(quint32, seed);
    TestPlatform platform;
    testing::writeDefaultColours();
    Buffer live;
    live.buffer.setText(song);
    colourFully(live.text, platform);

    // Most pieces are fragments: tag words without a quote, openings without an end and lone
    // quotes, so one insertion can open, close or join tags. The lone quote is listed twice to
    // double its chance.
    const QStringList pieces = {
        QStringLiteral("*HEAD\""), QStringLiteral("*TEXT\""), QStringLiteral("*STOP\""), QStringLiteral("*MARK\""),
        QStringLiteral("*WAVE\""), QStringLiteral("*DRUM\""), QStringLiteral("*FING\""), QStringLiteral("*HEAD"),
        QStringLiteral("*TEXT"),   QStringLiteral("*MARK "),  QStringLiteral("\""),      QStringLiteral("\""),
        QStringLiteral("\r\n"),    QStringLiteral("さくら"),  QStringLiteral("歌詞"),    QStringLiteral(" "),
        QStringLiteral("x"),       QStringLiteral("o4c8"),    QStringLiteral("*MARK\"サビ\""),
        QStringLiteral("*TEXT\"さくら\"\r\n"), QStringLiteral("*HEAD \"曲\""), QStringLiteral("*"),
    };
    QRandomGenerator random(seed);
    // Gives 0 to bound - 1, and 0 for a bound of 0, which occurs when a paste picks its source in
    // an empty text.
    const auto below = [&random](int bound) { return bound > 0 ? int(random.bounded(bound)) : 0; };
    for (int step = 0; step < 1000; ++step) {
        const int length = live.buffer.length();
        int choice = below(100);
        // Above 6000 characters an insertion becomes a short deletion, since a full colouring
        // follows each step and long texts would make the run slow. The limit is soft: pastes of
        // up to 1999 characters and undo can still exceed it.
        if (length > 6000 && choice < 35)
            choice = 50;
        QString what;
        // The bounds are cumulative: of 100 draws about 35 insert, 20 delete a little, 5 delete a
        // lot, 5 replace, 7 paste, 14 undo and 14 redo.
        if (choice < 35) {
            const QString piece = pieces.at(below(int(pieces.size())));
            const int at = below(length + 1);
            replaceAt(live.buffer, at, 0, piece);
            what = QStringLiteral("insert \"%1\" at %2").arg(piece).arg(at);
        } else if (choice < 55) {
            const int at = below(length + 1);
            const int count = 1 + below(6);
            replaceAt(live.buffer, at, count, QString());
            what = QStringLiteral("delete %1 at %2").arg(count).arg(at);
        } else if (choice < 60) {
            const int at = below(length + 1);
            const int count = 20 + below(400);
            replaceAt(live.buffer, at, count, QString());
            what = QStringLiteral("delete %1 at %2").arg(count).arg(at);
        } else if (choice < 65) {
            const QString piece = pieces.at(below(int(pieces.size())));
            const int at = below(length + 1);
            const int count = 1 + below(10);
            replaceAt(live.buffer, at, count, piece);
            what = QStringLiteral("replace %1 at %2 by \"%3\"").arg(count).arg(at).arg(piece);
        } else if (choice < 72) {
            // A paste of a stretch of the song itself, whole tags and line ends included.
            const QString text = live.buffer.text();
            const int from = below(int(text.size()));
            const QString block = text.mid(from, 200 + below(1800));
            const int at = below(length + 1);
            replaceAt(live.buffer, at, 0, block);
            what = QStringLiteral("paste %1 characters at %2").arg(block.size()).arg(at);
        } else if (choice < 86) {
            // With nothing to undo this leaves the text alone, as redo does after a new edit. The
            // comparison still runs and must hold.
            live.view.undo();
            what = QStringLiteral("undo");
        } else {
            live.view.redo();
            what = QStringLiteral("redo");
        }
        // Comparing after each step, not once at the end, names the first edit that went wrong
        // before later ones can hide it.
        const QString difference = differenceFromFullColouring(live.buffer, platform);
        if (!difference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(what, difference)));
    }
}

// The probe is the same offset before and after the edit, even when the edit shifts the text, so
// it may point at another character afterwards. A row is valid only if the probe does not have the
// expected colour beforehand.
void tst_livecolouring::edits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("probe"); // an offset whose colour the edit changes
    QTest::addColumn<QColor>("colour");

    // The filler is 200 lines of 6 characters, so 1200 characters part the two unquoted tags and a
    // repaint of the edited line's surroundings cannot reach the first.
    const QString filler = QStringLiteral("; 伴奏\r\n").repeated(200);
    const QString unquotedHeads = QStringLiteral("*HEAD \"a\"\r\n") + filler + QStringLiteral("*HEAD \"b\"\r\n");
    // Offset 10 is the blank after the closing quote at first. The typed g moves the quote from 9
    // to 10, so the blue has to grow with the argument.
    QTest::newRow("typing inside an argument")
        << QStringLiteral("*HEAD\"Son\" x") << 9 << 0 << QStringLiteral("g") << 10 << headBlue;
    QTest::newRow("closing quote typed")
        << QStringLiteral("*TEXT\"abc def") << 9 << 0 << QStringLiteral("\"") << 7 << textBrown;
    QTest::newRow("quoted tag after unquoted ones far before")
        << unquotedHeads + QStringLiteral(";") << int(unquotedHeads.size()) << 0 << QStringLiteral("*HEAD\"c\"\r\n")
        << 0 << black;
    // Offset +5 is the opening quote of the last tag. Without it no quoted *HEAD is left, and the
    // unquoted one at offset 0 gets its colour back.
    QTest::newRow("last quoted tag broken, unquoted ones far before coloured")
        << unquotedHeads + QStringLiteral("*HEAD\"c\"\r\n") << int(unquotedHeads.size()) + 5 << 1 << QString()
        << 0 << headBlue;
    // The quote stands at 305, the 300th character after the opening one at 5, and still closes
    // the tag. One more character makes it the 301st, and the whole argument loses its colour.
    QTest::newRow("closing quote pushed past the 300th")
        << QStringLiteral("*HEAD\"") + QString(299, QLatin1Char('x')) + QStringLiteral("\"z") << 6 << 0
        << QStringLiteral("y") << 300 << black;
    QTest::newRow("line end inside an argument")
        << QStringLiteral("*TEXT\"ab\" c") << 7 << 0 << QStringLiteral("\r\n") << 10 << textBrown;
    // The closing quote at 7 is the last character and must not be red yet. It turns red once a
    // character follows it.
    QTest::newRow("typing after the last character")
        << QStringLiteral("*STOP\"x\"") << 8 << 0 << QStringLiteral("y") << 7 << stopRed;
    QTest::newRow("tag word broken")
        << QStringLiteral("*MARK\"m\" z") << 2 << 1 << QString() << 0 << black;
    // The new quote at 13 ends the *HEAD argument, while *TEXT runs from 8 to 15. Offset 8 lies in
    // both spans and must show the kind painted later.
    QTest::newRow("a later kind painted over an earlier one")
        << QStringLiteral("*HEAD\"A B\" z") << 8 << 0 << QStringLiteral("*TEXT\"") << 8 << textBrown;
}

void tst_livecolouring::edits()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(int, probe);
    QFETCH(QColor, colour);
    TestPlatform platform;
    testing::writeDefaultColours();
    Buffer live;
    live.buffer.setText(text);
    colourFully(live.text, platform);
    // Without this check a row whose probe already had the colour would pass even if the edit
    // painted nothing.
    QVERIFY(testing::colourAt(live.buffer, probe) != colour);

    replaceAt(live.buffer, offset, removed, inserted);

    QCOMPARE(testing::colourAt(live.buffer, probe), colour);
    QCOMPARE(differenceFromFullColouring(live.buffer, platform), QString());
    live.view.undo();
    QCOMPARE(live.buffer.text(), text);
    QVERIFY(testing::colourAt(live.buffer, probe) != colour);
    QCOMPARE(differenceFromFullColouring(live.buffer, platform), QString());
}

// No comparison with a full colouring is possible here, since the *HEAD tag stays black on
// purpose: the edit inside *TEXT repaints that tag and leaves its untouched neighbour as loaded.
void tst_livecolouring::loadPaintsNothingEditsPaintWhatTheyTouch()
{
    TestPlatform platform;
    testing::writeDefaultColours();
    Buffer live;
    live.buffer.setText(QStringLiteral("*HEAD\"a\" *TEXT\"b\""));
    QCOMPARE(testing::colourAt(live.buffer, 0), black);
    QCOMPARE(testing::colourAt(live.buffer, 9), black);

    replaceAt(live.buffer, 15, 0, QStringLiteral("c"));

    QCOMPARE(testing::colourAt(live.buffer, 9), textBrown);
    QCOMPARE(testing::colourAt(live.buffer, 15), textBrown);
    QCOMPARE(testing::colourAt(live.buffer, 0), black);
}

void tst_livecolouring::switchedOff()
{
    TestPlatform platform;
    testing::writeDefaultColours();
    QVERIFY(LiveColouring::switchedOn());
    // The setting is written before the buffer exists, so the test covers starting with the switch
    // off, not turning it off under a living buffer.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("LiveColour"), QStringLiteral("No"));
    QVERIFY(!LiveColouring::switchedOn());
    Buffer live;
    live.buffer.setText(QStringLiteral("*STOP\"s\" x"));
    colourFully(live.text, platform);

    replaceAt(live.buffer, 9, 0, QStringLiteral("*HEAD\"h\""));

    // The switch leaves the full colouring alone: *STOP keeps the red it got there, while the
    // inserted tag, from 9 on, stays in the text colour.
    QCOMPARE(testing::colourAt(live.buffer, 0), stopRed);
    QCOMPARE(testing::colourAt(live.buffer, 10), black);
}

void tst_livecolouring::colouringIsNoEdit()
{
    TestPlatform platform;
    testing::writeDefaultColours();
    Buffer live;
    live.buffer.setText(QStringLiteral("*HEAD \"a\"\r\nb"));
    colourFully(live.text, platform);
    // The spy starts after the load and the full colouring, so the counts below cover the edit and
    // its undo alone.
    QSignalSpy changes(&live.text, &EditorText::edited);

    // The quoted tag takes the colour from the unquoted one before it.
    replaceAt(live.buffer, 12, 0, QStringLiteral("*HEAD\"c\""));

    QCOMPARE(testing::colourAt(live.buffer, 0), black);
    QCOMPARE(testing::colourAt(live.buffer, 12), headBlue);
    QCOMPARE(changes.count(), 1);
    // One step also shows that neither the load nor the full colouring left anything to undo.
    QCOMPARE(live.buffer.document()->availableUndoSteps(), 1);
    QVERIFY(!live.buffer.document()->isRedoAvailable());
    live.view.undo();
    QCOMPARE(changes.count(), 2);
    QCOMPARE(testing::colourAt(live.buffer, 0), headBlue);
    // Undo repaints both tags. Had that gone through the document as an edit, the redo step would
    // be lost here.
    QVERIFY(live.buffer.document()->isRedoAvailable());
    live.view.redo();
    QCOMPARE(testing::colourAt(live.buffer, 0), black);
    QCOMPARE(testing::colourAt(live.buffer, 12), headBlue);
}

QTEST_MAIN(tst_livecolouring)
#include "tst_livecolouring.moc"
