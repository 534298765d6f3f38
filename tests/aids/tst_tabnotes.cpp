// Tests of the tablature note rules: fret texts in the three naming systems with the notes
// they sound, the open strings and labels of both modes, the chord line and stored systems.
#include "aids/TabNotes.h"

#include <QtTest>

// Most checks here are table driven: a method ending in _data declares typed columns and named
// rows, and Qt Test runs the method of the same name without that ending once per row, reading the
// values with QFETCH. The two declarations make the enums known to the meta-type system, which a
// column type needs; TabMode is used as such a column, while the naming system travels as an int.
// The remaining methods sweep the whole fret board or pin single cases by hand. No state is shared
// between tests, so they can run in any order.
Q_DECLARE_METATYPE(TabMode)
Q_DECLARE_METATYPE(NamingSystem)

class tst_tabnotes : public QObject {
    Q_OBJECT

private slots:
    void fretTexts_data();
    void fretTexts();
    void everyFretStaysWithinOctavesTwoToSix();
    void stringLabels_data();
    void stringLabels();
    void bassHasNoTopRows();
    void outputLine_data();
    void outputLine();
    void storedSystem_data();
    void storedSystem();
};

// The texts follow the open string of the given mode, the audition note does not. For bass row 3,
// fret 16, the string sounds 43 + 16 = 59, which is o4b= as on guitar row 2 open, yet the audition
// value is 55 + 16 = 71, counted from the guitar string of that row.
void tst_tabnotes::fretTexts_data()
{
    QTest::addColumn<TabMode>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("fret");
    QTest::addColumn<QStringList>("texts"); // x0, x1, x2
    QTest::addColumn<int>("audition");
    const TabMode guitar = TabMode::Guitar;
    const TabMode bass = TabMode::Bass;
    QTest::newRow("guitar 1 0") << guitar << 1 << 0 << QStringList{"o5m=", "o5e=", "o5e="} << 64;
    // Pitch 59 is the note on which x1 and x2 part: b in one, h in the other. The other pitches in
    // this table give the same text in both.
    QTest::newRow("guitar 2 0") << guitar << 2 << 0 << QStringList{"o4c=", "o4b=", "o4h="} << 59;
    // A sharp keeps the letter of the note below and ends in + where a natural ends in =. Here 50
    // + 1 = 51 becomes o4d+, or o4r+ in x0.
    QTest::newRow("guitar 4 1") << guitar << 4 << 1 << QStringList{"o4r+", "o4d+", "o4d+"} << 51;
    QTest::newRow("guitar 6 7") << guitar << 6 << 7 << QStringList{"o3c=", "o3b=", "o3h="} << 47;
    QTest::newRow("guitar 1 17") << guitar << 1 << 17 << QStringList{"o6l=", "o6a=", "o6a="} << 81;
    QTest::newRow("bass 3 16") << bass << 3 << 16 << QStringList{"o4c=", "o4b=", "o4h="} << 71;
    QTest::newRow("bass 4 1") << bass << 4 << 1 << QStringList{"o3r+", "o3d+", "o3d+"} << 51;
    // The text comes from 33 + 1 = 34, which lies in octave 2, and the audition value from 45 + 1
    // = 46.
    QTest::newRow("bass 5 1") << bass << 5 << 1 << QStringList{"o2l+", "o2a+", "o2a+"} << 46;
    QTest::newRow("bass 6 0") << bass << 6 << 0 << QStringList{"o2m=", "o2e=", "o2e="} << 40;
    // The octave digit is the pitch divided by 12, so it steps up at C: 55 + 5 = 60 gives o5,
    // while 59 in the second row is still o4.
    QTest::newRow("guitar 3 5: C") << guitar << 3 << 5 << QStringList{"o5d=", "o5c=", "o5c="} << 60;
    // This is the same pitch as guitar row 4, fret 1 (45 + 6 = 50 + 1 = 51), so two places on the
    // neck must give identical texts.
    QTest::newRow("guitar 5 6: D sharp") << guitar << 5 << 6 << QStringList{"o4r+", "o4d+", "o4d+"} << 51;
}

void tst_tabnotes::fretTexts()
{
    QFETCH(TabMode, mode);
    QFETCH(int, row);
    QFETCH(int, fret);
    QFETCH(QStringList, texts);
    QFETCH(int, audition);
    // The three systems are compared as one list, in the order of the texts column, so a row must
    // list x0 first.
    const QStringList got = {TabNotes::fretText(mode, row, fret, NamingSystem::X0),
                             TabNotes::fretText(mode, row, fret, NamingSystem::X1),
                             TabNotes::fretText(mode, row, fret, NamingSystem::X2)};
    QCOMPARE(got, texts);
    // The audition note takes no mode, which is why bass rows in the table carry guitar pitches.
    QCOMPARE(TabNotes::auditionNote(row, fret), audition);
}

// Walks both modes over all rows and frets. The bounds start at opposite extremes, 127 and 0, so
// the first pitch replaces both of them.
void tst_tabnotes::everyFretStaysWithinOctavesTwoToSix()
{
    int lowest = 127;
    int highest = 0;
    for (TabMode mode : {TabMode::Guitar, TabMode::Bass}) {
        for (int row = 1; row <= TabNotes::rowCount; ++row) {
            const std::optional<int> open = TabNotes::openString(mode, row);
            // Bass rows 1 and 2 have no open string; they must be skipped before the optional is
            // dereferenced below.
            if (!open)
                continue;
            for (int fret = 0; fret < TabNotes::fretCount; ++fret) {
                lowest = qMin(lowest, *open + fret);
                highest = qMax(highest, *open + fret);
                const QString text = TabNotes::fretText(mode, row, fret, NamingSystem::X2);
                // Character 1 is the octave digit after the leading o. Comparing characters is
                // enough because the digits are consecutive and the octave has one digit.
                QVERIFY2(text.at(1) >= QLatin1Char('2') && text.at(1) <= QLatin1Char('6'), qPrintable(text));
                // The inequality of the two results is an exclusive or: a text ends in = or in +,
                // never in both or neither.
                QVERIFY2(text.endsWith(QLatin1Char('=')) != text.endsWith(QLatin1Char('+')), qPrintable(text));
            }
        }
    }
    // 28 is the open bottom string of the bass. The upper bound 81 is the guitar's top string at
    // 64 + 17, so the pair also pins the number of frets at 18, with the open string counted as
    // fret 0.
    QCOMPARE(lowest, 28);
    QCOMPARE(highest, 81);
}

void tst_tabnotes::stringLabels_data()
{
    QTest::addColumn<TabMode>("mode");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("openStrings");
    QTest::newRow("guitar") << TabMode::Guitar << QStringList{"１弦", "２弦", "３弦", "４弦", "５弦", "６弦"}
                            << QList<int>{64, 59, 55, 50, 45, 40};
    // The four bass strings sit in rows 3 to 6, each an octave below the guitar string of that
    // row, for example 55 - 12 = 43. The zeros stand for rows without a string.
    QTest::newRow("bass") << TabMode::Bass << QStringList{"", "", "１弦", "２弦", "３弦", "４弦"}
                          << QList<int>{0, 0, 43, 38, 33, 28};
}

void tst_tabnotes::stringLabels()
{
    QFETCH(TabMode, mode);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, openStrings);
    QStringList gotLabels;
    QList<int> gotStrings;
    for (int row = 1; row <= TabNotes::rowCount; ++row) {
        gotLabels.append(TabNotes::stringLabel(mode, row));
        // An absent string becomes 0 so that the results fit a plain list; no string in the table
        // has that pitch, so the two cases stay distinct.
        gotStrings.append(TabNotes::openString(mode, row).value_or(0));
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotStrings, openStrings);
}

// A row without a string must yield an empty text whatever the fret or naming system, not a note
// counted from some default pitch.
void tst_tabnotes::bassHasNoTopRows()
{
    QVERIFY(!TabNotes::openString(TabMode::Bass, 1));
    QVERIFY(!TabNotes::openString(TabMode::Bass, 2));
    QCOMPARE(TabNotes::fretText(TabMode::Bass, 1, 3, NamingSystem::X1), QString());
    QCOMPARE(TabNotes::fretText(TabMode::Bass, 2, 0, NamingSystem::X0), QString());
    // The audition note of a bass row is still the guitar's.
    QCOMPARE(TabNotes::auditionNote(6, 0), 40);
}

// A string that is not played adds nothing to the line, not even a placeholder, so rows 1 and 6
// end up next to each other. The brackets remain when all six are empty.
void tst_tabnotes::outputLine_data()
{
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<QString>("line");
    QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "[]";
    QTest::newRow("one") << QStringList{"", "", "", "o4d+", "", ""} << "[o4d+]";
    QTest::newRow("rows 1 and 6") << QStringList{"o5e=", "", "", "", "", "o3e="} << "[o5e=o3e=]";
    QTest::newRow("in row order") << QStringList{"o5e=", "o4b=", "o4g=", "o4d=", "o3a=", "o3e="}
                                  << "[o5e=o4b=o4g=o4d=o3a=o3e=]";
}

void tst_tabnotes::outputLine()
{
    QFETCH(QStringList, strings);
    QFETCH(QString, line);
    QCOMPARE(TabNotes::outputLine(strings), line);
}

void tst_tabnotes::storedSystem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("system"); // -1: nothing chosen
    QTest::newRow("x0") << "x0" << int(NamingSystem::X0);
    QTest::newRow("x1") << "x1" << int(NamingSystem::X1);
    QTest::newRow("x2") << "x2" << int(NamingSystem::X2);
    // Stored text counts only up to its first NUL, so the trailing zz is ignored and x1 is still
    // recognised.
    QTest::newRow("cut at NUL") << QStringLiteral("x1") + QChar(0) + QStringLiteral("zz") << int(NamingSystem::X1);
    QTest::newRow("empty") << "" << -1;
    // From here on the text has to match as a whole and by case: no trimming, no folding and no
    // match on a prefix, so x22 is not taken for x2.
    QTest::newRow("upper case") << "X2" << -1;
    QTest::newRow("blank before") << " x2" << -1;
    QTest::newRow("longer") << "x22" << -1;
    QTest::newRow("unknown") << "x3" << -1;
}

void tst_tabnotes::storedSystem()
{
    QFETCH(QString, stored);
    QFETCH(int, system);
    const std::optional<NamingSystem> chosen = TabNotes::fromStored(stored);
    // The optional is flattened to an int, with -1 for no choice, so that one column can express
    // both outcomes.
    QCOMPARE(chosen ? int(*chosen) : -1, system);
    // Checks the way back from system to name. Only the first two characters are compared because
    // the NUL row stores more than the name itself.
    if (chosen)
        QCOMPARE(TabNotes::name(*chosen), stored.left(2));
}

QTEST_GUILESS_MAIN(tst_tabnotes)
#include "tst_tabnotes.moc"
