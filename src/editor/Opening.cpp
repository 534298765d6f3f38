// Opening a document. A file is read whole within the command; a file that cannot be read
// is reported and leaves the document as it was.
#include "editor/Opening.h"

#include "editor/Document.h"
#include "editor/DocumentFile.h"
#include "editor/DocumentText.h"
#include "editor/EditorText.h"
#include "editor/RecentFiles.h"
#include "editor/TagColouring.h"
#include "platform/AppValues.h"
#include "platform/Platform.h"
#include "platform/RegularFile.h"
#include "widgets/Messages.h"

#include <QFileInfo>

using messages::Answer;
using messages::Buttons;
using messages::Icon;

namespace {

const QString openFilter = QStringLiteral(
    "Supported Files(*.txt;*.mus;*.lzh)|*.txt;*.mus;*.lzh|MUSE Files(*.mus)|*.mus|"
    "TEXT Files(*.txt)|*.txt|LHA Files(*.lzh)|*.lzh|All Files(*.*)|*.*");

} // namespace

Opening::Opening(EditorText &text, QWidget *dialogOwner, ArchivePicker picker)
    : m_text(text)
    , m_document(text.document())
    , m_dialogOwner(dialogOwner)
    , m_showArchive(std::move(picker))
{
}

Opening::Result Opening::open(const OpenRequest &request)
{
    const OpenSteps steps = openSteps(request.source);
    if (steps.checksRecentEntry && !recentEntryCanOpen(request.path))
        return {};
    const Result result = steps.guards ? OpenDocument(request.path, steps) : OpenPath(request.path, steps);
    if (steps.colours)
        colouring::ApplyDisplayColours(m_text);
    return result;
}

// An entry that can never open (gone, a folder, a pipe, a device) leaves the list, so it is
// not offered again; one that cannot be read just now stays for the open to report.
bool Opening::recentEntryCanOpen(const QString &path)
{
    QString problem;
    if (!QFileInfo::exists(path))
        problem = QStringLiteral(" が見つかりません。");
    else if (const QString reason = platform::notRegularFileReason(path); !reason.isEmpty())
        problem = QStringLiteral(" を開けません。\r\n") + reason + QStringLiteral("\r\n");
    if (problem.isEmpty())
        return true;
    messages::tell(m_dialogOwner, QStringLiteral("ファイル ") + path + problem + QStringLiteral("一覧から外します。"),
                   Icon::Warning);
    RecentFiles().remove(path);
    return false;
}

// The buffer is replaced only by a file that is actually loaded: emptying it after the
// guard would let a later Save write an empty text over the old file.
Opening::Result Opening::OpenDocument(const QString &path, const OpenSteps &steps)
{
    if (m_document.guard() == Document::GuardResult::Stop)
        return {};
    return path.isEmpty() ? OpenWithDialog(steps) : OpenPath(path, steps);
}

Opening::Result Opening::OpenWithDialog(const OpenSteps &steps)
{
    const std::optional<QString> path = platform::dialogs().openFile(
        m_dialogOwner, {QStringLiteral("開く"), openFilter, fileDialogFolder(), QString(), false});
    if (!path)
        return {};
    return OpenPath(*path, steps);
}

Opening::Result Opening::OpenPath(const QString &path, const OpenSteps &steps)
{
    return {LoadDocumentFile(path, steps), path};
}

Opening::LoadResult Opening::LoadDocumentFile(const QString &path, const OpenSteps &steps)
{
    // Text files meet the size limit as they are read, where our own signature line is known.
    if (steps.unpacksArchives && path.endsWith(QLatin1String(".lzh"))) {
        const QString reason = platform::notRegularFileReason(path);
        if (!reason.isEmpty()) {
            tellNotOpened(path, reason);
            return LoadResult::NotLoaded;
        }
        if (QFileInfo(path).size() > document::maxFileBytes) {
            tellSizeLimit();
            return LoadResult::NotLoaded;
        }
        m_document.archiveUsed(path);
        m_showArchive(path);
        return LoadResult::Archive;
    }
    const std::optional<LoadedText> loaded = readForBuffer(path);
    if (!loaded)
        return LoadResult::NotLoaded;
    m_document.takeLoadedText(loaded->text, loaded->encoding, path, steps.naming);
    return LoadResult::Loaded;
}

std::optional<Opening::LoadedText> Opening::readForBuffer(const QString &path)
{
    const document::ReadResult read = document::readFile(path);
    if (read.status == document::ReadResult::TooLarge) {
        tellSizeLimit();
        return std::nullopt;
    }
    if (read.status == document::ReadResult::Failed) {
        tellNotOpened(path, read.error);
        return std::nullopt;
    }
    if (read.firstInvalidByte >= 0) {
        const QString question =
            QStringLiteral("ファイル ") + path
            + QStringLiteral(" には %1 の文字として読めないバイトがあります（%2 バイト目）。\r\n"
                             "読めない部分を「\uFFFD」に置き換えて開きますか？")
                  .arg(core::encoding::displayName(read.encoding))
                  .arg(read.firstInvalidByte + 1);
        if (messages::ask(m_dialogOwner, question, Icon::Warning, Buttons::YesNo) != Answer::Yes)
            return std::nullopt;
    }
    return LoadedText{document::loadedText(read.text), read.encoding};
}

void Opening::tellSizeLimit()
{
    messages::tell(m_dialogOwner, QStringLiteral("ファイルサイズが 256KB を超えています"), Icon::None);
}

void Opening::tellNotOpened(const QString &path, const QString &reason)
{
    messages::tell(m_dialogOwner, QStringLiteral("ファイル ") + path + QStringLiteral(" を開けませんでした。\r\n") + reason,
                   Icon::Stop);
}
