// The help window on the help files as they are shipped beside the program: the pages and the
// CP932 readme read right, links lead between the pages and back, Ctrl+F searches the page;
// links and images that are no shipped help file are refused, web links go to the browser.
#include "app/Form1.h"
#include "app/HelpFiles.h"
#include "app/HelpWindow.h"
#include "support/TestPlatform.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

#include <sys/stat.h>

using platform::MessageAnswer;

// Lets a Command travel through the test data table, which keeps its cells as QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Command)

namespace {

// The names init copies into the test's program folder, so that the window reads the real pages
// from there.
const QStringList shippedHelp = {QStringLiteral("quillhelp.html"), QStringLiteral("taghelp.html"),
                                 QStringLiteral("Readme.txt")};

// Tab moves through the links as a keyboard user does; Enter follows the first one whose
// target starts with prefix.
bool followLink(QTextBrowser *browser, const QString &prefix)
{
    // The bound turns a missing link into a failed test instead of an endless round. The search
    // goes on from the link reached last, so a second call on the same page looks further down
    // first.
    for (int tab = 0; tab < 60; ++tab) {
        QTest::keyClick(browser, Qt::Key_Tab);
        // The target is compared as it is written in the page, not resolved to a full address, so
        // "#" finds links within the same page.
        if (browser->textCursor().charFormat().anchorHref().startsWith(prefix)) {
            QTest::keyClick(browser, Qt::Key_Return);
            return true;
        }
    }
    return false;
}

// The three reasons a refused link or image can give. The tests compare them with the end of the
// note, so they must match the window's wording to the letter.
const QString notHelp = QStringLiteral("ヘルプのファイルではないため開きません。");
const QString notRegular = QStringLiteral("普通のファイルではありません（パイプや装置など）。");
// The limit is spelled out in this text, while makeSpecial takes it from helpFiles::maxFileBytes.
// If that constant changes, this line has to be looked at as well.
const QString tooLarge = QStringLiteral("大きすぎるため開きません（4 MB まで）。");

// A small valid PNG.
QByteArray pngBytes()
{
    // Width and height differ on purpose of the check: the image test compares the decoded size
    // with 3 by 2, which another picture would hardly have.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each test runs on a temporary program folder that init fills with the shipped files. openHelp
// brings up the window through the main window's command and sets m_help, which note and the tests
// then use. The link and image tests replace the guide with a small page and may turn a file into
// something unreadable, then check what was shown, noted, asked and handed to the browser.
class tst_helpwindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsShippedFile_data();
    void showsShippedFile();
    void linksLeadBetweenPages();
    void ctrlFSearchesPage();
    void opensCentredOnTheScreen();
    void linksFollowedOnlyToHelpFiles_data();
    void linksFollowedOnlyToHelpFiles();
    void imagesLoadedOnlyFromProgramFolder_data();
    void imagesLoadedOnlyFromProgramFolder();

private:
    QTextBrowser *openHelp(Command command);
    // The user guide replaced by a page of its own, with body as its text.
    QTextBrowser *openOwnGuide(const QString &body);
    // Makes name in the program folder what kind says: a named pipe, a link to a device, a
    // file over the size limit, or (for "") leaves it as it is.
    void makeSpecial(const QString &name, const QString &kind);
    // Looks inside m_help, so openHelp must have succeeded before. The callers test the result for
    // null.
    QLabel *note() const { return m_help->findChild<QLabel *>(QStringLiteral("helpNote")); }

    std::unique_ptr<testing::TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
    // Not owned: the help window is a child of m_form and goes away with it. Set by openHelp and
    // cleared in cleanup.
    HelpWindow *m_help = nullptr;
};

void tst_helpwindow::init()
{
    m_platform = std::make_unique<testing::TestPlatform>();
    // QUILL_BINARY names the built program, and the help files are expected in the same folder. If
    // the variable is unset or wrong, the copy below fails and names the path it tried.
    const QString shipped = QFileInfo(qEnvironmentVariable("QUILL_BINARY")).path() + QLatin1Char('/');
    for (const QString &name : shippedHelp)
        QVERIFY2(QFile::copy(shipped + name, m_platform->paths.program + name), qPrintable(shipped + name));
    m_form = std::make_unique<Form1>();
}

void tst_helpwindow::cleanup()
{
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join('\n')));
    // Cleared before the form is destroyed, since the form takes the help window with it and the
    // pointer would dangle.
    m_help = nullptr;
    m_form.reset();
    m_platform.reset();
}

// Runs the command and looks the window up again each time. Returns null when there is no window
// or it is hidden, so callers check the result before they use it.
QTextBrowser *tst_helpwindow::openHelp(Command command)
{
    m_form->runCommand(command);
    m_help = m_form->findChild<HelpWindow *>();
    if (!m_help || !m_help->isVisible())
        return nullptr;
    return m_help->findChild<QTextBrowser *>(QStringLiteral("helpText"));
}

void tst_helpwindow::showsShippedFile_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("user guide") << Command::Help << "Quillnote ヘルプ" << "右クリックメニュー";
    QTest::newRow("tag guide") << Command::TagHelp << "タグについてのヘルプ - Quillnote" << "*HEAD";
    // Decoded from CP932, lines kept as they are.
    QTest::newRow("readme") << Command::Readme << "Readme.txt"
                            << "=\n  Quillnote Ver2.10  はじめにお読みください\n=";
}

void tst_helpwindow::showsShippedFile()
{
    QFETCH(Command, command);
    QFETCH(QString, title);
    QFETCH(QString, phrase);

    QTextBrowser *browser = openHelp(command);
    QVERIFY(browser);
    QVERIFY2(browser->toPlainText().contains(phrase), qPrintable(browser->toPlainText().left(300)));
    // A byte sequence that does not fit the assumed encoding is decoded to the replacement
    // character, so finding none speaks for the right encoding.
    QVERIFY(!browser->toPlainText().contains(QChar::ReplacementCharacter));
    QCOMPARE(m_help->windowTitle(), title);
    // The page is shown in the program's own window; nothing was passed to the system to open.
    QVERIFY(m_platform->processes.opened.isEmpty());

    // A second help command reuses the one window.
    QTextBrowser *again = openHelp(command == Command::Help ? Command::Readme : Command::Help);
    QCOMPARE(again, browser);
    QCOMPARE(m_form->findChildren<HelpWindow *>().size(), 1);
}

void tst_helpwindow::linksLeadBetweenPages()
{
    QTextBrowser *browser = openHelp(Command::Help);
    QVERIFY(browser);
    // The address before any link is followed, which the two steps back at the end must reach
    // again.
    const QUrl guide = browser->source();

    // A link to a place in the same page stays in the page; one to the tag guide leads there.
    browser->setFocus();
    QVERIFY(followLink(browser, QStringLiteral("#")));
    QCOMPARE(browser->source().fileName(), QStringLiteral("quillhelp.html"));
    QVERIFY(!browser->source().fragment().isEmpty());
    // Goes on from the place in the guide that the first link led to, so the history now holds the
    // guide, the guide with a fragment, and the tag guide.
    QVERIFY(followLink(browser, QStringLiteral("taghelp.html")));
    QCOMPARE(browser->source().fileName(), QStringLiteral("taghelp.html"));
    QCOMPARE(m_help->windowTitle(), QStringLiteral("タグについてのヘルプ - Quillnote"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("*HEAD")));

    auto *back = m_help->findChild<QPushButton *>(QStringLiteral("helpBack"));
    QVERIFY(back->isEnabled());
    // The first click leads back to the place within the guide, the second to the guide as it was
    // opened.
    back->click();
    back->click();
    QCOMPARE(browser->source(), guide);
}

void tst_helpwindow::ctrlFSearchesPage()
{
    QTextBrowser *browser = openHelp(Command::Help);
    QVERIFY(browser);
    auto *find = m_help->findChild<QLineEdit *>(QStringLiteral("helpFind"));
    auto *status = m_help->findChild<QLabel *>(QStringLiteral("helpFindStatus"));

    // Keyboard focus can only move to the search field once the window is active, and the focus
    // may arrive a little later, so the check below waits for it.
    QVERIFY(QTest::qWaitForWindowActive(m_help, 30000));
    QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), find, 30000);
    const QString word = QStringLiteral("Muse Browzer");
    // Counted without regard to case, and it must agree with what the search treats as a hit,
    // because the round trip below relies on this number.
    const int count = int(browser->toPlainText().count(word, Qt::CaseInsensitive));
    QVERIFY2(count >= 2, "the guide should name the browser more than once");

    QTest::keyClicks(find, word);
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(browser->textCursor().selectedText(), word);
    const int first = browser->textCursor().selectionStart();
    QTest::keyClick(find, Qt::Key_Return);
    QVERIFY(browser->textCursor().selectionStart() > first);
    // Going on past the last one comes round to the first.
    for (int i = 1; i < count; ++i)
        QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(browser->textCursor().selectionStart(), first);
    // Backwards from the first hit wraps to a later one. The status stays empty, since coming
    // round is not a failed search.
    QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(browser->textCursor().selectionStart() > first);
    QVERIFY(status->text().isEmpty());

    find->setText(QStringLiteral("どこにもない言葉"));
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(status->text(), QStringLiteral("見つかりません"));
    // A search without a hit leaves the earlier selection in place.
    QCOMPARE(browser->textCursor().selectedText(), word);
}

// Not at the screen's corner, where it would cover the menus of the main window.
void tst_helpwindow::opensCentredOnTheScreen()
{
    QVERIFY(openHelp(Command::Help));
    QVERIFY(QTest::qWaitForWindowExposed(m_help, 30000));
    // What the window's border and title bar add to its size. Half of it is allowed as deviation,
    // since either the contents or the whole frame may be what is centred, plus one pixel for
    // rounding. With a frame that adds 2 by 30 pixels, 2 across and 16 down are accepted.
    const QSize frame = m_help->frameGeometry().size() - m_help->geometry().size();
    const QPoint offCentre = m_help->frameGeometry().center() - m_help->screen()->availableGeometry().center();
    QVERIFY2(qAbs(offCentre.x()) <= frame.width() / 2 + 1 && qAbs(offCentre.y()) <= frame.height() / 2 + 1,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

QTextBrowser *tst_helpwindow::openOwnGuide(const QString &body)
{
    // Overwrites the copied guide, so it has to happen before the help command loads it. The
    // declared charset matches the toUtf8 below, and the wide margin puts the "end" anchor far
    // below the top, so a link to it has somewhere to go.
    m_platform->writeFile(QStringLiteral("program/quillhelp.html"),
                          QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Guide</title></head><body>%1"
                                         "<p style=\"margin-top: 3000px\"><a name=\"end\"></a>End</p></body></html>")
                              .arg(body)
                              .toUtf8());
    return openHelp(Command::Help);
}

void tst_helpwindow::makeSpecial(const QString &name, const QString &kind)
{
    const QString path = m_platform->paths.program + name;
    if (kind.isEmpty())
        return;
    // Both mkfifo and QFile::link fail when the path already exists, so whatever stands there is
    // removed first.
    QFile::remove(path);
    if (kind == QLatin1String("pipe")) {
        // Opening a pipe for reading normally waits until somebody writes to it. A window that
        // tried to read this one would hang, so it has to be refused by its type.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // The name looks like an ordinary file, but the link leads to a device that yields data
        // without end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused. Resizing sets the
        // length without writing the contents.
        QVERIFY(file.resize(helpFiles::maxFileBytes + 1));
    }
}

void tst_helpwindow::linksFollowedOnlyToHelpFiles_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("special"); // what taghelp.html is made (see makeSpecial)
    QTest::addColumn<QString>("page");    // where the link leads; empty: it is refused
    QTest::addColumn<QString>("reason");  // the note's reason for a refused link
    QTest::addColumn<bool>("asked");      // whether the user is asked to open a browser
    QTest::addColumn<MessageAnswer>("answer");

    const auto no = MessageAnswer::No;
    QTest::newRow("shipped page") << "taghelp.html" << "" << "taghelp.html" << "" << false << no;
    QTest::newRow("place in a shipped page") << "taghelp.html#names" << "" << "taghelp.html#names" << "" << false << no;
    QTest::newRow("place in this page") << "#end" << "" << "quillhelp.html#end" << "" << false << no;
    // Relies on the test's program folder being called "program". The address is judged after the
    // dots are resolved, so leaving the folder and coming back is allowed.
    QTest::newRow("../ back into the program folder") << "../program/taghelp.html" << "" << "taghelp.html" << ""
                                                      << false << no;
    // The test writes this file, so the refusal is due to where it lies and not to its absence.
    QTest::newRow("../ out of the program folder") << "../outside.html" << "" << "" << notHelp << false << no;
    QTest::newRow("system file") << "file:///etc/passwd" << "" << "" << notHelp << false << no;
    // This one also exists, in the program folder itself: lying there is not enough for a link to
    // be followed.
    QTest::newRow("other file beside the program") << "quill.ini" << "" << "" << notHelp << false << no;
    // Here the name is one of the shipped pages. It is refused for what the file is, with a reason
    // of its own.
    QTest::newRow("named pipe as a shipped page") << "taghelp.html" << "pipe" << "" << notRegular << false << no;
    QTest::newRow("oversize shipped page") << "taghelp.html" << "oversize" << "" << tooLarge << false << no;
    QTest::newRow("mail address") << "mailto:a@example.org" << "" << "" << notHelp << false << no;
    // A web address is neither followed in the window nor refused with a note: the user is asked,
    // and Yes alone hands it to the browser.
    QTest::newRow("web page, Yes") << "https://example.org/guide" << "" << "" << "" << true << MessageAnswer::Yes;
    QTest::newRow("web page, No") << "http://example.org/" << "" << "" << "" << true << no;
}

void tst_helpwindow::linksFollowedOnlyToHelpFiles()
{
    QFETCH(QString, href);
    QFETCH(QString, special);
    QFETCH(QString, page);
    QFETCH(QString, reason);
    QFETCH(bool, asked);
    QFETCH(MessageAnswer, answer);
    m_platform->writeFile(QStringLiteral("outside.html"), "<p>outside</p>");
    m_platform->writeFile(QStringLiteral("program/quill.ini"), "[Muse]\r\n");
    makeSpecial(QStringLiteral("taghelp.html"), special);
    if (asked)
        m_platform->dialogs.answerMessage(answer);

    QTextBrowser *browser = openOwnGuide(QStringLiteral("<p><a href=\"%1\">the link</a></p>").arg(href));
    QVERIFY(browser && note());
    const QUrl guide = browser->source();
    browser->setFocus();
    QVERIFY(followLink(browser, href));

    if (!page.isEmpty()) {
        // Resolving against a folder address keeps the folder only if it ends in a slash, as
        // paths.program does. A fragment in page is kept and must match too.
        QCOMPARE(browser->source(), QUrl::fromLocalFile(m_platform->paths.program).resolved(QUrl(page)));
        QVERIFY(note()->isHidden());
    } else {
        // Holds for refused links and web links alike: the window stays on the guide, with its
        // text still there.
        QCOMPARE(browser->source(), guide);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("the link")));
    }
    if (!reason.isEmpty()) {
        QVERIFY(note()->isVisible());
        QVERIFY2(note()->text().endsWith(QStringLiteral(": ") + reason), qPrintable(note()->text()));
        // The note must also name the file, without its folder: for "../outside.html" that is
        // "outside.html".
        QVERIFY2(note()->text().contains(QUrl(href).fileName()), qPrintable(note()->text()));
    }

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(messages[0].text, QStringLiteral("次のページをブラウザで開きますか？\r\n") + href);
        QCOMPARE(messages[0].icon, platform::MessageIcon::Question);
        QCOMPARE(messages[0].buttons, platform::MessageButtons::YesNo);
        // No is the preset button, so pressing Enter without reading does not open the browser.
        QCOMPARE(messages[0].defaultButton, std::optional(MessageAnswer::No));
    }
    // The rows that ask nothing carry No as their answer, so for them too the list of opened pages
    // must be empty.
    const QList<QUrl> opened = answer == MessageAnswer::Yes ? QList<QUrl>{QUrl(href)} : QList<QUrl>();
    QCOMPARE(m_platform->processes.opened, opened);
}

void tst_helpwindow::imagesLoadedOnlyFromProgramFolder_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("special"); // what pic.png is made (see makeSpecial)
    QTest::addColumn<QString>("reason");  // empty: the image is shown

    QTest::newRow("shipped image") << "<img src=\"pic.png\">" << "" << "";
    // Images may lie in a folder below the program folder.
    QTest::newRow("image in a sub-folder") << "<img src=\"images/pic.png\">" << "" << "";
    QTest::newRow("image outside the program folder") << "<img src=\"../pic.png\">" << "" << notHelp;
    // An existing help page, yet not accepted where an image is wanted: what may be loaded depends
    // on how it is used.
    QTest::newRow("page as an image") << "<img src=\"taghelp.html\">" << "" << notHelp;
    QTest::newRow("device") << "<img src=\"file:///dev/zero\">" << "" << notHelp;
    // The address itself is fine here, as in the first row, so the refusal has to come from
    // looking at what the link leads to.
    QTest::newRow("link to a device") << "<img src=\"pic.png\">" << "device" << notRegular;
    QTest::newRow("named pipe") << "<img src=\"pic.png\">" << "pipe" << notRegular;
    QTest::newRow("oversize image") << "<img src=\"pic.png\">" << "oversize" << tooLarge;
    // Style sheets are fetched by the page on its own, just as images are, and must meet the same
    // refusal.
    QTest::newRow("style sheet of a device")
        << "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///dev/zero\"><p>styled</p>" << "" << notHelp;
}

void tst_helpwindow::imagesLoadedOnlyFromProgramFolder()
{
    QFETCH(QString, markup);
    QFETCH(QString, special);
    QFETCH(QString, reason);
    // The same picture is put at all three places, so that the row outside the program folder is
    // refused although a valid image is there.
    for (const QString &image : {QStringLiteral("program/pic.png"), QStringLiteral("program/images/pic.png"),
                                 QStringLiteral("pic.png")})
        m_platform->writeFile(image, pngBytes());
    makeSpecial(QStringLiteral("pic.png"), special);

    QTextBrowser *browser = openOwnGuide(markup);
    QVERIFY(browser && note());
    // Laid out whole, as the window paints it, so every image has been asked for.
    QVERIFY(browser->document()->documentLayout()->documentSize().height() > 0);
    // The page itself must be shown even when something it refers to is refused.
    QCOMPARE(browser->documentTitle(), QStringLiteral("Guide"));

    // Takes the address out of the row's markup, from src or href, whichever comes first. For the
    // image outside the folder this gives "../pic.png", and the note is then expected to name
    // "pic.png".
    const QString src = QRegularExpression(QStringLiteral("(?:src|href)=\"([^\"]*)\"")).match(markup).captured(1);
    if (reason.isEmpty()) {
        QVERIFY2(note()->isHidden(), qPrintable(note()->text()));
        // Decoded for the page, so kept as an image.
        const QVariant image = browser->document()->resource(QTextDocument::ImageResource, QUrl(src));
        QCOMPARE(image.value<QImage>().size(), QSize(3, 2));
    } else {
        QVERIFY(note()->isVisible());
        QVERIFY2(note()->text().endsWith(QStringLiteral(": ") + reason), qPrintable(note()->text()));
        QVERIFY2(note()->text().contains(QUrl(src).fileName()), qPrintable(note()->text()));
    }
}

QTEST_MAIN(tst_helpwindow)
#include "tst_helpwindow.moc"
