// The program's own help viewer: the help pages as shipped and "Readme.txt" decoded from
// CP932, with the links between them and a search bar, so help needs no desktop launcher.
// It shows nothing but the help files; a web link goes to the browser if the user agrees,
// and any other link is refused with a note above the page.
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
    void followLink(const QUrl &url);
    void offerToBrowser(const QUrl &url);
    // The note above the page: what was refused on it, one line each.
    void noteRefusal(const QUrl &url, const QString &reason);
    void addNote(const QString &line);
    void clearNote();
    void followTitle(const QUrl &source);

    QTextBrowser *m_browser = nullptr;
    QLineEdit *m_find = nullptr;
    QLabel *m_findStatus = nullptr;
    QLabel *m_note = nullptr;
};
