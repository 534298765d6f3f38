// The tag copy builder "タグコピー": single MUSE elements composed from labelled fields on
// seven tab pages, each copied to the clipboard by its own button. Never writes into the
// edit buffer.
#pragma once

#include "aids/TagCopyHint.h"
#include "aids/TagCopyTables.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

class frmHCopy : public QDialog {
    Q_OBJECT

public:
    // The tab pages in order; a page's index is its tab number less one.
    enum Page { GlobalPage, MemberPage, FingerPage, NotePage, GroupPage, CommandPage, MacroPage };

    explicit frmHCopy(QWidget *parent = nullptr);

    // From the main window's menu and toolbar: the one modeless builder, brought to the front
    // when open. Closing it discards its fields.
    static frmHCopy *showModeless(QWidget *mainWindow);

public slots:
    // The 500 ms refresh while the command page is shown.
    void refreshCommandHint();
    // The 100 ms refresh while the finger page is shown: only the octave mark chosen last
    // stays chosen.
    void keepOctaveChoiceExclusive();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLayout *buildGlobalPage();
    QLayout *buildMemberPage();
    QLayout *buildFingerPage();
    QLayout *buildNotePage();
    QLayout *buildGroupPage();
    QLayout *buildCommandPage();
    QLayout *buildMacroPage();
    void addMarkedRow(QGridLayout *grid, int row, const tagCopy::MarkedRow &content, const QString &copyCaption);
    void addOctaveRow(QGridLayout *grid, int row);
    void copyOnClick(QPushButton *button, std::function<QString()> text);
    void runPageTimers(bool shown);

    QTabWidget *m_tabs = nullptr;            // TabStrip1
    QRadioButton *m_octaveUp = nullptr;      // optOctave1 "<"
    QRadioButton *m_octaveDown = nullptr;    // optOctave2 ">"
    QRadioButton *m_octaveChosen = nullptr;  // the one chosen last
    QComboBox *m_command = nullptr;          // cboCommand
    QLineEdit *m_parameter = nullptr;        // txtParameter
    TagCopyHint m_hint;
    QTimer *m_hintTimer = nullptr;           // tmrHint
    QTimer *m_octaveTimer = nullptr;         // tmrOctave
};
