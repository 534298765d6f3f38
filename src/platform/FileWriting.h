// Writing a whole file so that it is either all there or not changed: every file the
// program writes goes through here, and a failure comes back with its reason in Japanese.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace platform {

struct WriteOptions {
    // A writable file in a folder that takes no new file is overwritten where it is; when
    // that fails part way its old bytes are put back.
    bool inPlaceWhenFolderLocked = false;
    // The file's mode; otherwise an existing file keeps its own and a new one gets 0666
    // less the umask.
    std::optional<mode_t> mode;
};

// Writes bytes as the whole content of path (a link: of the file it names) through a new
// file beside it that then replaces it. False with the reason when anything did not go
// out; the old content then stays.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error,
                    const WriteOptions &options = {});

// The hidden copy a write makes beside the file it replaces: "." + the file's name +
// ".quill-save-" + six letters or digits. Only a kill during a write leaves one.
bool isSaveCopyName(const QString &fileName);

} // namespace platform
