// The fixed content of the tag copy builder: see the header.
#include "aids/TagCopyTables.h"

#include <QHash>

namespace tagCopy {

// Supplies the texts from which frmHCopy builds its pages, drop-down lists and object names, and
// the hints that TagCopyHint hands out. The list functions build their list anew on each call,
// while the hint table is created once. Order matters: tabs are paired with the built pages by
// index, and the marked rows fill their grid from top to bottom. A drop-down field finds its
// starting entry by text, so renaming an entry the window starts with leaves that field blank.
QList<Tab> tabs()
{
    return {
        {QStringLiteral("全域属性"), QStringLiteral("tabZeniki")},
        {QStringLiteral("メンバー属性"), QStringLiteral("tabMenber")},
        {QStringLiteral("フィンガー属性"), QStringLiteral("tabFinger")},
        {QStringLiteral("音符記述"), QStringLiteral("tabOnpu")},
        {QStringLiteral("群記述"), QStringLiteral("tabGunkijutu")},
        {QStringLiteral("コマンド記述"), QStringLiteral("tabCommand")},
        {QStringLiteral("マクロ記述"), QStringLiteral("tabMacro")},
    };
}

// The first text of a row becomes part of two object names, so it must stay unique within the
// window: "Tempo" gives txtTempo and cmdTempo. The mark and the initial field join without a
// blank, here to "%%120".
QList<MarkedRow> globalRows()
{
    return {
        {QStringLiteral("Tempo"), QStringLiteral("テンポ"), QStringLiteral("%%"), QStringLiteral("120")},
        {QStringLiteral("Timing"), QStringLiteral("ﾀｲﾐﾝｸﾞ"), QStringLiteral("%"), QStringLiteral("ABCDEFGHIJKLMNO")},
        {QStringLiteral("Adjust"), QStringLiteral("調整"), QStringLiteral("\\"), QStringLiteral("=")},
    };
}

// The window puts these rows one grid row lower than their index, because row 0 holds the member
// declaration; Volume at index 0 lands in row 1.
QList<MarkedRow> memberRows()
{
    return {
        {QStringLiteral("Volume"), QStringLiteral("音量"), QStringLiteral("V"), QStringLiteral("100")},
        {QStringLiteral("Stereo"), QStringLiteral("ステレオ"), QStringLiteral("S"), QStringLiteral("0")},
        {QStringLiteral("Reverb"), QStringLiteral("残響"), QStringLiteral("R"), QStringLiteral("40")},
        {QStringLiteral("Modulation"), QStringLiteral("揺らぎ"), QStringLiteral("W"), QStringLiteral("0")},
        {QStringLiteral("Chorus"), QStringLiteral("コーラス"), QStringLiteral("Q"), QStringLiteral("0")},
        {QStringLiteral("Pitch"), QStringLiteral("ピッチ"), QStringLiteral("U"), QStringLiteral("0")},
        {QStringLiteral("Pedal"), QStringLiteral("ペダル"), QStringLiteral("Y"), QStringLiteral("0")},
        {QStringLiteral("Transpose"), QStringLiteral("移調"), QStringLiteral("T"), QStringLiteral("0")},
    };
}

// The last entry has a special place: the window inserts the relative-octave row just before it.
// An entry appended here would therefore take over the position of Clef below that row.
QList<MarkedRow> fingerRows()
{
    return {
        {QStringLiteral("Finger"), QStringLiteral("ﾌｨﾝｶﾞｰ宣言"), QStringLiteral("#"), QStringLiteral("A0")},
        {QStringLiteral("Naming"), QStringLiteral("音色タイプ"), QStringLiteral("x"), QStringLiteral("0")},
        {QStringLiteral("Dynamics"), QStringLiteral("強弱"), QStringLiteral("v"), QStringLiteral("100")},
        {QStringLiteral("Octave"), QStringLiteral("絶対ｵｸﾀｰﾌﾞ"), QStringLiteral("o"), QStringLiteral("4")},
        {QStringLiteral("Clef"), QStringLiteral("音部記号"), QStringLiteral("?"), QStringLiteral("0")},
    };
}

// Seven letters with a flat, plain and sharp form each, 21 entries in all. The note page starts on
// "c", which must stay in the list.
QStringList noteLetters()
{
    return {QStringLiteral("c-"), QStringLiteral("c"), QStringLiteral("c+"), QStringLiteral("d-"),
            QStringLiteral("d"), QStringLiteral("d+"), QStringLiteral("e-"), QStringLiteral("e"),
            QStringLiteral("e+"), QStringLiteral("f-"), QStringLiteral("f"), QStringLiteral("f+"),
            QStringLiteral("g-"), QStringLiteral("g"), QStringLiteral("g+"), QStringLiteral("a-"),
            QStringLiteral("a"), QStringLiteral("a+"), QStringLiteral("b-"), QStringLiteral("b"),
            QStringLiteral("b+")};
}

// Dotted forms stand before the plain length they belong to, as in "4..", "4.", "4". The note page
// starts on "1".
QStringList noteLengths()
{
    return {QStringLiteral("1."), QStringLiteral("1"), QStringLiteral("2."), QStringLiteral("2"),
            QStringLiteral("4.."), QStringLiteral("4."), QStringLiteral("4"), QStringLiteral("8.."),
            QStringLiteral("8."), QStringLiteral("8"), QStringLiteral("16."), QStringLiteral("16"),
            QStringLiteral("32."), QStringLiteral("32"), QStringLiteral("64")};
}

// The empty first entry lets the user return to no option from the list. The note page names no
// starting entry, and the search for an empty text finds this one at index 0.
QStringList lengthOptions()
{
    return {QString(), QStringLiteral("^"), QStringLiteral("~"), QStringLiteral("`")};
}

// Begins with an empty entry for the same reason as lengthOptions: the field starts there, and a
// note copied without a mark gets nothing appended.
QStringList staccatoMarks()
{
    return {QString(), QStringLiteral("/..."), QStringLiteral("/.."), QStringLiteral("/."),
            QStringLiteral("/"), QStringLiteral("//."), QStringLiteral("//"), QStringLiteral("///."),
            QStringLiteral("///"), QStringLiteral("////")};
}

// Entries stand in the same order as in groupClosings, but nothing links the two fields; choosing
// "(" does not change the closing mark.
QStringList groupOpenings()
{
    return {QStringLiteral("["), QStringLiteral("(")};
}

QStringList groupClosings()
{
    return {QStringLiteral("]"), QStringLiteral(")")};
}

// Also the source of slashBasses, so a change here alters both drop-down lists. The chord field
// starts on "C".
QStringList chordRoots()
{
    return {QStringLiteral("Cb"), QStringLiteral("C"), QStringLiteral("C#"), QStringLiteral("Db"),
            QStringLiteral("D"), QStringLiteral("D#"), QStringLiteral("Eb"), QStringLiteral("E"),
            QStringLiteral("E#"), QStringLiteral("Fb"), QStringLiteral("F"), QStringLiteral("F#"),
            QStringLiteral("Gb"), QStringLiteral("G"), QStringLiteral("G#"), QStringLiteral("Ab"),
            QStringLiteral("A"), QStringLiteral("A#"), QStringLiteral("Bb"), QStringLiteral("B"),
            QStringLiteral("B#")};
}

// The three separators count among the 45 entries and can be picked like the others, in which case
// "------" goes into the copied chord name. There is no empty entry, so the field starts with no
// entry selected and blank text.
QStringList chordQualities()
{
    const QString separator = QStringLiteral("------");
    return {QStringLiteral("m"), QStringLiteral("+5"), QStringLiteral("-5"), QStringLiteral("m+5"),
            QStringLiteral("m-5"), QStringLiteral("sus2"), QStringLiteral("sus4"), separator,
            QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("M7"), QStringLiteral("7+5"),
            QStringLiteral("7-5"), QStringLiteral("M7+5"), QStringLiteral("M7-5"), QStringLiteral("m6"),
            QStringLiteral("m7"), QStringLiteral("mM7"), QStringLiteral("m7+5"), QStringLiteral("m7-5"),
            QStringLiteral("mM7+5"), QStringLiteral("mM7-5"), QStringLiteral("7sus4"), QStringLiteral("dim"),
            QStringLiteral("dimM7"), QStringLiteral("add9"), QStringLiteral("madd9"), separator,
            QStringLiteral("69"), QStringLiteral("9"), QStringLiteral("M9"), QStringLiteral("9+5"),
            QStringLiteral("9-5"), QStringLiteral("7+9"), QStringLiteral("7-9"), QStringLiteral("m69"),
            QStringLiteral("m9"), QStringLiteral("mM9"), QStringLiteral("m9+5"), QStringLiteral("m9-5"),
            QStringLiteral("m7+9"), QStringLiteral("m7-9"), QStringLiteral("9sus4"), QStringLiteral("dim9"),
            separator};
}

// Without an empty entry the field starts blank, and once an entry is picked the user has to
// delete its text to get back to none.
QStringList inversions()
{
    return {QStringLiteral("<"), QStringLiteral("<<"), QStringLiteral("<<<"), QStringLiteral("<<<<"),
            QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral(">>>"), QStringLiteral(">>>>")};
}

// The entries carry no parentheses, since chordName writes those around the field itself.
QStringList tensions()
{
    return {QStringLiteral("-9"), QStringLiteral("9"), QStringLiteral("+9"), QStringLiteral("11"),
            QStringLiteral("+11"), QStringLiteral("-13"), QStringLiteral("13")};
}

// Puts "/" before each chord root, giving "/Cb" to "/B#". The slash belongs to the entry because
// chordName adds none; a blank field thus leaves no stray slash.
QStringList slashBasses()
{
    QStringList basses;
    for (const QString &root : chordRoots())
        basses.append(QLatin1Char('/') + root);
    return basses;
}

// Each entry needs a matching key in commandHint. A command without one would leave the parameter
// box showing the previous hint.
QStringList commands()
{
    return {QStringLiteral("*HEAD"), QStringLiteral("*TEXT"), QStringLiteral("*STOP"), QStringLiteral("*MARK"),
            QStringLiteral("*WAVE"), QStringLiteral("*DRUM"), QStringLiteral("*FING")};
}

QString commandHint(const QString &command)
{
    // Built on the first call and kept, as the window asks again at short intervals while the
    // command page is shown.
    static const QHash<QString, QString> hints{
        {QStringLiteral("*HEAD"), QStringLiteral("タイトルをここに入力")},
        {QStringLiteral("*TEXT"), QStringLiteral("コメントをここに入力")},
        {QStringLiteral("*STOP"), QStringLiteral("一時停止、文字列の表示")},
        {QStringLiteral("*MARK"), QStringLiteral("マーキングポイントの設定")},
        {QStringLiteral("*WAVE"), QStringLiteral("WAVEファイルの指定（絶対パスで）")},
        {QStringLiteral("*DRUM"), QStringLiteral("A～Oのどれかを指定")},
        {QStringLiteral("*FING"), QStringLiteral("x0,1,2のどれかを指定")},
    };
    // A missing key yields a default-constructed, null QString, which TagCopyHint::refresh tests
    // with isNull to tell an unknown command from a hint.
    return hints.value(command);
}

} // namespace tagCopy
