// The archive picker. The temporary folder lies under the private Windows-folder stand-in,
// named by the tick count; it is made fresh (never reused) and deleted on every close.
#include "files/frmLZH.h"

#include "editor/DocumentFile.h"
#include "editor/DocumentText.h"
#include "editor/Opening.h"
#include "files/FolderTree.h"
#include "files/LhaUnpacker.h"
#include "files/frmLZHUnpacking.h"
#include "platform/Platform.h"
#include "platform/SystemErrorText.h"
#include "widgets/Messages.h"
#include "widgets/ToolWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using messages::Icon;

namespace {

// Unpacks an archive into a folder of its own, lists the files and loads the one the user picks.
// showFor runs the dialog only after unpack has succeeded, so the list is complete before the
// window appears. Each list entry shows the archive's spelling of a name but carries the path on
// disk, which openSelected hands to the editor. m_folderMade records that the folder belongs to
// this picker: unpack sets it, and deleteFolder clears it and does nothing without it.
const QString folderPrefix = QStringLiteral("quilltemp");

QString tempFolder()
{
    return platform::paths().windowsFolder() + QStringLiteral("/temp");
}

// For a folder, the execute right is the right to enter it, so the owner needs all three and other
// users get none.
constexpr QFileDevice::Permissions ownerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// What the user is told when the unpacking failed with code; the reason of a failed system
// call (systemError, or 0) goes on a line of its own.
QString failureText(quint32 code, int systemError)
{
    switch (code) {
    case LhaUnpacker::TooMuchData:
        return QStringLiteral("解凍したファイルが 64MB を超えるので、解凍をやめました。");
    case LhaUnpacker::TooDeep:
        return QStringLiteral("フォルダの入れ子が %1 段を超えるので、解凍をやめました。").arg(LhaUnpacker::depthLimit);
    default:
        break;
    }
    // Only the digits are put in capitals, so the prefix keeps its small x: DataBroken reads
    // 0x800C.
    QString text = QStringLiteral("解凍に失敗しました。Error Code:0x") + QString::number(code, 16).toUpper();
    if (systemError != 0)
        text += QStringLiteral("\r\n") + platform::systemErrorText(systemError) + QStringLiteral("。");
    return text;
}

} // namespace

frmLZH::frmLZH(Opening &opening, const QString &archivePath, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
    , m_opening(opening)
    , m_archivePath(archivePath)
    , m_files(new QListWidget(this))
    , m_open(new QPushButton(QStringLiteral("開く"), this))
    , m_cancel(new QPushButton(QStringLiteral("やめる"), this))
{
    setObjectName(QStringLiteral("frmLZH"));
    m_files->setObjectName(QStringLiteral("File1"));
    m_open->setObjectName(QStringLiteral("Command1"));
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // Enter in the list also reaches the dialog, which would press an auto-default button on top
    // of the list's own activation.
    m_open->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_files);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_open, &QPushButton::clicked, this, &frmLZH::openSelected);
    // A double-click or Enter on a file is "開く".
    connect(m_files, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        m_files->setCurrentItem(item);
        openSelected();
    });
    connect(m_cancel, &QPushButton::clicked, this, &frmLZH::reject);
}

frmLZH::~frmLZH()
{
    // Covers a picker destroyed without having been closed. After a normal close, done has already
    // deleted the folder and this call does nothing.
    deleteFolder();
}

bool frmLZH::showFor(Opening &opening, const QString &archivePath, QWidget *parent)
{
    frmLZH picker(opening, archivePath, parent);
    if (!picker.unpack())
        return false;
    return picker.exec() == QDialog::Accepted;
}

void frmLZH::removeLeftFolders(const QDateTime &startedAt)
{
    // Links are left out, so one with a matching name is not followed into a folder elsewhere.
    const QFileInfoList found = QDir(tempFolder()).entryInfoList(
        {folderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : found) {
        // A folder this run has made is newer than startedAt and is kept.
        if (folder.lastModified() < startedAt)
            FolderTree::DeleteFolderTree(folder.filePath(), true);
    }
}

bool frmLZH::unpack()
{
    QWidget *owner = parentWidget();
    const QString temp = tempFolder();
    // The slash at the end lets the relative paths of the unpacked files be appended directly.
    m_folder = temp + QLatin1Char('/') + folderPrefix + QString::number(platform::clock().tickCount()) + QLatin1Char('/');
    // mkdir makes one level at a time, so the parent must come first. If this fails, making the
    // folder inside it fails too, and that is what the user is told.
    if (!QDir(temp).exists())
        QDir().mkdir(temp, ownerOnly);
    // A folder that already exists is not ours to fill or delete.
    m_folderMade = QDir().mkdir(m_folder, ownerOnly);
    if (!m_folderMade) {
        messages::tell(owner, QStringLiteral("一時フォルダ ") + m_folder + QStringLiteral(" を作成できませんでした。"),
                       Icon::Stop);
        return false;
    }

    LhaUnpacker::Outcome outcome;
    // run returns only when the worker thread has ended, so outcome can be read without a lock.
    const quint32 code = frmLZHUnpacking(owner, m_archivePath, m_folder).run(&outcome);
    if (code != LhaUnpacker::Success) {
        if (code != LhaUnpacker::Cancelled)
            messages::tell(owner, failureText(code, outcome.systemError), Icon::Stop, QStringLiteral("Failed"));
        // The unpacker leaves what it wrote before a failure, so the partial content is removed
        // here and not when the picker is destroyed.
        deleteFolder();
        return false;
    }

    listFiles(outcome.files);
    setWindowTitle(m_archivePath + QStringLiteral("の内容。"));
    return true;
}

void frmLZH::listFiles(const QList<LhaUnpacker::File> &files)
{
    QList<LhaUnpacker::File> sorted = files;
    std::sort(sorted.begin(), sorted.end(), [](const LhaUnpacker::File &a, const LhaUnpacker::File &b) {
        return a.shownName < b.shownName;
    });
    for (const LhaUnpacker::File &file : std::as_const(sorted)) {
        // A later entry of the archive may have put a link in a file's place.
        const QFileInfo onDisk(m_folder + file.path);
        // isFile follows links and is true for a link to a file, so links have to be ruled out
        // separately.
        if (!onDisk.isFile() || onDisk.isSymLink())
            continue;
        // Marked as the file browser marks files the editor cannot load: a song this program
        // saved may pass the limit by its signature line and last line end.
        QFile unpacked(onDisk.filePath());
        // If the file cannot be read back, the size the unpacker recorded decides about the mark.
        const qint64 counted = unpacked.open(QIODevice::ReadOnly) ? document::countedFileBytes(unpacked) : file.size;
        const QString text = counted > document::maxFileBytes
                                 ? file.shownName + QStringLiteral(" ※このソフトでは開けません")
                                 : file.shownName;
        auto *item = new QListWidgetItem(text, m_files);
        // The text cannot serve as a path: it may hold backslashes or the added mark.
        item->setData(Qt::UserRole, file.path);
    }
}

void frmLZH::openSelected()
{
    const QListWidgetItem *item = m_files->currentItem();
    // An item can be current without being selected, for instance when the list has only just
    // received the focus, so both are checked.
    if (!item || !item->isSelected()) {
        messages::tell(this, QStringLiteral("開くファイルを選んでください。"), Icon::Information);
        return;
    }
    messages::tell(this,
                   QStringLiteral("今から編集するファイルは一時的なファイルですので、自動的に削除されます。\r\n"
                                  "もし、必要ならほかのディレクトリに保存してください。"),
                   Icon::None, QStringLiteral("注意。"));
    const QString path = item->data(Qt::UserRole).toString();
    // After any other result the picker stays open with its folder intact, and another file can be
    // tried.
    if (m_opening.open({OpenSource::ArchiveMember, m_folder + path}).result == Opening::LoadResult::Loaded)
        accept();
}

// Accepting, rejecting and closing the window all end here. The folder is deleted only after open
// has returned, because openSelected accepts last.
void frmLZH::done(int result)
{
    deleteFolder();
    QDialog::done(result);
}

void frmLZH::deleteFolder()
{
    if (!m_folderMade)
        return;
    // Cleared before the deletion, so the later call from the destructor cannot touch a folder
    // that has since been made under the same name.
    m_folderMade = false;
    FolderTree::DeleteFolderTree(m_folder, true);
}
