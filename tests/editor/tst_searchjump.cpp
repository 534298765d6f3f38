// Tests of the search and jump commands on an edit buffer: where each one puts the
// selection, which questions it asks and which messages it shows.
#include "editor/SearchJump.h"

#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "support/TestPlatform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// A buffer with its text, the caret at an offset and scripted dialogs.
struct Editor {
    // The text goes in before the caret, whose offset refers to that text. Offsets count a line
    // break as two characters, CR and LF.
    explicit Editor(const QString &text, int caret = 0)
    {
        buffer.setText(text);
        buffer.setSelStart(caret);
    }

    // Answers the next input box and, when a message is expected, that message.
    void answer(const std::optional<QString> &text, bool messageExpected = false)
    {
        // No value stands for a cancelled box, an empty string for OK with nothing typed.
        platform.dialogs.answerInput(text);
        if (messageExpected)
            platform.dialogs.answerMessage(MessageAnswer::Ok);
    }
    // For commands that show a message without an input box before it, such as JumpToHead, or
    // SearchNext once a word is known.
    void expectMessage() { platform.dialogs.answerMessage(MessageAnswer::Ok); }

    // First among the members, so the scripted dialogs exist before the editor parts are built and
    // outlast them.
    testing::TestPlatform platform;
    // Must stay ahead of the view. Members are destroyed in reverse order, so the view leaves its
    // parent first; the other way round the parent would delete a member it does not own.
    QWidget owner;
    QPlainTextEdit view{&owner};
    EditorText editorText{&view};
    // Refers to the buffer inside editorText, so it has to be declared after it.
    EditBuffer &buffer = editorText.buffer();
    SearchJump search{editorText, &owner};
};

// The only message shown, with its text, icon, title and OK button.
void checkMessage(const Editor &editor, const QString &text, MessageIcon icon)
{
    // A failing comparison returns from this helper and not from the test that called it. The test
    // goes on and is still marked as failed, and the size check keeps first() off an empty list.
    const QList<platform::MessageRequest> messages = editor.platform.dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().text, text);
    QCOMPARE(messages.first().icon, icon);
    QCOMPARE(messages.first().title, QStringLiteral("Quillnote"));
    QCOMPARE(messages.first().buttons, MessageButtons::Ok);
}

void checkNoMessage(const Editor &editor)
{
    QCOMPARE(editor.platform.dialogs.messages().size(), 0);
}

// Offsets are those of the buffer, with CR LF as two. A length of 0 means a bare caret.
void checkSelection(const Editor &editor, int start, int length)
{
    QCOMPARE(editor.buffer.selStart(), start);
    QCOMPARE(editor.buffer.selLength(), length);
}

void checkDialogsAsScripted(const Editor &editor)
{
    QVERIFY2(editor.platform.dialogs.errors().isEmpty(),
             qPrintable(editor.platform.dialogs.errors().join(QLatin1Char('\n'))));
    // An answer left over means that a box or message the test expected never appeared, so this
    // also proves that the scripted messages were really shown.
    QCOMPARE(editor.platform.dialogs.pendingAnswers(), 0);
}

} // namespace

// Each test builds an Editor, queues the answers its dialogs will need, runs a command of
// SearchJump and checks selection, messages and queue. Answers have to be queued before the
// command, which asks while it runs. The search tests also follow instrString, the word SearchNext
// reuses, while the jump tests compare offsets worked out by hand.
class tst_searchjump : public QObject {
    Q_OBJECT

private slots:
    void init();

    void searchTextAsksWithClipboardText();
    void searchTextStartsJustBeforeCaret_data();
    void searchTextStartsJustBeforeCaret();
    void searchTextKeepsNotFoundWord();
    void searchTextIgnoresEmptyAnswer_data();
    void searchTextIgnoresEmptyAnswer();
    void searchTextInEmptyBuffer_data();
    void searchTextInEmptyBuffer();
    void searchAgainAndNextInXabyab();
    void searchNextWalksOneCharacterMatches();
    void searchNextWithoutWordAsks();
    void searchFindsFarMatchInLargeDocument();

    void jumpToHeadSelectsTitle_data();
    void jumpToHeadSelectsTitle();
    void jumpToHeadTwiceSelectsSame();
    void jumpToHeadWithoutTag_data();
    void jumpToHeadWithoutTag();

    void jumpToLineAsks();
    void jumpToLine_data();
    void jumpToLine();

    void foundSelectionGetsFocus();
    void commandsLeaveTextUnchanged();
};

// The clipboard is shared by the whole process, so text left by one test could turn up as the
// suggested word in another.
void tst_searchjump::init()
{
    QGuiApplication::clipboard()->clear();
}

// The clipboard text and the typed answer differ on purpose: the first is just the suggestion in
// the box, and the second is what gets searched for and remembered.
void tst_searchjump::searchTextAsksWithClipboardText()
{
    Editor editor(QStringLiteral("かすみ"));
    QGuiApplication::clipboard()->setText(QStringLiteral("さくら"));
    editor.answer(QStringLiteral("すみ"));
    editor.search.SearchText();
    checkDialogsAsScripted(editor);
    const testing::DialogCall &call = editor.platform.dialogs.calls().first();
    QCOMPARE(call.kind, testing::DialogKind::Input);
    QCOMPARE(call.owner, &editor.owner);
    QCOMPARE(call.input.prompt, QStringLiteral("検索する文字列を入力してください。"));
    QCOMPARE(call.input.title, QStringLiteral("文字列の検索"));
    QCOMPARE(call.input.initialText, QStringLiteral("さくら"));
    checkSelection(editor, 1, 2);
    QCOMPARE(editor.search.instrString(), QStringLiteral("すみ"));
}

// The search begins one character before the caret, or at 0 when there is none before it, and runs
// towards the end without wrapping round. The rows place matches on both sides of that starting
// point.
void tst_searchjump::searchTextStartsJustBeforeCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("expected");
    QTest::newRow("caret at 0 searches from the start")
        << QStringLiteral("ab") << 0 << QStringLiteral("a") << 0;
    QTest::newRow("caret at 1 still finds the first character")
        << QStringLiteral("ab") << 1 << QStringLiteral("a") << 0;
    // Caret 2 means starting at offset 1, which is exactly where the first "a" stands, so that one
    // is found and not the one at 3.
    QTest::newRow("one character behind the caret")
        << QStringLiteral("xaya") << 2 << QStringLiteral("a") << 1;
    // Caret 3 means starting at offset 2, on the "b". The match at 1 has already begun by then, so
    // the one at 4 is next.
    QTest::newRow("match ending at the caret is passed")
        << QStringLiteral("xabyab") << 3 << QStringLiteral("ab") << 4;
    QTest::newRow("case is exact") << QStringLiteral("ABab") << 0 << QStringLiteral("ab") << 2;
    // The full-width letter is a different character from the plain one at 0 and must not match
    // it.
    QTest::newRow("width is exact") << QStringLiteral("AＡ") << 0 << QStringLiteral("Ａ") << 1;
    // x is 0, CR and LF are 1 and 2, a is 3 and b is 4. The view counts a line break as one
    // position, so its own offsets would not fit here.
    QTest::newRow("across lines with CR LF offsets")
        << QStringLiteral("x\r\nab\r\ncd") << 0 << QStringLiteral("b\r\nc") << 4;
    QTest::newRow("japanese on a later line")
        << QStringLiteral("さくら\r\nかすみ") << 2 << QStringLiteral("すみ") << 6;
}

void tst_searchjump::searchTextStartsJustBeforeCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, word);
    QFETCH(int, expected);
    Editor editor(text, caret);
    editor.answer(word);
    editor.search.SearchText();
    checkDialogsAsScripted(editor);
    checkNoMessage(editor);
    checkSelection(editor, expected, int(word.size()));
    QCOMPARE(editor.buffer.selText(), word);
}

// From caret 3 the search starts at offset 2, past the "bc" at 1, and does not go back to it. The
// caret stays put, yet the word is remembered for the next search.
void tst_searchjump::searchTextKeepsNotFoundWord()
{
    Editor editor(QStringLiteral("abcab"), 3);
    editor.answer(QStringLiteral("bc"), true);
    editor.search.SearchText();
    checkDialogsAsScripted(editor);
    checkMessage(editor, QStringLiteral("bc はありません。"), MessageIcon::Information);
    checkSelection(editor, 3, 0);
    QCOMPARE(editor.search.instrString(), QStringLiteral("bc"));
}

void tst_searchjump::searchTextIgnoresEmptyAnswer_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    // OK on an empty box and Cancel reach the command as different values, and both must leave
    // everything as it was.
    QTest::newRow("empty") << std::optional<QString>(QString());
    QTest::newRow("cancelled") << std::optional<QString>();
}

void tst_searchjump::searchTextIgnoresEmptyAnswer()
{
    QFETCH(std::optional<QString>, answer);
    Editor editor(QStringLiteral("abab"), 2);
    editor.answer(QStringLiteral("ab"));
    editor.search.SearchText();
    // The first search left "ab" selected at this same offset. Reducing it to a bare caret makes
    // an unwanted second search visible, as a length of 2.
    editor.buffer.setSelStart(2);
    editor.answer(answer);
    editor.search.SearchText();
    checkDialogsAsScripted(editor);
    checkNoMessage(editor);
    checkSelection(editor, 2, 0);
    QCOMPARE(editor.search.instrString(), QStringLiteral("ab"));
}

void tst_searchjump::searchTextInEmptyBuffer_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("answered") << std::optional<QString>(QStringLiteral("a"));
    QTest::newRow("cancelled") << std::optional<QString>();
}

// The box is shown even though there is nothing to search, and the message follows whether it was
// answered or cancelled. The answer is not remembered.
void tst_searchjump::searchTextInEmptyBuffer()
{
    QFETCH(std::optional<QString>, answer);
    // Braces are needed: with round brackets C++ would read this line as the declaration of a
    // function.
    Editor editor{QString()};
    editor.answer(answer, true);
    editor.search.SearchText();
    checkDialogsAsScripted(editor);
    checkMessage(editor, QStringLiteral("検索対象文字列がありません。"), MessageIcon::Stop);
    QCOMPARE(editor.search.instrString(), QString());
}

// SearchText repeated from a hit finds the same hit: the selection starts at 1, so the search
// starts at 0 and meets offset 1 again. SearchNext moves on from the hit, to 4.
void tst_searchjump::searchAgainAndNextInXabyab()
{
    Editor editor(QStringLiteral("xabyab"));
    editor.answer(QStringLiteral("ab"));
    editor.search.SearchText();
    checkSelection(editor, 1, 2);
    editor.answer(QStringLiteral("ab"));
    editor.search.SearchText();
    checkSelection(editor, 1, 2);
    editor.search.SearchNext();
    checkSelection(editor, 4, 2);
    QCOMPARE(editor.search.distance(), QStringLiteral("2"));
    checkNoMessage(editor);

    // Nothing follows the match at 4, and the search does not wrap round to 1. The message appears
    // and the last hit stays selected.
    editor.expectMessage();
    editor.search.SearchNext();
    checkDialogsAsScripted(editor);
    checkMessage(editor, QStringLiteral("ab はありません。"), MessageIcon::Information);
    checkSelection(editor, 4, 2);
}

// Matches that touch each other must be visited one by one, at 0, 1 and 2. A step that is too long
// would skip one, and a step of nothing would stay on the same letter.
void tst_searchjump::searchNextWalksOneCharacterMatches()
{
    Editor editor(QStringLiteral("aaa"));
    editor.answer(QStringLiteral("a"));
    editor.search.SearchText();
    checkSelection(editor, 0, 1);
    editor.search.SearchNext();
    checkSelection(editor, 1, 1);
    // distance() reads 2 for this one-letter word, just as it does for "ab" in the test before, so
    // it is not simply the length of the word.
    QCOMPARE(editor.search.distance(), QStringLiteral("2"));
    editor.search.SearchNext();
    checkSelection(editor, 2, 1);
    checkNoMessage(editor);

    editor.expectMessage();
    editor.search.SearchNext();
    checkDialogsAsScripted(editor);
    checkMessage(editor, QStringLiteral("a はありません。"), MessageIcon::Information);
    checkSelection(editor, 2, 1);
}

// With no word remembered SearchNext asks for one, using the same box as SearchText, and searches
// at once.
void tst_searchjump::searchNextWithoutWordAsks()
{
    Editor editor(QStringLiteral("xyz\r\nabc"));
    editor.answer(QStringLiteral("abc"));
    editor.search.SearchNext();
    checkDialogsAsScripted(editor);
    QCOMPARE(editor.platform.dialogs.calls().first().input.title, QStringLiteral("文字列の検索"));
    checkSelection(editor, 5, 3);
    QCOMPARE(editor.search.instrString(), QStringLiteral("abc"));

    // Back at the start the match lies ahead again. No answer is queued this time, because the
    // word is now known and no box may appear.
    editor.buffer.setSelStart(0);
    editor.search.SearchNext();
    checkSelection(editor, 5, 3);
    QCOMPARE(editor.search.distance(), QStringLiteral("3"));
}

void tst_searchjump::searchFindsFarMatchInLargeDocument()
{
    QString text;
    // A line is 24 characters long with its CR LF, so 5000 lines make exactly 120000, an offset
    // well past what 16 bits can hold.
    while (text.size() < 120000)
        text += QStringLiteral("*TEXT\"さくらさくら\" o4c8d8e8\r\n");
    // The three characters "#A0" stand before the word on the last line, which puts it at 120003.
    const int expected = int(text.size()) + 3;
    text += QStringLiteral("#A0かすみかくもか\r\n");
    Editor editor(text);
    editor.answer(QStringLiteral("かすみ"));
    editor.search.SearchText();
    checkNoMessage(editor);
    checkSelection(editor, expected, 3);
    QCOMPARE(editor.buffer.selText(), QStringLiteral("かすみ"));
}

// The start is the offset right after the opening quote, and the title runs to the closing quote,
// at most 100 characters further.
void tst_searchjump::jumpToHeadSelectsTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("title");
    // The first line takes offsets 0 to 6 with its CR LF, *HEAD takes 7 to 11 and the quote 12, so
    // the title starts at 13.
    QTest::newRow("title on a later line")
        << QStringLiteral("#A0 |\r\n*HEAD\"さくら\" *TEXT\"x\"") << 0 << 13 << QStringLiteral("さくら");
    // Unlike SearchText, this command takes no notice of the caret and looks from the start of the
    // text.
    QTest::newRow("first tag although the caret is past it")
        << QStringLiteral("*HEAD\"one\"\r\n*HEAD\"two\"") << 20 << 6 << QStringLiteral("one");
    // An empty title counts as found: the caret goes between the quotes and no message appears.
    QTest::newRow("empty title") << QStringLiteral("*HEAD\"\"") << 0 << 6 << QString();
    QTest::newRow("title across a line break")
        << QStringLiteral("*HEAD\"ab\r\ncd\"") << 0 << 6 << QStringLiteral("ab\r\ncd");
    // Of the 150 letters just the first 100 are selected.
    QTest::newRow("closing quote past 100 characters")
        << "*HEAD\"" + QString(150, QLatin1Char('t')) + "\"" << 0 << 6 << QString(100, QLatin1Char('t'));
    // Without a closing quote the selection ends with the text instead of reporting that nothing
    // was found.
    QTest::newRow("closing quote missing before the end")
        << QStringLiteral("*HEAD\"short") << 0 << 6 << QStringLiteral("short");
}

void tst_searchjump::jumpToHeadSelectsTitle()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, start);
    QFETCH(QString, title);
    Editor editor(text, caret);
    editor.search.JumpToHead();
    checkDialogsAsScripted(editor);
    checkNoMessage(editor);
    checkSelection(editor, start, int(title.size()));
    QCOMPARE(editor.buffer.selText(), title);
}

// A second jump does not go on to the next tag, because the command always takes the first one.
void tst_searchjump::jumpToHeadTwiceSelectsSame()
{
    Editor editor(QStringLiteral("@A\r\n*HEAD\"春の海\"\r\n*HEAD\"夏\""));
    editor.search.JumpToHead();
    checkSelection(editor, 10, 3);
    editor.search.JumpToHead();
    checkDialogsAsScripted(editor);
    checkNoMessage(editor);
    checkSelection(editor, 10, 3);
    QCOMPARE(editor.buffer.selText(), QStringLiteral("春の海"));
}

// The caret can move even though nothing is found: from 0 it goes to 1, from 3 it stays at 3, and
// in an empty buffer it has nowhere to go.
void tst_searchjump::jumpToHeadWithoutTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("no tag, caret at 0 moves behind the first character")
        << QStringLiteral("abc") << 0 << 1;
    // The tag must match exactly, in capitals and with the quote directly behind it, as the next
    // row shows.
    QTest::newRow("lower-case tag") << QStringLiteral("*head\"x\"") << 3 << 3;
    QTest::newRow("blank before the quote") << QStringLiteral("*HEAD \"x\"") << 3 << 3;
    QTest::newRow("empty buffer") << QString() << 0 << 0;
}

void tst_searchjump::jumpToHeadWithoutTag()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, caretAfter);
    Editor editor(text, caret);
    editor.expectMessage();
    editor.search.JumpToHead();
    checkDialogsAsScripted(editor);
    checkMessage(editor, QStringLiteral("HEADはありません。"), MessageIcon::Information);
    checkSelection(editor, caretAfter, 0);
}

void tst_searchjump::jumpToLineAsks()
{
    Editor editor(QStringLiteral("a\r\nb"), 2);
    editor.answer(QStringLiteral("2"));
    editor.search.JumpToLine();
    checkDialogsAsScripted(editor);
    const testing::DialogCall &call = editor.platform.dialogs.calls().first();
    QCOMPARE(call.kind, testing::DialogKind::Input);
    QCOMPARE(call.owner, &editor.owner);
    QCOMPARE(call.input.prompt, QStringLiteral("ジャンプしたい行数を入力してください。"));
    QCOMPARE(call.input.title, QStringLiteral("ジャンプ"));
    QCOMPARE(call.input.initialText, QString());
    checkSelection(editor, 3, 0);
}

// In the sample text the lines start at 0, 3 and 7 and the text ends at 10. An answer that names
// no line leaves the caret at that end, with a message if something was typed.
void tst_searchjump::jumpToLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("message");
    const QString lines = QStringLiteral("a\r\nbb\r\nccc");
    const QString none;
    QTest::newRow("line 1") << lines << std::optional<QString>(QStringLiteral("1")) << 0 << none;
    QTest::newRow("line 0") << lines << std::optional<QString>(QStringLiteral("0")) << 0 << none;
    QTest::newRow("line 2") << lines << std::optional<QString>(QStringLiteral("2")) << 3 << none;
    QTest::newRow("last line") << lines << std::optional<QString>(QStringLiteral("3")) << 7 << none;
    QTest::newRow("past the end") << lines << std::optional<QString>(QStringLiteral("12")) << 10
                                  << QStringLiteral("12行目はありません。");
    QTest::newRow("one past the end") << lines << std::optional<QString>(QStringLiteral("4")) << 10
                                      << QStringLiteral("4行目はありません。");
    QTest::newRow("letters") << lines << std::optional<QString>(QStringLiteral("abc")) << 10
                             << QStringLiteral("abc行目はありません。");
    QTest::newRow("fraction") << lines << std::optional<QString>(QStringLiteral("1.5")) << 10
                              << QStringLiteral("1.5行目はありません。");
    QTest::newRow("negative") << lines << std::optional<QString>(QStringLiteral("-1")) << 10
                              << QStringLiteral("-1行目はありません。");
    // An empty answer and Cancel also send the caret to the end of the text, but without a
    // message.
    QTest::newRow("empty answer") << lines << std::optional<QString>(QString()) << 10 << none;
    QTest::newRow("cancelled") << lines << std::optional<QString>() << 10 << none;
    // The line break at the end opens a second, empty line, which starts at offset 3, the very end
    // of the text.
    QTest::newRow("empty last line counts")
        << QStringLiteral("a\r\n") << std::optional<QString>(QStringLiteral("2")) << 3 << none;
    QTest::newRow("empty buffer has one line")
        << QString() << std::optional<QString>(QStringLiteral("1")) << 0 << none;
    QTest::newRow("empty buffer has no second line")
        << QString() << std::optional<QString>(QStringLiteral("2")) << 0
        << QStringLiteral("2行目はありません。");
}

void tst_searchjump::jumpToLine()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QString>, answer);
    QFETCH(int, caret);
    QFETCH(QString, message);
    // Caret 1 is an offset no row expects, so in the rows with text a command that did nothing
    // would fail.
    Editor editor(text, 1);
    // A message answer is queued just when the row names one. An unexpected message then finds no
    // answer, and an expected one that fails to appear leaves its answer pending.
    editor.answer(answer, !message.isEmpty());
    editor.search.JumpToLine();
    checkDialogsAsScripted(editor);
    if (message.isEmpty())
        checkNoMessage(editor);
    else
        checkMessage(editor, message, MessageIcon::Stop);
    checkSelection(editor, caret, 0);
}

void tst_searchjump::foundSelectionGetsFocus()
{
    Editor editor(QStringLiteral("*HEAD\"歌\"\r\nab\r\nab"));
    // The owner deletes it as its child. Its one purpose is to take the focus away from the view.
    auto *other = new QLineEdit(&editor.owner);
    editor.owner.show();
    editor.owner.activateWindow();
    // A widget has the focus only while its window is active, so the test waits for that before it
    // looks.
    QVERIFY(QTest::qWaitForWindowActive(&editor.owner, 30000));
    // The order matters: SearchNext uses the word given to SearchText and finds the second "ab",
    // so no message has to be queued.
    const QList<std::function<void()>> commands = {
        [&] {
            editor.answer(QStringLiteral("ab"));
            editor.search.SearchText();
        },
        [&] { editor.search.SearchNext(); },
        [&] { editor.search.JumpToHead(); },
        [&] {
            editor.answer(QStringLiteral("2"));
            editor.search.JumpToLine();
        }};
    for (const auto &command : commands) {
        // The focus is taken away before every command, so each must bring it back itself and
        // cannot profit from the one before.
        other->setFocus();
        QVERIFY(!editor.view.hasFocus());
        command();
        QVERIFY(editor.view.hasFocus());
    }
    checkDialogsAsScripted(editor);
}

// Runs a hit, a miss and both jumps in one go, since any of them might disturb the text while
// placing a selection.
void tst_searchjump::commandsLeaveTextUnchanged()
{
    const QString text = QStringLiteral("*HEAD\"歌\"\r\nab\r\nab");
    Editor editor(text);
    // Connected after the Editor is built, so setting the first text is not counted as an edit.
    QSignalSpy changes(&editor.editorText, &EditorText::edited);
    editor.answer(QStringLiteral("ab"));
    editor.search.SearchText();
    editor.search.SearchNext();
    editor.expectMessage();
    // The first two searches used up both places where "ab" stands, so this one finds nothing and
    // takes the OK queued above.
    editor.search.SearchNext();
    editor.search.JumpToHead();
    editor.answer(QStringLiteral("3"));
    editor.search.JumpToLine();
    checkDialogsAsScripted(editor);
    // Looks at the signal, the text with its CR LF and the document's own flag, because a change
    // that was made and undone again could leave the text equal.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(editor.buffer.text(), text);
    QVERIFY(!editor.view.document()->isModified());
}

// The test shows widgets and uses the clipboard, so it needs the full application object and a
// display platform, unlike the recovery tests.
QTEST_MAIN(tst_searchjump)
#include "tst_searchjump.moc"
