// A Windows program is recognised by its file, not by its run bit, which a copied or
// unpacked Windows folder often has on every file. Its file arguments are refused rather
// than handed on under a name that finds another file or none.
#include "platform/ProgramLaunch.h"

#include "platform/WineDrives.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

ProgramLaunch failure(const QString &error)
{
    ProgramLaunch launch;
    launch.error = error;
    return launch;
}

} // namespace

bool isWindowsProgram(const QString &path)
{
    for (const char *suffix : {".exe", ".com", ".bat"}) {
        if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

ProgramLaunch planLaunch(const core::ProcessRequest &request, const WineDrives &drives)
{
    if (request.program.isEmpty())
        return failure(QStringLiteral("起動するプログラムが指定されていません。"));
    const QFileInfo info(request.program);
    if (!info.exists())
        return failure(QStringLiteral("プログラム %1 が見つかりません。").arg(request.program));
    if (!info.isFile())
        return failure(QStringLiteral("%1 はプログラムのファイルではありません。").arg(request.program));

    ProgramLaunch launch;
    // A bare name would make the process starter search PATH instead of taking this file.
    launch.program = info.absoluteFilePath();
    launch.arguments = request.arguments;
    launch.workingFolder = request.workingFolder;
    if (!isWindowsProgram(launch.program)) {
        if (!info.isExecutable())
            return failure(QStringLiteral("%1 は実行できません（実行の許可がありません）。").arg(launch.program));
        return launch;
    }

    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        return failure(QStringLiteral("Windows のプログラム %1 を動かす wine が見つかりません。\r\n"
                                      "Debian のパッケージ wine を入れて下さい（sudo apt install wine）。")
                           .arg(launch.program));
    for (const qsizetype index : request.fileArguments) {
        QString unfitPart;
        const std::optional<QString> windowsName = drives.windowsPath(request.arguments.at(index), &unfitPart);
        if (!unfitPart.isEmpty())
            return failure(QStringLiteral("%1 は Windows のプログラムに渡せません。\r\n"
                                          "名前の「%2」の部分は Windows のファイル名になりません"
                                          "（\\ \" * ? < > | と制御文字は使えず、最後の . や空白は消えます）。\r\n"
                                          "ファイルかフォルダの名前を変えて下さい。")
                               .arg(request.arguments.at(index), unfitPart));
        if (!windowsName)
            return failure(QStringLiteral("%1 は Wine のどのドライブにもないため、Windows のプログラムに渡せません。\r\n"
                                          "winecfg の「ドライブ」で、このファイルのあるフォルダをドライブにして下さい。")
                               .arg(request.arguments.at(index)));
        launch.arguments[index] = *windowsName;
    }
    launch.arguments.prepend(launch.program);
    launch.program = wine;
    // As a shortcut starts it: a player looks for its own files beside itself.
    if (launch.workingFolder.isEmpty())
        launch.workingFolder = info.absolutePath();
    return launch;
}

ProgramLaunch planLaunch(const core::ProcessRequest &request)
{
    return planLaunch(request, WineDrives::ofCurrentPrefix());
}

} // namespace platform
