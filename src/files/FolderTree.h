// Deletion of a folder with everything below it, as the archive picker needs for its
// temporary folders. The tree is walked relative to open folders, never by full paths, so
// it can be deleted however deep it is and however long its paths are. Links are removed
// as links and never followed.
#pragma once

#include <QString>

class QWidget;

class FolderTree {
public:
    // Deletes folder and its contents. Unless quiet, the user confirms first. False when
    // folder is no folder (a link to one is not), the user cancels or anything cannot be
    // deleted; what was deleted by then stays deleted.
    static bool DeleteFolderTree(const QString &folder, bool quiet, QWidget *owner = nullptr);
};
