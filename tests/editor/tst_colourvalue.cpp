// Tests of colour values: the low byte is red, and only a decimal 24-bit number is a colour.
#include "editor/ColourValue.h"

#include <QtTest>

// Each row of toColour_data runs toColour once, and an invalid QColor in the expected column
// stands for text that must give no colour at all. toText checks the way back with fixed values of
// its own.
class tst_colourvalue : public QObject {
    Q_OBJECT

private slots:
    void toColour_data();
    void toColour();
    void toText();
};

void tst_colourvalue::toColour_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("expected"); // invalid: not configured

    QTest::newRow("red") << QStringLiteral("255") << QColor(255, 0, 0);
    QTest::newRow("blue") << QStringLiteral("16711680") << QColor(0, 0, 255);
    // The parts add up as 128 + 64 * 256 + 0 * 65536 = 16512, so green fills the middle byte.
    QTest::newRow("brown") << QStringLiteral("16512") << QColor(128, 64, 0);
    QTest::newRow("black") << QStringLiteral("0") << QColor(0, 0, 0);
    QTest::newRow("largest") << QStringLiteral("16777215") << QColor(255, 255, 255);
    QTest::newRow("leading zeros") << QStringLiteral("000255") << QColor(255, 0, 0);
    QTest::newRow("empty") << QString() << QColor();
    QTest::newRow("past 24 bits") << QStringLiteral("16777216") << QColor();
    QTest::newRow("letters") << QStringLiteral("red") << QColor();
    QTest::newRow("digits then letters") << QStringLiteral("12ab") << QColor();
    QTest::newRow("negative") << QStringLiteral("-1") << QColor();
    QTest::newRow("plus sign") << QStringLiteral("+5") << QColor();
    QTest::newRow("blank around") << QStringLiteral(" 255") << QColor();
    QTest::newRow("hexadecimal") << QStringLiteral("0xFF") << QColor();
    QTest::newRow("huge") << QStringLiteral("99999999999999999999999") << QColor();
}

void tst_colourvalue::toColour()
{
    QFETCH(QString, value);
    QFETCH(QColor, expected);
    const std::optional<QColor> colour = colourvalue::toColour(value);
    // QCOMPARE returns from the test when it fails, so the comparison below sees a colour only
    // where one was expected.
    QCOMPARE(colour.has_value(), expected.isValid());
    if (colour)
        QCOMPARE(*colour, expected);
}

void tst_colourvalue::toText()
{
    QCOMPARE(colourvalue::toText(QColor(128, 64, 0)), QStringLiteral("16512"));
    // 0 + 63 * 256 + 155 * 65536 = 10174208. Three different parts make any swap of bytes show,
    // which white could not.
    QCOMPARE(colourvalue::toText(QColor(0, 63, 155)), QStringLiteral("10174208"));
    QCOMPARE(colourvalue::toText(QColor(255, 255, 255)), QStringLiteral("16777215"));
}

QTEST_GUILESS_MAIN(tst_colourvalue)
#include "tst_colourvalue.moc"
