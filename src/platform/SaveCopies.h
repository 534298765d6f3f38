// Removing the save copies that a run killed during a save left beside the files it wrote.
#pragma once

#include <QDateTime>
#include <QStringList>

namespace platform {

// Removes from each folder (not below it) the regular files named as save copies (see
// isSaveCopyName) that belong to this user and were last written before startedAt; a copy
// a running save is writing is newer than that.
void removeLeftSaveCopies(const QStringList &folders, const QDateTime &startedAt);

} // namespace platform
