// The converter's output is taken only after the converter has ended, and it is removed
// only once it has been copied to where the user wants it.
#include "player/MuseConversion.h"

#include "core/CommandLine.h"
#include "platform/AppValues.h"
#include "platform/FileWriting.h"
#include "platform/Platform.h"
#include "player/ConversionNames.h"
#include "player/ConverterProcess.h"
#include "player/PlayerMessages.h"
#include "player/PlayerStart.h"
#include "widgets/Messages.h"

#include <QFile>
#include <QFileInfo>

using messages::Icon;

namespace {

// Long enough for wine to start and convert a large song; the output is still used when
// it arrives later, as it stays next to the MIDI file.
constexpr int converterTimeoutMs = 60000;

// Both dialogs of the conversion carry the name of its menu entry.
const QString midiToMuseTitle = QStringLiteral("既存のMIDIﾌｧｲﾙ→MUSEﾌｧｲﾙ変換");

bool sameFile(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

bool copyFile(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        *error = in.errorString();
        return false;
    }
    return platform::writeWholeFile(target, bytes, error);
}

// Waits for the converter, then copies its output; false after telling the user why not
// (or after the user stopped it, which removes what it wrote).
bool takeConverterOutput(QWidget *owner, ConverterProcess &converter, const QString &midiPath,
                         const QString &target)
{
    const QString output = converter.outputPath();
    switch (converter.wait(owner, converterTimeoutMs)) {
    case ConverterProcess::Outcome::StillRunning:
        messages::tell(owner, QStringLiteral("mid2musの変換が終わりません。\r\n変換が終わると ") + output
                                  + QStringLiteral(" にできます。"),
                       Icon::Stop);
        return false;
    case ConverterProcess::Outcome::Stopped:
        converter.removeOutput();
        return false;
    case ConverterProcess::Outcome::Ended:
        break;
    }
    if (!converter.wroteOutput()) {
        if (!converter.exitedCleanly())
            messages::tell(owner, QStringLiteral("mid2musによる変換に失敗しました。\r\n") + midiPath
                                      + QStringLiteral("\r\n（%1）").arg(converter.exitStatusText()),
                           Icon::Stop);
        else
            messages::tell(owner, QStringLiteral("mid2musの変換結果 ") + output + QStringLiteral(" が見つかりません。"),
                           Icon::Stop);
        return false;
    }
    if (!sameFile(output, target)) {
        QString error;
        if (!copyFile(output, target, &error)) {
            messages::tell(owner, QStringLiteral("ファイル ") + target + QStringLiteral(" に保存できませんでした。\r\n") + error,
                           Icon::Stop);
            return false;
        }
        QFile::remove(output);
    }
    if (!converter.exitedCleanly())
        messages::tell(owner,
                       QStringLiteral("mid2musは%1で終わりましたが、変換結果を %2 に保存しました。")
                           .arg(converter.exitStatusText(), target),
                       Icon::Information);
    else
        messages::tell(owner, QStringLiteral("変換したMUSEファイルを %1 に保存しました。").arg(target),
                       Icon::Information);
    return true;
}

bool replaceConfirmed(QWidget *owner, const QString &target)
{
    return messages::ask(owner, target + QStringLiteral(" は既に存在します。\r\n置き換えますか？"), Icon::Warning,
                         messages::Buttons::YesNo, messages::Answer::No, midiToMuseTitle)
           == messages::Answer::Yes;
}

// The name the user confirms for the converter's output. The output itself is the
// proposed name and nothing to replace, so only another existing file is asked about;
// No goes back into the dialog.
std::optional<QString> chooseTarget(QWidget *owner, const QString &midiPath, const QString &output)
{
    platform::FileRequest save;
    save.title = midiToMuseTitle;
    save.filter = QStringLiteral("MUSE Files(*.mus)|*.mus");
    save.startFolder = fileDialogFolder();
    save.fileName = conversion::midiBaseName(midiPath);
    save.suffixFromFilter = true;
    for (;;) {
        const std::optional<QString> chosen = platform::dialogs().saveFile(owner, save);
        if (!chosen || sameFile(*chosen, output) || !QFileInfo::exists(*chosen)
            || replaceConfirmed(owner, *chosen))
            return chosen;
        save.fileName = *chosen;
    }
}

} // namespace

void ConvertMidiToMuse(QWidget *owner)
{
    const AppValues &values = appValues();
    platform::FileRequest open;
    open.title = midiToMuseTitle;
    open.filter = QStringLiteral("MIDI Files(*.mid)|*.mid");
    open.startFolder = fileDialogFolder();
    const std::optional<QString> midiPath = platform::dialogs().openFile(owner, open);
    if (!midiPath)
        return;
    rememberFileFolder(*midiPath);

    ConverterProcess converter;
    QString error;
    if (!converter.start(values.converterPath, *midiPath, &error)) {
        messages::tell(owner, QStringLiteral("mid2musを起動できませんでした。\r\n") + error
                                  + QStringLiteral("\r\n「設定」→「詳細設定」でmid2mus.exeの場所を確かめて下さい。"),
                       Icon::Stop);
        return;
    }

    // The converter works while the user picks the name.
    const std::optional<QString> confirmed = chooseTarget(owner, *midiPath, converter.outputPath());
    if (!confirmed)
        return;
    rememberFileFolder(*confirmed);
    takeConverterOutput(owner, converter, *midiPath, *confirmed);
}

void ExportMuseToMidi(QWidget *owner)
{
    const AppValues &values = appValues();
    if (!values.playerUsable()) {
        messages::tell(owner, playerMissingText(), Icon::Stop);
        return;
    }
    platform::FileRequest open;
    open.title = QStringLiteral("既存のMUSEﾌｧｲﾙをMIDIﾌｧｲﾙにｴｸｽﾎﾟｰﾄ");
    open.filter = QStringLiteral("MUSE Files(*.mus)|*.mus|TEXT Files(*.txt)|*.txt|All Files(*.*)|*.*");
    open.startFolder = fileDialogFolder();
    const std::optional<QString> musePath = platform::dialogs().openFile(owner, open);
    if (!musePath)
        return;
    rememberFileFolder(*musePath);
    startPlayer(owner, core::requestForFile(values.playerPath, *musePath, QStringLiteral("*o")));
}
