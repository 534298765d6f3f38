// Tests of the signature block: the eight lines with the date from the clock, the date
// format, and which fields take their fallbacks.
#include "aids/SignatureBlock.h"

#include "support/TestPlatform.h"

#include <QtTest>

using testing::TestPlatform;

class tst_signatureblock : public QObject {
    Q_OBJECT

private slots:
    void fieldTable();
    void fallbacks_data();
    void fallbacks();
    void dateFormat_data();
    void dateFormat();
    void blockOfEmptyFieldsOnTheExampleDay();
    void blockKeepsFieldsAsGiven();
};

void tst_signatureblock::fieldTable()
{
    // Labels and keys are gathered in table order, so the two comparisons fail on a reordered,
    // missing or extra entry as well as on a changed text.
    QStringList labels, keys;
    for (const SignatureFieldInfo &info : signatureFieldTable()) {
        labels << info.label;
        keys << info.key;
    }
    QCOMPARE(labels, QStringList({"タイトル", "アーティスト名", "参考文献", "データ入力者",
                                  "ＨＰアドレス", "メールアドレス"}));
    QCOMPARE(keys, QStringList({"Title", "Artist", "Sanko", "DataMaker", "HPAddress", "MailAddress"}));
}

void tst_signatureblock::fallbacks_data()
{
    // Each row needs a text for every field, in field order, because fallbacks() reads both lists
    // by index up to signatureFieldCount.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");
    // These are null strings, while the last row uses empty but non-null ones. Both kinds must
    // take the fallback.
    QTest::newRow("all empty") << QStringList(6, QString())
        << QStringList({"Non-title", "?????", "Nothing", "?????", "Nothing", "Nothing"});
    // Only a text of length zero counts as empty. Spaces and tabs are not trimmed away, so they
    // come back unchanged.
    QTest::newRow("blanks are text") << QStringList({" ", "  ", " ", "\t", " ", " "})
        << QStringList({" ", "  ", " ", "\t", " ", " "});
    QTest::newRow("some filled") << QStringList({"Song", "", "Book", "", "", "me@example.org"})
        << QStringList({"Song", "?????", "Book", "?????", "Nothing", "me@example.org"});
}

void tst_signatureblock::fallbacks()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    SignatureFields fields;
    for (int i = 0; i < signatureFieldCount; ++i)
        fields.values[i] = typed.at(i);
    const SignatureFields filled = fields.withFallbacks();
    for (int i = 0; i < signatureFieldCount; ++i)
        QCOMPARE(filled.values[i], expected.at(i));
    // withFallbacks() must hand back a filled copy and leave its source alone. The "all empty" row
    // is the one that proves it here, since its first field would otherwise have become
    // "Non-title".
    QCOMPARE(fields.values[0], typed.at(0));
}

void tst_signatureblock::dateFormat_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("example day") << QDate(2002, 7, 15) << "02/07/15";
    QTest::newRow("leading zeros") << QDate(2010, 1, 5) << "10/01/05";
    // The year keeps just its last two digits, so 1999 gives 99 and 2000 in the next row gives 00,
    // not a lone 0.
    QTest::newRow("last century") << QDate(1999, 12, 31) << "99/12/31";
    QTest::newRow("year 2000") << QDate(2000, 10, 1) << "00/10/01";
}

void tst_signatureblock::dateFormat()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(signatureDate(date), text);
}

void tst_signatureblock::blockOfEmptyFieldsOnTheExampleDay()
{
    // BuildSignatureBlock takes no date, so the 02/07/15 expected below rests on the date the
    // platform's clock starts with. The object has to exist before the block is built.
    TestPlatform platform;
    const QString expected = QStringLiteral(
        "!______________________________________________________\r\n"
        " Non-title / ????? (02/07/15)\r\n"
        "\r\n"
        " 参考: Nothing\r\n"
        " Data: ?????\r\n"
        "  Hp : Nothing\r\n"
        " Mail: Nothing\r\n"
        "______________________________________________________!\r\n");
    // The fallbacks are filled in by the caller first. The next test passes its fields without
    // that step and expects a blank title to stay blank.
    QCOMPARE(BuildSignatureBlock(SignatureFields().withFallbacks()), expected);
    // This checks the expected text itself: its first line must hold exactly 54 underscores, which
    // are hard to count by eye.
    QCOMPARE(expected.section(QStringLiteral("\r\n"), 0, 0).count(QLatin1Char('_')), 54);
}

void tst_signatureblock::blockKeepsFieldsAsGiven()
{
    TestPlatform platform;
    // The date has to be set before the block is built, as the title line carries it.
    platform.clock.date = QDate(2024, 3, 9);
    SignatureFields fields;
    // The title line puts a space before the title and another before the slash, so a title of one
    // space gives the three spaces expected below.
    fields[SignatureField::Title] = QStringLiteral(" ");
    fields[SignatureField::Artist] = QStringLiteral("作者");
    fields[SignatureField::Reference] = QStringLiteral("楽譜 p.3");
    fields[SignatureField::DataMaker] = QStringLiteral("入力者");
    fields[SignatureField::HomePage] = QStringLiteral("http://example.org/");
    fields[SignatureField::Mail] = QStringLiteral("a@example.org");
    // The block ends with a line break, so splitting its eight lines gives nine entries, the last
    // one empty.
    const QStringList lines = BuildSignatureBlock(fields).split(QStringLiteral("\r\n"));
    QCOMPARE(lines, QStringList({"!______________________________________________________",
                                 "   / 作者 (24/03/09)", "", " 参考: 楽譜 p.3", " Data: 入力者",
                                 "  Hp : http://example.org/", " Mail: a@example.org",
                                 "______________________________________________________!", ""}));
}

QTEST_GUILESS_MAIN(tst_signatureblock)
#include "tst_signatureblock.moc"
