// The help window on the help files as they are shipped beside the program: the pages and the
// CP932 readme read right, links lead between the pages and back, Ctrl+F searches the page.
#include "app/Form1.h"
#include "app/HelpWindow.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

namespace {

const QStringList shippedHelp = {QStringLiteral("quillhelp.html"), QStringLiteral("taghelp.html"),
                                 QStringLiteral("Readme.txt")};

// Tab moves through the links as a keyboard user does; Enter follows the first one whose
// target starts with prefix.
bool followLink(QTextBrowser *browser, const QString &prefix)
{
    for (int tab = 0; tab < 60; ++tab) {
        QTest::keyClick(browser, Qt::Key_Tab);
        if (browser->textCursor().charFormat().anchorHref().startsWith(prefix)) {
            QTest::keyClick(browser, Qt::Key_Return);
            return true;
        }
    }
    return false;
}

} // namespace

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

private:
    QTextBrowser *openHelp(const QString &command);

    std::unique_ptr<testing::TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
    HelpWindow *m_help = nullptr;
};

void tst_helpwindow::init()
{
    m_platform = std::make_unique<testing::TestPlatform>();
    const QString shipped = QFileInfo(qEnvironmentVariable("QUILL_BINARY")).path() + QLatin1Char('/');
    for (const QString &name : shippedHelp)
        QVERIFY2(QFile::copy(shipped + name, m_platform->paths.program + name), qPrintable(shipped + name));
    m_form = std::make_unique<Form1>();
}

void tst_helpwindow::cleanup()
{
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join('\n')));
    m_help = nullptr;
    m_form.reset();
    m_platform.reset();
}

QTextBrowser *tst_helpwindow::openHelp(const QString &command)
{
    m_form->runCommand(command);
    m_help = m_form->findChild<HelpWindow *>();
    if (!m_help || !m_help->isVisible())
        return nullptr;
    return m_help->findChild<QTextBrowser *>(QStringLiteral("helpText"));
}

void tst_helpwindow::showsShippedFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("user guide") << "Help" << "Quillnote ヘルプ" << "右クリックメニュー";
    QTest::newRow("tag guide") << "TagHelp" << "タグについてのヘルプ - Quillnote" << "*HEAD";
    // Decoded from CP932, lines kept as they are.
    QTest::newRow("readme") << "Readme" << "Readme.txt"
                            << "=\n  Quillnote Ver2.10  はじめにお読みください\n=";
}

void tst_helpwindow::showsShippedFile()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, phrase);

    QTextBrowser *browser = openHelp(command);
    QVERIFY(browser);
    QVERIFY2(browser->toPlainText().contains(phrase), qPrintable(browser->toPlainText().left(300)));
    QVERIFY(!browser->toPlainText().contains(QChar::ReplacementCharacter));
    QCOMPARE(m_help->windowTitle(), title);
    QVERIFY(m_platform->processes.opened.isEmpty());

    // A second help command reuses the one window.
    QTextBrowser *again = openHelp(command == QLatin1String("Help") ? QStringLiteral("Readme") : QStringLiteral("Help"));
    QCOMPARE(again, browser);
    QCOMPARE(m_form->findChildren<HelpWindow *>().size(), 1);
}

void tst_helpwindow::linksLeadBetweenPages()
{
    QTextBrowser *browser = openHelp(QStringLiteral("Help"));
    QVERIFY(browser);
    const QUrl guide = browser->source();

    // A link to a place in the same page stays in the page; one to the tag guide leads there.
    browser->setFocus();
    QVERIFY(followLink(browser, QStringLiteral("#")));
    QCOMPARE(browser->source().fileName(), QStringLiteral("quillhelp.html"));
    QVERIFY(!browser->source().fragment().isEmpty());
    QVERIFY(followLink(browser, QStringLiteral("taghelp.html")));
    QCOMPARE(browser->source().fileName(), QStringLiteral("taghelp.html"));
    QCOMPARE(m_help->windowTitle(), QStringLiteral("タグについてのヘルプ - Quillnote"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("*HEAD")));

    auto *back = m_help->findChild<QPushButton *>(QStringLiteral("helpBack"));
    QVERIFY(back->isEnabled());
    back->click();
    back->click();
    QCOMPARE(browser->source(), guide);
}

void tst_helpwindow::ctrlFSearchesPage()
{
    QTextBrowser *browser = openHelp(QStringLiteral("Help"));
    QVERIFY(browser);
    auto *find = m_help->findChild<QLineEdit *>(QStringLiteral("helpFind"));
    auto *status = m_help->findChild<QLabel *>(QStringLiteral("helpFindStatus"));

    QVERIFY(QTest::qWaitForWindowActive(m_help));
    QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::focusWidget(), find);
    const QString word = QStringLiteral("Muse Browzer");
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
    QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(browser->textCursor().selectionStart() > first);
    QVERIFY(status->text().isEmpty());

    find->setText(QStringLiteral("どこにもない言葉"));
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(status->text(), QStringLiteral("見つかりません"));
    QCOMPARE(browser->textCursor().selectedText(), word);
}

// Not at the screen's corner, where it would cover the menus of the main window.
void tst_helpwindow::opensCentredOnTheScreen()
{
    QVERIFY(openHelp(QStringLiteral("Help")));
    QVERIFY(QTest::qWaitForWindowExposed(m_help));
    const QSize frame = m_help->frameGeometry().size() - m_help->geometry().size();
    const QPoint offCentre = m_help->frameGeometry().center() - m_help->screen()->availableGeometry().center();
    QVERIFY2(qAbs(offCentre.x()) <= frame.width() / 2 + 1 && qAbs(offCentre.y()) <= frame.height() / 2 + 1,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

QTEST_MAIN(tst_helpwindow)
#include "tst_helpwindow.moc"
