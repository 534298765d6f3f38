// Tests of the main window's layout rule without any window: the designed placement at
// 15 twips a pixel, controls widened for their texts in the designed order, the status line
// at the bottom, and the height below which the window springs back.
#include "editor/MainLayout.h"

#include <QtTest>

namespace {

// The client area of the designed window at 96 dots per inch, texts that fit the designed sizes.
MainLayoutNeeds designedNeeds()
{
    MainLayoutNeeds needs;
    needs.client = QSize(587, 443);
    return needs;
}

} // namespace

class tst_mainlayout : public QObject {
    Q_OBJECT

private slots:
    void designedPlacement();
    void widensForTexts_data();
    void widensForTexts();
    void springsBackWhenTheBufferHasNoHeightLeft_data();
    void springsBackWhenTheBufferHasNoHeightLeft();
};

void tst_mainlayout::designedPlacement()
{
    const MainLayout layout = mainlayout::compute(designedNeeds());

    QCOMPARE(layout.springBackHeight, 0);
    QCOMPARE(layout.toolbar, QRect(0, 0, 587, 28));
    // 120 twips left, 60 below the toolbar, 150 to the right edge.
    QCOMPARE(layout.text1, QRect(8, 32, 569, 370));
    // The row 65 twips below the buffer, 255 high; the status line 20 below it, 285 high,
    // ending with the window.
    QCOMPARE(layout.label4, QRect(0, 406, 56, 17));
    QCOMPARE(layout.text11, QRect(56, 406, 326, 17));
    QCOMPARE(layout.label3, QRect(386, 406, 29, 17));
    QCOMPARE(layout.label2, QRect(415, 406, 69, 17));
    QCOMPARE(layout.label7, QRect(484, 406, 67, 17));
    QCOMPARE(layout.command20, QRect(552, 406, 35, 17));
    QCOMPARE(layout.text10, QRect(0, 424, 587, 19));
}

void tst_mainlayout::widensForTexts_data()
{
    QTest::addColumn<MainLayoutNeeds>("needs");

    MainLayoutNeeds large = designedNeeds();
    large.toolbarHeight = 31;
    large.rowHeight = 29;
    large.statusHeight = 28;
    large.label4Width = 89;
    large.label3Width = 43;
    large.label2Width = 120;
    large.label7Width = 108;
    large.command20Width = 54;
    QTest::newRow("1.5x texts") << large;
    MainLayoutNeeds narrow = large;
    narrow.client = QSize(300, 200);
    QTest::newRow("1.5x texts, narrow window") << narrow;
    MainLayoutNeeds fine = designedNeeds();
    fine.client = QSize(880, 665);
    fine.twipsPerPixelX = fine.twipsPerPixelY = 10.0;
    fine.label2Width = 200;
    QTest::newRow("144 dpi, a wide size text") << fine;
}

void tst_mainlayout::widensForTexts()
{
    QFETCH(MainLayoutNeeds, needs);

    const MainLayout layout = mainlayout::compute(needs);

    QCOMPARE(layout.springBackHeight, 0);
    const auto designed = [&](int twips) { return qRound(twips / needs.twipsPerPixelX); };
    QCOMPARE(layout.label4.width(), qMax(designed(840), needs.label4Width));
    QCOMPARE(layout.label3.width(), qMax(designed(440), needs.label3Width));
    QCOMPARE(layout.label2.width(), qMax(designed(1035), needs.label2Width));
    QCOMPARE(layout.label7.width(), qMax(designed(1005), needs.label7Width));
    QCOMPARE(layout.command20.width(), qMax(designed(525), needs.command20Width));
    QCOMPARE(layout.toolbar.height(), qMax(qRound(420 / needs.twipsPerPixelY), needs.toolbarHeight));
    QCOMPARE(layout.text1.top(), layout.toolbar.height() + qRound(60 / needs.twipsPerPixelY));

    // Side by side in the designed order, the jump button at the right edge, the name box
    // taking what is left (at least one pixel).
    QCOMPARE(layout.label4.left(), 0);
    QCOMPARE(layout.text11.left(), layout.label4.right() + 1);
    QCOMPARE(layout.text11.width(), qMax(1, layout.label3.left() - designed(60) - layout.text11.left()));
    QCOMPARE(layout.label2.left(), layout.label3.right() + 1);
    QCOMPARE(layout.label7.left(), layout.label2.right() + 1);
    QCOMPARE(layout.command20.left(), layout.label7.right() + 1 + designed(20));
    QCOMPARE(layout.command20.right(), needs.client.width() - 1);

    const int rowHeight = qMax(qRound(255 / needs.twipsPerPixelY), needs.rowHeight);
    for (const QRect &control : {layout.label4, layout.text11, layout.label3, layout.label2, layout.label7,
                                 layout.command20}) {
        QCOMPARE(control.height(), rowHeight);
        QVERIFY(control.top() > layout.text1.bottom());
        QVERIFY(control.bottom() < layout.text10.top());
    }
    QCOMPARE(layout.text10, QRect(0, needs.client.height() - layout.text10.height(), needs.client.width(),
                                  qMax(qRound(285 / needs.twipsPerPixelY), needs.statusHeight)));
}

void tst_mainlayout::springsBackWhenTheBufferHasNoHeightLeft_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("springBack");

    // 28 + 4 above the buffer, 4 + 17 + 1 + 19 below it.
    QTest::newRow("one pixel short") << 72 << 73;
    QTest::newRow("tiny") << 1 << 73;
    QTest::newRow("no client at all") << 0 << 73;
    QTest::newRow("exactly the smallest") << 73 << 0;
    QTest::newRow("one pixel above") << 74 << 0;
}

void tst_mainlayout::springsBackWhenTheBufferHasNoHeightLeft()
{
    QFETCH(int, height);
    QFETCH(int, springBack);

    MainLayoutNeeds needs = designedNeeds();
    needs.client.setHeight(height);
    const MainLayout layout = mainlayout::compute(needs);
    QCOMPARE(layout.springBackHeight, springBack);
    if (springBack == 0)
        QCOMPARE(layout.text1.height(), height - 73);
}

QTEST_GUILESS_MAIN(tst_mainlayout)
#include "tst_mainlayout.moc"
