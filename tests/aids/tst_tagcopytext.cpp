// Tests of the tag copy texts: the order of each concatenation, the fixed blank and
// parentheses, counts after the brace, and empty or unusual field texts taken unchanged.
#include "aids/TagCopyText.h"

#include <QtTest>

// Compares each text builder with literal results, using pairs of a _data table and a test that
// runs once per table row. The builders take field texts as strings and join them without
// validating, trimming or padding, so the rows include empty, blank-padded and mismatched input
// that must come out as it went in. Where a builder takes many fields, the row holds them as one
// list and the test hands them over by position. The order within such a list is therefore part of
// what is checked.
class tst_tagcopytext : public QObject {
    Q_OBJECT

private slots:
    void marked_data();
    void marked();
    void memberDeclaration_data();
    void memberDeclaration();
    void note_data();
    void note();
    void group_data();
    void group();
    void chordName_data();
    void chordName();
    void command_data();
    void command();
    void macros_data();
    void macros();
};

// The field follows the mark directly. Blanks inside the field are its own, so "V" with " 100 "
// gives "V 100 ", and an empty field leaves the bare mark.
void tst_tagcopytext::marked_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tempo") << "%%" << "120" << "%%120";
    QTest::newRow("empty tempo") << "%%" << "" << "%%";
    QTest::newRow("backslash") << "\\" << "=" << "\\=";
    QTest::newRow("blanks kept") << "V" << " 100 " << "V 100 ";
}

void tst_tagcopytext::marked()
{
    QFETCH(QString, mark);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(tagCopyText::marked(mark, field), expected);
}

void tst_tagcopytext::memberDeclaration_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    QTest::newRow("initial") << "A" << "001" << "@A P001";
    // The blank and the P belong to the fixed text, not to the member, so they stay when the
    // member is empty.
    QTest::newRow("empty member keeps the blank") << "" << "001" << "@ P001";
    QTest::newRow("both empty") << "" << "" << "@ P";
    // The program is copied as text, not formatted as a number: 1 gives P1 and 001 gives P001.
    QTest::newRow("drum member") << "Z" << "1" << "@Z P1";
}

void tst_tagcopytext::memberDeclaration()
{
    QFETCH(QString, member);
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QCOMPARE(tagCopyText::memberDeclaration(member, program), expected);
}

// The five fields are pitch, length, tie, exact length and articulation, in the order they are
// joined.
void tst_tagcopytext::note_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("expected");
    QTest::newRow("initial") << QStringList{"c", "1", "", "", ""} << "c1";
    QTest::newRow("sharp, dotted, tie, staccato") << QStringList{"f+", "4.", "^", "", "/"} << "f+4.^/";
    // Shows why the order matters: d, 8, ~, 96 and //. give d8~96//., with the exact length after
    // the tie and before the articulation.
    QTest::newRow("exact length in fourth place") << QStringList{"d", "8", "~", "96", "//."} << "d8~96//.";
    QTest::newRow("all empty") << QStringList{"", "", "", "", ""} << "";
}

void tst_tagcopytext::note()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    // The list is unpacked by position, so a row needs five entries, with empty strings for unused
    // ones; at() requires the index to exist.
    QCOMPARE(tagCopyText::note({fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4)}), expected);
}

void tst_tagcopytext::group_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("expected");
    QTest::newRow("initial chord") << QStringList{"[", "ceg", "]", "4"} << "[ceg]4";
    QTest::newRow("tuplet") << QStringList{"(", "cde", ")", "8"} << "(cde)8";
    // Opening and closing brackets are two independent fields. A pair that does not match is
    // passed through, not corrected.
    QTest::newRow("mismatched pair as chosen") << QStringList{"(", "ceg", "]", "2"} << "(ceg]2";
    QTest::newRow("empty notes and length") << QStringList{"[", "", "]", ""} << "[]";
}

void tst_tagcopytext::group()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    QCOMPARE(tagCopyText::group(fields.at(0), fields.at(1), fields.at(2), fields.at(3)), expected);
}

void tst_tagcopytext::chordName_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("expected");
    // The parentheses and the apostrophes are fixed text. With the fourth field empty the
    // parentheses still appear, and the length follows the closing apostrophe.
    QTest::newRow("initial: parentheses around no tension") << QStringList{"C", "", "", "", "", "4"} << "'C()'4";
    // With all six fields filled the order can be read off: A, m7 and < come before the
    // parentheses, 9 goes inside, /G follows them, and 8 stands outside the quotes.
    QTest::newRow("every part") << QStringList{"A", "m7", "<", "9", "/G", "8"} << "'Am7<(9)/G'8";
    // The dashes are a list entry like any other to the builder, so choosing them puts them into
    // the text.
    QTest::newRow("separator copied like an entry") << QStringList{"F#", "------", "", "", "", "2"} << "'F#------()'2";
    QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "'()'";
}

void tst_tagcopytext::chordName()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    QCOMPARE(tagCopyText::chordName({fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4), fields.at(5)}),
             expected);
}

void tst_tagcopytext::command_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("expected");
    // The parameter is wrapped in double quotes, which remain when it is empty. The command itself
    // is not checked against a list, as the *ABCD row shows.
    QTest::newRow("initial hint") << "*HEAD" << "タイトルをここに入力" << "*HEAD\"タイトルをここに入力\"";
    QTest::newRow("naming system") << "*FING" << "x1" << "*FING\"x1\"";
    QTest::newRow("empty parameter") << "*STOP" << "" << "*STOP\"\"";
    QTest::newRow("typed command") << "*ABCD" << "a" << "*ABCD\"a\"";
}

void tst_tagcopytext::command()
{
    QFETCH(QString, command);
    QFETCH(QString, parameter);
    QFETCH(QString, expected);
    QCOMPARE(tagCopyText::command(command, parameter), expected);
}

// Three builders share this table. The kind selects the builder, and the length of the field list
// must suit it: three entries for a definition, two for the others, with the repeat count last.
void tst_tagcopytext::macros_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("expected");
    QTest::newRow("definition, initial") << "definition" << QStringList{"マクロ名", "マクロの内容", ""}
                                         << "$マクロ名{マクロの内容}";
    QTest::newRow("definition, count after the brace") << "definition" << QStringList{"マクロ名", "マクロの内容", "2"}
                                                       << "$マクロ名{マクロの内容}2";
    // The dollar sign and braces are fixed, so a definition with nothing filled in gives ${}, the
    // same text an expansion with an empty name would have.
    QTest::newRow("definition, empty") << "definition" << QStringList{"", "", ""} << "${}";
    QTest::newRow("expansion, initial") << "expansion" << QStringList{"展開するマクロ名", ""} << "${展開するマクロ名}";
    QTest::newRow("expansion, count") << "expansion" << QStringList{"a", "12"} << "${a}12";
    QTest::newRow("anonymous, initial") << "anonymous" << QStringList{"マクロの内容", ""} << "{マクロの内容}";
    QTest::newRow("anonymous, count") << "anonymous" << QStringList{"cde", "3"} << "{cde}3";
}

void tst_tagcopytext::macros()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    QString text;
    // Any kind other than the two named ones falls through to the anonymous macro, so a misspelt
    // kind in the table would be tested against that builder.
    if (kind == QLatin1String("definition"))
        text = tagCopyText::macroDefinition(fields.at(0), fields.at(1), fields.at(2));
    else if (kind == QLatin1String("expansion"))
        text = tagCopyText::macroExpansion(fields.at(0), fields.at(1));
    else
        text = tagCopyText::anonymousMacro(fields.at(0), fields.at(1));
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(tst_tagcopytext)
#include "tst_tagcopytext.moc"
