// Tests of the note-name conversion: the worked examples, what every direction does to each
// letter, what never changes, the tag in front, and the one-pass conversion against the
// table's steps run one after the other on random texts.
#include "aids/FingConversion.h"

#include <QRandomGenerator>
#include <QtTest>

// Checks the conversion from two sides: fixed examples with results written out by hand, and a
// slow model that applies the table's steps one after the other. The data functions fill rows of a
// direction and, where needed, texts; Qt Test then runs the matching test once per row. Three of
// the tests take one row per direction from a shared helper. Expected tags are read from the table
// itself there, which is sound because another test compares the table's captions and tags with
// literal values.
Q_DECLARE_METATYPE(FingDirection)

namespace {

// The table read literally: each step a replace-all over the result of the step before,
// never rescanning what the step has just inserted.
QString stepByStep(FingDirection direction, const QString &source)
{
    QString text = source;
    // The order of the steps matters, since a later step also sees letters put in by an earlier
    // one. From x2 to x1, h becomes b and b becomes b-: were h replaced first, "hb" would turn
    // into "bb" and then "b-b-" instead of "bb-".
    for (const FingStep &step : FingConversion::row(direction).steps) {
        qsizetype at = text.indexOf(step.letter);
        while (at >= 0) {
            text = text.left(at) + step.replacement + text.mid(at + 1);
            // The search goes on behind the inserted text. A replacement that holds its own
            // letter, such as b- for b, would otherwise be found again without end.
            at = text.indexOf(step.letter, at + step.replacement.size());
        }
    }
    return FingConversion::row(direction).tag + text;
}

// The order is part of the test: position i here must be position i of the table, and the captions
// and tags compared with the table follow it too.
const QList<FingDirection> allDirections = {FingDirection::X0ToX1, FingDirection::X0ToX2,
                                            FingDirection::X1ToX0, FingDirection::X1ToX2,
                                            FingDirection::X2ToX0, FingDirection::X2ToX1};

void addEveryDirection()
{
    QTest::addColumn<FingDirection>("direction");
    // Each row is named after the direction's caption, so a failure tells which direction it came
    // from.
    for (FingDirection direction : allDirections)
        QTest::newRow(qPrintable(FingConversion::row(direction).caption)) << direction;
}

} // namespace

class tst_fingconversion : public QObject {
    Q_OBJECT

private slots:
    void tableOrderCaptionsAndTags();
    void convert_data();
    void convert();
    void leavesUpperCaseAndOtherCharacters_data();
    void leavesUpperCaseAndOtherCharacters();
    void emptySourceGivesTheTag_data();
    void emptySourceGivesTheTag();
    void matchesTheStepsOnRandomTexts_data();
    void matchesTheStepsOnRandomTexts();
};

void tst_fingconversion::tableOrderCaptionsAndTags()
{
    const QList<FingRow> &table = FingConversion::table();
    // A failed QCOMPARE leaves the function, so the loop below runs only when the table has as
    // many rows as the list of directions and cannot read past the literal lists.
    QCOMPARE(table.size(), allDirections.size());
    const QStringList captions = {
        QStringLiteral("x0（伊）→x1（英米）"), QStringLiteral("x0（伊）→x2（独）"),
        QStringLiteral("x1（英米）→x0（伊）"), QStringLiteral("x1（英米）→x2（独）"),
        QStringLiteral("x2（独）→x0（伊）"),   QStringLiteral("x2（独）→x1（英米）"),
    };
    const QStringList tags = {"*FING\"x1\"", "*FING\"x2\"", "*FING\"x0\"",
                              "*FING\"x2\"", "*FING\"x0\"", "*FING\"x1\""};
    for (int i = 0; i < table.size(); ++i) {
        QCOMPARE(table.at(i).direction, allDirections.at(i));
        QCOMPARE(table.at(i).caption, captions.at(i));
        QCOMPARE(table.at(i).tag, tags.at(i));
    }
}

void tst_fingconversion::convert_data()
{
    QTest::addColumn<FingDirection>("direction");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

    QTest::newRow("x0 to x1 scale") << FingDirection::X0ToX1 << QStringLiteral("o4drmfslc")
                                    << QStringLiteral("*FING\"x1\"o4cdefgab");
    QTest::newRow("x2 to x0 scale") << FingDirection::X2ToX0 << QStringLiteral("cdefgahb")
                                    << QStringLiteral("*FING\"x0\"drmfslcc-");
    // Seven notes and the flat: h becomes b while b becomes b-, so the last two letters "hb" give
    // "bb-".
    QTest::newRow("x2 to x1 scale") << FingDirection::X2ToX1 << QStringLiteral("o4cdefgahb")
                                    << QStringLiteral("*FING\"x1\"o4cdefgabb-");
    // The minus sign is no table letter, so "b-" becomes "h-" and is not folded into the b that x2
    // uses for the flat.
    QTest::newRow("x1 to x2 flat kept") << FingDirection::X1ToX2 << QStringLiteral("b4b-")
                                        << QStringLiteral("*FING\"x2\"h4h-");
    // The conversion knows nothing of words: m becomes e and d becomes c, while o and e stay,
    // which makes "eoce" of "mode".
    QTest::newRow("letters outside notes") << FingDirection::X0ToX1 << QStringLiteral("mode")
                                           << QStringLiteral("*FING\"x1\"eoce");
    // A tag already in the text is neither replaced nor removed; the new one goes in front of it.
    // The CR LF pairs come through unchanged as well.
    QTest::newRow("existing tag kept")
        << FingDirection::X1ToX0 << QStringLiteral("*FING\"x1\"\r\n#A0 | o4c8d8e8 |\r\n")
        << QStringLiteral("*FING\"x0\"*FING\"x1\"\r\n#A0 | o4d8r8m8 |\r\n");
    // Guards the order of replacement: with h turned into b first, all four letters would end as
    // b- and the two notes could not be told apart.
    QTest::newRow("german h and b stay apart") << FingDirection::X2ToX1 << QStringLiteral("hbhb")
                                               << QStringLiteral("*FING\"x1\"bb-bb-");

    // Each letter of the alphabet alone: every table letter converted exactly once.
    QTest::newRow("alphabet x0 to x1") << FingDirection::X0ToX1 << alphabet
                                       << QStringLiteral("*FING\"x1\"abbcefghijkaenopqdgtuvwxyz");
    QTest::newRow("alphabet x0 to x2") << FingDirection::X0ToX2 << alphabet
                                       << QStringLiteral("*FING\"x2\"abhcefghijkaenopqdgtuvwxyz");
    QTest::newRow("alphabet x1 to x0") << FingDirection::X1ToX0 << alphabet
                                       << QStringLiteral("*FING\"x0\"lcdrmfshijklmnopqrstuvwxyz");
    QTest::newRow("alphabet x1 to x2") << FingDirection::X1ToX2 << alphabet
                                       << QStringLiteral("*FING\"x2\"ahcdefghijklmnopqrstuvwxyz");
    QTest::newRow("alphabet x2 to x0") << FingDirection::X2ToX0 << alphabet
                                       << QStringLiteral("*FING\"x0\"lc-drmfscijklmnopqrstuvwxyz");
    QTest::newRow("alphabet x2 to x1") << FingDirection::X2ToX1 << alphabet
                                       << QStringLiteral("*FING\"x1\"ab-cdefgbijklmnopqrstuvwxyz");
}

void tst_fingconversion::convert()
{
    QFETCH(FingDirection, direction);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(FingConversion::convert(direction, source), expected);
}

void tst_fingconversion::leavesUpperCaseAndOtherCharacters_data()
{
    addEveryDirection();
}

void tst_fingconversion::leavesUpperCaseAndOtherCharacters()
{
    QFETCH(FingDirection, direction);
    // The x of the tag is the one lower-case ASCII letter here, and no direction converts it. The
    // full-width letters look like notes but are other characters, so they must stay too.
    const QString untouched = QStringLiteral(
        "*HEAD\"SONG\"*TEXT\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"*FING\"x2\"\r\n"
        "@A 0123456789 +-=[](){}<>^/|#;:'$%&~\r\n"
        "ｄｒｍ さくら ÀÉ\t\"\"");
    QCOMPARE(FingConversion::convert(direction, untouched), FingConversion::row(direction).tag + untouched);
}

void tst_fingconversion::emptySourceGivesTheTag_data()
{
    addEveryDirection();
}

void tst_fingconversion::emptySourceGivesTheTag()
{
    QFETCH(FingDirection, direction);
    // The tag is written even when there is nothing to convert, so the result is never empty.
    QCOMPARE(FingConversion::convert(direction, QString()), FingConversion::row(direction).tag);
}

void tst_fingconversion::matchesTheStepsOnRandomTexts_data()
{
    addEveryDirection();
}

void tst_fingconversion::matchesTheStepsOnRandomTexts()
{
    QFETCH(FingDirection, direction);
    // Weighted towards letters that the directions convert, with accidentals, line ends, capitals
    // and one character outside ASCII mixed in.
    const QString characters = QStringLiteral("abcdefghlmrs+-=o4[]BCDH\r\nさ");
    // A fixed seed per direction gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(int(direction) + 17);
    for (int round = 0; round < 300; ++round) {
        QString text;
        // The bound is exclusive: lengths run from 0 to 39, which lets the empty text come up as
        // well.
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i)
            text += characters.at(random.bounded(int(characters.size())));
        QCOMPARE(FingConversion::convert(direction, text), stepByStep(direction, text));
    }
}

// The conversion works on strings alone, so the test runs on a QCoreApplication and needs no
// display.
QTEST_GUILESS_MAIN(tst_fingconversion)
#include "tst_fingconversion.moc"
