// The document of the main window: its name (in the file-name box), its title, its
// modified flag (the enabled state of the save entry) and the commands that replace or
// store it, with the unsaved-changes guard they share.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class EditBuffer;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

struct DocumentWidgets {
    QWidget *window = nullptr;
    EditBuffer *buffer = nullptr;
    QPlainTextEdit *scratch = nullptr; // `Text2`
    QLineEdit *nameBox = nullptr;      // `Text11`
    QAction *saveAction = nullptr;     // `mnuUwagaki`
    QLabel *sizeLabel = nullptr;       // `Label2`
};

class Document : public QObject {
    Q_OBJECT

public:
    enum class GuardResult { GoOnWithoutAsking, GoOnAfterAsking, Stop };

    explicit Document(const DocumentWidgets &widgets, QObject *parent = nullptr);

    static QString untitledName();
    static QString archiveName();

    QString name() const;
    void setName(const QString &name);
    bool isModified() const;
    void setModified(bool modified);

    // The unsaved-changes guard of New, Open and the close of the main window.
    GuardResult guard();
    void NewDocument();
    // The question before the template wizard; true when the user chose to go on.
    bool StartWizard();
    void OpenDocument();
    void SaveDocument();
    bool SaveDocumentAs();
    bool LoadDocumentFile(const QString &path);
    // Loads a file unpacked from an archive as the temporary document: named
    // "テンポラリファイル", the file name in the title, and left modified so Save asks for a
    // name. False (the user told) when it is too large or cannot be read.
    bool loadArchiveMember(const QString &path, const QString &fileName);
    bool WriteDocumentFile(const QString &path);
    bool DocumentIsUnchanged();
    void UpdateSizeDisplay();
    // The file named on the command line; refused files leave the empty document.
    void loadCommandLineFile(const QString &path);

    void setPendingDrop(const QString &path);
    void clearPendingDrop();
    bool hasPendingDrop() const { return m_dropPending; }

private:
    void showTitle();
    void emptyBuffers();
    void tellSizeLimit();
    // Reads a file for the buffer, asking about bytes that are not CP932; nothing on refusal.
    std::optional<QString> readForBuffer(const QString &path);
    QString startFolder() const;

    DocumentWidgets m_widgets;
    QString m_dropPath;
    bool m_dropPending = false;
};
