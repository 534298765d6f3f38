// The find and replace window "置換": finds a word in the document forward and backward,
// going round the ends of the text, and replaces the match found or every match at once.
// Edits go through the edit buffer, so they are undone, counted and coloured like typing.
// What happened last is told by a note in the window, never by a message box.
#pragma once

#include "editor/TextFinder.h"

#include <QDialog>
#include <QPointer>

class EditBuffer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmFindReplace : public QDialog {
    Q_OBJECT

public:
    frmFindReplace(EditBuffer &buffer, QWidget *parent = nullptr);

    // From the main window's menu: the one modeless window kept in `slot`, made when there
    // is none and brought to the front with the buffer's selection to look for.
    static frmFindReplace *showModeless(QPointer<frmFindReplace> &slot, EditBuffer &buffer, QWidget *mainWindow);

    // A selection within one line becomes the search text, ready to be typed over.
    void takeSelection();
    QString note() const;

public slots:
    // "次を検索": the first match after the selection.
    void findNext();
    // "前を検索": the last match before the selection.
    void findPrevious();
    // "置換": replaces the selection when it is a match, then finds the next one.
    void replaceOne();
    // "すべて置換": every match of the document, as one edit.
    void replaceAll();

private:
    void buildControls();
    TextFinder finder() const;
    // False, with the search field given the focus, when there is no search text.
    bool haveWord();
    // Selects the match, noting when the search went round an end; notes when there is none.
    void showMatch(const std::optional<TextFinder::Match> &match, const QString &wrappedNote);
    void noteNotFound();
    void updateButtons();

    EditBuffer &m_buffer;
    QLineEdit *m_search = nullptr;      // txtSearch
    QLineEdit *m_replacement = nullptr; // txtReplace
    QCheckBox *m_matchCase = nullptr;   // chkMatchCase
    QPushButton *m_next = nullptr;      // cmdFindNext
    QPushButton *m_previous = nullptr;  // cmdFindPrevious
    QPushButton *m_replace = nullptr;   // cmdReplace
    QPushButton *m_replaceAll = nullptr; // cmdReplaceAll
    QLabel *m_note = nullptr;           // lblNote
};
