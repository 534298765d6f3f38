// Tests of the drum list's naming-system label: the caption made from the stored setting and
// the cycle of a click.
#include "midi/NamingSystemLabel.h"

#include <QtTest>

// Feeds captions and stored texts to the functions of NamingSystemLabel row by row and compares
// the strings they return; no label is created, so the test runs without a GUI.
class tst_namingsystemlabel : public QObject {
    Q_OBJECT

private slots:
    void initialCaption_data();
    void initialCaption();
    void next_data();
    void next();
};

void tst_namingsystemlabel::initialCaption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << QString() << " x0";
    QTest::newRow("x2") << "x2" << " x2";
    QTest::newRow("unknown kept") << "abc" << " abc";
    // Text from the NUL on is dropped. If nothing is left, as in the next row, the caption falls
    // back to x0.
    QTest::newRow("cut at NUL") << QStringLiteral("x1") + QChar(0) + QStringLiteral("zz") << " x1";
    QTest::newRow("NUL first") << QString(QChar(0)) + QStringLiteral("x1") << " x0";
    // The limit counts the stored text without the leading blank, so 120 characters give a caption
    // of 101.
    QTest::newRow("at most 100 characters") << QString(120, QLatin1Char('y')) << " " + QString(100, QLatin1Char('y'));
}

void tst_namingsystemlabel::initialCaption()
{
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QCOMPARE(NamingSystemLabel::initialCaption(stored), caption);
}

void tst_namingsystemlabel::next_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("following");
    QTest::newRow("x0") << " x0" << " x1";
    QTest::newRow("x1") << " x1" << " x2";
    QTest::newRow("x2") << " x2" << " x0";
    // The blank belongs to the caption: without it the text is not recognised and comes back
    // unchanged.
    QTest::newRow("no blank") << "x0" << "x0";
    QTest::newRow("other") << " x3" << " x3";
}

void tst_namingsystemlabel::next()
{
    QFETCH(QString, caption);
    QFETCH(QString, following);
    QCOMPARE(NamingSystemLabel::next(caption), following);
    // pitchNames() must know exactly the captions that a click moves on.
    QCOMPARE(NamingSystemLabel::pitchNames(caption).has_value(), caption != following);
}

QTEST_GUILESS_MAIN(tst_namingsystemlabel)
#include "tst_namingsystemlabel.moc"
