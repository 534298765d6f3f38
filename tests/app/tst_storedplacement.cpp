// The check on a stored window rectangle: too small, off every screen or with its title bar
// out of reach is refused; anything a user can see and take hold of is kept.
#include "app/StoredPlacement.h"

#include <QtTest>

namespace {

// Feeds storedplacement::isReachable one outer rectangle per row, with a list of screens, and
// compares its yes or no. The rows share one smallest size and one title bar height, and mostly
// come in pairs a pixel apart on either side of a limit. Together they ask for at least the
// smallest size, and for the full height of the title bar plus a minimum stretch of its width on a
// screen. They need no window or display, only rectangles.
constexpr int titleBar = 24;
const QSize minimum(268, 120);
const QRect screen(0, 0, 800, 600);
// A second screen to the right of the first, starting lower down.
const QRect rightScreen(800, 100, 1024, 768);

} // namespace

class tst_storedplacement : public QObject {
    Q_OBJECT

private slots:
    void isReachable_data();
    void isReachable();
};

void tst_storedplacement::isReachable_data()
{
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<bool>("reachable");
    const QList<QRect> one{screen};
    const QList<QRect> two{screen, rightScreen};
    // Taken from the code under test, so the edge rows below move with the limit if
    // reachableTitleWidths changes.
    const int grab = storedplacement::reachableTitleWidths * titleBar;

    QTest::newRow("valid") << QRect(80, 100, 600, 400) << one << true;
    QTest::newRow("the whole screen") << screen << one << true;
    QTest::newRow("at the smallest size") << QRect(QPoint(10, 10), minimum) << one << true;
    QTest::newRow("zero width") << QRect(80, 100, 0, 400) << one << false;
    // QRect accepts a negative width as given, so a damaged stored value arrives here unchanged
    // and the size check has to refuse it.
    QTest::newRow("negative width") << QRect(80, 100, -600, 400) << one << false;
    QTest::newRow("zero height") << QRect(80, 100, 600, 0) << one << false;
    QTest::newRow("negative height") << QRect(80, 100, 600, -400) << one << false;
    QTest::newRow("one pixel narrower than the smallest")
        << QRect(QPoint(10, 10), minimum - QSize(1, 0)) << one << false;
    QTest::newRow("one pixel lower than the smallest") << QRect(QPoint(10, 10), minimum - QSize(0, 1)) << one << false;
    QTest::newRow("far off to the left") << QRect(-3000, 100, 600, 400) << one << false;
    QTest::newRow("far off to the right") << QRect(2667, 100, 600, 400) << one << false;
    QTest::newRow("above the screen") << QRect(80, -500, 600, 400) << one << false;
    QTest::newRow("below the screen") << QRect(80, 700, 600, 400) << one << false;
    QTest::newRow("title bar cut by the top edge") << QRect(80, -1, 600, 400) << one << false;
    // The window covers rows -390 to 9, so ten rows are on the screen, but its title bar is not
    // among them.
    QTest::newRow("only the bottom edge above the screen") << QRect(80, -390, 600, 400) << one << false;
    QTest::newRow("title bar a sliver at the right edge") << QRect(800 - grab + 1, 100, 600, 400) << one << false;
    QTest::newRow("title bar a sliver at the left edge") << QRect(grab - 1 - 600, 100, 600, 400) << one << false;
    // Columns 800 - grab to 799 are on the screen, exactly grab of them; the sliver row above
    // starts one pixel further right and has one too few.
    QTest::newRow("title bar just wide enough at the right edge") << QRect(800 - grab, 100, 600, 400) << one << true;
    QTest::newRow("title bar just wide enough at the left edge") << QRect(grab - 600, 100, 600, 400) << one << true;
    // The top is at 576, so the title bar takes rows 576 to 599, the last on the screen. One row
    // lower it is cut and refused.
    QTest::newRow("mostly below the screen, title bar on it") << QRect(80, 600 - titleBar, 600, 400) << one << true;
    QTest::newRow("title bar one row below the screen's end") << QRect(80, 600 - titleBar + 1, 600, 400) << one << false;
    QTest::newRow("on the second screen") << QRect(1200, 300, 600, 400) << two << true;
    // The same rectangle as the row before; only the missing second screen turns the answer.
    QTest::newRow("where a second screen was") << QRect(1200, 300, 600, 400) << one << false;
    // The second screen starts lower: the title bar is beside the first screen, above the second.
    QTest::newRow("in the corner above the second screen") << QRect(900, 50, 600, 400) << two << false;
    // The title bar runs from column 500 to 1099, with 300 columns on each screen, and rows 200 to
    // 223 lie on both.
    QTest::newRow("across both screens") << QRect(500, 200, 600, 400) << two << true;
    QTest::newRow("no screen") << QRect(80, 100, 600, 400) << QList<QRect>() << false;
}

void tst_storedplacement::isReachable()
{
    QFETCH(QRect, outer);
    QFETCH(QList<QRect>, screens);
    QFETCH(bool, reachable);
    QCOMPARE(storedplacement::isReachable(outer, minimum, screens, titleBar), reachable);
}

QTEST_GUILESS_MAIN(tst_storedplacement)
#include "tst_storedplacement.moc"
