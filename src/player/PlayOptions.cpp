// The switch table and reading it from the settings file.
#include "player/PlayOptions.h"

#include "platform/Settings.h"

const std::array<PlayOption, 8> &playOptions()
{
    static const std::array<PlayOption, 8> options{{
        {"Muse-PlayOption_1", "*i ", "最小化されたウィンドウで起動します。"},
        {"Muse-PlayOption_2", "*x ", "Museの多重起動を抑止します。(既に起動しているMuseを強制終了する）"},
        {"Muse-PlayOption_3", "*p ", "起動直後に演奏を開始します。(データパスが存在する時にのみ有効)"},
        {"Muse-PlayOption_4", "*e ", "演奏が終了するとMuse自体が終了します。"},
        {"Muse-PlayOption_5", "*m ", "起動時に「メンバ色一覧」を表示します。"},
        {"Muse-PlayOption_6", "*f ", "起動時に「フィンガー拍数」を表示します。"},
        {"Muse-PlayOption_7", "*s ", "起動時に「譜面モニタ」を表示します。"},
        {"Muse-PlayOption_8", "*a ", "初期起動時の“譜めくりモード”を自動[A]にします。"},
    }};
    return options;
}

QString playOptionKey(const PlayOption &option)
{
    return QString::fromLatin1(option.key);
}

bool playOptionOn(const PlayOption &option)
{
    return !ReadSetting(QStringLiteral("Muse"), playOptionKey(option)).isEmpty();
}

QString playSwitches()
{
    QString switches;
    for (const PlayOption &option : playOptions()) {
        if (playOptionOn(option))
            switches += QLatin1String(option.switchText);
    }
    return switches;
}
