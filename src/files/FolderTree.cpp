// Folder deletion with lstat and unlink/rmdir, so a link inside the tree is one entry of
// its own: deleting it removes the link, never what it points to.
#include "files/FolderTree.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind { Missing, Folder, Other };

// A trailing "/" would make lstat follow a link, so it is taken off first.
Kind kindOf(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Missing;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

bool removeFolder(const QString &path)
{
    return ::rmdir(QFile::encodeName(path).constData()) == 0;
}

bool userConfirms(QWidget *owner)
{
    using namespace platform;
    const MessageAnswer answer = dialogs().message(
        owner, {QStringLiteral("フォルダごと削除してよろしいですか。"), QStringLiteral("フォルダ削除の確認"),
                MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Cancel});
    return answer == MessageAnswer::Ok;
}

} // namespace

void FolderTree::ListFolder(const QString &path)
{
    if (kindOf(path) != Kind::Folder)
        return;
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    const QStringList names = QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names)
        m_list.append(prefix + name);
}

bool FolderTree::DeleteFolderTree(const QString &folder, bool quiet, QWidget *owner)
{
    m_list.clear();
    ListFolder(folder);
    // The list grows while it is walked: every folder's entries go to its end.
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (kindOf(m_list.at(i)) == Kind::Folder)
            ListFolder(m_list.at(i));
    }
    if (!quiet && !userConfirms(owner))
        return false;

    for (const QString &entry : std::as_const(m_list)) {
        if (kindOf(entry) == Kind::Other && ::unlink(QFile::encodeName(entry).constData()) != 0)
            return false;
    }
    for (qsizetype i = m_list.size() - 1; i >= 0; --i) {
        switch (kindOf(m_list.at(i))) {
        case Kind::Missing:
            break;
        case Kind::Other:
            return false;
        case Kind::Folder:
            if (!removeFolder(m_list.at(i)))
                return false;
            break;
        }
    }
    return removeFolder(folder);
}
