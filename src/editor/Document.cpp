// Document commands. Files are written whole within one command; a file that cannot be
// written is reported and leaves the document as it was.
#include "editor/Document.h"

#include "core/Cp932.h"
#include "editor/DocumentFile.h"
#include "editor/DocumentText.h"
#include "editor/EditBuffer.h"
#include "editor/RecoveryFile.h"
#include "platform/AppValues.h"
#include "platform/Platform.h"
#include "widgets/Messages.h"

#include <QFileInfo>

using messages::Answer;
using messages::Buttons;
using messages::Icon;
using core::encoding::Encoding;

namespace {

// Holds the commands and state around the edited text and tells their changes by signals. A text
// change comes back through UpdateSizeDisplay, which raises the modified and edited flags unless a
// load caused it; updateUnsavedChanges then combines both flags with the name into one unsaved
// state. Since setText on the buffer reports as an edit, the methods that put in a text settle
// name and flags after it. Both saves go through writeDocument and change the state only once the
// file is written.
const QString titlePrefix = QStringLiteral("Quillnote --");
const QString saveFilter = QStringLiteral("MUSE File(*.mus)|*.mus|TEXT File(*.txt)|*.txt");

} // namespace

// The title's initialiser reads m_name, so m_name has to stay declared before m_title in the
// class.
Document::Document(EditBuffer &buffer, QWidget *dialogOwner)
    : m_buffer(buffer)
    , m_dialogOwner(dialogOwner)
    , m_name(untitledName())
    , m_title(titlePrefix + m_name)
{
    connect(this, &Document::fileUsed, this, [](const QString &path) { rememberFileFolder(path); });
}

QString Document::untitledName()
{
    return QStringLiteral("無題");
}

QString Document::archiveName()
{
    return QStringLiteral("テンポラリファイル");
}

void Document::setName(const QString &name)
{
    setNameAndTitle(name, titlePrefix + name);
}

QString Document::archiveTitlePrefix()
{
    return titlePrefix + archiveName() + QStringLiteral("- ");
}

// Read from the title, which a recovered copy of the document keeps too.
QString Document::archiveFileName() const
{
    // The title "Quillnote --テンポラリファイル- song.mus" gives "song.mus"; with another name or title
    // form the result is empty.
    if (m_name != archiveName() || !m_title.startsWith(archiveTitlePrefix()))
        return {};
    return m_title.mid(archiveTitlePrefix().size());
}

bool Document::hasOwnFile() const
{
    return !m_name.isEmpty() && m_name != untitledName() && m_name != archiveName();
}

void Document::setNameAndTitle(const QString &name, const QString &title)
{
    if (name != m_name) {
        m_name = name;
        // The file dialogs start beside the document's file.
        appValues().documentFolder = hasOwnFile() ? QFileInfo(m_name).absolutePath() : QString();
        // Listeners still see the old title here, since m_title is set further down.
        emit nameChanged(m_name);
        // The name alone can turn the state: an edited single blank is nothing to lose while
        // untitled, but unsaved under a file name.
        updateUnsavedChanges();
    }
    if (title != m_title) {
        m_title = title;
        emit titleChanged(m_title);
    }
}

void Document::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    // Setting the flag to true leaves m_edited alone, so a text can be modified without counting
    // as unsaved; clearing it clears both.
    if (!m_modified)
        m_edited = false;
    emit modifiedChanged(m_modified);
    updateUnsavedChanges();
}

// There is no early return for an unchanged flag: the text may have changed under it, as when a
// first letter is typed into an edited but empty untitled document.
void Document::setEdited(bool edited)
{
    m_edited = edited;
    updateUnsavedChanges();
}

void Document::updateUnsavedChanges()
{
    bool unsaved = m_modified && m_edited;
    if (unsaved && (m_name.isEmpty() || m_name == untitledName())) {
        const int length = m_buffer.length();
        // Untitled, "" and " " are not unsaved, while "a" or two blanks are. Testing the length
        // first means the whole text is built only when it is one character long.
        unsaved = length > 1 || (length == 1 && m_buffer.text() != QLatin1String(" "));
    }
    if (unsaved == m_unsaved)
        return;
    m_unsaved = unsaved;
    // DocumentRecovery listens to this: true schedules a recovery copy, false deletes it.
    emit unsavedChangesChanged(m_unsaved);
}

void Document::setEncoding(core::encoding::Encoding encoding)
{
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    emit encodingChanged(m_encoding);
}

void Document::setSizeText(const QString &text)
{
    if (text == m_sizeText)
        return;
    m_sizeText = text;
    emit sizeTextChanged(m_sizeText);
}

// Stop means the caller must leave the document untouched. The modified flag alone does not lead
// to the question; a blank untitled text or one equal to its file passes without it.
Document::GuardResult Document::guard()
{
    if (!isModified())
        return GuardResult::GoOnWithoutAsking;
    if (name() == untitledName() || name().isEmpty()) {
        // An empty name, as NewDocument or StartWizard can leave, becomes the untitled one so that
        // the question has a name to show.
        setName(untitledName());
        const QString text = m_buffer.text();
        if (text.isEmpty() || text == QLatin1String(" "))
            return GuardResult::GoOnWithoutAsking;
    } else if (name() != archiveName() && DocumentIsUnchanged()) {
        // Reached when the flag is set but the text matches the file, for example after a change
        // was typed and taken back. A temporary document is left out because its name is no path
        // to compare with.
        return GuardResult::GoOnWithoutAsking;
    }
    const QString question = QStringLiteral("ファイル ") + name()
                             + QStringLiteral(" の内容は変更されています。変更を保存しますか？");
    switch (messages::ask(m_dialogOwner, question, Icon::Question, Buttons::YesNoCancel)) {
    case Answer::Yes:
        // Keeping the text was the point of Yes: without a saved file, nothing goes on. A
        // document with a file of its own is saved there, as Save would.
        return SaveDocument() ? GuardResult::GoOnAfterAsking : GuardResult::Stop;
    case Answer::No:
        // Told before the caller replaces the text, so the recovery copy of the refused changes is
        // dropped.
        emit changesDiscarded();
        return GuardResult::GoOnAfterAsking;
    default:
        return GuardResult::Stop;
    }
}

void Document::NewDocument()
{
    const GuardResult result = guard();
    if (result == GuardResult::Stop)
        return;
    m_buffer.setText(QString());
    // Both names count as having no file, so Save goes to Save As either way.
    setName(result == GuardResult::GoOnWithoutAsking ? untitledName() : QString());
    // Has to follow setText, whose change notice fills in a size and sets the edited flag that is
    // cleared below.
    setSizeText(QString());
    setEncoding(Encoding::ShiftJis);
    setEdited(false);
}

bool Document::StartWizard()
{
    const Answer answer = messages::ask(m_dialogOwner, QStringLiteral("この文書のこれまでの変更が破棄されます。続けますか？"),
                                        Icon::Question, Buttons::YesNo, Answer::No,
                                        QStringLiteral("Songseedの起動"));
    if (answer != Answer::Yes)
        return false;
    // Without this, the next Save would write the wizard's text over the previous document's file.
    // The text itself is not touched here.
    setName(QString());
    setSizeText(QString());
    setEncoding(Encoding::ShiftJis);
    return true;
}

void Document::takeLoadedText(const QString &text, Encoding encoding, const QString &path, Naming naming)
{
    switch (naming) {
    case Naming::OwnFile:
        m_buffer.loadText(text);
        setEncoding(encoding);
        setName(path);
        setModified(false);
        emit fileUsed(path);
        return;
    case Naming::CommandLineFile:
        m_buffer.setText(text);
        setEncoding(encoding);
        setName(path);
        // setText has just raised both flags as an edit would; only the edited one is taken back,
        // so the text stays modified but not unsaved.
        setEdited(false);
        emit fileUsed(path);
        return;
    case Naming::ArchiveMember:
        m_buffer.loadText(text);
        setEncoding(encoding);
        setNameAndTitle(archiveName(), archiveTitlePrefix() + QFileInfo(path).fileName());
        setModified(true);
        setEdited(false);
        return;
    }
}

void Document::archiveUsed(const QString &path)
{
    emit fileUsed(path);
}

void Document::loadRecovered(const recovery::Copy &copy)
{
    m_buffer.setText(copy.text);
    setEncoding(copy.encoding);
    // The stored title is put back as it was, because setName would build a new one and lose the
    // archive file name held in it.
    setNameAndTitle(copy.name, copy.title);
    setModified(true);
    setEdited(true);
}

// On failure or cancel the flags stay as they were, so the changes still count as unsaved and
// guard answers Stop.
bool Document::SaveDocument()
{
    if (!hasOwnFile())
        return SaveDocumentAs();
    if (!WriteDocumentFile(name()))
        return false;
    setModified(false);
    emit fileUsed(name());
    return true;
}

bool Document::SaveDocumentAs()
{
    const QString proposed = hasOwnFile() ? QFileInfo(name()).fileName() : archiveFileName();
    platform::FileRequest request{QStringLiteral("名前を付けて保存"), saveFilter, fileDialogFolder(), proposed, true};
    request.suffixFromFilter = true;
    QStringList names;
    for (const Encoding encoding : core::encoding::all())
        names.append(core::encoding::displayName(encoding));
    const platform::ChoiceRequest choice{QStringLiteral("文字コード(&E):"), names,
                                         int(core::encoding::all().indexOf(m_encoding))};
    const std::optional<platform::SavedChoice> saved =
        platform::dialogs().saveFileWithChoice(m_dialogOwner, request, choice);
    if (!saved)
        return false;
    // The choice is an index into the same list the names were built from; one outside it keeps
    // the current encoding.
    const Encoding encoding = core::encoding::all().value(saved->choice, m_encoding);
    if (!writeDocument(saved->path, encoding))
        return false;
    setEncoding(encoding);
    setName(saved->path);
    setModified(false);
    emit fileUsed(saved->path);
    return true;
}

// Leaves name and modified flag alone; SaveDocument settles those after it succeeds.
bool Document::WriteDocumentFile(const QString &path)
{
    return writeDocument(path, m_encoding);
}

bool Document::writeDocument(const QString &path, Encoding encoding)
{
    // Over the limit the file could not be opened here again; UTF-16 and UTF-8 files can
    // pass it with a text that would not in Shift-JIS.
    // One conversion serves both checks and the write.
    const core::encoding::Encoded encoded =
        core::encoding::encodeChecked(document::fileText(m_buffer.text()), encoding);
    // 130,000 ASCII letters take 260,000 bytes in UTF-16 and pass the limit of 256,000, but only
    // 130,000 in Shift-JIS.
    if (document::countedBytes(encoded.bytes) > document::maxFileBytes) {
        const QString question =
            QStringLiteral("この文書は 256KB を超えているため、保存したファイルはこのソフトでは開けません。\r\n"
                           "保存を続けますか？");
        if (messages::ask(m_dialogOwner, question, Icon::Warning, Buttons::OkCancel) != Answer::Ok)
            return false;
    }
    const QString &lost = encoded.unencodable;
    if (!lost.isEmpty()) {
        const QString question =
            QStringLiteral("次の文字は Shift-JIS で保存できないため「?」になります。\r\n")
            + lost + QStringLiteral("\r\n保存を続けますか？");
        if (messages::ask(m_dialogOwner, question, Icon::Warning, Buttons::OkCancel) != Answer::Ok)
            return false;
    }
    QString error;
    if (!document::writeFile(path, encoded.bytes, &error)) {
        messages::tell(m_dialogOwner,
                       QStringLiteral("ファイル ") + path + QStringLiteral(" に保存できませんでした。\r\n") + error,
                       Icon::Stop);
        return false;
    }
    return true;
}

// The file goes through the same steps as a load, so a file with bare LF line ends still matches
// the CR LF text of the buffer. One that cannot be read or is too large counts as changed, which
// makes guard ask.
bool Document::DocumentIsUnchanged()
{
    const document::ReadResult read = document::readFile(name());
    if (read.status != document::ReadResult::Read)
        return false;
    return document::asBufferText(document::loadedText(read.text)) == m_buffer.text();
}

void Document::UpdateSizeDisplay(qsizetype bytes, EditRecord::Cause cause)
{
    setSizeText(document::sizeDisplayText(bytes));
    if (cause != EditRecord::Cause::Load) {
        setModified(true);
        setEdited(true);
    } else {
        // A load sets no flags here, but the new length can still change whether an untitled text
        // counts as unsaved.
        updateUnsavedChanges();
    }
}
