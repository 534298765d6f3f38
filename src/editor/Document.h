// The document being edited: the text in its edit buffer plus the state that goes with it
// (the file name, the window title it gives, the modified flag and the size display text),
// each told by a signal so the window only shows it. New, the wizard's question, Save, the
// naming of a loaded text and the unsaved-changes guard live here too; opening a file is
// Opening's. It is part of the owner of the text (EditorText), which tells it every change
// of the text.
#pragma once

#include "core/TextEncoding.h"
#include "editor/EditRecord.h"

#include <QObject>
#include <QString>

class EditBuffer;
class QWidget;
namespace recovery {
struct Copy;
}

class Document : public QObject {
    Q_OBJECT

public:
    enum class GuardResult { GoOnWithoutAsking, GoOnAfterAsking, Stop };
    // How a text loaded from a file is named, which also decides the modified flag.
    enum class Naming {
        // After its file, unmodified.
        OwnFile,
        // After its file, but as an edit: the flag stays set as the window opened it.
        CommandLineFile,
        // "テンポラリファイル" with the file name in the title, modified, so Save asks for a
        // name: a file unpacked from an archive has no file of its own.
        ArchiveMember,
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
    // Both true when the text was written.
    bool SaveDocument();
    bool SaveDocumentAs();
    // Puts the text read from the file at path into the buffer, in the encoding it was read
    // in, and names it.
    void takeLoadedText(const QString &text, core::encoding::Encoding encoding, const QString &path,
                        Naming naming);
    // An archive of its own was opened: it counts as used (fileUsed).
    void archiveUsed(const QString &path);
    bool WriteDocumentFile(const QString &path);
    bool DocumentIsUnchanged();
    // After every change of the text, with its length in CP932 bytes and what caused it; a
    // load leaves the modified flag to the load.
    void UpdateSizeDisplay(qsizetype bytes, EditRecord::Cause cause);
    // Puts back a document a crashed run had not saved: its text, name, title and encoding,
    // with its changes still unsaved.
    void loadRecovered(const recovery::Copy &copy);

signals:
    void nameChanged(const QString &name);
    void titleChanged(const QString &title);
    void modifiedChanged(bool modified);
    void sizeTextChanged(const QString &text);
    void encodingChanged(core::encoding::Encoding encoding);
    void unsavedChangesChanged(bool unsaved);
    // The user chose not to save the changes ("いいえ" at the unsaved-changes question).
    void changesDiscarded();
    // A file of its own was opened (an archive included) or saved under path.
    void fileUsed(const QString &path);

private:
    void setNameAndTitle(const QString &name, const QString &title);
    // Untitled and temporary documents have no file of their own.
    bool hasOwnFile() const;
    // The title of a file taken from an archive names it after this.
    static QString archiveTitlePrefix();
    // The name of the file taken from an archive, for Save As to propose; empty otherwise.
    QString archiveFileName() const;
    void setSizeText(const QString &text);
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
};
