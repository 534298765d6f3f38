// The template wizard's first page "Songseedへようこそ！！": the song's signature in six
// fields, remembered in the defaults file and saved to or opened from signature files. Its
// "次へ" puts the signature block into the edit buffer and goes on to the parts page.
#pragma once

#include "aids/SignatureBlock.h"

#include <QDialog>

#include <array>

class Document;
class EditBuffer;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSGSD : public QDialog {
    Q_OBJECT

public:
    // The editor command: asks the start question and, on Yes, runs the wizard modally
    // over the main window. Returns once the wizard is finished or abandoned.
    static void StartWizard(QWidget *mainWindow, Document &document, EditBuffer &buffer,
                            QPlainTextEdit &scratch);

    // Loads the page: the edit buffer is emptied and the stored defaults fill the fields.
    frmSGSD(EditBuffer &buffer, QPlainTextEdit &scratch, QWidget *parent = nullptr);

    SignatureFields fields() const;

public slots:
    void saveSignatureFile();
    void openSignatureFile();
    void next();

private:
    void buildControls();
    void showFields(const SignatureFields &fields);
    // False, after a warning naming the characters, when CP932 cannot hold every field.
    bool shiftJisHolds(const SignatureFields &fields);

    EditBuffer &m_buffer;
    QPlainTextEdit &m_scratch;
    std::array<QLineEdit *, signatureFieldCount> m_fields{}; // Text1 … Text6
    QPushButton *m_save = nullptr;                           // Command1
    QPushButton *m_open = nullptr;                           // Command2
    QPushButton *m_next = nullptr;                           // Command3
};
