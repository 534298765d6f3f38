// The switch table and reading it from the settings file.
#include "player/PlayOptions.h"

// Holds the fixed table that the check boxes and the player's command line are both built from.
// Only the table is kept here: whether an option is on is asked of the settings by its number on
// each call.
const std::array<PlayOption, settings::keys::playOptionCount> &playOptions()
{
    static const std::array<PlayOption, settings::keys::playOptionCount> options{{
        {1, "*i ", "最小化されたウィンドウで起動します。"},
        {2, "*x ", "Museの多重起動を抑止します。(既に起動しているMuseを強制終了する）"},
        {3, "*p ", "起動直後に演奏を開始します。(データパスが存在する時にのみ有効)"},
        {4, "*e ", "演奏が終了するとMuse自体が終了します。"},
        {5, "*m ", "起動時に「メンバ色一覧」を表示します。"},
        {6, "*f ", "起動時に「フィンガー拍数」を表示します。"},
        {7, "*s ", "起動時に「譜面モニタ」を表示します。"},
        {8, "*a ", "初期起動時の“譜めくりモード”を自動[A]にします。"},
    }};
    return options;
}

bool playOptionOn(const PlayOption &option)
{
    return settings::playOptionOn(option.number);
}

bool storePlayOption(const PlayOption &option, bool on)
{
    return settings::setPlayOption(option.number, on ? QString::fromLatin1(option.switchText) : QString());
}

// The blank that ends each switch text keeps neighbours apart: with options 1 and 3 on, the result
// is "*i *p ".
QString playSwitches()
{
    QString switches;
    for (const PlayOption &option : playOptions()) {
        if (playOptionOn(option))
            switches += QLatin1String(option.switchText);
    }
    return switches;
}
