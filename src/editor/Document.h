// The document being edited: the text in its edit buffer plus the state that goes with it
// (the file name, the window title it gives, the modified flag, the size display text and
// a pending drop), each told by a signal so the window only shows it. The commands that
// replace or store the text and the unsaved-changes guard they share live here too. It is
// part of the owner of the text (EditorText), which tells it every change of the text.
#pragma once

#include "editor/EditRecord.h"
#include "core/TextEncoding.h"

#include <QObject>
#include <QString>
#include <optional>

class EditBuffer;
class QWidget;
namespace recovery {
struct Copy;
}

class Document : public QObject {
    Q_OBJECT

public:
    enum class GuardResult { GoOnWithoutAsking, GoOnAfterAsking, Stop };
    // Archive: the path names an archive, which the caller unpacks and lets the user pick
    // from; the document is untouched.
    enum class LoadResult { Loaded, NotLoaded, Archive };
    struct OpenResult {
        LoadResult result = LoadResult::NotLoaded;
        QString path; // the file chosen or dropped; empty when none was
    };

    // Messages and file dialogs are owned by dialogOwner (may be null).
    Document(EditBuffer &buffer, QWidget *dialogOwner);

    static QString untitledName();
    static QString archiveName();

    EditBuffer &buffer() const { return m_buffer; }

    QString name() const { return m_name; }
    // Names the document; the title follows.
    void setName(const QString &name);
    QString title() const { return m_title; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    // Edited since it was loaded, saved or emptied, and not an untitled text the close
    // would drop without asking (empty or a single blank): what a crash would lose. The
    // modified flag alone is also set when the window opens and by a command-line load.
    bool hasUnsavedChanges() const { return m_unsaved; }
    QString sizeText() const { return m_sizeText; }
    // The encoding the file was read in and Save writes; a new document is Shift-JIS.
    core::encoding::Encoding encoding() const { return m_encoding; }
    void setEncoding(core::encoding::Encoding encoding);

    // The unsaved-changes guard of New, Open and the close of the main window.
    GuardResult guard();
    void NewDocument();
    // The question before the template wizard; true when the user chose to go on.
    bool StartWizard();
    OpenResult OpenDocument();
    // Open without the dialog: the guard, then the file at path.
    OpenResult OpenPath(const QString &path);
    // Both true when the text was written.
    bool SaveDocument();
    bool SaveDocumentAs();
    LoadResult LoadDocumentFile(const QString &path);
    // Loads a file unpacked from an archive as the temporary document: named
    // "テンポラリファイル", the file name in the title, and left modified so Save asks for a
    // name. False (the user told) when it is too large or cannot be read.
    bool loadArchiveMember(const QString &path, const QString &fileName);
    bool WriteDocumentFile(const QString &path);
    bool DocumentIsUnchanged();
    // After every change of the text, with its length in CP932 bytes and what caused it; a
    // load leaves the modified flag to the load.
    void UpdateSizeDisplay(qsizetype bytes, EditRecord::Cause cause);
    // The file named on the command line; refused files leave the empty document.
    void loadCommandLineFile(const QString &path);
    // Puts back a document a crashed run had not saved: its text, name, title and encoding,
    // with its changes still unsaved.
    void loadRecovered(const recovery::Copy &copy);

    void setPendingDrop(const QString &path);
    void clearPendingDrop();
    bool hasPendingDrop() const { return m_dropPending; }

signals:
    void nameChanged(const QString &name);
    void titleChanged(const QString &title);
    void modifiedChanged(bool modified);
    void sizeTextChanged(const QString &text);
    void encodingChanged(core::encoding::Encoding encoding);
    void pendingDropChanged(bool pending);
    void unsavedChangesChanged(bool unsaved);
    // The user chose not to save the changes ("いいえ" at the unsaved-changes question).
    void changesDiscarded();
    // A file of its own was opened (an archive included) or saved under path.
    void fileUsed(const QString &path);

private:
    void setNameAndTitle(const QString &name, const QString &title);
    // Untitled and temporary documents have no file of their own.
    bool hasOwnFile() const;
    void setSizeText(const QString &text);
    void tellSizeLimit();
    void tellNotOpened(const QString &path, const QString &reason);
    struct LoadedText {
        QString text;
        core::encoding::Encoding encoding;
    };
    // Reads a file for the buffer, asking about bytes its encoding does not hold; nothing on
    // refusal.
    std::optional<LoadedText> readForBuffer(const QString &path);
    bool writeDocument(const QString &path, core::encoding::Encoding encoding);
    void setEdited(bool edited);
    void updateUnsavedChanges();

    EditBuffer &m_buffer;
    QWidget *m_dialogOwner;
    QString m_name;
    QString m_title;
    bool m_modified = false;
    bool m_edited = false;
    bool m_unsaved = false;
    QString m_sizeText;
    core::encoding::Encoding m_encoding = core::encoding::Encoding::ShiftJis;
    QString m_dropPath;
    bool m_dropPending = false;
};
