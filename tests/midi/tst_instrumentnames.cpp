// Tests of the instrument name table: its size, entries the lists rely on, the numbering of
// every entry and the name part the wizard writes as a comment.
#include "midi/InstrumentNames.h"

#include <QtTest>

// The table is indexed by the program number from zero, while each entry text starts with a number
// from one. The tests check a few entries literally, then the numbering of the whole table, and
// last the function that returns the name without its number.
class tst_instrumentnames : public QObject {
    Q_OBJECT

private slots:
    void holdsAllPrograms();
    void entries_data();
    void entries();
    void everyEntryIsNumberedByPosition();
    void namePart_data();
    void namePart();
};

void tst_instrumentnames::holdsAllPrograms()
{
    QCOMPARE(InstrumentNames().size(), 128);
}

void tst_instrumentnames::entries_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("entry");
    // The number in the text is one more than the index, so index 85 holds "086".
    QTest::newRow("first") << 0 << QStringLiteral("001:グランドピアノ");
    QTest::newRow("second, the initial program") << 1 << QStringLiteral("002:ブライトピアノ");
    QTest::newRow("86th") << 85 << QStringLiteral("086:ソロ ボーカル");
    QTest::newRow("87th") << 86 << QStringLiteral("087:フィフス");
    QTest::newRow("88th") << 87 << QStringLiteral("088:Bass リード");
    QTest::newRow("no blank between English and Japanese") << 29 << QStringLiteral("030:Overdriveギター");
    QTest::newRow("full-width digit") << 36 << QStringLiteral("037:Slap バス１");
    QTest::newRow("last") << 127 << QStringLiteral("128:銃声");
}

void tst_instrumentnames::entries()
{
    QFETCH(int, program);
    QFETCH(QString, entry);
    QCOMPARE(InstrumentNames().at(program), entry);
}

void tst_instrumentnames::everyEntryIsNumberedByPosition()
{
    const QStringList &names = InstrumentNames();
    for (int program = 0; program < names.size(); ++program) {
        // The prefix is padded to three digits: index 0 gives "001:" and index 127 gives "128:".
        const QString prefix = QStringLiteral("%1:").arg(program + 1, 3, 10, QLatin1Char('0'));
        QVERIFY2(names.at(program).startsWith(prefix), qPrintable(names.at(program)));
        // An entry made of the prefix alone would pass the check above, so some name has to follow
        // it.
        QVERIFY(names.at(program).size() > prefix.size());
    }
}

void tst_instrumentnames::namePart_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << QStringLiteral("グランドピアノ");
    // Only the number and colon are taken off; a blank inside the name stays.
    QTest::newRow("with blank") << 14 << QStringLiteral("Tubular ベル");
    QTest::newRow("last") << 127 << QStringLiteral("銃声");
    // An index outside 0 to 127 gives an empty name rather than an error, and 128 is the first one
    // past the end.
    QTest::newRow("below range") << -1 << QString();
    QTest::newRow("above range") << 128 << QString();
}

void tst_instrumentnames::namePart()
{
    QFETCH(int, program);
    QFETCH(QString, name);
    QCOMPARE(instrumentName(program), name);
}

// The table needs no widgets, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_instrumentnames)
#include "tst_instrumentnames.moc"
