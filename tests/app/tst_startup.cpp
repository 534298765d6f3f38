// Tests of the splash window: label text, the delayed button, the tile animation.
#include "app/Logo.h"
#include "app/startup.h"
#include "support/TestPlatform.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Checks the tile arithmetic on its own first, with worked numbers for splash::tileStart and
// splash::tilePosition, and then the dialog built on a TestPlatform. The window tests reach
// labels, buttons and timers through their object names and read the picture through canvas().
// They call animationTick() and secondsTick() themselves instead of waiting for the timers, so a
// test knows exactly which frame or second it has reached. Each window test makes its own platform
// and window, so no state passes between tests.
class tst_startup : public QObject {
    Q_OBJECT

private slots:
    void tileStartCoversItsRange_data();
    void tileStartCoversItsRange();
    void tilePositionMovesFromStartToLogo_data();
    void tilePositionMovesFromStartToLogo();
    void windowIsBorderlessSplash();
    void labelShowsCommandLine_data();
    void labelShowsCommandLine();
    void buttonAppearsOnSecondTick();
    void buttonClosesDialog();
    void animationAssemblesLogoAndStops();
    void firstFrameScattersTiles();
    void scatterFollowsClock();
};

// The expected values fit floor(random * span - 10): a start lies from 10 pixels before the edge
// up to span - 11. With span 300, random 0 gives -10, and 0.9999999 gives 289.99997 - 0.99997,
// floored to 289.
void tst_startup::tileStartCoversItsRange_data()
{
    QTest::addColumn<double>("random");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0.0 << 300 << -10;
    QTest::newRow("just below one x") << 0.9999999 << 300 << 289;
    QTest::newRow("just below one y") << 0.9999999 << 160 << 149;
    // 0.015 * 300 - 10 is -5.5. A plain cast to int would cut it to -5, so this row tells flooring
    // from truncation.
    QTest::newRow("negative floors down") << 0.015 << 300 << -6;
    QTest::newRow("positive floors down") << 0.503 << 160 << 70;
    QTest::newRow("just below zero") << 0.031 << 300 << -1;
}

void tst_startup::tileStartCoversItsRange()
{
    QFETCH(double, random);
    QFETCH(int, span);
    QFETCH(int, expected);
    QCOMPARE(splash::tileStart(random, span), expected);
}

// A tile's logo place is (70 + 5 * i, 50 + 5 * j), and it covers frame / 50 of the way there from
// its start. Half way: tile (2, 1) goes from (180, 155) to (80, 55), so frame 25 puts it at (130,
// 105).
void tst_startup::tilePositionMovesFromStartToLogo_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("startX");
    QTest::addColumn<int>("startY");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("frame 0 is the start") << 3 << 4 << -10 << 149 << 0 << QPoint(-10, 149);
    QTest::newRow("frame 50 is the logo place") << 3 << 4 << -10 << 149 << 50 << QPoint(85, 70);
    QTest::newRow("last tile assembled") << 26 << 9 << 0 << 0 << 50 << QPoint(200, 95);
    QTest::newRow("half way") << 2 << 1 << 180 << 155 << 25 << QPoint(130, 105);
    // Start 71 and target 70 meet at 70.5 on frame 25. Ties go to the even neighbour, so 70.5
    // gives 70 while 71.5 in the next row gives 72; rounding halves up would fail here.
    QTest::newRow("70.5 rounds down to even") << 0 << 0 << 71 << 51 << 25 << QPoint(70, 50);
    QTest::newRow("71.5 rounds up to even") << 0 << 0 << 73 << 53 << 25 << QPoint(72, 52);
    QTest::newRow("69.5 rounds up to even") << 0 << 0 << 69 << 49 << 25 << QPoint(70, 50);
    // Ten of 50 frames from 1 towards 75 is 15.8, and from 2 towards 55 is 12.6.
    QTest::newRow("nearest, not truncated") << 1 << 1 << 1 << 2 << 10 << QPoint(16, 13);
}

void tst_startup::tilePositionMovesFromStartToLogo()
{
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(int, startX);
    QFETCH(int, startY);
    QFETCH(int, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(splash::tilePosition(i, j, startX, startY, frame), expected);
}

void tst_startup::windowIsBorderlessSplash()
{
    testing::TestPlatform platform;
    // The braces matter: with QString() in their place this line would declare a function, not a
    // window.
    startup window(QString{});
    QCOMPARE(window.objectName(), QStringLiteral("startup"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Start up- Quillnote"));
    QCOMPARE(window.size(), QSize(280, 151));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Window types share bits, and Qt::SplashScreen contains all those of Qt::Tool, so
    // testFlag(Qt::Tool) could not tell them apart. The masked value can.
    QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(window.isModal());
    QCOMPARE(window.findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 1);
    QCOMPARE(window.findChild<QTimer *>(QStringLiteral("Timer2"))->interval(), 1000);
}

void tst_startup::labelShowsCommandLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QString() << QStringLiteral("起動中...");
    QTest::newRow("file") << QStringLiteral("\"/home/u/曲.mus\"")
                          << QStringLiteral("\"/home/u/曲.mus\"を開きます...");
}

void tst_startup::labelShowsCommandLine()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, expected);
    testing::TestPlatform platform;
    startup window(commandLine);
    const auto *label = window.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label);
    QCOMPARE(label->text(), expected);
}

void tst_startup::buttonAppearsOnSecondTick()
{
    testing::TestPlatform platform;
    startup window(QString{});
    // isVisible() is true only when the parents are shown too, so without show() the button would
    // count as hidden after any number of ticks.
    window.show();
    const auto *button = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("起動"));
    QVERIFY(!button->isVisible());
    window.secondsTick();
    QVERIFY(!button->isVisible());
    window.secondsTick();
    QVERIFY(button->isVisible());
    window.secondsTick();
    QVERIFY(button->isVisible());
    QVERIFY(window.findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
}

void tst_startup::buttonClosesDialog()
{
    testing::TestPlatform platform;
    startup window(QString{});
    window.show();
    window.secondsTick();
    window.secondsTick();
    auto *button = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // Accepted tells the button's close from a rejected dialog, whose result is 0, the same as
    // before any close.
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void tst_startup::animationAssemblesLogoAndStops()
{
    testing::TestPlatform platform;
    startup window(QString{});
    const auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    // These ticks draw frames 0 to 49. The one after the loop draws frame 50, where each tile is
    // in place, and must also stop the timer.
    for (int frame = 0; frame < 50; ++frame)
        window.animationTick();
    QVERIFY(timer->isActive());
    window.animationTick();
    QVERIFY(!timer->isActive());

    const QImage logo = quill::logoImage();
    // Tiles run to (26, 9) at 5 pixels each, so the logo has to fill at least 27 * 5 by 10 * 5
    // pixels.
    QVERIFY(logo.width() >= 135 && logo.height() >= 50);
    QImage canvas = window.canvas().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(canvas.size(), QSize(280, 151));
    QCOMPARE(canvas.copy(QRect(QPoint(70, 50), logo.size())), logo);

    // Nothing but the logo is left on the black area.
    QImage black(canvas.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    QPainter painter(&canvas);
    painter.fillRect(QRect(QPoint(70, 50), logo.size()), Qt::black);
    painter.end();
    QCOMPARE(canvas, black);
}

void tst_startup::firstFrameScattersTiles()
{
    testing::TestPlatform platform;
    startup window(QString{});
    window.animationTick();
    const QImage logo = quill::logoImage();
    // QImage comparison also looks at the format, so without the conversion a mere format
    // difference could satisfy the check below.
    const QImage canvas = window.canvas().convertToFormat(QImage::Format_RGB32);
    QVERIFY(canvas.copy(QRect(QPoint(70, 50), logo.size())) != logo);
}

void tst_startup::scatterFollowsClock()
{
    testing::TestPlatform platform;
    startup first(QString{});
    startup same(QString{});
    // The clock moves on before any window is animated, so the third window can differ from the
    // first only through what it took from the clock when it was built.
    platform.clock.ticks += 1;
    startup later(QString{});
    first.animationTick();
    same.animationTick();
    later.animationTick();
    QCOMPARE(same.canvas(), first.canvas());
    QVERIFY(later.canvas() != first.canvas());
}

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
