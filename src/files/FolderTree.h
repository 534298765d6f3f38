// Deletion of a folder with everything below it, as the archive picker needs for its
// temporary folders. The whole tree is listed first (breadth first, whatever its size), then
// deleted from the deepest entries up. Links are removed as links and never followed.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class FolderTree {
public:
    // Deletes folder and its contents. Unless quiet, the user confirms first. False when the
    // user cancels or anything cannot be deleted; what was deleted by then stays deleted.
    bool DeleteFolderTree(const QString &folder, bool quiet, QWidget *owner = nullptr);
    // Appends path + "/" + name for every entry of the folder at path (hidden ones too);
    // nothing when path is not a folder (a link to a folder is not one).
    void ListFolder(const QString &path);

    const QStringList &deletionList() const { return m_list; }

private:
    QStringList m_list;
};
