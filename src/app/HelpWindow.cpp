// Help viewer: a text browser that loads only the shipped help files, reads ".txt" files as
// CP932 plain text and notes what it refused, and a search bar.
#include "app/HelpWindow.h"

#include "app/HelpFiles.h"
#include "core/Cp932.h"
#include "platform/Platform.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace {

// Whatever is not a page or an image, a style sheet for instance, becomes Other, which helpFiles
// refuses for every address. Markdown counts as a page but must still be one of the shipped names.
helpFiles::Use useOf(int type)
{
    switch (type) {
    case QTextDocument::HtmlResource:
    case QTextDocument::MarkdownResource:
        return helpFiles::Use::Page;
    case QTextDocument::ImageResource:
        return helpFiles::Use::Image;
    default:
        return helpFiles::Use::Other;
    }
}

// Loads only what helpFiles allows. "Readme.txt" is CP932 like every text this program
// writes; the pages are UTF-8 HTML and name their own charset.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Both callbacks are called without a test for being set, and an empty std::function throws,
    // so they must be assigned before the first source is set.
    std::function<void(const QUrl &url, const QString &reason)> refused;
    // Before another page is shown (not another place in the same page).
    std::function<void()> leaving;

    QVariant loadResource(int type, const QUrl &name) override
    {
        // Names inside a page are usually relative and are resolved against the page now shown,
        // since helpFiles accepts only local file addresses with a full path.
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        QString reason;
        const std::optional<QByteArray> bytes = helpFiles::read(url, useOf(type), &reason);
        if (!bytes) {
            refused(url, reason);
            // Not a null value: on that the document would read the file itself.
            return QByteArray();
        }
        // The text goes back as a QString, already decoded, so no charset is guessed from the
        // bytes. It is wrapped as HTML, hence the escaping: a "<" or "&" in the file would
        // otherwise be taken for markup. The pre-wrap style keeps the file's spacing and line ends
        // but still folds long lines to the window.
        if (url.fileName().endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            QString text = core::cp932::decode(*bytes).text;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            return QString(QStringLiteral("<pre style=\"white-space: pre-wrap\">") + text.toHtmlEscaped()
                           + QStringLiteral("</pre>"));
        }
        return *bytes;
    }

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override
    {
        // Going from "taghelp.html#a" to "taghelp.html#b" compares equal and keeps the note. The
        // call has to come before the base class loads the page: refusals met during that load add
        // to the note, and clearing it afterwards would lose them.
        if (name.adjusted(QUrl::RemoveFragment) != source().adjusted(QUrl::RemoveFragment))
            leaving();
        QTextBrowser::doSetSource(name, type);
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Held as a HelpBrowser just long enough to set its callbacks; the member knows it only as a
    // QTextBrowser.
    auto *browser = new HelpBrowser;
    browser->refused = [this](const QUrl &url, const QString &reason) { noteRefusal(url, reason); };
    browser->leaving = [this] { clearNote(); };
    m_browser = browser;
    m_browser->setObjectName(QStringLiteral("helpText"));
    // Links are followed here, where each is checked first.
    m_browser->setOpenLinks(false);
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("helpNote"));
    m_note->setWordWrap(true);
    // Notes contain addresses taken from pages, so they are shown literally. With automatic
    // detection a line that looks like markup would be rendered.
    m_note->setTextFormat(Qt::PlainText);
    m_note->hide();
    m_find = toolControls::lineBox(QStringLiteral("helpFind"));
    m_findStatus = new QLabel;
    m_findStatus->setObjectName(QStringLiteral("helpFindStatus"));
    QLabel *findLabel = toolControls::label(QStringLiteral("検索(&F):"), m_find);
    QPushButton *back = toolControls::button(QStringLiteral("戻る"), "helpBack");
    QPushButton *forward = toolControls::button(QStringLiteral("進む"), "helpForward");
    QPushButton *next = toolControls::button(QStringLiteral("次を検索"), "helpFindNext");
    QPushButton *previous = toolControls::button(QStringLiteral("前を検索"), "helpFindPrevious");

    auto *bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addSpacing(12);
    bar->addWidget(findLabel);
    bar->addWidget(m_find, 1);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addWidget(m_findStatus);
    // Widgets made above without a parent become children of this window through the layout, which
    // also settles who deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_note);
    layout->addWidget(m_browser, 1);
    resize(760, 600);

    // There is no history yet, and the two signals report only later changes, so the starting
    // state is set by hand.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // Emitted once the new page is loaded, so followTitle reads the title of that page and not of
    // the one before.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::followTitle);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    connect(m_find, &QLineEdit::returnPressed, this, [this] { findText(); });
    connect(next, &QPushButton::clicked, this, [this] { findText(); });
    connect(previous, &QPushButton::clicked, this, [this] { findText(QTextDocument::FindBackward); });
    // A "not found" message belongs to the text that was searched, so it goes as soon as that text
    // is edited.
    connect(m_find, &QLineEdit::textChanged, m_findStatus, &QLabel::clear);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &HelpWindow::startSearch);
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, [this] { findText(); });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this,
            [this] { findText(QTextDocument::FindBackward); });
}

void HelpWindow::showFile(const QString &path)
{
    // helpFiles compares full paths with the program folder, so a relative path is made absolute
    // first. The file still passes through loadResource: one that is refused gives an empty page
    // with a note above it.
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    toolWindow::bringToFront(this);
}

// Searches from the cursor, then once more from the opposite end of the page. If the only match
// lies before the cursor, the forward search fails, restarts at the top and finds it. An empty
// search text returns false and leaves the status label as it was.
bool HelpWindow::findText(QTextDocument::FindFlags flags)
{
    const QString text = m_find->text();
    if (text.isEmpty())
        return false;
    bool found = m_browser->find(text, flags);
    if (!found) {
        // find() starts at the text cursor, so going round means moving that cursor. The old one
        // is kept to put the reader's place and selection back when the second search fails too.
        const QTextCursor before = m_browser->textCursor();
        QTextCursor wrapped = before;
        wrapped.movePosition(flags.testFlag(QTextDocument::FindBackward) ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(wrapped);
        found = m_browser->find(text, flags);
        if (!found)
            m_browser->setTextCursor(before);
    }
    m_findStatus->setText(found ? QString() : QStringLiteral("見つかりません"));
    return found;
}

void HelpWindow::startSearch()
{
    // Selecting the old text lets the next key typed replace it, while Enter repeats the search.
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
}

void HelpWindow::followLink(const QUrl &url)
{
    // Web addresses are sorted out first, because refusal() rejects everything that is not a local
    // file.
    if (helpFiles::isWebAddress(url)) {
        offerToBrowser(url);
        return;
    }
    // Checked before setSource so that a refused link leaves the current page in place with a
    // note; setSource alone would replace it with an empty one. The file is opened again when it
    // is loaded, and checked again there.
    const QString reason = helpFiles::refusal(url, helpFiles::Use::Page);
    if (!reason.isEmpty()) {
        noteRefusal(url, reason);
        return;
    }
    m_browser->setSource(url);
}

// A web page is not shown here: the user's browser shows it, once the user agrees.
void HelpWindow::offerToBrowser(const QUrl &url)
{
    const QString address = url.toDisplayString();
    const messages::Answer answer =
        messages::ask(this, QStringLiteral("次のページをブラウザで開きますか？\r\n") + address, messages::Icon::Question,
                      messages::Buttons::YesNo, messages::Answer::No);
    // The desktop is asked only after a Yes. Declining leaves no note; only a failed start does.
    if (answer == messages::Answer::Yes && !platform::processes().openWithDesktop(url))
        addNote(address + QStringLiteral(": ブラウザで開けませんでした。"));
}

void HelpWindow::noteRefusal(const QUrl &url, const QString &reason)
{
    addNote((url.isLocalFile() ? url.toLocalFile() : url.toDisplayString()) + QStringLiteral(": ") + reason);
}

void HelpWindow::addNote(const QString &line)
{
    // Splitting an empty string gives one empty entry, which would put a blank line at the top of
    // the first note, so that case starts from an empty list. A line already present is not
    // repeated, as when a page asks twice for the same refused image.
    QStringList lines = m_note->text().isEmpty() ? QStringList() : m_note->text().split(u'\n');
    if (!lines.contains(line))
        lines.append(line);
    m_note->setText(lines.join(u'\n'));
    m_note->show();
}

void HelpWindow::clearNote()
{
    m_note->clear();
    m_note->hide();
}

void HelpWindow::followTitle(const QUrl &source)
{
    // Plain text is wrapped without a title, so "Readme.txt" is titled by its file name, as is a
    // page that came back empty.
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? source.fileName() : title);
}
