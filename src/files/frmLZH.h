// The archive picker `frmLZH`: unpacks an LHA archive into a fresh temporary folder, lists
// its files (those in its folders by their relative names), loads the chosen one as a
// temporary document, and deletes the folder whenever it closes.
#pragma once

#include "files/LhaUnpacker.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

class Opening;
class QListWidget;
class QPushButton;

class frmLZH : public QDialog {
    Q_OBJECT

public:
    frmLZH(Opening &opening, const QString &archivePath, QWidget *parent = nullptr);
    ~frmLZH() override;

    // Unpacks the archive and shows the picker modally; true when a file of it was loaded.
    static bool showFor(Opening &opening, const QString &archivePath, QWidget *parent);

    // Deletes the temporary folders that pickers of earlier runs left behind (the program was
    // killed while one was open): those last changed before startedAt. Only for a run that
    // knows that no other copy is running.
    static void removeLeftFolders(const QDateTime &startedAt);

    // The opening steps: makes the temporary folder, unpacks into it and lists the files.
    // On failure the user has been told, the folder is gone and the picker must not show;
    // after "やめる" of the progress window likewise, without a message.
    bool unpack();
    // "<windows folder>/temp/quilltemp<ticks>/", kept after the folder is deleted.
    QString folder() const { return m_folder; }

protected:
    void done(int result) override;

private:
    void listFiles(const QList<LhaUnpacker::File> &files);
    void openSelected();
    void deleteFolder();

    Opening &m_opening;
    QString m_archivePath;
    QString m_folder;
    bool m_folderMade = false;
    QListWidget *m_files;     // `File1`
    QPushButton *m_open;      // `Command1`
    QPushButton *m_cancel;    // `Command2`
};
