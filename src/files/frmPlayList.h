// The MUSE file browser "開く": drives, folders and the MUSE and text files in them; a
// selected file shows its size, song title and first lines, and can be played in the MUSE
// player or loaded into the main window. Reads files only; writes nothing.
#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

class Opening;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

class frmPlayList : public QDialog {
    Q_OBJECT

public:
    // Opens on the start folder. "本格的に編集" opens the file through opening.
    explicit frmPlayList(Opening &opening, QWidget *parent = nullptr);

    // From the main window's menu and toolbar: the one browser, brought to the front when open.
    static frmPlayList *showModeless(Opening &opening, QWidget *mainWindow);

    QString folder() const { return m_folder; }
    // Full path of the selected file; empty while none is selected.
    QString selectedFile() const { return m_selected; }

public slots:
    void playInMuse();
    void showDesktop();
    void showStartFolder();
    void editInMainWindow();
    void editActivatedFile(QListWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void openOnStartFolder();
    // Shows folder in the three lists; false, changing nothing, when it cannot be listed.
    bool showFolder(const QString &folder);
    void fillFolderList();
    void fillFileList();
    void chooseDrive(int index);
    void showDriveOfFolder();
    void openFolderItem(QListWidgetItem *item);
    void onCurrentFileChanged(QListWidgetItem *item);
    void selectFile(QListWidgetItem *item);
    void clearSelection();
    // Tells the user when no file is selected.
    bool haveSelection();

    Opening &m_opening;
    QStringList m_driveList;
    // The folder last shown on each drive, where choosing the drive again returns.
    QHash<QString, QString> m_driveFolders;
    QString m_folder;
    QString m_selected;
    // A click shows its file on release; the current-item change of the press is not a choice.
    bool m_fileMouseDown = false;

    QComboBox *m_drives = nullptr;       // Drive1
    QListWidget *m_folders = nullptr;    // Dir1
    QListWidget *m_files = nullptr;      // File1
    QLabel *m_size = nullptr;            // Label1
    QLabel *m_previewCaption = nullptr;  // Label2
    QLabel *m_noHead = nullptr;          // "HEADはありません。" for a file without a title
    QLineEdit *m_header = nullptr;       // Text2
    QPlainTextEdit *m_preview = nullptr; // Text3
    QPushButton *m_edit = nullptr;       // "本格的に編集"
};
