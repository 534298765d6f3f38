// Tests of the main window's layout rule in twips, without any window: where the buffer,
// the bottom row and the status line go for a window size, and the smallest height.
#include "editor/MainLayout.h"

#include <QtTest>

class tst_mainlayout : public QObject {
    Q_OBJECT

private slots:
    void placesControls_data();
    void placesControls();
    void springsBackBelowSmallestHeight_data();
    void springsBackBelowSmallestHeight();
};

void tst_mainlayout::placesControls_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("text1");
    QTest::addColumn<int>("rowTop");
    QTest::addColumn<int>("label2Left");
    QTest::addColumn<int>("label3Left");
    QTest::addColumn<int>("label7Left");
    QTest::addColumn<int>("command20Left");
    QTest::addColumn<int>("text11Width");
    QTest::addColumn<int>("text10Top");
    QTest::addColumn<int>("text10Width");

    // Buffer 8535 × 5535, so the row sits at 5535 + 545 and Label3 at 8535 − 2725.
    QTest::newRow("designed size") << 8925 << 7335 << QRect(120, 480, 8535, 5535) << 6080 << 6250
                                   << 5810 << 7270 << 8295 << 4910 << 6355 << 8800;
    QTest::newRow("large window") << 15000 << 11000 << QRect(120, 480, 14610, 9200) << 9745
                                  << 12325 << 11885 << 13345 << 14370 << 10985 << 10020 << 14875;
    QTest::newRow("smallest height") << 8925 << 1800 << QRect(120, 480, 8535, 0) << 545 << 6250
                                     << 5810 << 7270 << 8295 << 4910 << 820 << 8800;
    // Label3 left = W − 3115: at 900 the name box width is 0, below it the box keeps 1.
    QTest::newRow("Label3 at 900") << 4015 << 4000 << QRect(120, 480, 3625, 2200) << 2745 << 1340
                                   << 900 << 2360 << 3385 << 0 << 3020 << 3890;
    QTest::newRow("Label3 at 899") << 4014 << 4000 << QRect(120, 480, 3624, 2200) << 2745 << 1339
                                   << 899 << 2359 << 3384 << 1 << 3020 << 3889;
    QTest::newRow("Label3 left negative") << 2000 << 4000 << QRect(120, 480, 1610, 2200) << 2745
                                          << -675 << -1115 << 345 << 1370 << 1 << 3020 << 1875;
}

void tst_mainlayout::placesControls()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, text1);
    QFETCH(int, rowTop);
    QFETCH(int, label2Left);
    QFETCH(int, label3Left);
    QFETCH(int, label7Left);
    QFETCH(int, command20Left);
    QFETCH(int, text11Width);
    QFETCH(int, text10Top);
    QFETCH(int, text10Width);

    const MainLayout layout = mainlayout::compute(width, height);

    QCOMPARE(layout.springBackHeight, 0);
    QCOMPARE(layout.text1, text1);
    for (const QRect &rowControl : {layout.label2, layout.label3, layout.label7, layout.command20,
                                    layout.label4, layout.text11})
        QCOMPARE(rowControl.top(), rowTop);
    QCOMPARE(layout.label2.left(), label2Left);
    QCOMPARE(layout.label2.width(), 1035);
    QCOMPARE(layout.label3.left(), label3Left);
    QCOMPARE(layout.label7.left(), label7Left);
    QCOMPARE(layout.label7.width(), 1005);
    QCOMPARE(layout.command20, QRect(command20Left, rowTop, 525, 255));
    QCOMPARE(layout.label4.left(), 0);
    QCOMPARE(layout.text11.left(), 840);
    QCOMPARE(layout.text11.width(), text11Width);
    QCOMPARE(layout.text10.left(), 0);
    QCOMPARE(layout.text10.top(), text10Top);
    QCOMPARE(layout.text10.width(), text10Width);
    QCOMPARE(layout.toolbar.topLeft(), QPoint(0, 0));
    QCOMPARE(layout.toolbar.height(), 420);
}

void tst_mainlayout::springsBackBelowSmallestHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("springBack");

    QTest::newRow("one twip short") << 1799 << 1800;
    QTest::newRow("tiny") << 15 << 1800;
    QTest::newRow("exactly the smallest") << 1800 << 0;
    QTest::newRow("one twip above") << 1801 << 0;
}

void tst_mainlayout::springsBackBelowSmallestHeight()
{
    QFETCH(int, height);
    QFETCH(int, springBack);

    QCOMPARE(mainlayout::compute(8925, height).springBackHeight, springBack);
}

QTEST_GUILESS_MAIN(tst_mainlayout)
#include "tst_mainlayout.moc"
