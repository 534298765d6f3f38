// Zoom of the edit buffer: the ladder of sizes and its ends at 6 and 72 points, the way
// back to the chosen size, and Ctrl with the mouse wheel, whole notches or touchpad parts.
#include "editor/BufferView.h"
#include "editor/BufferZoom.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Drives BufferZoom on a BufferView by direct calls and by wheel events sent to the view's
// viewport, and reads the outcome from the view's font. The size chosen through setChosenFont is
// kept apart from the zoomed one, so resetZoom can return to it even when it is not on the ladder.
// ScrollableView adds enough lines for scrolling, to tell a wheel turn that zooms from one that
// scrolls.
void turnWheel(BufferView &view, int angle, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(view.viewport()->rect().center());
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

// The family and the bold style give the tests something to check besides the size, as zooming has
// to keep both.
QFont fontOf(double points)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// A shown view at 9 points with more lines than it can show.
struct ScrollableView {
    // view and zoom are declared further down but already constructed when this body runs.
    ScrollableView()
    {
        zoom.setChosenFont(fontOf(9));
        // 200 line breaks in a view 200 pixels high leave the vertical scroll bar room to move.
        view.setPlainText(QString(200, QLatin1Char('\n')));
        view.resize(300, 200);
        view.show();
    }

    BufferView view;
    // Stays below view because it is given view's address; it is then constructed after view and
    // destroyed before it.
    BufferZoom zoom{&view};
};

} // namespace

class tst_bufferzoom : public QObject {
    Q_OBJECT

private slots:
    void ladder_data();
    void ladder();
    void stopsAtTheEnds();
    void backToTheChosenSize();
    void wheelWithCtrl_data();
    void wheelWithCtrl();
    void wheelWithoutCtrlScrolls();
    void fontGivenInPixels();
};

void tst_bufferzoom::ladder_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("larger");
    QTest::addColumn<double>("smaller");
    QTest::newRow("the default 9") << 9.0 << 10.0 << 8.0;
    QTest::newRow("12 to 14") << 12.0 << 14.0 << 11.0;
    // A size between two steps goes to the nearest step on either side, here 10 or 9.
    QTest::newRow("off the ladder") << 9.5 << 10.0 << 9.0;
    // 13.9999 has to count as 14. An exact comparison would find 14 to be the next larger size,
    // and zooming in would seem to do nothing.
    QTest::newRow("as stored, four decimals") << 13.9999 << 16.0 << 12.0;
    QTest::newRow("smallest") << 6.0 << 7.0 << 6.0;
    QTest::newRow("largest") << 72.0 << 72.0 << 64.0;
    // Beyond the ladder a step leads back onto it or does nothing: smaller than 4 stays 4 and does
    // not jump up to 6.
    QTest::newRow("below the ladder") << 4.0 << 6.0 << 4.0;
    QTest::newRow("above the ladder") << 100.0 << 100.0 << 72.0;
}

void tst_bufferzoom::ladder()
{
    QFETCH(double, size);
    QFETCH(double, larger);
    QFETCH(double, smaller);
    QCOMPARE(zoomsteps::larger(size), larger);
    QCOMPARE(zoomsteps::smaller(size), smaller);
}

void tst_bufferzoom::stopsAtTheEnds()
{
    BufferView view;
    BufferZoom zoom(&view);
    zoom.setChosenFont(fontOf(9));
    // 40 steps are more than the ladder has, so the last ones press against its end.
    for (int step = 0; step < 40; ++step)
        zoom.zoomIn();
    QCOMPARE(view.font().pointSizeF(), 72.0);
    // One step down must act at once. If the extra steps had been counted, the size would still be
    // 72.
    zoom.zoomOut();
    QCOMPARE(view.font().pointSizeF(), 64.0);
    for (int step = 0; step < 40; ++step)
        zoom.zoomOut();
    QCOMPARE(view.font().pointSizeF(), 6.0);
    // Only the size changes.
    QCOMPARE(view.font().family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(view.font().bold());
}

void tst_bufferzoom::backToTheChosenSize()
{
    BufferView view;
    BufferZoom zoom(&view);
    zoom.setChosenFont(fontOf(9.5));
    zoom.zoomIn();
    zoom.zoomIn();
    // 9.5 is off the ladder, so the first step reaches 10 and the second 11.
    QCOMPARE(view.font().pointSizeF(), 11.0);
    zoom.resetZoom();
    QCOMPARE(view.font().pointSizeF(), 9.5);

    // A new choice is the size to go back to from then on.
    zoom.zoomOut();
    // Set while zoomed out, so the new font has to replace both the current size and the one
    // remembered.
    zoom.setChosenFont(fontOf(20));
    zoom.zoomOut();
    zoom.resetZoom();
    QCOMPARE(view.font().pointSizeF(), 20.0);
    QCOMPARE(zoom.chosenSize(), 20.0);
}

void tst_bufferzoom::wheelWithCtrl_data()
{
    // Each number is one wheel event's angle in eighths of a degree; 120 is a full notch.
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<double>("size");
    QTest::newRow("one notch up") << QList<int>{120} << 10.0;
    QTest::newRow("one notch down") << QList<int>{-120} << 8.0;
    QTest::newRow("two notches at once") << QList<int>{240} << 11.0;
    // 40 + 40 + 40 = 120, so the parts must be added up between events. Treated singly, none of
    // them would zoom.
    QTest::newRow("touchpad parts adding to a notch") << QList<int>{40, 40, 40} << 10.0;
    // 50 + 50 = 100 stays below a notch, and the size must not move.
    QTest::newRow("parts short of a notch") << QList<int>{50, 50} << 9.0;
    QTest::newRow("there and back") << QList<int>{120, -120} << 9.0;
}

void tst_bufferzoom::wheelWithCtrl()
{
    QFETCH(QList<int>, angles);
    QFETCH(double, size);
    ScrollableView shown;
    BufferView &view = shown.view;
    // Compared again after the turns, because an event used for zooming must not scroll the view
    // as well.
    const int scrolled = view.verticalScrollBar()->value();
    for (const int angle : angles)
        turnWheel(view, angle, Qt::ControlModifier);
    QCOMPARE(view.font().pointSizeF(), size);
    QCOMPARE(view.verticalScrollBar()->value(), scrolled);
}

void tst_bufferzoom::wheelWithoutCtrlScrolls()
{
    ScrollableView shown;
    BufferView &view = shown.view;
    // Turned downwards because the view starts at the top and could not move the other way.
    turnWheel(view, -120, Qt::NoModifier);
    QCOMPARE(view.font().pointSizeF(), 9.0);
    QVERIFY(view.verticalScrollBar()->value() > 0);
}

// For a font set in pixels pointSizeF returns -1, so the size in points has to be found another
// way before any step can be taken from it.
void tst_bufferzoom::fontGivenInPixels()
{
    BufferView view;
    BufferZoom zoom(&view);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(15);
    zoom.setChosenFont(font);
    const double chosen = zoom.size();
    QVERIFY(chosen > 0);
    zoom.zoomIn();
    // Compared only as larger, since the size in points for 15 pixels depends on the screen's
    // resolution.
    QVERIFY(view.font().pointSizeF() > chosen);
    zoom.resetZoom();
    QCOMPARE(zoom.size(), chosen);
}

QTEST_MAIN(tst_bufferzoom)
#include "tst_bufferzoom.moc"
