// Tests of the find and replace window on an edit buffer: its controls, the search text
// taken from the selection, stepping forward and backward round the ends with its notes,
// nothing found, replacing one match and every match as one undo step.
#include "editor/frmFindReplace.h"

#include "core/Cp932.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "support/Controls.h"
#include "support/TestPlatform.h"
#include "widgets/ToolWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

using testing::control;

namespace {

// The names tell which end of the text was passed, the strings where the search went on: a forward
// step past the end resumes from the beginning and shows the first string, a backward one the
// second.
const QString wrappedAtEnd = QStringLiteral("先頭から検索しました。");
const QString wrappedAtStart = QStringLiteral("末尾から検索しました。");

// A buffer with its text and an open window over it.
struct Editor {
    explicit Editor(const QString &text)
    {
        buffer.loadText(text); // as a song opened: not modified
        // The caret starts before the first character, so the first forward step can find a match
        // at offset 0.
        buffer.setSelStart(0);
        // The call fills the null pointer with the new window; the helpers below dereference it,
        // so they need the window still open.
        frmFindReplace::showModeless(window, buffer, &owner);
    }

    // Goes through the controls as a user would. The default for the case box is the state the
    // window opens in, so a test that leaves it out searches with case on.
    void lookFor(const QString &word, bool matchCase = true)
    {
        control<QLineEdit>(*window, "txtSearch")->setText(word);
        control<QCheckBox>(*window, "chkMatchCase")->setChecked(matchCase);
    }
    void replaceWith(const QString &text) { control<QLineEdit>(*window, "txtReplace")->setText(text); }
    // A disabled button ignores the click without failing the test, so a search text has to be
    // entered first.
    void click(const char *name) { QTest::mouseClick(control<QPushButton>(*window, name), Qt::LeftButton); }
    QString note() const { return control<QLabel>(*window, "lblNote")->text(); }
    Document &document() { return editorText.document(); }

    // Declaration order matters from here on. The view is a child of the owner and a member too,
    // so it must be destroyed before the owner, or the owner would delete it a second time. The
    // buffer reference needs the editor text built, which in turn needs the view.
    testing::TestPlatform platform;
    QWidget owner;
    QPlainTextEdit view{&owner};
    EditorText editorText{&view};
    EditBuffer &buffer = editorText.buffer();
    // Becomes null by itself when the window deletes itself on closing, which the tests use to see
    // that it is gone.
    QPointer<frmFindReplace> window;
};

} // namespace

class tst_frmfindreplace : public QObject {
    Q_OBJECT

private slots:
    void controls();
    void searchTextFromTheSelection();
    void stepsRoundTheEnds();
    void keysInTheWindow();
    void nothingFoundIsNoted();
    void replaceOneThenFindOn();
    void replaceAll_data();
    void replaceAll();
};

void tst_frmfindreplace::controls()
{
    Editor editor(QStringLiteral("abc"));
    const frmFindReplace &window = *editor.window;
    QCOMPARE(window.objectName(), QStringLiteral("frmFindReplace"));
    QCOMPARE(window.windowTitle(), QStringLiteral("置換"));
    // Masked, so the window has to carry all the tool window flags but may have others besides.
    QCOMPARE(window.windowFlags() & toolWindow::flags(), toolWindow::flags());
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(control<QLabel>(window, "lblSearch")->buddy(), control<QLineEdit>(window, "txtSearch"));
    QCOMPARE(control<QLabel>(window, "lblReplace")->buddy(), control<QLineEdit>(window, "txtReplace"));
    auto *matchCase = control<QCheckBox>(window, "chkMatchCase");
    QCOMPARE(matchCase->text(), QStringLiteral("大文字と小文字を区別する"));
    QVERIFY(matchCase->isChecked());

    // The same list is walked before and after a search text is entered, so a button that stays
    // enabled or stays disabled shows up in one of the two loops.
    const QList<std::pair<const char *, QString>> buttons = {{"cmdFindPrevious", QStringLiteral("前を検索")},
                                                             {"cmdFindNext", QStringLiteral("次を検索")},
                                                             {"cmdReplace", QStringLiteral("置換")},
                                                             {"cmdReplaceAll", QStringLiteral("すべて置換")}};
    // Nothing to look for yet: no button can act.
    for (const auto &[name, caption] : buttons) {
        QCOMPARE(control<QPushButton>(window, name)->text(), caption);
        QVERIFY(!control<QPushButton>(window, name)->isEnabled());
    }
    editor.lookFor(QStringLiteral("b"));
    for (const auto &[name, caption] : buttons)
        QVERIFY(control<QPushButton>(window, name)->isEnabled());
}

void tst_frmfindreplace::searchTextFromTheSelection()
{
    Editor editor(QStringLiteral("one two\r\nthree"));
    auto *search = control<QLineEdit>(*editor.window, "txtSearch");
    QCOMPARE(search->text(), QString());

    // The start goes first and the length after it, because moving the start leaves nothing
    // selected; the last case below gets its empty selection that way.
    editor.buffer.setSelStart(4);
    editor.buffer.setSelLength(3);
    // Called while the window is open, this reuses it: the field fetched above is still the one
    // read afterwards.
    QCOMPARE(frmFindReplace::showModeless(editor.window, editor.buffer, &editor.owner), editor.window.data());
    QCOMPARE(search->text(), QStringLiteral("two"));
    // The word taken over is left selected, so that typing replaces it.
    QCOMPARE(search->selectedText(), QStringLiteral("two"));

    // A selection over a line break, or none, leaves the last search text.
    editor.buffer.setSelLength(6);
    frmFindReplace::showModeless(editor.window, editor.buffer, &editor.owner);
    QCOMPARE(search->text(), QStringLiteral("two"));
    editor.buffer.setSelStart(0);
    frmFindReplace::showModeless(editor.window, editor.buffer, &editor.owner);
    QCOMPARE(search->text(), QStringLiteral("two"));

    editor.window->close();
    // Deletion on close is deferred to the event loop, so the pointer is not yet null when close()
    // returns; the macro runs the loop while it waits.
    QTRY_VERIFY_WITH_TIMEOUT(editor.window.isNull(), 30000);
}

// Forward from the selection's end, backward from its start; each way goes round its end
// of the text with a note, which the next step without going round takes away.
void tst_frmfindreplace::stepsRoundTheEnds()
{
    Editor editor(QStringLiteral("ab AB ab"));
    editor.lookFor(QStringLiteral("ab"));
    // With case on, the matches are at 0 and 6, and AB at 3 is passed over. From the match at 6,
    // which ends at 8, nothing follows, so the third step goes round to 0. Going back from 0 goes
    // round to 6, and the last step reaches 0 without going round, which clears the note.
    const QList<std::tuple<const char *, int, QString>> steps = {
        {"cmdFindNext", 0, QString()},
        {"cmdFindNext", 6, QString()},
        {"cmdFindNext", 0, wrappedAtEnd},
        {"cmdFindPrevious", 6, wrappedAtStart},
        {"cmdFindPrevious", 0, QString()},
    };
    for (const auto &[button, start, note] : steps) {
        editor.click(button);
        QCOMPARE(editor.buffer.selStart(), start);
        QCOMPARE(editor.buffer.selLength(), 2);
        QCOMPARE(editor.note(), note);
    }
    // The selection is still the match at 0, so with case off the next step stops at AB, which the
    // steps above skipped.
    editor.lookFor(QStringLiteral("ab"), false);
    editor.click("cmdFindNext");
    QCOMPARE(editor.buffer.selStart(), 3);
    QCOMPARE(editor.buffer.selText(), QStringLiteral("AB"));
    QVERIFY(!editor.document().isModified());
    // Going round is told in the window's label, never in a message box, which the test platform
    // would have recorded.
    QVERIFY(editor.platform.dialogs.messages().isEmpty());
}

void tst_frmfindreplace::keysInTheWindow()
{
    Editor editor(QStringLiteral("xy xy"));
    // Qt matches window shortcuts only in an active window, so the keys have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(editor.window.data(), 30000));
    auto *search = control<QLineEdit>(*editor.window, "txtSearch");
    QTest::keyClicks(search, QStringLiteral("xy"));
    QTest::keyClick(search, Qt::Key_F3);
    QCOMPARE(editor.buffer.selStart(), 0);
    // Return in the search field steps forward like F3: from the end of the match at 0 to the one
    // at 3.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(editor.buffer.selStart(), 3);
    // Sent to the other field, to show that the key does not depend on the search field having it;
    // with Shift it steps back from 3 to 0.
    QTest::keyClick(control<QLineEdit>(*editor.window, "txtReplace"), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(editor.buffer.selStart(), 0);
    QCOMPARE(editor.buffer.selLength(), 2);

    // Escape closes the window for good, as its close button does.
    QTest::keyClick(search, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(editor.window.isNull(), 30000);
}

void tst_frmfindreplace::nothingFoundIsNoted()
{
    // The letter b is selected and B is looked for with case on, so the selection looks like a
    // match but is none. It must survive all four buttons.
    Editor editor(QStringLiteral("abc"));
    editor.buffer.setSelStart(1);
    editor.buffer.setSelLength(1);
    editor.lookFor(QStringLiteral("B"));
    for (const char *button : {"cmdFindNext", "cmdFindPrevious", "cmdReplace", "cmdReplaceAll"}) {
        editor.click(button);
        QCOMPARE(editor.note(), QStringLiteral("B はありません。"));
        QCOMPARE(editor.buffer.selStart(), 1);
        QCOMPARE(editor.buffer.selLength(), 1);
        // A new word takes the note away.
        editor.lookFor(QStringLiteral("BB"));
        QCOMPARE(editor.note(), QString());
        // Puts the missing word back for the next button in the list.
        editor.lookFor(QStringLiteral("B"));
    }
    QCOMPARE(editor.buffer.text(), QStringLiteral("abc"));
    QVERIFY(!editor.document().isModified());
    // A replacement that finds nothing must not leave an empty undo step behind.
    QVERIFY(!editor.buffer.document()->isUndoAvailable());
    QVERIFY(editor.platform.dialogs.messages().isEmpty());
}

// The first press finds a match, the next replaces it and finds the one after it.
void tst_frmfindreplace::replaceOneThenFindOn()
{
    Editor editor(QStringLiteral("ab AB ab"));
    editor.lookFor(QStringLiteral("ab"));
    editor.replaceWith(QStringLiteral("ソ"));
    // The replacement is one character shorter than the word, so offsets shift: after the first
    // replacement the last match is at 5, not 6. The third press replaces it, leaves the caret
    // behind the new text at 6 and finds no further match, since AB differs in case.
    const QList<std::tuple<QString, int, QString>> steps = {
        {QStringLiteral("ab AB ab"), 0, QString()},
        {QStringLiteral("ソ AB ab"), 5, QString()},
        {QStringLiteral("ソ AB ソ"), 6, QStringLiteral("ab はありません。")},
    };
    for (const auto &[text, start, note] : steps) {
        editor.click("cmdReplace");
        QCOMPARE(editor.buffer.text(), text);
        QCOMPARE(editor.buffer.selStart(), start);
        QCOMPARE(editor.note(), note);
    }
    QVERIFY(editor.document().isModified());
    // A selection that is no match of the word (here in the other case) is not replaced.
    editor.buffer.setSelStart(2);
    editor.buffer.setSelLength(2);
    editor.click("cmdReplace");
    QCOMPARE(editor.buffer.text(), QStringLiteral("ソ AB ソ"));
    QCOMPARE(editor.note(), QStringLiteral("ab はありません。"));
}

void tst_frmfindreplace::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    // The values are streamed in the order the columns were added; both orders must change
    // together.
    const auto row = [](const char *name, const QString &text, const QString &word, bool matchCase,
                        const QString &replacement, const QString &expected, int count) {
        QTest::newRow(name) << text << word << matchCase << replacement << expected << count;
    };
    row("case on", "Do do DO", "do", true, "re", "Do re DO", 1);
    row("case off", "Do do DO", "do", false, "re", "re re re", 3);
    // Matches do not overlap: they are taken at 0 and 2, and the fifth letter stays, giving two
    // replacements.
    row("overlapping matches", "aaaaa", "aa", true, "b", "bba", 2);
    // The search goes on behind the inserted text; looking into it would find the word again
    // without end.
    row("the replacement holds the word", "a a", "a", true, "aa", "aa aa", 2);
    // Case off must not go so far as to treat half-width kana as equal to full-width ones.
    row("japanese, half width kept apart", "ドレミ ﾄﾞﾚﾐ ドレミ", "ドレ", false, "ソラ", "ソラミ ﾄﾞﾚﾐ ソラミ", 2);
    row("CR LF lines", "@A c\r\n\r\n@B c\r\n", "c", true, "d+", "@A d+\r\n\r\n@B d+\r\n", 2);
    row("removed", "o4c o4d", "o4", true, "", "c d", 2);
}

// Every match in one edit: the count noted, the document modified and counted, and one
// undo giving back the text.
void tst_frmfindreplace::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, matchCase);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, count);

    Editor editor(text);
    editor.lookFor(word, matchCase);
    editor.replaceWith(replacement);
    editor.click("cmdReplaceAll");
    QCOMPARE(editor.buffer.text(), expected);
    QCOMPARE(editor.note(), QString::number(count) + QStringLiteral(" 個置換しました。"));
    QVERIFY(editor.document().isModified());
    // The byte count is kept up to date by the edit. In the CR LF row the text grows from 14 to 16
    // bytes, one for each replacement.
    QCOMPARE(editor.editorText.byteLength(), core::cp932::byteLength(expected));

    // A single undo has to take back all replacements; the check after it finds no step left, as
    // loading the text made none.
    editor.view.undo();
    QCOMPARE(editor.buffer.text(), text);
    QVERIFY(!editor.buffer.document()->isUndoAvailable());
    QCOMPARE(editor.editorText.byteLength(), core::cp932::byteLength(text));
}

QTEST_MAIN(tst_frmfindreplace)
#include "tst_frmfindreplace.moc"
