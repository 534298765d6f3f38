// The recovery folder: one copy per running editor, named by its process number and start
// time, beside a lock file that the editor holds for as long as it runs. A copy whose lock
// is free was left behind by an editor that ended without closing.
#pragma once

#include "editor/RecoveryFile.h"
#include "platform/FileLock.h"

#include <QString>
#include <memory>
#include <vector>

class RecoveryStore {
public:
    // The copies lie in folder, made private (0700) where missing.
    explicit RecoveryStore(const QString &folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // $XDG_STATE_HOME/quillnote/recovery.
    static QString defaultFolder();

    QString folder() const { return m_folder; }
    // Takes this editor's place in the folder; false with the reason when it cannot.
    bool open(QString *error);
    bool isOpen() const { return m_lock != nullptr; }
    QString copyPath() const { return m_copyPath; }

    // Safe on any thread once opened: they touch only this editor's own copy.
    bool writeCopy(const QByteArray &bytes, QString *error) const;
    void removeCopy() const;

    // The end of a run that left nothing unsaved: the copy and the lock go.
    void close();

    struct LeftCopy {
        QString path;
        recovery::Decoded content;
        // Held while the copy is dealt with, so a copy of the program starting meanwhile
        // leaves it alone.
        std::unique_ptr<platform::FileLock> lock;
    };
    // Every copy whose editor no longer runs, read, newest first (damaged ones last); lock
    // files left without a copy are deleted.
    std::vector<LeftCopy> findLeftBehind();
    // The copy becomes this editor's own; false with the reason when it cannot be moved.
    bool takeOver(LeftCopy &copy, QString *error);
    void discard(LeftCopy &copy);
    // Moves a damaged copy out of the way and returns where it now lies, or empty with the
    // reason.
    QString setAside(LeftCopy &copy, QString *error);

private:
    QString m_folder;
    QString m_copyPath;
    std::unique_ptr<platform::FileLock> m_lock;
};
