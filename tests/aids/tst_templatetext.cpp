// Tests of the song skeleton: the header, member and finger lines for ticked rows, the
// instrument and drum-kit comments in their three spellings, and what is never escaped.
#include "aids/TemplateText.h"
#include "platform/SettingsKeys.h"

#include <QtTest>

namespace {

// Builds the expected song text line by line and compares it with the generated one, alongside
// direct checks of the start values, the part letters and the comment lookup. The helpers assemble
// a list of lines from the few parts that vary, and line ends are added only at the comparison. In
// the template test a row starts from the initial values, then overrides the tempo, the ticks and
// at most one program. The lookup tests cover the accepted spellings closely, so the template rows
// need only show that the right lookup is used and that its result lands at the end of the member
// line.
const QString defaultTitle = QStringLiteral("Non-title / ?????");
// A member line without its comment: letter, program, pan, reverb, modulation, chorus and volume,
// separated by single blanks.
const QString rowADefaults = QStringLiteral("@A P001 S0 R40 W0 Q0 V100");
const QString drumDefaults = QStringLiteral("@Z P001 S0 R40 W0 Q0 V100");

// The finger lines occur twice: once inside the template block and once after its end marker and
// an empty line, where the song itself begins. With no row ticked both groups vanish but the two
// remark lines and the empty line stay.
QStringList skeleton(const QString &headLine, const QString &tempoLine, const QStringList &members,
                     const QStringList &fingers)
{
    return QStringList{headLine, tempoLine} + members
         + QStringList{QStringLiteral(";このテンプレートをコピーして、曲を入力するとより簡単。")} + fingers
         + QStringList{QStringLiteral(";テンプレートここまで"), QString()} + fingers;
}

// For cases in which only the member lines differ. It fixes the title, the tempo and the finger
// lines of rows A and Z, so it fits only while those two rows are ticked and the header is left at
// its defaults.
QStringList defaultSkeleton(const QStringList &members)
{
    return skeleton(QStringLiteral("*HEAD\"Non-title / ?????\""), QStringLiteral("%%120 \\="), members,
                    {QStringLiteral("#A0 |"), QStringLiteral("#Z0 |")});
}

// Each line is terminated, not merely separated, by CR LF. The last line therefore has one too,
// and the empty line becomes a bare CR LF.
QString crLfLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

class tst_templatetext : public QObject {
    Q_OBJECT

private slots:
    void initialValues();
    void partLetters();
    void buildsTemplate_data();
    void buildsTemplate();
    void melodicComment_data();
    void melodicComment();
    void drumKitComment_data();
    void drumKitComment();
};

// Only the title comes from the caller; the remaining fields have fixed start values.
void tst_templatetext::initialValues()
{
    const TemplateValues values = TemplateValues::initial(QStringLiteral("T / A"));
    QCOMPARE(values.title, QStringLiteral("T / A"));
    QCOMPARE(values.tempo, QStringLiteral("120"));
    QCOMPARE(values.keyAdjustment, QStringLiteral("\\="));
    for (int row = 0; row < TemplateValues::rowCount; ++row) {
        const PartRow &part = values.rows[row];
        const bool drum = row == TemplateValues::drumRow;
        QCOMPARE(part.ticked, row == 0 || drum);
        // Melodic rows are numbered from 1 and padded to three digits, so row 0 gives P001. The
        // drum row does not continue that count but starts at P001 again.
        QCOMPARE(part.program, drum ? QStringLiteral("P001") : QStringLiteral("P%1").arg(row + 1, 3, 10, QLatin1Char('0')));
        QCOMPARE(QStringList({part.pan, part.reverb, part.modulation, part.chorus, part.volume}),
                 QStringList({"S0", "R40", "W0", "Q0", "V100"}));
    }
    // A literal check beside the computed one above, so that a mistake in the formula of the loop
    // cannot hide: row 14 is the last melodic row.
    QCOMPARE(values.rows[14].program, QStringLiteral("P015"));
}

// Fifteen melodic rows take A to O, and the last row jumps to Z for the drums. The comparison also
// pins the number of rows at 16.
void tst_templatetext::partLetters()
{
    QString letters;
    for (int row = 0; row < TemplateValues::rowCount; ++row)
        letters += partLetter(row);
    QCOMPARE(letters, QStringLiteral("ABCDEFGHIJKLMNOZ"));
}

void tst_templatetext::buildsTemplate_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tempo");
    QTest::addColumn<QList<int>>("ticked");
    // -1 leaves the programs at their start values; otherwise this is the one row whose program is
    // replaced.
    QTest::addColumn<int>("programRow");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("nameSwitch");
    QTest::addColumn<QStringList>("expected");

    const QList<int> defaultTicks = {0, TemplateValues::drumRow};
    const QString piano = QStringLiteral(";グランドピアノ");
    const QString standard = QStringLiteral(";スダンダード");

    QTest::newRow("every default") << defaultTitle << "120" << defaultTicks << -1 << QString() << QString()
        << defaultSkeleton({rowADefaults + piano, drumDefaults + standard});
    QTest::newRow("switch other than Yes keeps comments") << defaultTitle << "120" << defaultTicks << -1 << QString() << "No"
        << defaultSkeleton({rowADefaults + piano, drumDefaults + standard});
    // Without ticked rows there are no member or finger lines, but the header and the remarks are
    // still written.
    QTest::newRow("no row ticked") << defaultTitle << "120" << QList<int>() << -1 << QString() << QString()
        << skeleton(QStringLiteral("*HEAD\"Non-title / ?????\""), QStringLiteral("%%120 \\="), {}, {});
    QTest::newRow("sgsd-inst Yes") << defaultTitle << "120" << defaultTicks << -1 << QString() << "Yes"
        << defaultSkeleton({rowADefaults, drumDefaults});
    // The switch is compared by case, so only the exact word Yes hides the names.
    QTest::newRow("sgsd-inst yes is not Yes") << defaultTitle << "120" << defaultTicks << -1 << QString() << "yes"
        << defaultSkeleton({rowADefaults + piano, drumDefaults + standard});
    QTest::newRow("P10") << defaultTitle << "120" << defaultTicks << 0 << "P10" << QString()
        << defaultSkeleton({"@A P10 S0 R40 W0 Q0 V100;グロッケン", drumDefaults + standard});
    // P10 and P010 find the same name, but the member line repeats the spelling that was entered.
    QTest::newRow("P010") << defaultTitle << "120" << defaultTicks << 0 << "P010" << QString()
        << defaultSkeleton({"@A P010 S0 R40 W0 Q0 V100;グロッケン", drumDefaults + standard});
    QTest::newRow("P100") << defaultTitle << "120" << defaultTicks << 0 << "P100" << QString()
        << defaultSkeleton({"@A P100 S0 R40 W0 Q0 V100;大気(SFX)", drumDefaults + standard});
    QTest::newRow("drum P017") << defaultTitle << "120" << defaultTicks << TemplateValues::drumRow << "P017" << QString()
        << defaultSkeleton({rowADefaults + piano, "@Z P017 S0 R40 W0 Q0 V100;ロック"});
    QTest::newRow("drum P17") << defaultTitle << "120" << defaultTicks << TemplateValues::drumRow << "P17" << QString()
        << defaultSkeleton({rowADefaults + piano, "@Z P17 S0 R40 W0 Q0 V100;ロック"});
    // Program 3 has an instrument name on a melodic row, as row C below shows, but no kit name, so
    // the drum line ends without a comment.
    QTest::newRow("drum row uses kit names, not instruments") << defaultTitle << "120" << defaultTicks
        << TemplateValues::drumRow << "P003" << QString()
        << defaultSkeleton({rowADefaults + piano, "@Z P003 S0 R40 W0 Q0 V100"});
    // The counterpart of the case above: P017 is an organ here but a rock kit on the drum row.
    QTest::newRow("melodic row uses instruments, not kit names") << defaultTitle << "120" << defaultTicks
        << 0 << "P017" << QString()
        << defaultSkeleton({"@A P017 S0 R40 W0 Q0 V100;Draw オルガン", drumDefaults + standard});
    // The ticks are listed as 2, 0 on purpose: the output follows the order of the rows, not the
    // order of ticking. Row C has its start program P003.
    QTest::newRow("rows C and A") << defaultTitle << "120" << QList<int>{2, 0} << -1 << QString() << QString()
        << skeleton(QStringLiteral("*HEAD\"Non-title / ?????\""), QStringLiteral("%%120 \\="),
                    {rowADefaults + piano, "@C P003 S0 R40 W0 Q0 V100;電子ピアノ"}, {"#A0 |", "#C0 |"});
    QTest::newRow("tempo 96") << defaultTitle << "96" << defaultTicks << -1 << QString() << QString()
        << skeleton(QStringLiteral("*HEAD\"Non-title / ?????\""), QStringLiteral("%%96 \\="),
                    {rowADefaults + piano, drumDefaults + standard}, {"#A0 |", "#Z0 |"});
    // An unknown program is no error. The line is written as usual and only the comment is left
    // off.
    QTest::newRow("unmatched P129") << defaultTitle << "120" << defaultTicks << 0 << "P129" << QString()
        << defaultSkeleton({"@A P129 S0 R40 W0 Q0 V100", drumDefaults + standard});
    QTest::newRow("unmatched drum P3") << defaultTitle << "120" << defaultTicks << TemplateValues::drumRow << "P3" << QString()
        << defaultSkeleton({rowADefaults + piano, "@Z P3 S0 R40 W0 Q0 V100"});
    // A quote inside the title is copied as it is, so the header line then holds four quotes.
    QTest::newRow("quote in the title") << "say \"hi\"" << "120" << defaultTicks << -1 << QString() << QString()
        << skeleton(QStringLiteral("*HEAD\"say \"hi\"\""), QStringLiteral("%%120 \\="),
                    {rowADefaults + piano, drumDefaults + standard}, {"#A0 |", "#Z0 |"});
    // The program " P1 x" comes after the fixed blank, which gives two blanks behind @A. As the
    // text is not a plain P with digits, no name is found.
    QTest::newRow("blanks in a row text go out unchanged") << defaultTitle << "120" << defaultTicks << 0 << " P1 x" << QString()
        << defaultSkeleton({"@A  P1 x S0 R40 W0 Q0 V100", drumDefaults + standard});
}

void tst_templatetext::buildsTemplate()
{
    QFETCH(QString, title);
    QFETCH(QString, tempo);
    QFETCH(QList<int>, ticked);
    QFETCH(int, programRow);
    QFETCH(QString, program);
    QFETCH(QString, nameSwitch);
    QFETCH(QStringList, expected);

    TemplateValues values = TemplateValues::initial(title);
    values.tempo = tempo;
    // Sets every row, clearing the initial ticks as well; otherwise rows A and Z would stay ticked
    // in cases that do not list them.
    for (int row = 0; row < TemplateValues::rowCount; ++row)
        values.rows[row].ticked = ticked.contains(row);
    if (programRow >= 0)
        values.rows[programRow].program = program;
    // The row gives the word as "sgsd-inst" holds it.
    QCOMPARE(BuildTemplateText(values, settings::keys::wizardNamesHidden.isOn(nameSwitch)), crLfLines(expected));
}

void tst_templatetext::melodicComment_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("comment");
    // One number can be written with one, two or three digits, and leading zeros do not change the
    // name found.
    QTest::newRow("P1") << "P1" << ";グランドピアノ";
    QTest::newRow("P01") << "P01" << ";グランドピアノ";
    QTest::newRow("P001") << "P001" << ";グランドピアノ";
    QTest::newRow("P25") << "P25" << ";ナイロンギター";
    QTest::newRow("P025") << "P025" << ";ナイロンギター";
    QTest::newRow("P87") << "P87" << ";フィフス";
    QTest::newRow("P128") << "P128" << ";銃声";
    // 0 and 129 lie just outside the range of 1 to 128 and give no comment, whatever the padding.
    QTest::newRow("P0") << "P0" << "";
    QTest::newRow("P00") << "P00" << "";
    QTest::newRow("P129") << "P129" << "";
    // Zeros may pad only up to three digits, so P0001 is rejected although its value is 1.
    QTest::newRow("four digits") << "P0001" << "";
    QTest::newRow("lower-case p") << "p1" << "";
    QTest::newRow("blank before") << " P1" << "";
    QTest::newRow("blank after") << "P1 " << "";
    // Only digits may follow the P. A lenient number conversion could take +1 for 1, so this case
    // guards against one.
    QTest::newRow("plus sign") << "P+1" << "";
    QTest::newRow("no number") << "P" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_templatetext::melodicComment()
{
    QFETCH(QString, program);
    QFETCH(QString, comment);
    QCOMPARE(InstrumentComment(program, false, false), comment);
    // With the third argument set, the result is empty even for a program that has a name.
    QCOMPARE(InstrumentComment(program, false, true), QString());
}

// Kit numbers have gaps, unlike the instruments, so a valid program number may have no kit. Each
// row lists the spellings of one number; those from 17 on already have two digits and so only two
// spellings.
void tst_templatetext::drumKitComment_data()
{
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QString>("comment");
    QTest::newRow("1") << QStringList{"P1", "P01", "P001"} << ";スダンダード";
    QTest::newRow("2") << QStringList{"P2", "P02", "P002"} << ";バリエーション";
    QTest::newRow("9") << QStringList{"P9", "P09", "P009"} << ";ルーム";
    QTest::newRow("17") << QStringList{"P17", "P017"} << ";ロック";
    QTest::newRow("25") << QStringList{"P25", "P025"} << ";エレクトロニック";
    QTest::newRow("26") << QStringList{"P26", "P026"} << ";アナログ";
    QTest::newRow("33") << QStringList{"P33", "P033"} << ";ジャズ";
    QTest::newRow("41") << QStringList{"P41", "P041"} << ";ブラッシュ";
    QTest::newRow("49") << QStringList{"P49", "P049"} << ";クラシック";
    QTest::newRow("50") << QStringList{"P50", "P050"} << ";エスニック";
    QTest::newRow("57") << QStringList{"P57", "P057"} << ";SFX";
    // Mixes numbers without a kit with kit numbers in a rejected form: four digits, a small p, or
    // a trailing blank after P17.
    QTest::newRow("no kit") << QStringList{"P3", "P10", "P128", "P0017", "p17", "P17 "} << "";
}

void tst_templatetext::drumKitComment()
{
    QFETCH(QStringList, programs);
    QFETCH(QString, comment);
    for (const QString &program : programs) {
        // A failed comparison leaves the method at once, so the later spellings of that row are
        // then not tried.
        QCOMPARE(InstrumentComment(program, true, false), comment);
        QCOMPARE(InstrumentComment(program, true, true), QString());
    }
}

QTEST_GUILESS_MAIN(tst_templatetext)
#include "tst_templatetext.moc"
