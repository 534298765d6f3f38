// The line-number margin and the current-line band of the edit buffer: numbers stay with
// their lines through edits that add and remove lines and through scrolling, the band and
// the standing-out number follow the caret, the switch hides the margin inside the view's
// frame, and the painted colours come from a light or a dark background.
#include "editor/BufferView.h"
#include "editor/EditBuffer.h"
#include "editor/LineNumberMargin.h"
#include "editor/MarginColours.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <array>
#include <functional>

namespace {

// Lines are joined, with no break after the last, so the block count equals the count asked for.
// Each line's text holds its original number, which lets a test find it again after edits have
// moved it.
QString numberedLines(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines.append(QStringLiteral("line %1").arg(line));
    return lines.join(QStringLiteral("\r\n"));
}

struct Buffer {
    Buffer()
    {
        view.resize(400, 300);
        view.show();
        // QVERIFY would merely return from the constructor and let the test go on, so a view that
        // never appears ends the run. The tests that read pixels need it on screen.
        if (!QTest::qWaitForWindowExposed(&view, 30000))
            qFatal("the view never showed");
    }

    // The number the margin shows beside the line that holds the text, scrolled into view.
    int numberBeside(const QString &text)
    {
        const QTextBlock block = view.document()->find(text).block();
        if (!block.isValid())
            return -1;
        QTextCursor cursor(block);
        view.setTextCursor(cursor);
        view.ensureCursorVisible();
        // Taken after scrolling, as the caret's rectangle is in viewport coordinates. Asking for a
        // range of one pixel row gives the line at that height.
        const int middle = view.cursorRect().center().y();
        for (const BufferView::VisibleLine &line : view.visibleLines(middle, middle))
            return line.number;
        return 0;
    }

    // Every number shown sits beside the line it names.
    bool numbersBesideTheirLines() const
    {
        const QList<BufferView::VisibleLine> lines = view.visibleLines(0, view.viewport()->height());
        // An empty list would pass the loop below without checking anything.
        if (lines.isEmpty())
            return false;
        for (const BufferView::VisibleLine &line : lines) {
            // Asks the text view itself which block lies at the middle of the line's height, a
            // source independent of the reported number. Blocks count from 0, numbers from 1.
            const QTextCursor at = view.cursorForPosition(QPoint(1, line.top + line.height / 2));
            if (at.blockNumber() + 1 != line.number)
                return false;
        }
        return true;
    }

    // What the screen shows of a part of the view, once pending repaints are done.
    static QImage shown(QWidget *part)
    {
        QCoreApplication::processEvents();
        // The grab takes the top-level window, so the part's corner is first translated into that
        // window's coordinates.
        const QPoint at = part->mapTo(part->window(), QPoint());
        return part->screen()->grabWindow(part->window()->winId(), at.x(), at.y(), part->width(), part->height()).toImage();
    }
    QImage margin() const { return shown(view.lineNumberMargin()); }

    // Must come before the buffer, which is built on its address.
    BufferView view;
    EditBuffer buffer{&view};
};

// The darkest (or, on a dark background, the lightest) pixel of a row of the image.
int farthestLightness(const QImage &image, int top, int height, bool dark)
{
    int farthest = dark ? 0 : 255;
    for (int y = top; y < top + height && y < image.height(); ++y) {
        // The rule at the right edge is no number.
        for (int x = 0; x < image.width() - 2; ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            farthest = dark ? std::max(farthest, lightness) : std::min(farthest, lightness);
        }
    }
    return farthest;
}

} // namespace

class tst_linenumbermargin : public QObject {
    Q_OBJECT

private slots:
    void numbersFollowEdits_data();
    void numbersFollowEdits();
    void numbersFollowScrolling();
    void wheelOverTheNumbersScrolls();
    void widthFollowsDigitsAndFont();
    void bandFollowsCaret();
    void caretNumberStandsOut_data();
    void caretNumberStandsOut();
    void switchedOffLeavesTheWholeView();
};

void tst_linenumbermargin::numbersFollowEdits_data()
{
    using Edit = std::function<void(Buffer &)>;
    // The column's type has to be the very type that QFETCH names in the test, or the fetch fails.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("numberOfLine30");
    QTest::addColumn<int>("lineCount");

    // Puts the caret at the start of the line, where the keys and the paste of the rows below take
    // effect.
    const auto at = [](Buffer &b, const QString &text) {
        QTextCursor cursor(b.view.document()->find(text).block());
        b.view.setTextCursor(cursor);
    };
    QTest::newRow("Enter twice in line 5") << Edit([at](Buffer &b) {
        at(b, QStringLiteral("line 5"));
        QTest::keyClick(&b.view, Qt::Key_Return);
        QTest::keyClick(&b.view, Qt::Key_Return);
    }) << 32 << 42;
    QTest::newRow("Backspace at the start of line 5") << Edit([at](Buffer &b) {
        at(b, QStringLiteral("line 5"));
        QTest::keyClick(&b.view, Qt::Key_Backspace);
    }) << 29 << 39;
    QTest::newRow("three lines pasted") << Edit([at](Buffer &b) {
        at(b, QStringLiteral("line 2"));
        QApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\nc\r\n"));
        b.view.paste();
    }) << 33 << 43;
    const auto deleteLines3To12 = [](Buffer &b) {
        const int from = int(b.buffer.text().indexOf(QStringLiteral("line 3")));
        b.buffer.setSelStart(from);
        b.buffer.setSelLength(int(b.buffer.text().indexOf(QStringLiteral("line 13"))) - from);
        QTest::keyClick(&b.view, Qt::Key_Delete);
    };
    QTest::newRow("lines 3 to 12 deleted") << Edit(deleteLines3To12) << 20 << 30;
    QTest::newRow("the deletion undone") << Edit([deleteLines3To12](Buffer &b) {
        deleteLines3To12(b);
        b.view.undo();
    }) << 30 << 40;
    // One new line in front of the forty shifts every number by one, although the whole document
    // is replaced.
    QTest::newRow("whole text replaced") << Edit([](Buffer &b) {
        b.buffer.setText(QStringLiteral("x\r\n") + numberedLines(40));
    }) << 31 << 41;
}

void tst_linenumbermargin::numbersFollowEdits()
{
    QFETCH(std::function<void(Buffer &)>, edit);
    QFETCH(int, numberOfLine30);
    QFETCH(int, lineCount);
    Buffer b;
    b.buffer.setText(numberedLines(40));
    // Checked before the edit too, so that the view has already shown numbers which the edit must
    // then change.
    QCOMPARE(b.numberBeside(QStringLiteral("line 30")), 30);

    edit(b);

    QCOMPARE(b.view.document()->blockCount(), lineCount);
    QCOMPARE(b.numberBeside(QStringLiteral("line 30")), numberOfLine30);
    QVERIFY(b.numbersBesideTheirLines());
    // As the line display and the jump count lines.
    QCOMPARE(b.view.caretLineNumber(), b.buffer.caretLine() + 1);
    QCOMPARE(b.view.visibleLines(b.view.cursorRect().center().y(), b.view.cursorRect().center().y()).constFirst().number,
             b.buffer.caretLine() + 1);
}

void tst_linenumbermargin::numbersFollowScrolling()
{
    Buffer b;
    b.buffer.setText(numberedLines(500));
    QScrollBar *bar = b.view.verticalScrollBar();
    // Jumps down and back up, to the two ends and to places between them, as a margin might keep
    // up in one direction and not in the other.
    for (const int value : {bar->maximum() / 2, bar->maximum(), 7, 0}) {
        bar->setValue(value);
        QVERIFY(b.numbersBesideTheirLines());
        const BufferView::VisibleLine first = b.view.visibleLines(0, b.view.viewport()->height()).constFirst();
        QCOMPARE(first.number, b.view.cursorForPosition(QPoint(1, first.top + 1)).blockNumber() + 1);
        // The first reported line begins no lower than the document's own margin, so no line
        // visible above it has been left out.
        QVERIFY(first.top <= b.view.document()->documentMargin());
    }
}

void tst_linenumbermargin::wheelOverTheNumbersScrolls()
{
    Buffer b;
    b.buffer.setText(numberedLines(500));
    QWidget *margin = b.view.lineNumberMargin();
    const QPointF at(margin->rect().center());
    // One notch of an ordinary wheel, turned towards the user. It is sent to the margin itself,
    // which has to pass it on for the text to scroll.
    QWheelEvent turn(at, margin->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(margin, &turn);
    QVERIFY(b.view.verticalScrollBar()->value() > 0);
    QVERIFY(b.numbersBesideTheirLines());
}

void tst_linenumbermargin::widthFollowsDigitsAndFont()
{
    Buffer b;
    LineNumberMargin *margin = b.view.lineNumberMargin();
    b.buffer.setText(numberedLines(5));
    // Five lines need one digit, yet the width must equal that for 999 lines below: the margin
    // keeps room for three digits, so short texts do not shift as they grow.
    const int threeDigits = margin->width();
    QVERIFY(threeDigits > 0);
    // right() is the last column inside the rectangle, so the text area begins one past it, with
    // neither gap nor overlap.
    QCOMPARE(b.view.viewport()->geometry().left(), margin->geometry().right() + 1);

    b.buffer.setText(numberedLines(999));
    QCOMPARE(margin->width(), threeDigits);
    b.buffer.setSelStart(b.buffer.length());
    QTest::keyClick(&b.view, Qt::Key_Return);
    const int fourDigits = margin->width();
    QVERIFY(fourDigits > threeDigits);
    QCOMPARE(b.view.viewport()->geometry().left(), margin->geometry().right() + 1);
    QTest::keyClick(&b.view, Qt::Key_Backspace);
    QCOMPARE(margin->width(), threeDigits);

    // In the buffer's font: a larger font, a wider margin and taller lines.
    const auto firstLine = [&b] { return b.view.visibleLines(0, b.view.viewport()->height()).constFirst(); };
    const int lineHeight = firstLine().height;
    QFont larger = b.view.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    b.view.setFont(larger);
    QVERIFY(margin->width() > threeDigits);
    QVERIFY(firstLine().height > lineHeight);
    QVERIFY(b.numbersBesideTheirLines());
}

void tst_linenumbermargin::bandFollowsCaret()
{
    Buffer b;
    b.buffer.setText(numberedLines(10));
    const auto bandColourAt = [&b](int line) {
        const QList<BufferView::VisibleLine> lines = b.view.visibleLines(0, b.view.viewport()->height());
        const BufferView::VisibleLine &shown = lines.at(line - lines.constFirst().number);
        // Right of every line's text, where only the band or the background is painted.
        const QImage image = Buffer::shown(b.view.viewport());
        return image.pixelColor(image.width() - 3, shown.top + shown.height / 2);
    };
    for (const QColor background : {QColor(Qt::white), QColor(20, 20, 60)}) {
        b.buffer.setBackColour(background);
        // The expected colour comes from the same background the buffer was given, so both rounds
        // check that the view follows a change of background.
        const QColor band = MarginColours::forBackground(background).band;
        b.buffer.setSelStart(int(b.buffer.text().indexOf(QStringLiteral("line 4"))));
        // Repainting may come late, so the new band is waited for; once it is there, the line it
        // left can be checked straight away.
        QTRY_COMPARE_WITH_TIMEOUT(bandColourAt(4), band, 30000);
        QCOMPARE(bandColourAt(3), background);

        QTest::keyClick(&b.view, Qt::Key_Down);
        QTest::keyClick(&b.view, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(bandColourAt(6), band, 30000);
        QCOMPARE(bandColourAt(4), background);

        // A selection's band is the line of its start, as the line display counts, whichever
        // way it was made.
        QTest::keyClick(&b.view, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(b.view.caretLineNumber(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(bandColourAt(5), band, 30000);
        QCOMPARE(bandColourAt(6), background);
        QTest::keyClick(&b.view, Qt::Key_Down);
        QTest::keyClick(&b.view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&b.view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(b.view.caretLineNumber(), 6);
        QTRY_COMPARE_WITH_TIMEOUT(bandColourAt(6), band, 30000);
        QCOMPARE(bandColourAt(8), background);
    }
}

void tst_linenumbermargin::caretNumberStandsOut_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << QColor(255, 255, 240) << false;
    QTest::newRow("dark") << QColor(0, 0, 64) << true;
}

void tst_linenumbermargin::caretNumberStandsOut()
{
    QFETCH(QColor, background);
    QFETCH(bool, dark);
    Buffer b;
    b.buffer.setText(numberedLines(10));
    b.buffer.setBackColour(background);
    b.buffer.setSelStart(int(b.buffer.text().indexOf(QStringLiteral("line 3"))));
    const QList<BufferView::VisibleLine> lines = b.view.visibleLines(0, b.view.viewport()->height());
    const auto row = [&lines](int number) { return lines.at(number - 1); };

    // Grabs the margin afresh: the farthest lightness in row 3, that in row 4, and a pixel in the
    // corner of row 2, clear of digits, which stands for the margin's background.
    const auto extremes = [&] {
        const QImage margin = b.margin();
        return std::array<int, 3>{farthestLightness(margin, row(3).top, row(3).height, dark),
                                  farthestLightness(margin, row(4).top, row(4).height, dark),
                                  margin.pixelColor(1, row(2).top + 1).lightness()};
    };
    // The digits themselves differ, so each line is compared with itself, caret or not.
    const auto further = [dark](int a, int b) { return dark ? a > b : a < b; };
    const std::array<int, 3> onThree = extremes();
    QCOMPARE(onThree[2], background.lightness());
    // Numbers are drawn, leaning away from the background.
    QVERIFY2(further(onThree[1], background.lightness() + (dark ? 60 : -60)), qPrintable(QString::number(onThree[1])));

    QTest::keyClick(&b.view, Qt::Key_Down);
    // Row 3 must come closer to the background than it was with the caret, and row 4 must move
    // further away than it was without it. Every attempt takes new grabs until both hold.
    QTRY_VERIFY2_WITH_TIMEOUT(further(onThree[0], extremes()[0]) && further(extremes()[1], onThree[1]),
                 qPrintable(QStringLiteral("%1 %2").arg(extremes()[0]).arg(extremes()[1])), 30000);
}

void tst_linenumbermargin::switchedOffLeavesTheWholeView()
{
    Buffer b;
    b.buffer.setText(numberedLines(10));
    const QRect frame = b.view.geometry();
    // Measured with ten lines, so the text must be back to ten before the left edge is compared
    // again at the end.
    const int withNumbers = b.view.viewport()->geometry().left();

    b.view.setLineNumbersShown(false);
    QVERIFY(!b.view.lineNumbersShown());
    QVERIFY(!b.view.lineNumberMargin()->isVisible());
    // With the margin hidden, the text area begins right inside the frame, so no strip stays
    // reserved.
    QCOMPARE(b.view.viewport()->geometry().left(), b.view.contentsRect().left());
    QCOMPARE(b.view.geometry(), frame);
    // Edits while hidden leave the text where it is.
    b.buffer.setText(numberedLines(2000));
    QCOMPARE(b.view.viewport()->geometry().left(), b.view.contentsRect().left());
    b.buffer.setText(numberedLines(10));

    b.view.setLineNumbersShown(true);
    QVERIFY(b.view.lineNumberMargin()->isVisible());
    QCOMPARE(b.view.viewport()->geometry().left(), withNumbers);
    // The outer geometry is the same in both states, so switching the numbers moves nothing around
    // the view.
    QCOMPARE(b.view.geometry(), frame);
}

QTEST_MAIN(tst_linenumbermargin)
#include "tst_linenumbermargin.moc"
