// The filter window "Filter": passes a copy of the document's text (or of its selection)
// through one search-and-replace rule at a time; the result can be moved up to be filtered
// again and is handed over through the clipboard. The document itself is never changed.
#pragma once

#include <QDialog>

class EditBuffer;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmReplace : public QDialog {
    Q_OBJECT

public:
    // Loads the window with the source text `source`.
    explicit frmReplace(const QString &source, QWidget *parent = nullptr);

    // From the main window's menu and toolbar: the one modeless window. It opens with the
    // buffer's selection, or the whole text when nothing is selected, and is only brought
    // to the front while it is open.
    static frmReplace *showModeless(QWidget *mainWindow, EditBuffer &buffer);

public slots:
    // "置換"
    void replaceAll();
    // "クリア"
    void clearSource();
    // "オール　クリア"
    void clearAll();
    // "下から上へ"
    void moveResultUp();
    // "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"
    void copyResult();

private:
    void buildControls();

    QPlainTextEdit *m_source = nullptr;  // txtOrg
    QLineEdit *m_search = nullptr;       // txtSearch
    QLineEdit *m_replacement = nullptr;  // txtReplace
    QPlainTextEdit *m_result = nullptr;  // txtDest
    QPushButton *m_replace = nullptr;    // Command1
    QPushButton *m_clear = nullptr;      // Command2
    QPushButton *m_clearAll = nullptr;   // Command3
    QPushButton *m_moveUp = nullptr;     // Command4
    QPushButton *m_copy = nullptr;       // Command5
};
