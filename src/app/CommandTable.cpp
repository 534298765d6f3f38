// One row per command, in the order of the enumeration.
#include "app/CommandTable.h"

#include <QString>

namespace {

using C = Command;

// Holds the captions, names, shortcuts and button data of the commands in a table built at compile
// time. The position of a row is the value of its command, so commandRow can index straight into
// the table, while commandForToolbarKey searches it by button key. A row gives the command, the
// menu part, the button part, the pop-up caption, the place the enabled state reaches and the
// toggle flag; parts left out at the end take their defaults, and {} or nullptr skips one in the
// middle. A new command needs its row at its place in the enumeration.
constexpr std::array<CommandRow, commandCount> table{{
    {C::New, {"mnuNew", "普通に新規作成(&N)"}, {"New", "新規作成", "N", QStyle::SP_FileIcon}},
    {C::Wizard, {"mnuTemplate", "テンプレートを使用する(推奨)(&S)", "Ctrl+N"}},
    {C::Open, {"mnuOpen", "開く(&O)", "Ctrl+O"}, {"Open", "開く", "O", QStyle::SP_DialogOpenButton}},
    {C::MuseBrowzer, {"mnuBrowzer", "Muse Browzer(&B)", "Ctrl+M"}, {"MuseBrowzer", "Muse Browzerの起動", "B"}},
    // The save entry shows the modified flag; the button always saves.
    {C::Save, {"mnuUwagaki", "上書き保存(&S)", "Ctrl+S"}, {"Save", "上書き保存", "S", QStyle::SP_DialogSaveButton},
     nullptr, EnabledIn::Menu},
    {C::SaveAs, {"mnuSaveAs", "作成中のﾌｧｲﾙを保存(&A)"}},
    // The player commands' buttons follow the player path; their menu entries follow it through
    // their sub-menu, and the pop-up's play entries stay enabled.
    {C::MusePlay, {"mnuMusePlay", "作成中のﾌｧｲﾙをMUSEで再生(&P)", "Ctrl+E"},
     {"MusePlay", "Museで再生", "M", QStyle::SP_MediaPlay}, "MUSEで再生(&L)", EnabledIn::Toolbar},
    {C::MuseReload, {"mnuMuseReload", "作成中のﾌｧｲﾙをMUSEで再生（ﾘﾛｰﾄﾞ）(&R)", "Ctrl+R"},
     {"MuseReload", "Museで再生（リロード）", "M", QStyle::SP_BrowserReload}, "MUSEで再生（ﾘﾛｰﾄﾞ）(&R)",
     EnabledIn::Toolbar},
    {C::MusePlayFromCaret, {"mnuMusePlayCaret", "ｶｰｿﾙ位置から再生(&H)", "Ctrl+Shift+E"}, {}, nullptr, EnabledIn::Toolbar},
    {C::MuseReloadFromCaret, {"mnuMuseReloadCaret", "ｶｰｿﾙ位置から再生（ﾘﾛｰﾄﾞ）(&J)", "Ctrl+Shift+R"}, {}, nullptr,
     EnabledIn::Toolbar},
    {C::MuseParts, {"mnuMuseParts", "聴くパートの選択(&K)...", "Ctrl+Shift+P"}},
    {C::MuseExport, {"mnuMuseExport", "既存のMUSEﾌｧｲﾙをMIDIﾌｧｲﾙにｴｸｽﾎﾟｰﾄ (&M)"}},
    {C::MuseOption, {"mnuMuseOption", "Muse再生オプション(&O)"}, {"MuseOption", "Museオプション", "Op"}, nullptr,
     EnabledIn::Toolbar},
    {C::MidiToMuse, {"mnuMidiToMuse", "既存のMIDIﾌｧｲﾙ→MUSEﾌｧｲﾙ変換(&I)"}},
    {C::End, {"mnuEnd", "QUILLの終了(&E)"}},
    {C::Undo, {"mnuUndo", "元に戻す(&U)", "Ctrl+Z"}, {"Undo", "元に戻す", "↶"}, "元に戻す(&Z)"},
    {C::Redo, {"mnuRedo", "やり直し(&R)", "Ctrl+Y; Ctrl+Shift+Z"}},
    {C::Cut, {"mnuCut", "切り取り(&T)", "Ctrl+X"}, {"Cut", "切り取り", "✂"}},
    {C::Copy, {"mnuCopy", "コピー(&C)", "Ctrl+C"}, {"Copy", "ｺﾋﾟｰ", "C"}},
    // The Edit menu's paste follows the clipboard; the button and the pop-up's paste always paste.
    {C::Paste, {"mnuPaste", "貼り付け(&P)", "Ctrl+V"}, {"Paste", "貼り付け", "P"}, nullptr, EnabledIn::Menu},
    {C::SelectAll, {"mnuSelectAll", "すべて選択(&A)", "Ctrl+A"}},
    {C::FindReplace, {"mnuFindReplace", "置換(&W)...", "Ctrl+H"}},
    {C::Option, {"mnuOption", "詳細設定(&O)"}, {"Option", "詳細設定", "⚙"}},
    {C::Colour, {"mnuColor", "表示色の設定(&C)"}},
    {C::ColourTags, {"mnuTagIrowake", "タグの色分け(&T)", "Ctrl+D"}},
    {C::TopMost, {"mnuTopMost", "常に手前に表示(&A)"}, {}, nullptr, EnabledIn::Everywhere, true},
    {C::TagCopy, {"mnuTagCopy", "タグコピー(&T)"}, {"TagCopy", "標準タグコピー", "*"}},
    {C::TabGuitar, {"mnuTabGuitar", "タブ譜で入力(&B)"}},
    {C::TagHelp, {"mnuTagHelp", "タグについてのヘルプ(&H)"}},
    {C::Neiro, {"mnuNeiro", "音色リスト(&N)"}},
    {C::Drum, {"mnuDrum", "ドラムリスト(&D)"}},
    {C::Search, {"mnuSearch", "文字列の検索(&S)", "Ctrl+F"}, {"Search", "検索", "S"}},
    {C::NextSearch, {"mnuSearchNext", "次を検索(&E)", "F3"}, {"NextSearch", "次を検索", "S+"}},
    {C::Replace, {"mnuReplace", "文字列の置換(&R)"}, {"Replace", "文字列の置き換え", "R"}},
    {C::Fing, {"mnuFing", "FINGコマンド変換(&F)"}},
    {C::Font, {"mnuFont", "フォントの変更(&O)"}},
    // Ctrl+= as well: the plus needs Shift on most keyboards.
    {C::ZoomIn, {"mnuZoomIn", "拡大", "Ctrl++; Ctrl+="}},
    {C::ZoomOut, {"mnuZoomOut", "縮小", "Ctrl+-"}},
    {C::ZoomReset, {"mnuZoomReset", "元の大きさ", "Ctrl+0"}},
    {C::Outline, {"mnuOutline", "目次", "Ctrl+Shift+O"}, {}, nullptr, EnabledIn::Everywhere, true},
    {C::SearchHEAD, {"mnuJumpHead", "*HEADに飛ぶ(&H)", "F4"}, {"SearchHEAD", "HEADを抽出", "H"}},
    {C::JumpLine, {"mnuJumpLine", "指定した行番号にジャンプ(&J)", "F5"}},
    {C::ResetSize, {"mnuResetSize", "初期サイズに戻す(&I)"}},
    // F1 is where users look for help; no other command takes it.
    {C::Help, {"mnuHelp", "ヘルプ(&H)", "F1"}, {"Help", "ヘルプ", "H", QStyle::SP_DialogHelpButton}},
    {C::Readme, {"mnuReadme", "はじめにお読みください(&R)"}},
    {C::Version, {"mnuVersion", "バージョン情報(&V)"}, {"Version", "バージョン情報", "V", QStyle::SP_MessageBoxInformation}},
    {C::TempNew, {}, {"TempNew", "テンプレートを使用して新規作成", "T"}},
}};

// Compares each row's command with its index. Swapping the rows of New and Wizard would put Wizard
// at index 0 and New at 1, and the check would fail at the first row.
constexpr bool inCommandOrder()
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].command != Command(i))
            return false;
    }
    return true;
}
// Stops the build on a misplaced row; without it commandRow would hand out another command's
// caption and shortcut with no sign at run time.
static_assert(inCommandOrder(), "the rows follow the enumeration");

} // namespace

const std::array<CommandRow, commandCount> &commandTable()
{
    return table;
}

// The command must be a real enumeration value below commandCount, as the index is not checked.
// The reference stays valid for the whole run, because the table is static.
const CommandRow &commandRow(Command command)
{
    return table[std::size_t(command)];
}

// Compares the key exactly, case included: "Save" gives Command::Save, "save" gives nothing.
// Should two rows share a key, the earlier one wins.
std::optional<Command> commandForToolbarKey(const QString &key)
{
    for (const CommandRow &row : table) {
        // Commands without a button have no key; the test keeps their null pointer out of the
        // comparison, so an empty key does not match them.
        if (row.button.key && key == QLatin1String(row.button.key))
            return row.command;
    }
    return std::nullopt;
}
