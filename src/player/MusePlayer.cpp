// The player is started on the temporary file and otherwise reached only through that file
// and one key press.
#include "player/MusePlayer.h"

#include "core/CommandLine.h"
#include "core/Cp932.h"
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "platform/FileWriting.h"
#include "platform/Platform.h"
#include "platform/SettingsKeys.h"
#include "player/PlayOptions.h"
#include "player/PlayerMessages.h"
#include "player/PlayerStart.h"
#include "widgets/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

using messages::Answer;
using messages::Icon;

namespace {

// The player shows the temporary file's base name at the end of its title.
QString playerWindowTitle()
{
    return QLatin1Char(' ') + QFileInfo(tempMuseFilePath()).completeBaseName();
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    if (!info.dir().exists()) {
        if (!QDir().mkpath(info.absolutePath())) {
            *error = QStringLiteral("フォルダ ") + info.absolutePath()
                + QStringLiteral(" を作成できません。");
            return false;
        }
        // Private like the folder above it: nobody else reads what is being composed.
        QFile::setPermissions(info.absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return platform::writeWholeFile(path, bytes, error);
}

} // namespace

MusePlayer::MusePlayer(const EditBuffer &buffer, QWidget *owner)
    : m_buffer(buffer), m_owner(owner)
{
}

bool MusePlayer::WriteTempMuseFile()
{
    QString note;
    return write(Start::SelectionOrWhole, &note);
}

bool MusePlayer::write(Start start, QString *note)
{
    PlaySource source;
    source.text = m_buffer.text();
    source.selStart = m_buffer.selStart();
    source.selLength = m_buffer.selLength();
    source.leftOut = m_leftOut;
    source.withHeader = settings::playHeaderOn();
    const PlayText text(std::move(source));
    const PlayText::Result result = start == Start::Caret ? text.fromLine(m_buffer.caretLine()) : text.selectionOrWhole();
    switch (result.outcome) {
    case PlayText::Outcome::NothingAfterCaret:
        messages::tell(m_owner, QStringLiteral("ｶｰｿﾙより後に演奏する行がありません。"), Icon::Information);
        return false;
    case PlayText::Outcome::NoPartHeard:
        messages::tell(m_owner, QStringLiteral("聴くパートが選ばれていません。"), Icon::Information);
        return false;
    case PlayText::Outcome::Ready:
        break;
    }
    if (!write(result.text))
        return false;
    if (start == Start::Caret)
        *note = QStringLiteral("%1 行目から再生").arg(result.startLine + 1);
    return true;
}

bool MusePlayer::write(const QString &text)
{
    const QString lost = core::cp932::unencodable(text);
    if (!lost.isEmpty()) {
        const QString question = QStringLiteral("次の文字は Shift-JIS で書き出せないため「?」になります。\r\n")
                                 + lost + QStringLiteral("\r\nこのままMuseに渡しますか？");
        if (messages::ask(m_owner, question, Icon::Warning, messages::Buttons::OkCancel) != Answer::Ok)
            return false;
    }
    const QString path = tempMuseFilePath();
    QString error;
    if (!writeBytes(path, core::cp932::encode(text), &error)) {
        messages::tell(m_owner, QStringLiteral("一時ファイル ") + path + QStringLiteral(" に書き込めませんでした。\r\n") + error,
                       Icon::Stop);
        return false;
    }
    return true;
}

void MusePlayer::tell(const QString &note) const
{
    if (!note.isEmpty() && m_note)
        m_note(note);
}

void MusePlayer::PlayInMuse()
{
    play(Start::SelectionOrWhole);
}

void MusePlayer::ReloadInMuse()
{
    reload(Start::SelectionOrWhole);
}

void MusePlayer::playFromCaret()
{
    play(Start::Caret);
}

void MusePlayer::reloadFromCaret()
{
    reload(Start::Caret);
}

void MusePlayer::play(Start start)
{
    // The pop-up entries stay usable without a player, so this is checked here too.
    if (!appValues().playerUsable()) {
        messages::tell(m_owner, playerMissingText(), Icon::Stop);
        return;
    }
    QString note;
    if (!write(start, &note))
        return;
    if (startPlayer(m_owner, core::requestForFile(appValues().playerPath, tempMuseFilePath(), playSwitches()),
                    playerWindowTitle()))
        tell(note);
}

void MusePlayer::reload(Start start)
{
    QString note;
    if (!write(start, &note))
        return;
    if (appValues().reloadKey == settings::ReloadKey::None) {
        // The file is written, but nothing will play it: that is worth knowing more than what it holds.
        tell(QStringLiteral("リロードのキーが設定されていません（詳細設定）"));
        return;
    }
    const platform::WindowKeys::Key key = appValues().reloadKey == settings::ReloadKey::Up
                                              ? platform::WindowKeys::Key::Up
                                              : platform::WindowKeys::Key::Down;
    if (!platform::windowKeys().sendKey(playerWindowTitle(), key)) {
        messages::tell(m_owner,
                       QStringLiteral("現在Museが起動していないため、Museをアクティブに出来ません。\r\n"
                                      "QUILLの「Museで再生」からMuseを起動するか、「設定」→「詳細設定」で、\r\n"
                                      "「Museの再生(ﾘﾛｰﾄﾞ)で～」のチェックボックスをオフにして下さい。\r\n")
                           + QStringLiteral("リロードできるのは、一時ファイル %1 を開いているMuseだけです。")
                                 .arg(QFileInfo(tempMuseFilePath()).fileName()),
                       Icon::Stop, QStringLiteral("QUILL Error"));
        return;
    }
    tell(note);
    if (settings::reloadReturnOn())
        returnToEditor();
}

void MusePlayer::returnToEditor() const
{
    // The buffer keeps its caret, selection and scroll position while its window is inactive;
    // the focus inside the window goes back to it, so the next key lands in the song. A window
    // that cannot be activated leaves the user in the player, as without the switch.
    QWidget *editor = m_buffer.view()->window();
    m_buffer.view()->setFocus();
    platform::windowKeys().activateOwnWindow(editor->winId());
}

bool MusePlayer::playerWindowShown()
{
    return platform::windowKeys().hasWindow(playerWindowTitle());
}
