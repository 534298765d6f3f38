// Tests of the tag colouring of the edit buffer: colours read back per character after
// ColourTags whatever the number of tags, the empty and non-decimal keys, the caret, and that
// colouring is no edit (change notification, modified flag, size display, undo history).
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/Opening.h"
#include "editor/TagColouring.h"
#include "platform/Settings.h"
#include "support/ShownColour.h"
#include "support/TestPlatform.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

using testing::TestPlatform;

namespace {

const QString colourSection = QStringLiteral("QUILL-Color");

// Given as red, green, blue. The settings store the same colours as one decimal number with red in
// the lowest byte, so 255 is red and 16711680 is blue.
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor headBlue(0, 0, 255);
const QColor textBrown(128, 64, 0);
const QColor stopRed(255, 0, 0);
const QColor markBlue(0, 63, 155);
const QColor waveCyan(0, 255, 255);
const QColor drumOrange(255, 128, 0);
const QColor fingGreen(0, 255, 0);

// The colours a first run stores, then "KEY=value" overrides (an empty value clears).
void writeColours(const QStringList &overrides = {})
{
    // An example of the stored form: MARK is 10174208, or 155 * 65536 + 63 * 256 + 0, which is red
    // 0, green 63, blue 155, the markBlue above.
    const char *const defaults[][2] = {{"TextBox", "16777215"}, {"TextString", "0"}, {"HEAD", "16711680"},
                                       {"TEXT", "16512"},       {"STOP", "255"},     {"MARK", "10174208"},
                                       {"WAVE", "16776960"},    {"DRUM", "33023"},   {"FING", "65280"}};
    for (const auto &entry : defaults)
        WriteSetting(colourSection, QLatin1String(entry[0]), QLatin1String(entry[1]));
    // Overrides are written after the defaults, so they replace them. Each must contain an equals
    // sign, since the index is used as found. "STOP=" stores an empty value, which is a different
    // case from a decimal number.
    for (const QString &override : overrides) {
        const qsizetype equals = override.indexOf(QLatin1Char('='));
        WriteSetting(colourSection, override.left(equals), override.mid(equals + 1));
    }
}

// An offset counts from 0 in the buffer's text, where a line break takes two characters, and the
// colour is the one that character must show.
struct Probe {
    int offset;
    QColor colour;
};

// The full colouring and how its runs follow edits, without the live colouring.
struct Bare {
    // The setting is written before refreshSettings, which has to read the new value. With the
    // live colouring off, a colour seen in a test comes from an explicit ColourTags call and not
    // from typing. The constructor already writes a setting, so each test creates its TestPlatform
    // first.
    Bare()
    {
        WriteSetting(QStringLiteral("Muse"), QStringLiteral("LiveColour"), QStringLiteral("No"));
        text.live().refreshSettings();
        buffer.setText(QString());
    }
    QPlainTextEdit view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
};

} // namespace

Q_DECLARE_METATYPE(QList<Probe>)

class tst_tagcolouring : public QObject {
    Q_OBJECT

private slots:
    void colourTags_data();
    void colourTags();
    void drawnInTheColours();
    void emptyDocument();
    void emptyBaseKeepsPresentColours();
    void colouringIsNoEdit();
    void undoAfterColouringUndoesTheLastEdit();
    void editsAfterColouring();
    void colourTagsAfterEditsColoursTheTextAsItIsNow();
    // From here on the tests use a whole Form1 window instead of Bare, because they also involve
    // the automatic colouring setting, the document's state or the size display.
    void caretAfterColourTagsAndApplyDisplayColours();
    void applyDisplayColoursWithoutAutomaticColouring();
    void openedDocumentStaysUnmodified();
};

void tst_tagcolouring::colourTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("overrides");
    QTest::addColumn<bool>("coloured"); // false: nothing may have changed
    QTest::addColumn<QList<Probe>>("probes");

    // One tag is 8 characters long, so ten of them fill offsets 0 to 79 and "z" stands at 80. With
    // eleven, "z" moves to 88.
    const QString tenTexts = QStringLiteral("*TEXT\"a\"").repeated(10) + QStringLiteral("z");
    const QString elevenTexts = QStringLiteral("*TEXT\"a\"").repeated(11) + QStringLiteral("z");
    // Each group of eleven takes 88 characters, so STOP begins at 88, MARK at 176 and "z" stands
    // at 264.
    const QString elevenEach = QStringLiteral("*TEXT\"a\"").repeated(11) + QStringLiteral("*STOP\"s\"").repeated(11)
                               + QStringLiteral("*MARK\"m\"").repeated(11) + QStringLiteral("z");
    // These two lengths lie on either side of the limit for finding a closing quote. After 299
    // characters the quote is the 300th and still counts, after 300 it is the 301st and does not.
    const QString x299(299, QLatin1Char('x'));
    const QString x300(300, QLatin1Char('x'));

    // However many tags a song has, it is coloured without a question.
    QTest::newRow("10 quoted TEXT")
        << tenTexts << QStringList() << true << QList<Probe>{{0, textBrown}, {79, textBrown}, {80, black}};
    QTest::newRow("11 quoted TEXT")
        << elevenTexts << QStringList() << true << QList<Probe>{{0, textBrown}, {88, black}};
    QTest::newRow("11 each of TEXT, STOP and MARK")
        << elevenEach << QStringList() << true
        << QList<Probe>{{0, textBrown}, {88, stopRed}, {176, markBlue}, {264, black}};
    QTest::newRow("Song painted whole")
        << QStringLiteral("*HEAD\"Song\" after") << QStringList() << true
        << QList<Probe>{{0, headBlue}, {6, headBlue}, {10, headBlue}, {11, black}, {12, black}};
    // The word and its opening quote take offsets 0 to 5, the argument 6 to 304 and the closing
    // quote 305, which is still blue.
    QTest::newRow("closing quote 300th")
        << QStringLiteral("*HEAD\"") + x299 + QStringLiteral("\"yz") << QStringList() << true
        << QList<Probe>{{5, headBlue}, {6, headBlue}, {305, headBlue}, {306, black}};
    // With the closing quote out of reach, only the word and the opening quote are painted, and
    // the argument stays black from offset 6.
    QTest::newRow("closing quote 301st")
        << QStringLiteral("*HEAD\"") + x300 + QStringLiteral("\"yz") << QStringList() << true
        << QList<Probe>{{5, headBlue}, {6, black}, {306, black}};
    // A blank between word and quote is accepted as long as no *HEAD directly followed by a quote
    // comes later. Here the colour runs up to the closing quote at 11.
    QTest::newRow("unquoted with blank, no quoted later")
        << QStringLiteral("*HEAD \"Song\"\r\nrest") << QStringList() << true
        << QList<Probe>{{0, headBlue}, {5, headBlue}, {11, headBlue}, {14, black}};
    // The same first line, now followed by the form without a blank: the first tag stays black and
    // only the second, at offsets 14 to 23, is painted.
    QTest::newRow("unquoted before quoted")
        << QStringLiteral("*HEAD \"Song\"\r\n*HEAD\"Two\"\r\nend") << QStringList() << true
        << QList<Probe>{{0, black}, {11, black}, {14, headBlue}, {23, headBlue}, {26, black}};
    QTest::newRow("lower-case word")
        << QStringLiteral("*head\"Song\" *Head\"x\"") << QStringList() << true
        << QList<Probe>{{0, black}, {6, black}, {12, black}};
    // STOP differs from HEAD here: with an empty or non-decimal value it is still painted red,
    // while the HEAD rows below expect the tag to be left in the base colour.
    QTest::newRow("empty STOP key painted red")
        << QStringLiteral("*STOP\"x\"y") << QStringList{"STOP="} << true
        << QList<Probe>{{0, stopRed}, {7, stopRed}, {8, black}};
    QTest::newRow("non-decimal STOP key painted red")
        << QStringLiteral("*STOP\"x\"y") << QStringList{"STOP=red"} << true
        << QList<Probe>{{0, stopRed}, {8, black}};
    QTest::newRow("empty HEAD key not recoloured")
        << QStringLiteral("*HEAD\"x\"y *TEXT\"t\"") << QStringList{"HEAD="} << true
        << QList<Probe>{{0, black}, {10, textBrown}};
    // A value that merely begins with digits is not decimal: "12ab" must not be read as 12.
    QTest::newRow("non-decimal HEAD key not recoloured")
        << QStringLiteral("*HEAD\"x\"y") << QStringList{"HEAD=12ab"} << true
        << QList<Probe>{{0, black}};
    // HEAD's argument would run to the next quote, at 13, which is already TEXT's opening quote.
    // From offset 8 TEXT's colour wins, and HEAD keeps only the part before it.
    QTest::newRow("HEAD containing TEXT")
        << QStringLiteral("*HEAD\"A *TEXT\"B\"z") << QStringList() << true
        << QList<Probe>{{0, headBlue}, {6, headBlue}, {7, headBlue}, {8, textBrown}, {14, textBrown}, {15, textBrown}, {16, black}};
    // Each tag with its blank takes 9 characters, so the tags begin at multiples of 9. The blank
    // at 62, after the last one, is black again.
    QTest::newRow("every kind in its colour")
        << QStringLiteral("*HEAD\"h\" *TEXT\"t\" *STOP\"s\" *MARK\"m\" *WAVE\"w\" *DRUM\"d\" *FING\"f\" .")
        << QStringList() << true
        << QList<Probe>{{0, headBlue}, {9, textBrown}, {18, stopRed}, {27, markBlue}, {36, waveCyan}, {45, drumOrange},
                        {54, fingGreen}, {62, black}};
    // CR and LF take offsets 7 and 8, so "b" is at 9 and the closing quote at 10. The argument
    // does not end with its line.
    QTest::newRow("argument over a line end")
        << QStringLiteral("*TEXT\"a\r\nb\"c") << QStringList() << true
        << QList<Probe>{{6, textBrown}, {9, textBrown}, {10, textBrown}, {11, black}};
    // The closing quote at 7 is the last character of the text and is expected in the base colour.
    // In the STOP rows above a "y" follows the tag, and there the same quote at 7 is red.
    QTest::newRow("last character takes the base colour")
        << QStringLiteral("*STOP\"x\"") << QStringList() << true
        << QList<Probe>{{0, stopRed}, {6, stopRed}, {7, black}};
    QTest::newRow("base colour from TextString")
        << QStringLiteral("ab *HEAD\"x\" cd") << QStringList{"TextString=255"} << true
        << QList<Probe>{{0, stopRed}, {3, headBlue}, {12, stopRed}};
    // TextString is changed as well, to show that an empty TextBox stops the whole colouring and
    // not just the background.
    QTest::newRow("empty TextBox changes nothing")
        << QStringLiteral("*HEAD\"x\"y") << QStringList{"TextBox=", "TextString=255"} << false
        << QList<Probe>();
}

void tst_tagcolouring::colourTags()
{
    QFETCH(QString, text);
    QFETCH(QStringList, overrides);
    QFETCH(bool, coloured);
    QFETCH(QList<Probe>, probes);

    TestPlatform platform;
    writeColours(overrides);
    Bare bare;
    bare.buffer.setText(text);
    // A caret away from the start makes a moved caret visible. It is read back, so the later
    // comparison uses the position the buffer really took.
    bare.buffer.setSelStart(3);
    const int caret = bare.buffer.selStart();
    const QColor backgroundBefore = bare.buffer.backColour();
    // Kept for the rows that expect no change: every character is compared with the colour it had
    // before the call.
    QList<QColor> coloursBefore;
    for (int offset = 0; offset < text.size(); ++offset)
        coloursBefore.append(testing::colourAt(bare.buffer, offset));

    colouring::ColourTags(bare.text);

    QVERIFY(platform.dialogs.messages().isEmpty());
    QVERIFY(platform.dialogs.errors().isEmpty());

    if (!coloured) {
        QCOMPARE(bare.buffer.backColour(), backgroundBefore);
        for (int offset = 0; offset < text.size(); ++offset)
            QCOMPARE(testing::colourAt(bare.buffer, offset), coloursBefore.at(offset));
        return;
    }
    QCOMPARE(bare.buffer.backColour(), white);
    for (const Probe &probe : probes) {
        // QFAIL is used in place of QCOMPARE so that the message names the offset along with both
        // colours.
        if (testing::colourAt(bare.buffer, probe.offset) != probe.colour)
            QFAIL(qPrintable(QStringLiteral("offset %1 is %2, expected %3")
                                 .arg(probe.offset)
                                 .arg(testing::colourAt(bare.buffer, probe.offset).name(), probe.colour.name())));
    }
    // Colouring leaves the caret where the user had it.
    QCOMPARE(bare.buffer.selStart(), caret);
    QCOMPARE(bare.buffer.selLength(), 0);
}

void tst_tagcolouring::drawnInTheColours()
{
    TestPlatform platform;
    writeColours();
    Bare bare;
    // The pixels are compared exactly, and smoothed glyph edges are blends of text and background.
    // Large bold letters have strokes wide enough to contain pixels of the pure colour.
    QFont font = bare.view.font();
    font.setPixelSize(40);
    font.setBold(true);
    bare.view.setFont(font);
    bare.view.resize(600, 200);
    bare.buffer.setText(QStringLiteral("*HEAD\"MMMM\" MMMM"));
    // Draws the viewport into an image, so this checks what the user would see and not just the
    // colour recorded for a character.
    const auto hasPixel = [&bare](const QColor &colour) {
        const QImage image = bare.view.viewport()->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    // Without this check, blue from anywhere else in the view could pass for the tag's colour
    // below.
    QVERIFY(!hasPixel(headBlue));
    colouring::ColourTags(bare.text);
    // With updates left disabled the view would stop redrawing itself on screen, which the colour
    // checks elsewhere would not notice.
    QVERIFY(bare.view.updatesEnabled());
    QVERIFY(hasPixel(headBlue));
    QVERIFY(hasPixel(black));
}

void tst_tagcolouring::emptyDocument()
{
    TestPlatform platform;
    writeColours({QStringLiteral("TextBox=65280"), QStringLiteral("TextString=255")});
    Bare bare;
    colouring::ColourTags(bare.text);
    QVERIFY(platform.dialogs.calls().isEmpty());
    QCOMPARE(bare.buffer.backColour(), fingGreen);
    // An empty document has no character to probe, so the text is typed after the colouring and
    // must take the base colour set for it.
    QTest::keyClicks(&bare.view, QStringLiteral("ab"));
    QCOMPARE(bare.buffer.text(), QStringLiteral("ab"));
    QCOMPARE(testing::colourAt(bare.buffer, 0), stopRed);
    QCOMPARE(testing::colourAt(bare.buffer, 1), stopRed);
}

void tst_tagcolouring::emptyBaseKeepsPresentColours()
{
    TestPlatform platform;
    writeColours();
    Bare bare;
    bare.buffer.setText(QStringLiteral("*HEAD\"a\" *TEXT\"b\" z"));
    colouring::ColourTags(bare.text);
    // On the second pass the empty HEAD and TextString leave blue and black as the first pass
    // painted them, while TEXT turns from brown to green. An empty value therefore means "keep",
    // not "reset".
    writeColours({QStringLiteral("TextString="), QStringLiteral("HEAD="), QStringLiteral("TEXT=65280")});
    colouring::ColourTags(bare.text);
    QCOMPARE(testing::colourAt(bare.buffer, 0), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 9), fingGreen);
    QCOMPARE(testing::colourAt(bare.buffer, 18), black);
}

void tst_tagcolouring::colouringIsNoEdit()
{
    TestPlatform platform;
    writeColours();
    Bare bare;
    bare.buffer.setText(QStringLiteral("*HEAD\"Song\"\r\n*TEXT\"a\" b"));
    // The spies are attached after setText, so they count signals from the colouring alone.
    QSignalSpy changes(&bare.text, &EditorText::edited);
    // QTextDocument also emits contentsChange when formatting is applied through a cursor, so a
    // count of 0 rules out painting the tags as character formats of the document.
    QSignalSpy contents(bare.buffer.document(), &QTextDocument::contentsChange);
    const int undoSteps = bare.buffer.document()->availableUndoSteps();
    colouring::ColourTags(bare.text);
    QCOMPARE(testing::colourAt(bare.buffer, 0), headBlue);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(contents.count(), 0);
    QCOMPARE(bare.buffer.document()->availableUndoSteps(), undoSteps);
    QVERIFY(!bare.buffer.document()->isModified());
}

void tst_tagcolouring::undoAfterColouringUndoesTheLastEdit()
{
    TestPlatform platform;
    writeColours();
    Bare bare;
    bare.buffer.setText(QStringLiteral("*HEAD\"Song\" x"));
    // Offset 13 is the end of the text, so the typed letters extend the last word and leave the
    // tag alone.
    bare.buffer.setSelStart(13);
    QTest::keyClicks(&bare.view, QStringLiteral("yz"));
    QCOMPARE(bare.buffer.text(), QStringLiteral("*HEAD\"Song\" xyz"));
    colouring::ColourTags(bare.text);
    QCOMPARE(testing::colourAt(bare.buffer, 0), headBlue);

    // Both letters were typed in one run and form one undo step. If the colouring had added a step
    // of its own, this undo would remove that one and "yz" would remain.
    bare.view.undo();
    QCOMPARE(bare.buffer.text(), QStringLiteral("*HEAD\"Song\" x"));
    QCOMPARE(testing::colourAt(bare.buffer, 0), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 10), headBlue);
    bare.view.redo();
    QCOMPARE(bare.buffer.text(), QStringLiteral("*HEAD\"Song\" xyz"));
}

void tst_tagcolouring::editsAfterColouring()
{
    TestPlatform platform;
    // Green serves as the base colour in this test, so fingGreen below means ordinary text and has
    // nothing to do with a FING tag.
    writeColours({QStringLiteral("TextString=65280")});
    Bare bare;
    bare.buffer.setText(QStringLiteral("*HEAD\"Song\" x\r\n*STOP\"s\" y"));
    colouring::ColourTags(bare.text);

    // Typed right after the closing quote: the base colour, the tag keeps its own.
    bare.buffer.setSelStart(11);
    // The closing quote is at 10, so the "q" lands at 11, directly against the painted run, which
    // must not grow over it.
    QTest::keyClicks(&bare.view, QStringLiteral("q"));
    QCOMPARE(testing::colourAt(bare.buffer, 10), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 11), fingGreen);

    // A line break typed inside the argument: both halves keep the tag colour.
    bare.buffer.setSelStart(8);
    // The caret is between "So" and "ng". The break takes offsets 8 and 9, which moves "n" to 10,
    // the closing quote to 12 and "q" to 13.
    QTest::keyClick(&bare.view, Qt::Key_Return);
    QCOMPARE(bare.buffer.text(), QStringLiteral("*HEAD\"So\r\nng\"q x\r\n*STOP\"s\" y"));
    QCOMPARE(testing::colourAt(bare.buffer, 7), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 10), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 12), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 13), fingGreen);

    // Joining the lines again: later tags moved with the text.
    bare.buffer.setSelStart(10);
    // Offset 10 is the start of the second line, so one Backspace removes the CR and LF together.
    // *STOP then begins at 16, after 14 characters and the remaining break, and the blank behind
    // it is at 24.
    QTest::keyClick(&bare.view, Qt::Key_Backspace);
    QCOMPARE(bare.buffer.text(), QStringLiteral("*HEAD\"Song\"q x\r\n*STOP\"s\" y"));
    QCOMPARE(testing::colourAt(bare.buffer, 9), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 16), stopRed);
    QCOMPARE(testing::colourAt(bare.buffer, 24), fingGreen);

    // A new text drops every painted colour.
    bare.buffer.setText(QStringLiteral("*STOP\"s\" y"));
    // The new text begins with a tag, yet it shows the base colour because ColourTags has not run
    // on it.
    QCOMPARE(testing::colourAt(bare.buffer, 0), fingGreen);
}

// The full colouring takes its spans from what the live colouring keeps, which must follow
// every edit also when it paints nothing.
void tst_tagcolouring::colourTagsAfterEditsColoursTheTextAsItIsNow()
{
    TestPlatform platform;
    writeColours();
    Bare bare;
    bare.buffer.setText(QStringLiteral("*TEXT\"t\" x"));
    colouring::ColourTags(bare.text);
    QCOMPARE(testing::colourAt(bare.buffer, 0), textBrown);

    // Two edits follow, without any colouring between them: a HEAD tag is typed at the end, then
    // the first star is deleted, which turns the TEXT tag into plain text and moves everything
    // after it back by one.
    bare.buffer.setSelStart(10);
    QTest::keyClicks(&bare.view, QStringLiteral(" *HEAD\"h\" y"));
    bare.buffer.setSelStart(0);
    bare.buffer.setSelLength(1);
    bare.buffer.setSelText(QString());
    QCOMPARE(bare.buffer.text(), QStringLiteral("TEXT\"t\" x *HEAD\"h\" y"));
    // The typed tag is still black because the live colouring is off. This also shows that the
    // blue below comes from the next call.
    QCOMPARE(testing::colourAt(bare.buffer, 10), black);

    colouring::ColourTags(bare.text);
    // Nothing of the earlier brown may remain here, since this text is no tag any more.
    QCOMPARE(testing::colourAt(bare.buffer, 0), black);
    QCOMPARE(testing::colourAt(bare.buffer, 10), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 17), headBlue);
    QCOMPARE(testing::colourAt(bare.buffer, 18), black);

    // The undo puts the star back, so TEXT is a tag again and HEAD moves from 10 to 11. Changes
    // made by undo have to be followed like typed ones.
    bare.view.undo();
    QCOMPARE(bare.buffer.text(), QStringLiteral("*TEXT\"t\" x *HEAD\"h\" y"));
    colouring::ColourTags(bare.text);
    QCOMPARE(testing::colourAt(bare.buffer, 0), textBrown);
    QCOMPARE(testing::colourAt(bare.buffer, 11), headBlue);
}

void tst_tagcolouring::caretAfterColourTagsAndApplyDisplayColours()
{
    TestPlatform platform;
    writeColours();
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), QStringLiteral("Yes"));
    Form1 window;
    EditorText &text = window.editorText();
    EditBuffer &buffer = text.buffer();
    buffer.setText(QStringLiteral("abc *HEAD\"x\" def"));

    // The selection covers offsets 5 to 7, inside the tag at 4 to 11, so the colouring works on
    // the very characters that are selected.
    buffer.setSelStart(5);
    buffer.setSelLength(3);
    colouring::ColourTags(text);
    QCOMPARE(buffer.selStart(), 5);
    QCOMPARE(buffer.selLength(), 3);

    // Selected again so that the second call starts from the same state. The two functions differ
    // here: ColourTags keeps the selection, while ApplyDisplayColours keeps its start and drops
    // its length.
    buffer.setSelStart(5);
    buffer.setSelLength(3);
    colouring::ApplyDisplayColours(text);
    QCOMPARE(buffer.selStart(), 5);
    QCOMPARE(buffer.selLength(), 0);
    QCOMPARE(testing::colourAt(buffer, 4), headBlue);
}

void tst_tagcolouring::applyDisplayColoursWithoutAutomaticColouring()
{
    TestPlatform platform;
    writeColours();
    Form1 window;
    EditorText &text = window.editorText();
    EditBuffer &buffer = text.buffer();
    buffer.setText(QStringLiteral("abc *HEAD\"x\" def"));
    // The tag is painted first, so the checks below can show that its colour is taken away and not
    // merely that none was added.
    colouring::ColourTags(text);
    QCOMPARE(testing::colourAt(buffer, 4), headBlue);

    // Only "Yes" switches automatic colouring on; otherwise the base colours alone, and an
    // empty background does not stop the text colour.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), QStringLiteral("yes"));
    writeColours({QStringLiteral("TextBox="), QStringLiteral("TextString=255")});
    const QColor backgroundBefore = buffer.backColour();
    buffer.setSelStart(7);
    colouring::ApplyDisplayColours(text);
    QCOMPARE(buffer.backColour(), backgroundBefore);
    QCOMPARE(testing::colourAt(buffer, 0), stopRed);
    // Offset 4 was blue before the call. With automatic colouring off, the base colour covers the
    // tags as well.
    QCOMPARE(testing::colourAt(buffer, 4), stopRed);
    QCOMPARE(buffer.selStart(), 7);
    QVERIFY(platform.dialogs.calls().isEmpty());

    // The opposite case: the background is set and the text colour is empty. The text keeps the
    // red of the previous call, so each of the two values is handled by itself.
    writeColours({QStringLiteral("TextBox=65280"), QStringLiteral("TextString=")});
    colouring::ApplyDisplayColours(text);
    QCOMPARE(buffer.backColour(), fingGreen);
    QCOMPARE(testing::colourAt(buffer, 0), stopRed);
}

void tst_tagcolouring::openedDocumentStaysUnmodified()
{
    TestPlatform platform;
    writeColours();
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), QStringLiteral("Yes"));
    const QString path = platform.writeFile(QStringLiteral("songs/song.mus"),
                                            QByteArray("*HEAD\"Song\"\r\n*TEXT\"a\"\r\nabc\r\n"));
    Form1 window;
    QVERIFY(window.opening().open({OpenSource::Browser, path}).result == Opening::LoadResult::Loaded);
    const auto *sizeLabel = window.findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY(sizeLabel);
    // Remembered after loading, so a colouring that counted as an edit or altered the text length
    // would show up as a different size text.
    const QString sizeText = sizeLabel->text();
    QVERIFY(!window.document().isModified());

    colouring::ApplyDisplayColours(window.editorText());
    QCOMPARE(testing::colourAt(window.buffer(), 0), headBlue);
    QVERIFY(!window.document().isModified());
    QCOMPARE(sizeLabel->text(), sizeText);

    // The flag is live: a real edit still marks the document.
    window.buffer().setSelStart(0);
    // Nothing is selected, so this inserts "x" at the start. Without this step a modified flag
    // that stayed false whatever happened would pass the checks above.
    window.buffer().setSelText(QStringLiteral("x"));
    QVERIFY(window.document().isModified());
}

// The tests build widgets and send them key events, so a full QApplication is needed.
QTEST_MAIN(tst_tagcolouring)
#include "tst_tagcolouring.moc"
