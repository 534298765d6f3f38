// Tests of the filter window: its controls, the source taken from the selection or the whole
// buffer once per opening, "置換" with the rule's worked cases and the empty-search message,
// the clear buttons, "下から上へ" and the copy, both through the clipboard.
#include "aids/frmReplace.h"
#include "editor/EditBuffer.h"
#include "support/Controls.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using platform::MessageAnswer;
using platform::MessageButtons;
using testing::control;

namespace {

QPlainTextEdit *box(const QWidget &window, const char *name)
{
    return control<QPlainTextEdit>(window, name);
}

QLineEdit *line(const QWidget &window, const char *name)
{
    return control<QLineEdit>(window, name);
}

// Compares the whole caption, so full-width spaces and half-width kana in the argument must match
// exactly. A caption that no button has ends the test program through qFatal, so callers can use
// the result without a null check.
QPushButton *buttonWithText(const QWidget &window, const QString &text)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    qFatal("frmReplace has no button %s", qPrintable(text));
}

// The button's handler has finished by the time this returns, which is why callers compare the
// boxes directly afterwards.
void click(const QWidget &window, const QString &text)
{
    QTest::mouseClick(buttonWithText(window, text), Qt::LeftButton);
}

// Closing a window may only schedule its deletion, and no event loop runs here to carry that out.
// Flushing the DeferredDelete events destroys such a window at once, so treat the pointer as dead
// after this call.
void closeModeless(frmReplace *window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_frmreplace : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsControls();
    void replacesIntoNewText_data();
    void replacesIntoNewText();
    void emptySearchWordShowsMessage();
    void clearButtons();
    void movesNewTextUpThroughClipboard_data();
    void movesNewTextUpThroughClipboard();
    void copiesNewText();
    void loadsSelectionOrWholeBufferOncePerOpening();

private:
    std::unique_ptr<testing::TestPlatform> m_platform;
};

// Runs before every test function and every data row. The clipboard is seeded with a known text so
// that a row expecting an empty clipboard cannot pass just because nothing was ever put there.
void tst_frmreplace::init()
{
    m_platform = std::make_unique<testing::TestPlatform>();
    QApplication::clipboard()->setText(QStringLiteral("before"));
}

// Fails a test whose dialogs recorded an error or that prepared an answer no dialog asked for. The
// second check proves that an expected message really appeared.
void tst_frmreplace::cleanup()
{
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join('\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

void tst_frmreplace::showsControls()
{
    // The braces matter: with parentheses this line would declare a function taking a function,
    // not a window.
    frmReplace window{QString()};
    window.show();
    // Positions and visibility are checked below, so the window has to be laid out and on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
    QCOMPARE(window.windowTitle(), QStringLiteral("Filter"));
    // The mask covers both hints, so either button alone fails the check.
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    const QList<QPair<QString, QWidget *>> labelled = {
        {QStringLiteral("元のテキスト"), box(window, "txtOrg")},
        {QStringLiteral("検索単語"), line(window, "txtSearch")},
        {QStringLiteral("置換単語"), line(window, "txtReplace")},
        {QStringLiteral("新しいテキスト"), box(window, "txtDest")},
    };
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    // Each caption must belong to a label whose buddy is exactly the paired box. The iterator is
    // checked before it is dereferenced, and a failure names the missing caption.
    for (const auto &[caption, buddy] : labelled) {
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [&](const QLabel *label) { return label->text() == caption; });
        QVERIFY2(found != labels.end(), qPrintable(caption));
        QCOMPARE((*found)->buddy(), buddy);
    }
    // Five is the four captions listed next plus the tall button looked up after them.
    QCOMPARE(window.findChildren<QPushButton *>().size(), 5);
    for (const QString &caption : {QStringLiteral("置換"), QStringLiteral("クリア"), QStringLiteral("オール　クリア"),
                                   QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ")})
        QVERIFY(buttonWithText(window, caption)->isVisible());

    // "下から上へ" stands tall along the right edge, beside every box.
    const QPushButton *moveUp = buttonWithText(window, QStringLiteral("下から上へ"));
    // QRect::right() is the last column inside the box, so a greater x means the button and the
    // box do not overlap.
    for (const QWidget *text : {static_cast<QWidget *>(box(window, "txtOrg")), static_cast<QWidget *>(box(window, "txtDest"))})
        QVERIFY(moveUp->x() > text->geometry().right());
    QVERIFY(moveUp->y() <= box(window, "txtOrg")->y());
    QVERIFY(moveUp->geometry().bottom() >= box(window, "txtDest")->geometry().bottom());
}

void tst_frmreplace::replacesIntoNewText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Matches at 1 and 4 are removed, leaving the "a" from 0 and the "b" from 3. Together they
    // form a new "ab", which must stay; scanning the result again would leave nothing.
    QTest::newRow("removal point passed") << QStringLiteral("aabbab") << QStringLiteral("ab") << QString()
                                          << QStringLiteral("ab");
    // Each "a" becomes "aa" and the search goes on behind it: "aa" + "b" + "aa". Searching the
    // inserted text again would find "a" without end.
    QTest::newRow("replacement not searched again")
        << QStringLiteral("aba") << QStringLiteral("a") << QStringLiteral("aa") << QStringLiteral("aabaa");
    QTest::newRow("case-sensitive") << QStringLiteral("ccC") << QStringLiteral("C") << QStringLiteral("aa")
                                    << QStringLiteral("ccaa");
    // Without a match the source is still copied, so the "old" text placed in the target box by
    // the test has to disappear.
    QTest::newRow("not found") << QStringLiteral("abc\nabc") << QStringLiteral("x") << QStringLiteral("y")
                               << QStringLiteral("abc\nabc");
    QTest::newRow("over lines") << QStringLiteral("o4c\no4c") << QStringLiteral("c") << QStringLiteral("d")
                                << QStringLiteral("o4d\no4d");
}

void tst_frmreplace::replacesIntoNewText()
{
    QFETCH(QString, source);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    frmReplace window(source);
    // Text already in the target box shows that the result replaces it and is not appended to it.
    box(window, "txtDest")->setPlainText(QStringLiteral("old"));
    line(window, "txtSearch")->setText(search);
    line(window, "txtReplace")->setText(replacement);
    click(window, QStringLiteral("置換"));
    QCOMPARE(box(window, "txtDest")->toPlainText(), expected);
    QCOMPARE(box(window, "txtOrg")->toPlainText(), source);
    QVERIFY(m_platform->dialogs.messages().isEmpty());
}

void tst_frmreplace::emptySearchWordShowsMessage()
{
    frmReplace window(QStringLiteral("abc"));
    box(window, "txtDest")->setPlainText(QStringLiteral("old"));
    line(window, "txtReplace")->setText(QStringLiteral("x"));
    // The answer is queued before the click because the message is asked for while the click is
    // being handled.
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    click(window, QStringLiteral("置換"));

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().text, QStringLiteral("何か入力してください。"));
    QCOMPARE(messages.first().title, QStringLiteral("Quillnote"));
    QCOMPARE(messages.first().buttons, MessageButtons::Ok);
    // With an empty search word both boxes keep their text; the source is not copied over as it is
    // when a word is simply not found.
    QCOMPARE(box(window, "txtDest")->toPlainText(), QStringLiteral("old"));
    QCOMPARE(box(window, "txtOrg")->toPlainText(), QStringLiteral("abc"));
}

void tst_frmreplace::clearButtons()
{
    frmReplace window(QStringLiteral("abc"));
    line(window, "txtSearch")->setText(QStringLiteral("a"));
    line(window, "txtReplace")->setText(QStringLiteral("b"));
    box(window, "txtDest")->setPlainText(QStringLiteral("new"));

    click(window, QStringLiteral("クリア"));
    QCOMPARE(box(window, "txtOrg")->toPlainText(), QString());
    QCOMPARE(line(window, "txtSearch")->text(), QStringLiteral("a"));
    QCOMPARE(box(window, "txtDest")->toPlainText(), QStringLiteral("new"));

    // The source is filled again so that the second button has text to remove from all four
    // fields.
    box(window, "txtOrg")->setPlainText(QStringLiteral("abc"));
    click(window, QStringLiteral("オール　クリア"));
    QCOMPARE(box(window, "txtOrg")->toPlainText(), QString());
    QCOMPARE(line(window, "txtSearch")->text(), QString());
    QCOMPARE(line(window, "txtReplace")->text(), QString());
    QCOMPARE(box(window, "txtDest")->toPlainText(), QString());
}

void tst_frmreplace::movesNewTextUpThroughClipboard_data()
{
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("clipboard");
    // The text box separates lines with LF while the clipboard gets CR LF, so the two columns
    // differ.
    QTest::newRow("two lines") << QStringLiteral("ab\ncd") << QStringLiteral("ab\r\ncd");
    // An empty target box is moved like any other text: the source and the clipboard both end up
    // empty.
    QTest::newRow("empty new text") << QString() << QString();
}

void tst_frmreplace::movesNewTextUpThroughClipboard()
{
    QFETCH(QString, newText);
    QFETCH(QString, clipboard);
    frmReplace window(QStringLiteral("old source"));
    box(window, "txtDest")->setPlainText(newText);
    click(window, QStringLiteral("下から上へ"));
    QCOMPARE(box(window, "txtOrg")->toPlainText(), newText);
    QCOMPARE(box(window, "txtDest")->toPlainText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

// Unlike the move upwards, copying leaves the target box as it was.
void tst_frmreplace::copiesNewText()
{
    frmReplace window(QStringLiteral("source"));
    box(window, "txtDest")->setPlainText(QStringLiteral("o4d\no4e"));
    click(window, QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("o4d\r\no4e"));
    QCOMPARE(box(window, "txtDest")->toPlainText(), QStringLiteral("o4d\no4e"));
}

void tst_frmreplace::loadsSelectionOrWholeBufferOncePerOpening()
{
    QWidget mainWindow;
    QPlainTextEdit view(&mainWindow);
    EditBuffer buffer(&view);
    buffer.setText(QStringLiteral("*HEAD\"a\"\r\no4c\r\no4d"));
    // The first line has 8 characters and its CR LF takes 8 and 9, so 10 is the "o" of "o4c".
    // Seven characters from there are "o4c", CR LF and "o4", because the line end counts as two.
    buffer.setSelStart(10);
    buffer.setSelLength(7);

    frmReplace *window = frmReplace::showModeless(&mainWindow, buffer);
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), &mainWindow);
    QCOMPARE(box(*window, "txtOrg")->toPlainText(), QStringLiteral("o4c\no4"));

    // A second call while the window is open returns the same window and does not reload the
    // source, although the selection is now gone.
    buffer.setSelLength(0);
    QCOMPARE(frmReplace::showModeless(&mainWindow, buffer), window);
    QCOMPARE(box(*window, "txtOrg")->toPlainText(), QStringLiteral("o4c\no4"));

    closeModeless(window);
    // The selection is still empty here, so the new window takes the whole buffer. A new window
    // could reuse the old address, so its text is compared and not its pointer.
    frmReplace *reopened = frmReplace::showModeless(&mainWindow, buffer);
    QCOMPARE(box(*reopened, "txtOrg")->toPlainText(), QStringLiteral("*HEAD\"a\"\no4c\no4d"));
    closeModeless(reopened);
}

QTEST_MAIN(tst_frmreplace)
#include "tst_frmreplace.moc"
