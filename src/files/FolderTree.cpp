// The walk keeps one folder open at a time: it goes down by openat without following links
// and comes back up through "..", which must then be the very folder it came from (device
// and inode), so a folder moved during the walk cannot lead it elsewhere. How deep a tree
// is costs memory for the names still to visit, never descriptors or path length.
#include "files/FolderTree.h"

#include "files/Descriptor.h"
#include "widgets/Messages.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// One folder on the way down from the root to the folder open now.
struct Level {
    QByteArray name; // in the folder above; empty for the root
    dev_t device = 0;
    ino_t inode = 0;
    QList<QByteArray> foldersLeft; // its folders not yet deleted
};

bool identify(const Descriptor &folder, Level *level)
{
    struct stat info;
    if (::fstat(folder.get(), &info) != 0)
        return false;
    level->device = info.st_dev;
    level->inode = info.st_ino;
    return true;
}

QList<QByteArray> entryNames(const Descriptor &folder, bool *listed)
{
    QList<QByteArray> names;
    *listed = false;
    // A descriptor of its own, as the listing moves its position and closes it.
    const int fd = ::openat(folder.get(), ".", folderFlags);
    DIR *listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!listing) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    errno = 0;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    *listed = errno == 0;
    ::closedir(listing);
    return names;
}

// Deletes every entry of the open folder that is not a folder and notes its folders.
bool takeEntries(const Descriptor &folder, Level *level)
{
    if (!identify(folder, level))
        return false;
    bool listed = false;
    const QList<QByteArray> names = entryNames(folder, &listed);
    if (!listed)
        return false;
    for (const QByteArray &name : names) {
        struct stat info;
        if (::fstatat(folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            return false;
        }
        if (S_ISDIR(info.st_mode))
            level->foldersLeft.append(name);
        else if (::unlinkat(folder.get(), name.constData(), 0) != 0 && errno != ENOENT)
            return false;
    }
    return true;
}

bool removeContents(Descriptor current)
{
    QList<Level> levels(1);
    if (!takeEntries(current, &levels.last()))
        return false;
    for (;;) {
        if (!levels.last().foldersLeft.isEmpty()) {
            Level below;
            below.name = levels.last().foldersLeft.takeLast();
            Descriptor next(::openat(current.get(), below.name.constData(), folderFlags));
            if (!next.isOpen() && errno == ENOENT)
                continue;
            if (!next.isOpen() || !takeEntries(next, &below))
                return false;
            current = std::move(next);
            levels.append(std::move(below));
            continue;
        }
        if (levels.size() == 1)
            return true;
        const Level done = levels.takeLast();
        Descriptor up(::openat(current.get(), "..", folderFlags));
        struct stat info;
        if (!up.isOpen() || ::fstat(up.get(), &info) != 0 || info.st_dev != levels.last().device
            || info.st_ino != levels.last().inode)
            return false;
        current = std::move(up);
        if (::unlinkat(current.get(), done.name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            return false;
    }
}

bool userConfirms(QWidget *owner)
{
    using namespace messages;
    return ask(owner, QStringLiteral("フォルダごと削除してよろしいですか。"), Icon::Warning, Buttons::OkCancel,
               Answer::Cancel, QStringLiteral("フォルダ削除の確認"))
           == Answer::Ok;
}

} // namespace

bool FolderTree::DeleteFolderTree(const QString &folder, bool quiet, QWidget *owner)
{
    // A trailing "/" would make the open follow a link, so it is taken off first.
    QByteArray path = QFile::encodeName(folder);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    Descriptor root(::open(path.constData(), folderFlags));
    if (!root.isOpen())
        return false;
    if (!quiet && !userConfirms(owner))
        return false;
    return removeContents(std::move(root)) && ::rmdir(path.constData()) == 0;
}
