// The note-name conversion window "FING変換": converts a copy of the document's text from
// one naming system into another, after a warning that every letter is converted, and hands
// the result over through the clipboard. The document itself is never changed.
#pragma once

#include "aids/FingConversion.h"

#include <QDialog>
#include <optional>

class EditBuffer;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

class frmFing : public QDialog {
    Q_OBJECT

public:
    // Loads the window with the source box holding `source`.
    explicit frmFing(const QString &source, QWidget *parent = nullptr);

    // From the main window's menu: the one modeless window, filled from the whole buffer
    // when it opens and only brought to the front while it is open.
    static frmFing *showModeless(QWidget *mainWindow, EditBuffer &buffer);

    std::optional<FingDirection> direction() const;

public slots:
    // "変換！"
    void convert();
    // "クリップボードへコピー"
    void copyResult();

private:
    void buildControls();

    QButtonGroup *m_directions = nullptr; // Option1 … Option6, ids in FingDirection order
    QPlainTextEdit *m_source = nullptr;   // Text1
    QPlainTextEdit *m_result = nullptr;   // Text2
    QPushButton *m_convert = nullptr;     // Command1
    QPushButton *m_copy = nullptr;        // Command2
};
