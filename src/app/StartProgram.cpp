// Start-up in the order the user meets it: refusal of a second copy, splash, first run.
#include "app/StartProgram.h"

#include "app/Form1.h"
#include "app/startup.h"
#include "editor/RecentFiles.h"
#include "editor/RecoveryStore.h"
#include "files/frmLZH.h"
#include "platform/AppValues.h"
#include "platform/DesktopShortcut.h"
#include "platform/Platform.h"
#include "platform/SaveCopies.h"
#include "platform/SettingsKeys.h"
#include "settings/frmOption.h"
#include "widgets/Messages.h"
#include "widgets/SingleLineFields.h"

#include <QDir>
#include <QFileInfo>

using messages::Icon;

namespace {

void firstRun()
{
    const QString welcome = QStringList{
        QStringLiteral("ようこそ！Quillnoteへ！！"),
        QStringLiteral("　最初の起動です！！"),
        QString(),
        QStringLiteral("ＯＫを押した後に開く「詳細設定」のウインドウで、詳細設定を行ってください。"),
        QStringLiteral("これからはぜひ、「Quillnote」を使って、Museファイルを作ってくださいね。"),
        QString(),
        QStringLiteral("Quillnote 開発チームより"),
    }.join(QLatin1String("\r\n"));
    // The desktop entry is written first; the user is told after the welcome.
    QString error;
    const bool created = platform::createDesktopShortcut(
        platform::paths().desktopFolder(), QStringLiteral("Quillnote"), platform::paths().executablePath(), &error);
    messages::tell(nullptr, welcome, Icon::None, QStringLiteral("ようこそ！Quillnoteへ！！"));
    if (created) {
        messages::tell(nullptr, QStringLiteral("\"Quillnote\"のショートカットを\r\nデスクトップに作成しました。"),
                       Icon::None);
    } else {
        messages::tell(nullptr, QStringLiteral("デスクトップにショートカットを作成できませんでした。\r\n") + error,
                       Icon::Warning);
    }

    // Before the detailed settings open: the dialog shows them, and what the user confirms stands.
    settings::storeFirstRunValues();
    // Start-up read the reload key before; a cancelled dialog refreshes nothing.
    appValues().reloadKey = settings::reloadKey();
    frmOption options;
    options.exec();

    settings::setFirstRunColours();
}

// Copies a save killed before its end left beside the songs (their folders are those of the
// recent files), the settings, the temporary file and the recovery copies.
void removeLeftSaveCopies(const QDateTime &startedAt)
{
    QStringList folders = {QDir::cleanPath(platform::paths().settingsFolder()),
                           QFileInfo(tempMuseFilePath()).absolutePath(), RecoveryStore::defaultFolder()};
    for (const QString &path : RecentFiles().paths())
        folders.append(QFileInfo(path).absolutePath());
    folders.removeDuplicates();
    platform::removeLeftSaveCopies(folders, startedAt);
}

} // namespace

std::unique_ptr<Form1> StartProgram(const QString &commandLine)
{
    singleLineFields::install();
    const QDateTime startedAt = QDateTime::currentDateTime();
    const bool alone = platform::instanceLock().acquire();
    if (!alone && settings::singleInstanceOn()) {
        messages::tell(nullptr, QStringLiteral("現在二重起動ができない設定になっています。"), Icon::Warning);
        return nullptr;
    }
    // No other copy can be using them: archive folders and save copies of a killed run go.
    if (alone) {
        frmLZH::removeLeftFolders(startedAt);
        removeLeftSaveCopies(startedAt);
    }

    appValues().wizardNamesHidden = settings::wizardNamesHidden();
    appValues().reloadKey = settings::reloadKey();

    if (settings::startupLogoShown()) {
        startup splash(commandLine);
        splash.exec();
    }

    if (settings::playerPath().isEmpty())
        firstRun();

    auto window = std::make_unique<Form1>();
    window->load(commandLine, alone);
    window->show();
    return window;
}
