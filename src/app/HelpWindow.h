// The program's own help viewer: the help pages as shipped and "Readme.txt" decoded from
// CP932, with the links between them and a search bar, so help needs no desktop launcher.
#pragma once

#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the file (a page or a plain text) and brings the window to the front.
    void showFile(const QString &path);
    // Selects the next (or previous) place of the search text, going round the end; false
    // when the text is nowhere in the page.
    bool findText(QTextDocument::FindFlags flags = {});

private:
    void startSearch();
    void followTitle(const QUrl &source);

    QTextBrowser *m_browser = nullptr;
    QLineEdit *m_find = nullptr;
    QLabel *m_findStatus = nullptr;
};
