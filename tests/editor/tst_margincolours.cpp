// The margin's and the band's colours stay readable and quiet on every background a colour
// set can give: light, dark, saturated and the greys in between, where neither black nor
// white stands far apart.
#include "editor/MarginColours.h"

#include <QtTest>

class tst_margincolours : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio();
    void readableOnEveryBackground_data();
    void readableOnEveryBackground();
};

void tst_margincolours::contrastRatio()
{
    using margincolours::contrast;
    QCOMPARE(qRound(contrast(Qt::black, Qt::white) * 100), 2100);
    QCOMPARE(contrast(Qt::white, Qt::black), contrast(Qt::black, Qt::white));
    QCOMPARE(contrast(QColor(90, 120, 200), QColor(90, 120, 200)), 1.0);
}

void tst_margincolours::readableOnEveryBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("dark"); // the shades are lighter than the background

    QTest::newRow("white, the first run's") << QColor(Qt::white) << false;
    QTest::newRow("black") << QColor(Qt::black) << true;
    QTest::newRow("cream") << QColor(255, 250, 230) << false;
    QTest::newRow("navy") << QColor(0, 0, 128) << true;
    QTest::newRow("dark grey") << QColor(40, 40, 40) << true;
    QTest::newRow("mid grey") << QColor(128, 128, 128) << false;
    QTest::newRow("grey where black and white are level") << QColor(117, 117, 117) << true;
    QTest::newRow("blue") << QColor(Qt::blue) << true;
    QTest::newRow("red") << QColor(Qt::red) << false;
    QTest::newRow("yellow") << QColor(Qt::yellow) << false;
    QTest::newRow("cyan") << QColor(Qt::cyan) << false;
}

void tst_margincolours::readableOnEveryBackground()
{
    QFETCH(QColor, background);
    QFETCH(bool, dark);
    using margincolours::contrast;
    const MarginColours colours = MarginColours::forBackground(background);

    // Numbers read like text; where the farthest colour stands well apart they are muted.
    const double pole = contrast(dark ? Qt::white : Qt::black, background);
    QVERIFY2(contrast(colours.numbers, background) >= 4.5, qPrintable(colours.numbers.name()));
    if (pole > 7)
        QVERIFY2(contrast(colours.numbers, background) < 6, qPrintable(colours.numbers.name()));
    QCOMPARE(contrast(colours.currentNumber, background), pole);

    // The band is seen, faintly; text on it keeps almost all of its contrast.
    const double band = contrast(colours.band, background);
    QVERIFY2(band >= 1.1 && band < 1.25, qPrintable(colours.band.name()));

    // Everything leans away from the background the same way.
    for (const QColor &shade : {colours.numbers, colours.currentNumber, colours.band}) {
        const bool lighter = shade.lightness() > background.lightness();
        QVERIFY2(lighter == dark, qPrintable(shade.name()));
    }
}

QTEST_APPLESS_MAIN(tst_margincolours)
#include "tst_margincolours.moc"
