// The drum list's fixed tables: see the header.
#include "midi/DrumTables.h"

#include <QStringList>

namespace {

// Ties percussion notes to captions and grid places, and typed characters to notes. The only data
// are two constant lists, built on first use and returned by reference, so the functions need no
// setup and no order of calls. The note number links them: noteForKey turns a character into a
// note, drumName captions it, and column and row place it. Only drumName checks the range; column
// and row count on a note within 25–87.
const QStringList &drumCaptions()
{
    // The place in the list is the note minus 25, so the order is the data: an entry added or
    // dropped in the middle shifts the captions of the notes after it. The 63 entries must cover
    // firstNote to lastNote without a gap.
    static const QStringList captions = {
        QStringLiteral("Snare Roll"), // 25
        QStringLiteral("指打ち"), // 26
        QStringLiteral("High Q"), // 27
        QStringLiteral("むち"), // 28
        QStringLiteral("ｽｸﾗｯﾁ Push"), // 29
        QStringLiteral("ｽｸﾗｯﾁ Pull"), // 30
        QStringLiteral("スティック"), // 31
        QStringLiteral("ｽｸｳｪｱ Click"), // 32
        QStringLiteral("ﾒﾄﾛﾉｰﾑ Click"), // 33
        QStringLiteral("ﾒﾄﾛﾉｰﾑ Bell"), // 34
        QStringLiteral("Tight ﾊﾞｽﾄﾞﾗﾑ"), // 35
        QStringLiteral("バスドラム"), // 36
        QStringLiteral("Side ｽﾃｨｯｸ"), // 37
        QStringLiteral("スネア"), // 38
        QStringLiteral("手拍子"), // 39
        QStringLiteral("Tight ｽﾈｱ"), // 40
        QStringLiteral("Low ﾌﾛｱ･ﾀﾑ"), // 41
        QStringLiteral("Closedﾊｲﾊｯﾄ"), // 42
        QStringLiteral("High ﾌﾛｱ･ﾀﾑ"), // 43
        QStringLiteral("Pedal ﾊｲﾊｯﾄ"), // 44
        QStringLiteral("Low タム"), // 45
        QStringLiteral("Open ﾊｲﾊｯﾄ"), // 46
        QStringLiteral("Low-Mid ﾀﾑ"), // 47
        QStringLiteral("High-Mid ﾀﾑ"), // 48
        QStringLiteral("Crash ｼﾝﾊﾞﾙ1"), // 49
        QStringLiteral("High タム"), // 50
        QStringLiteral("Ride ｼﾝﾊﾞﾙ1"), // 51
        QStringLiteral("Chineseｼﾝﾊﾞﾙ"), // 52
        QStringLiteral("Ride ベル"), // 53
        QStringLiteral("タンバリン"), // 54
        QStringLiteral("Splashｼﾝﾊﾞﾙ"), // 55
        QStringLiteral("カウベル"), // 56
        QStringLiteral("Crash ｼﾝﾊﾞﾙ2"), // 57
        QStringLiteral("与作"), // 58
        QStringLiteral("Ride ｼﾝﾊﾞﾙ2"), // 59
        QStringLiteral("High ボンゴ"), // 60
        QStringLiteral("Low ボンゴ"), // 61
        QStringLiteral("MuteHighｺﾝｶﾞ"), // 62
        QStringLiteral("OpenHighｺﾝｶﾞ"), // 63
        QStringLiteral("Low コンガ"), // 64
        QStringLiteral("High ﾃｨﾝﾊﾞﾚｽ"), // 65
        QStringLiteral("Low ﾃｨﾝﾊﾞﾚｽ"), // 66
        QStringLiteral("High アゴゴ"), // 67
        QStringLiteral("Low アゴゴ"), // 68
        QStringLiteral("カバサ"), // 69
        QStringLiteral("マラカス"), // 70
        QStringLiteral("Short ｻﾝﾊﾞ笛"), // 71
        QStringLiteral("Long ｻﾝﾊﾞ笛"), // 72
        QStringLiteral("Short ギロ"), // 73
        QStringLiteral("Long ギロ"), // 74
        QStringLiteral("クラベス"), // 75
        QStringLiteral("High 木魚"), // 76
        QStringLiteral("Low 木魚"), // 77
        QStringLiteral("Mute ｺﾞﾝ太"), // 78
        QStringLiteral("Open ｺﾞﾝ太"), // 79
        QStringLiteral("Mute Triangle"), // 80
        QStringLiteral("Open Triangle"), // 81
        QStringLiteral("シェーカー"), // 82
        QStringLiteral("ジングルベル"), // 83
        QStringLiteral("ベル Tree"), // 84
        QStringLiteral("カスタネット"), // 85
        QStringLiteral("Mute スルド"), // 86
        QStringLiteral("Open スルド"), // 87
    };
    return captions;
}

} // namespace

QString DrumTables::drumName(int note)
{
    // The range check must come before at(), whose index has to lie inside the list. Note 36 reads
    // entry 36 − 25 = 11, "バスドラム"; note 24 gives an empty string.
    return isDrumNote(note) ? drumCaptions().at(note - firstNote) : QString();
}

const QList<DrumSet> &DrumTables::drumSets()
{
    // The number in a caption is the program plus one, as in "26-Analog" with program 25, so the
    // two must be changed together.
    static const QList<DrumSet> sets = {
        {QStringLiteral("1-Standard"), 0}, {QStringLiteral("2-Variation"), 1},
        {QStringLiteral("9-Room"), 8},     {QStringLiteral("17-Rock"), 16},
        {QStringLiteral("25-Electronic"), 24}, {QStringLiteral("26-Analog"), 25},
        {QStringLiteral("33-Jazz"), 32},   {QStringLiteral("41-Brush"), 40},
        {QStringLiteral("49-Classic"), 48}, {QStringLiteral("50-Ethnic"), 49},
        {QStringLiteral("57-SFX"), 56},
    };
    return sets;
}

int DrumTables::column(int note)
{
    // Integer division numbers the octaves: 25 gives 2 − 2 = 0 and 87 gives 7 − 2 = 5, which just
    // fills the six columns.
    return note / 12 - 2;
}

int DrumTables::row(int note)
{
    // Note 38 lands in row 2 of column 1.
    return note % 12;
}

std::optional<int> DrumTables::noteForKey(QChar key)
{
    // The exact character is compared, so letters need both cases. The notes returned lie between
    // 36 and 50, so drumName has a caption for each.
    switch (key.unicode()) {
    case '0': return 36;
    case '1':
    case '2': return 40;
    case '3': return 37;
    case '4': return 41;
    case '5': return 43;
    case '6': return 45;
    case '7': return 47;
    case '8': return 48;
    case '9': return 50;
    case 'a':
    case 'A': return 44;
    case 's':
    case 'S': return 42;
    case 'd':
    case 'D': return 46;
    case 'e':
    case 'E': return 49;
    default: return std::nullopt;
    }
}
