// The song skeleton: see the header.
#include "aids/TemplateText.h"

#include "midi/InstrumentNames.h"

#include <QStringList>

namespace {

// Builds the text of a new song from the values of the parts page. TemplateValues::initial
// supplies the starting values, and BuildTemplateText walks the rows, skips those not ticked and
// collects member and finger lines side by side before joining them with the header. Instrument
// comments are looked up by comparing the program text with the spellings of each known number, so
// the text is never parsed as a number.
const QString lineEnd = QStringLiteral("\r\n");

QString programText(int number)
{
    return QStringLiteral("P%1").arg(number, 3, 10, QLatin1Char('0'));
}

// "P" and the number without leading zeros, with two and with three digits; compared
// exactly, so blanks or a lower-case p match nothing.
bool spellsProgram(const QString &text, int number)
{
    // The width is a minimum: 5 is accepted as "P5", "P05" and "P005", and 12 as "P12" and "P012".
    // "P0005" matches nothing.
    for (int width : {1, 2, 3}) {
        if (text == QStringLiteral("P%1").arg(number, width, 10, QLatin1Char('0')))
            return true;
    }
    return false;
}

QString melodicComment(const QString &program)
{
    for (int number = 1; number <= InstrumentNames().size(); ++number) {
        // Programs count from 1 but instrumentName takes an index from 0, so "P001" looks up index
        // 0. The semicolon is added here, whereas the drum kit comments already contain theirs.
        if (spellsProgram(program, number))
            return QLatin1Char(';') + instrumentName(number - 1);
    }
    return {};
}

QString drumComment(const QString &program)
{
    for (const DrumKitName &kit : DrumKitNames()) {
        if (spellsProgram(program, kit.number))
            return kit.comment;
    }
    return {};
}

} // namespace

TemplateValues TemplateValues::initial(const QString &title)
{
    TemplateValues values;
    values.title = title;
    for (int row = 0; row < rowCount; ++row) {
        PartRow &part = values.rows[row];
        part.ticked = row == 0 || row == drumRow;
        // Row 0 gives "P001" and row 14 "P015"; the drum row would come out as "P016" and is set
        // back to 1. Rows that are not ticked get their values too.
        part.program = programText(row == drumRow ? 1 : row + 1);
        part.pan = QStringLiteral("S0");
        part.reverb = QStringLiteral("R40");
        part.modulation = QStringLiteral("W0");
        part.chorus = QStringLiteral("Q0");
        part.volume = QStringLiteral("V100");
    }
    return values;
}

const QList<DrumKitName> &DrumKitNames()
{
    static const QList<DrumKitName> names = {
        {1, QStringLiteral(";スダンダード")},
        {2, QStringLiteral(";バリエーション")},
        {9, QStringLiteral(";ルーム")},
        {17, QStringLiteral(";ロック")},
        {25, QStringLiteral(";エレクトロニック")},
        {26, QStringLiteral(";アナログ")},
        {33, QStringLiteral(";ジャズ")},
        {41, QStringLiteral(";ブラッシュ")},
        {49, QStringLiteral(";クラシック")},
        {50, QStringLiteral(";エスニック")},
        {57, QStringLiteral(";SFX")},
    };
    return names;
}

QString partLetter(int row)
{
    // Has to come before the letter arithmetic, which would turn row 15 into "P".
    if (row == TemplateValues::drumRow)
        return QStringLiteral("Z");
    return QString(QChar(u'A' + row));
}

QString InstrumentComment(const QString &program, bool drumPart, bool namesHidden)
{
    if (namesHidden)
        return {};
    return drumPart ? drumComment(program) : melodicComment(program);
}

QString BuildTemplateText(const TemplateValues &values, bool namesHidden)
{
    QString members;
    QString fingers;
    for (int row = 0; row < TemplateValues::rowCount; ++row) {
        const PartRow &part = values.rows[row];
        if (!part.ticked)
            continue;
        const QString letter = partLetter(row);
        // An initial part A gives "@A P001 S0 R40 W0 Q0 V100", with the comment attached directly.
        // An emptied setting still keeps its separating blank.
        members += QLatin1Char('@') + letter + QLatin1Char(' ')
                 + QStringList{part.program, part.pan, part.reverb, part.modulation, part.chorus,
                               part.volume}.join(QLatin1Char(' '))
                 + InstrumentComment(part.program, row == TemplateValues::drumRow, namesHidden)
                 + lineEnd;
        fingers += QLatin1Char('#') + letter + QStringLiteral("0 |") + lineEnd;
    }
    // The finger lines are collected once and inserted twice, so both blocks list the same parts
    // in the same order.
    return QStringLiteral("*HEAD\"") + values.title + QLatin1Char('"') + lineEnd
         + QStringLiteral("%%") + values.tempo + QLatin1Char(' ') + values.keyAdjustment + lineEnd
         + members
         + QStringLiteral(";このテンプレートをコピーして、曲を入力するとより簡単。") + lineEnd
         + fingers
         + QStringLiteral(";テンプレートここまで") + lineEnd
         + lineEnd
         + fingers;
}
