// The MUSE file browser. The folder list shows the way from the drive down to the folder and
// the folders inside it, as a folder list box does; activating an entry goes there.
#include "files/frmPlayList.h"

#include "core/CommandLine.h"
#include "editor/CrLfPositions.h"
#include "editor/DocumentFile.h"
#include "editor/Opening.h"
#include "files/BrowserText.h"
#include "files/MountedDrives.h"
#include "platform/AppValues.h"
#include "platform/Platform.h"
#include "player/PlayerMessages.h"
#include "player/PlayerStart.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using messages::Icon;

namespace {

// Lets the user walk through drives and folders, preview a song, and play it or load it into the
// editor. Every change of folder goes through showFolder, which checks the target, stores it in
// m_folder and refills both lists. Choosing a file goes through selectFile, which fills the
// preview and sets m_selected, the path that the play and edit buttons work on. Refilling the file
// list empties m_selected, so it does not outlive the folder it came from. modelessBrowser tracks
// the open window and becomes null by itself when that window is destroyed.
QPointer<frmPlayList> modelessBrowser;

// Songs are a few hundred kilobytes; a huge file is searched for its header no further.
constexpr qint64 headerSearchBytes = 16 * 1024 * 1024;

// Reading a folder's names takes the read right, and reaching the files in it takes the execute
// right, so a folder with only one of them is refused.
bool canList(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// folder and its parents up to the drive, the drive first.
QStringList chainFromDrive(const QString &folder, const QString &drive)
{
    QStringList chain;
    QString path = folder;
    // The length test ends the walk even if drive is not a parent of folder, since path gets
    // shorter with each step until it reaches the root. For "/media/usb/songs/rock" on
    // "/media/usb", the chain is "/media/usb", "/media/usb/songs", "/media/usb/songs/rock".
    while (path != drive && path.size() > drive.size()) {
        chain.prepend(path);
        path = QFileInfo(path).path();
    }
    // Added outside the loop, so the chain has at least one entry even when folder is the drive
    // itself.
    chain.prepend(drive);
    return chain;
}

QPushButton *addButton(QVBoxLayout *column, const QString &caption, const char *name)
{
    QPushButton *button = toolControls::button(caption, name);
    column->addWidget(button);
    return button;
}

} // namespace

frmPlayList::frmPlayList(Opening &opening, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
    , m_opening(opening)
    , m_driveList(drives::mountedDrives())
{
    setWindowTitle(QStringLiteral("開く"));
    // The controls must exist first, because showing the start folder fills them.
    buildControls();
    openOnStartFolder();
}

frmPlayList *frmPlayList::showModeless(Opening &opening, QWidget *mainWindow)
{
    return toolWindow::showModeless(modelessBrowser, [&opening, mainWindow] {
        return new frmPlayList(opening, mainWindow);
    });
}

void frmPlayList::buildControls()
{
    m_drives = new QComboBox;
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_drives->addItems(m_driveList);
    m_folders = new QListWidget;
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("File1"));
    // Mouse events in a list widget arrive at its viewport, so a filter on the list itself would
    // not see the clicks.
    m_files->viewport()->installEventFilter(this);
    m_size = new QLabel;
    m_size->setObjectName(QStringLiteral("Label1"));
    m_size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *buttons = new QVBoxLayout;
    QPushButton *play = addButton(buttons, QStringLiteral("Museで再生"), "cmdPlay");
    QPushButton *desktop = addButton(buttons, QStringLiteral("デスクトップ"), "cmdDesktop");
    QPushButton *startFolder = addButton(buttons, QStringLiteral("Muse初期ﾌｫﾙﾀﾞ"), "cmdStartFolder");
    m_edit = addButton(buttons, QStringLiteral("本格的に編集"), "cmdEdit");
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), "cmdClose");
    buttons->addStretch();

    m_previewCaption = new QLabel;
    m_previewCaption->setObjectName(QStringLiteral("Label2"));
    m_noHead = new QLabel;
    m_noHead->setObjectName(QStringLiteral("lblNoHead"));
    m_header = toolControls::lineBox(QStringLiteral("Text2"));
    m_header->setReadOnly(true);
    QLabel *headerLabel = toolControls::label(QStringLiteral("ヘッダ："), m_header);
    m_preview = new QPlainTextEdit;
    m_preview->setObjectName(QStringLiteral("Text3"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The height follows the font, with one line more than the preview holds to leave room for the
    // frame and margins.
    m_preview->setFixedHeight(m_preview->fontMetrics().lineSpacing() * (browser::previewLines + 1));

    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(m_previewCaption, 1);
    captionRow->addWidget(m_noHead);
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(headerLabel);
    headerRow->addWidget(m_header);

    const int listWidth = fontMetrics().averageCharWidth() * 32;
    m_drives->setFixedWidth(listWidth);
    m_folders->setFixedSize(listWidth, fontMetrics().lineSpacing() * 14);
    m_files->setFixedWidth(listWidth);

    // The controls were made without a parent. Placing them in this grid, directly or through the
    // inner layouts, makes the dialog their owner, so a control left out would be neither shown
    // inside it nor deleted with it.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_drives, 0, 0);
    grid->addWidget(m_size, 0, 1);
    grid->addWidget(m_folders, 1, 0);
    grid->addWidget(m_files, 1, 1);
    grid->addLayout(buttons, 0, 2, 2, 1);
    grid->addLayout(captionRow, 2, 0, 1, 3);
    grid->addLayout(headerRow, 3, 0, 1, 3);
    grid->addWidget(m_preview, 4, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // activated comes only from a choice by the user, so setting the index in showDriveOfFolder
    // does not lead back into chooseDrive.
    connect(m_drives, &QComboBox::activated, this, &frmPlayList::chooseDrive);
    connect(m_folders, &QListWidget::itemActivated, this, &frmPlayList::openFolderItem);
    // Two signals lead to a preview: this one serves the keyboard, and itemClicked serves the
    // mouse. onCurrentFileChanged keeps a click from loading the file twice.
    connect(m_files, &QListWidget::currentItemChanged, this, &frmPlayList::onCurrentFileChanged);
    connect(m_files, &QListWidget::itemClicked, this, &frmPlayList::selectFile);
    connect(play, &QPushButton::clicked, this, &frmPlayList::playInMuse);
    connect(desktop, &QPushButton::clicked, this, &frmPlayList::showDesktop);
    connect(startFolder, &QPushButton::clicked, this, &frmPlayList::showStartFolder);
    connect(m_edit, &QPushButton::clicked, this, &frmPlayList::editInMainWindow);
    connect(m_files, &QListWidget::itemActivated, this, &frmPlayList::editActivatedFile);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void frmPlayList::openOnStartFolder()
{
    // Tries the configured folder, then the home folder, then the root. Having no folder
    // configured is normal and passes silently; only a configured folder that fails is reported.
    const QString start = appValues().startFolder;
    if (!start.isEmpty() && showFolder(start))
        return;
    if (!start.isEmpty()) {
        messages::tell(this, QStringLiteral("Muse初期フォルダ ") + start
                                 + QStringLiteral(" を開けないため、ホームフォルダを表示します。"),
                       Icon::Information);
    }
    if (!showFolder(QDir::homePath()))
        showFolder(QDir::rootPath());
}

bool frmPlayList::showFolder(const QString &folder)
{
    // The check comes before any change, so after false the window still shows the old folder and
    // the caller only has to report the failure.
    if (!canList(folder))
        return false;
    // Links are resolved so that the drive is found from the real place: a link in the home folder
    // to a folder on "/media/usb" selects "/media/usb", not the drive of the home folder.
    m_folder = QFileInfo(folder).canonicalFilePath();
    // Remembers the last folder shown on each drive, so that chooseDrive can return to it.
    m_driveFolders.insert(drives::driveOf(m_folder, m_driveList), m_folder);
    showDriveOfFolder();
    fillFolderList();
    fillFileList();
    return true;
}

void frmPlayList::showDriveOfFolder()
{
    // driveOf gives an entry of the list or the root, and the list holds the root, so the index is
    // found.
    m_drives->setCurrentIndex(int(m_driveList.indexOf(drives::driveOf(m_folder, m_driveList))));
}

void frmPlayList::fillFolderList()
{
    m_folders->clear();
    const QStringList chain = chainFromDrive(m_folder, drives::driveOf(m_folder, m_driveList));
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    for (qsizetype depth = 0; depth < chain.size(); ++depth) {
        const QString &path = chain.at(depth);
        // The drive is shown by its full path because the file name of "/" is empty; the entries
        // below it show just their own names.
        const QString name = depth == 0 ? path : QFileInfo(path).fileName();
        auto *item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, m_folders);
        item->setData(Qt::UserRole, path);
    }
    // Marks the folder being shown, which is the last of the chain. The subfolders added next come
    // after it and do not move the mark.
    m_folders->setCurrentRow(int(chain.size() - 1));
    // Subfolders stand one step deeper than the current folder: a chain of three is indented by 0,
    // 2 and 4 blanks, and its subfolders by 6.
    const QString indent(chain.size() * 2, QLatin1Char(' '));
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(closed, indent + name, m_folders);
        item->setData(Qt::UserRole, dir.filePath(name));
    }
}

void frmPlayList::fillFileList()
{
    // Clearing and filling can change the current item, which would start previews in the middle
    // of the refill. With the signals blocked nothing resets the preview, so clearSelection is
    // called directly below.
    const QSignalBlocker quiet(m_files);
    m_files->clear();
    const QStringList patterns = {QStringLiteral("*.mus"), QStringLiteral("*.txt")};
    // The patterns ignore case, so "SONG.MUS" is listed too.
    m_files->addItems(QDir(m_folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    clearSelection();
}

void frmPlayList::chooseDrive(int index)
{
    const QString drive = m_driveList.value(index);
    QString target = m_driveFolders.value(drive, drive);
    // The remembered folder may have been deleted or closed to the user since; the top of the
    // drive is tried instead.
    if (!canList(target))
        target = drive;
    // Choosing the drive already shown keeps the current folder and does not jump to its top.
    if (drive == drives::driveOf(m_folder, m_driveList) || showFolder(target))
        return;
    messages::tell(this, QStringLiteral("選択したドライブにアクセスできません。"), Icon::None,
                   QStringLiteral("No!"));
    // The box has already switched to the refused drive, so it is set back to the one whose folder
    // is still listed.
    showDriveOfFolder();
}

void frmPlayList::openFolderItem(QListWidgetItem *item)
{
    // The path is copied out first because a successful showFolder clears the list and deletes
    // item.
    const QString path = item->data(Qt::UserRole).toString();
    if (!showFolder(path))
        messages::tell(this, QStringLiteral("フォルダ ") + path + QStringLiteral(" を開けません。"), Icon::Warning);
}

void frmPlayList::showDesktop()
{
    const QString desktop = platform::paths().desktopFolder();
    if (!showFolder(desktop))
        messages::tell(this, QStringLiteral("デスクトップフォルダ ") + desktop + QStringLiteral(" を開けません。"),
                       Icon::Warning);
}

void frmPlayList::showStartFolder()
{
    const QString start = appValues().startFolder;
    // A folder never configured and one that cannot be opened get different messages, since the
    // user has to set the first and check the second.
    if (start.isEmpty()) {
        messages::tell(this, QStringLiteral("Muse初期フォルダが設定されていません。\r\n"
                                            "「設定」→「詳細設定」で指定して下さい。"),
                       Icon::Information);
    } else if (!showFolder(start)) {
        messages::tell(this, QStringLiteral("Muse初期フォルダ ") + start
                                 + QStringLiteral(" を開けません。\r\n「設定」→「詳細設定」で確かめて下さい。"),
                       Icon::Warning);
    }
}

bool frmPlayList::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees a press before the list does, so the flag is already set when the press
    // changes the current item. It is cleared on release, before the list reports the click. The
    // event is passed on either way, so the list behaves as usual.
    if (watched == m_files->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_fileMouseDown = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_fileMouseDown = false;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPlayList::onCurrentFileChanged(QListWidgetItem *item)
{
    // While the button is down, loading waits for itemClicked, so a message about an unreadable
    // file cannot appear in the middle of a click.
    if (!m_fileMouseDown)
        selectFile(item);
}

void frmPlayList::clearSelection()
{
    m_selected.clear();
    m_size->clear();
    m_previewCaption->clear();
    m_noHead->clear();
    m_header->clear();
    m_preview->clear();
    // With nothing selected the button stays usable, so that pressing it explains that a file must
    // be chosen.
    m_edit->setEnabled(true);
}

void frmPlayList::selectFile(QListWidgetItem *item)
{
    // The list reports a null item when it no longer has a current one.
    if (!item) {
        clearSelection();
        return;
    }
    const QString path = QDir(m_folder).filePath(item->text());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The earlier selection is dropped, otherwise the buttons would go on acting on the
        // previous file while another one is highlighted.
        clearSelection();
        messages::tell(this, QStringLiteral("ファイル ") + path + QStringLiteral(" を開けませんでした。\r\n")
                                 + file.errorString(),
                       Icon::Stop);
        return;
    }
    const qint64 counted = document::countedFileBytes(file);
    const QByteArray bytes = file.read(headerSearchBytes);
    m_selected = path;
    m_previewCaption->setText(path + QStringLiteral("のプレビュー："));
    const browser::SizeDisplay size = browser::sizeDisplay(file.size(), counted);
    m_size->setText(size.text);
    // A file that cannot be edited stays selected, so it can still be played.
    m_edit->setEnabled(size.editable);
    const browser::FileView view = browser::viewOf(bytes);
    m_header->setText(view.header.value_or(browser::noHeaderText()));
    // Said beside the preview: a box at every click would stand between the user and the list.
    m_noHead->setText(view.header ? QString() : QStringLiteral("HEADはありません。"));
    m_preview->setPlainText(crlf::toDocumentText(view.preview));
}

bool frmPlayList::haveSelection()
{
    // Tells the user itself when nothing is selected, so callers simply return on false.
    if (!m_selected.isEmpty())
        return true;
    messages::tell(this, QStringLiteral("ファイルが選択されていません。\r\n右側のリストからファイルを選んで下さい。"),
                   Icon::Information);
    return false;
}

void frmPlayList::playInMuse()
{
    if (!haveSelection())
        return;
    // Checked at each press, so a change of the player setting counts without reopening the
    // window.
    if (!appValues().playerUsable()) {
        messages::tell(this, playerMissingText(), Icon::Stop);
        return;
    }
    startPlayer(this, core::requestForFile(appValues().playerPath, m_selected));
}

// A double-click or Enter on a file is "本格的に編集", and does nothing where it is disabled.
void frmPlayList::editActivatedFile(QListWidgetItem *item)
{
    // A click has usually loaded the file already, and comparing the paths avoids reading it
    // again. This must come before the button is tested, because selectFile decides whether the
    // button is enabled for this file.
    if (QDir(m_folder).filePath(item->text()) != m_selected)
        selectFile(item);
    if (m_edit->isEnabled())
        editInMainWindow();
}

void frmPlayList::editInMainWindow()
{
    // The window closes only once the song is loaded; after any other result it stays open with
    // the selection kept.
    if (!haveSelection())
        return;
    // The list shows songs only, never archives.
    if (m_opening.open({OpenSource::Browser, m_selected}).result == Opening::LoadResult::Loaded)
        close();
}
