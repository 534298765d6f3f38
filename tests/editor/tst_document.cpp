// Tests of the document on its own edit buffer: save and open with the bytes on disk, the
// unsaved-changes guard, the size limit, archives, drops, the signature line on every load, where the file dialogs start, unreadable and unwritable files, characters that
// CP932 cannot hold, and the signals that tell each change of its state.
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/Opening.h"
#include "platform/AppValues.h"
#include "support/TestPlatform.h"
#include "support/WriteLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using testing::DialogKind;
using testing::FolderModesBindRoot;
using testing::TestPlatform;

namespace {

// The names untitled and archive mark documents without a file of their own. They are compared as
// plain text, so Save asks for a file name when the document carries either of them, or an empty
// name.
const QString untitled = QStringLiteral("無題");
const QString archive = QStringLiteral("テンポラリファイル");
const QString titlePrefix = QStringLiteral("Quillnote --");

// ";Edited by "Quillnote　Ver2.10". Author→Quillnote developers" in CP932.
const QByteArray signatureBytes =
    QByteArrayLiteral(";Edited by \"Quillnote\x81\x40Ver2.10\". Author\x81\xA8Quillnote developers");

// A saved file is the signature line, the text and one more line end. That adds 61 + 2 + 2 = 65
// bytes, so text that already ends in CR LF is followed by a second one on disk. The text must be
// given as CP932 bytes.
QByteArray savedBytes(const QByteArray &text)
{
    return signatureBytes + "\r\n" + text + "\r\n";
}

// 256000 bytes in lines of 100 (CR LF included), plus extra bytes.
QByteArray fileOfSize(int extra)
{
    // 2560 lines of 98 letters and CR LF make 2560 * 100 = 256000 bytes, exactly the limit. One
    // extra byte is therefore the smallest file that is refused.
    QByteArray bytes;
    const QByteArray line = QByteArray(98, 'a') + "\r\n";
    for (int i = 0; i < 2560; ++i)
        bytes += line;
    return bytes + QByteArray(extra, 'b');
}

// The routes differ in more than where the path comes from. Dialog and Drop first ask about
// unsaved changes, while CommandLine loads without that question and leaves the document marked as
// modified.
enum class Route { Dialog, Drop, CommandLine };
// Each value is one way for Open to end without a loaded file. The test for them builds the file,
// folder or cancelled dialog that belongs to the value.
enum class Refusal { CancelledDialog, MissingFile, Folder, TooLarge, Archive, BadBytesDeclined };

} // namespace

// The data tables carry these types inside QVariant, which needs them declared as metatypes. The
// macro specialises a Qt template and therefore has to stand outside any namespace.
Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(Opening::LoadResult)
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Refusal)

class tst_document : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each test function, and for a test with a data
    // table around each row, so every row starts with a new platform, view and document.
    void init();
    void cleanup();

    void saveThenOpenRoundTrip();
    void guard_data();
    void guard();
    void guardYesWithoutASavedFileStops_data();
    void guardYesWithoutASavedFileStops();
    void sizeLimit_data();
    void sizeLimit();
    void textOfTheLimitSavesAndOpensAgain();
    void saveWarnsOverTheLimit_data();
    void saveWarnsOverTheLimit();
    void archiveExtension_data();
    void archiveExtension();
    void dropLoadsWithoutAskingForAFile();
    void cancelledGuardStopsTheDrop();
    void openChangesNothingUnlessAFileLoads_data();
    void openChangesNothingUnlessAFileLoads();
    void signatureLineRemovedOnEveryLoad_data();
    void signatureLineRemovedOnEveryLoad();
    void badBytesLoadAsReplacementOnYes();
    void pipeIsRefusedWithTheReason_data();
    void pipeIsRefusedWithTheReason();
    void dialogsStartWhereTheUserWorks_data();
    void dialogsStartWhereTheUserWorks();
    void openAfterSavingStartsWhereTheSongWent();
    void saveTarget_data();
    void saveTarget();
    void saveAsGivesTheFiltersExtension_data();
    void saveAsGivesTheFiltersExtension();
    void failedWriteIsToldAndKeepsTheFlag_data();
    void failedWriteIsToldAndKeepsTheFlag();
    void writeReplacesTheFileAtomically();
    void writableFileInALockedFolderIsWrittenInPlace();
    void fullDiskKeepsTheOldSongAndTellsWhy_data();
    void fullDiskKeepsTheOldSongAndTellsWhy();
    void unencodableCharactersAreShownFirst_data();
    void unencodableCharactersAreShownFirst();
    void sizeDisplayFollowsEveryChange();
    void startWizardQuestion_data();
    void startWizardQuestion();
    void openSetsTheModifiedFlagOnce_data();
    void openSetsTheModifiedFlagOnce();
    void eachChangeOfStateIsSignalled();

private:
    // These accessors dereference what init creates, so they may be used only between init and the
    // end of cleanup.
    Document &document() const { return *m_document; }
    Opening &opening() const { return *m_opening; }
    EditBuffer &buffer() const { return *m_buffer; }
    testing::FakeDialogs &dialogs() const { return m_platform->dialogs; }
    QString songPath(const QString &name) const { return m_platform->root() + QStringLiteral("/songs/") + name; }
    // Returns the full path of the written file, ready to serve as a document name or as the
    // answer to a dialog.
    QString writeSong(const QString &name, const QByteArray &bytes) const
    {
        return m_platform->writeFile(QStringLiteral("songs/") + name, bytes);
    }
    void setDocument(const QString &name, const QString &text, bool modified);
    void verifyDocument(const QString &name, const QString &text, bool modified);
    int callCount(DialogKind kind) const;
    // The document command behind a menu entry: New, Open, Save or SaveAs.
    void run(const QString &command);

    // Holds the folder under which the tests write their files and the fake dialogs that answer in
    // place of the user.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    // m_buffer and m_document point into the EditorText that init creates on the view. They own
    // nothing and must not be used once cleanup has released the view.
    EditBuffer *m_buffer = nullptr;     // the text's
    Document *m_document = nullptr;     // the text's
    std::unique_ptr<Opening> m_opening;
    // Filled by the callback given to Opening, so a path here means that the file was handed on as
    // an archive instead of being loaded as text.
    QStringList m_archivesShown; // what the archive picker was shown for
};

void tst_document::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // The application values are reached through one global accessor and would carry over from the
    // test before, so they are set back to their defaults before the start folder is chosen.
    appValues() = AppValues();
    appValues().startFolder = m_platform->root() + QStringLiteral("/songs");
    QDir().mkpath(appValues().startFolder);
    m_view = std::make_unique<QPlainTextEdit>();
    auto *text = new EditorText(m_view.get());
    m_buffer = &text->buffer();
    m_document = &text->document();
    m_archivesShown.clear();
    // The callback only records the path. No archive is unpacked in these tests, and the document
    // stays as it was when a path arrives here.
    m_opening = std::make_unique<Opening>(*text, nullptr, [this](const QString &archive) { m_archivesShown << archive; });
}

void tst_document::cleanup()
{
    // QVERIFY2 and QCOMPARE leave the function when they fail. The guard releases everything even
    // then, with Opening first because it was built on the text, then the view, and the platform
    // last.
    const auto done = qScopeGuard([this] {
        m_opening.reset();
        m_view.reset();
        m_platform.reset();
    });
    QVERIFY2(dialogs().errors().isEmpty(), qPrintable(dialogs().errors().join(QLatin1Char('\n'))));
    // Every queued answer must have been used. Queuing an answer is therefore also a check that
    // the dialog appeared: a refusal that told the user nothing would leave its Ok behind and fail
    // here.
    QCOMPARE(dialogs().pendingAnswers(), 0);
}

// The order matters: setting the text marks the document as modified, so the wanted flag has to be
// set last.
void tst_document::setDocument(const QString &name, const QString &text, bool modified)
{
    buffer().setText(text);
    document().setName(name);
    document().setModified(modified);
}

// Checks text, name, title and flag together. A failed QCOMPARE returns only from this helper, so
// the calling test is marked as failed but runs on. The title is expected to be the prefix and the
// name, which does not hold for a document from an archive, as that one adds the member's file
// name.
void tst_document::verifyDocument(const QString &name, const QString &text, bool modified)
{
    QCOMPARE(buffer().text(), text);
    QCOMPARE(document().name(), name);
    QCOMPARE(document().title(), titlePrefix + name);
    QCOMPARE(document().isModified(), modified);
}

int tst_document::callCount(DialogKind kind) const
{
    int count = 0;
    for (const testing::DialogCall &call : dialogs().calls())
        count += call.kind == kind ? 1 : 0;
    return count;
}

// Lets a data table name its command as text. An unknown command fails the test, although QFAIL
// leaves only this function.
void tst_document::run(const QString &command)
{
    if (command == QLatin1String("New"))
        document().NewDocument();
    else if (command == QLatin1String("Open"))
        opening().open({OpenSource::Dialog});
    else if (command == QLatin1String("Save"))
        document().SaveDocument();
    else if (command == QLatin1String("SaveAs"))
        document().SaveDocumentAs();
    else
        QFAIL(qPrintable(QStringLiteral("no document command ") + command));
}

void tst_document::saveThenOpenRoundTrip()
{
    const QString text = QStringLiteral("*HEAD\"ド～\"\r\n\r\n@A o4c4");
    const QString path = songPath(QStringLiteral("song.mus"));
    setDocument(untitled, text, true);

    dialogs().answerSaveFile(path);
    run(QStringLiteral("SaveAs"));
    // The full-width characters are two bytes each in CP932: 83 68 for the first and 81 60 for the
    // second. The blank line inside the text must come through unchanged.
    QCOMPARE(TestPlatform::readFile(path), savedBytes("*HEAD\"\x83\x68\x81\x60\"\r\n\r\n@A o4c4"));
    verifyDocument(path, text, false);

    const platform::FileRequest save = dialogs().calls().first().file;
    QCOMPARE(save.filter, QStringLiteral("MUSE File(*.mus)|*.mus|TEXT File(*.txt)|*.txt"));
    QVERIFY(save.overwritePrompt);
    QCOMPARE(save.startFolder, appValues().startFolder);

    // The save has cleared the flag, so New empties the document without a question. What Open
    // shows afterwards can then come only from the file.
    run(QStringLiteral("New"));
    QCOMPARE(buffer().text(), QString());

    dialogs().answerOpenFile(path);
    run(QStringLiteral("Open"));
    // Both the signature line and the line end added by the save are gone again, so the text
    // equals the one typed.
    verifyDocument(path, text, false);

    const platform::FileRequest open = dialogs().calls().last().file;
    QCOMPARE(dialogs().calls().last().kind, DialogKind::OpenFile);
    QCOMPARE(open.filter, QStringLiteral("Supported Files(*.txt;*.mus;*.lzh)|*.txt;*.mus;*.lzh|"
                                         "MUSE Files(*.mus)|*.mus|TEXT Files(*.txt)|*.txt|"
                                         "LHA Files(*.lzh)|*.lzh|All Files(*.*)|*.*"));
    QVERIFY(!open.overwritePrompt);
    QCOMPARE(open.startFolder, appValues().startFolder);
    // No message may appear on the whole way, neither about unsaved changes nor about characters
    // or size.
    QCOMPARE(callCount(DialogKind::Message), 0);
}

// name "file" stands for songs/doc.mus, written with disk unless disk is null.
void tst_document::guard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("disk");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<MessageAnswer>("answer");

    const QString file = QStringLiteral("file");
    // A null array means that no file is written, which is different from an empty file. Together
    // with the name "file" it gives the row where the document's file is missing.
    const QByteArray none;
    const QByteArray same = signatureBytes + "\r\nabc";
    const QByteArray changed = signatureBytes + "\r\nabd";
    const auto no = MessageAnswer::No;
    const auto yes = MessageAnswer::Yes;
    const auto cancel = MessageAnswer::Cancel;

    QTest::newRow("flag clear, untitled text") << untitled << none << "abc" << false << false << no;
    QTest::newRow("flag clear, file changed") << file << changed << "abc" << false << false << no;
    QTest::newRow("untitled, empty") << untitled << none << "" << true << false << no;
    // An untitled document with nothing or one blank in it counts as empty and may go without a
    // question. Two blanks already count as text.
    QTest::newRow("untitled, single blank") << untitled << none << " " << true << false << no;
    QTest::newRow("empty name, empty") << QString() << none << "" << true << false << no;
    QTest::newRow("empty name, single blank") << QString() << none << " " << true << false << no;
    QTest::newRow("untitled, two blanks, No") << untitled << none << "  " << true << true << no;
    QTest::newRow("untitled, text, No") << untitled << none << "abc" << true << true << no;
    QTest::newRow("untitled, text, Yes") << untitled << none << "abc" << true << true << yes;
    QTest::newRow("untitled, text, Cancel") << untitled << none << "abc" << true << true << cancel;
    QTest::newRow("empty name, text, No") << QString() << none << "abc" << true << true << no;
    QTest::newRow("empty name, text, Cancel") << QString() << none << "abc" << true << true << cancel;
    // A document from an archive asks even when it is empty, because the exception for empty text
    // covers only untitled and unnamed documents.
    QTest::newRow("archive, empty, No") << archive << none << "" << true << true << no;
    QTest::newRow("archive, text, Cancel") << archive << none << "abc" << true << true << cancel;
    QTest::newRow("archive, text, Yes") << archive << none << "abc" << true << true << yes;
    QTest::newRow("file unchanged") << file << same << "abc" << true << false << no;
    // The file is compared as it would load: the first line goes as a signature and the LF breaks
    // become CR LF, which leaves the text of the document. The flag is set, yet nothing would be
    // lost, so there is no question.
    QTest::newRow("file unchanged, LF breaks and another signature")
        << file << QByteArray(";Edited by another tool\nabc\ndef") << "abc\r\ndef" << true << false << no;
    QTest::newRow("file unchanged, lone CR breaks")
        << file << QByteArray(";Edited\rabc\r\rdef\r") << "abc\r\n\r\ndef\r\n" << true << false << no;
    QTest::newRow("file changed, No") << file << changed << "abc" << true << true << no;
    QTest::newRow("file changed, Yes") << file << changed << "abc" << true << true << yes;
    QTest::newRow("file changed, Cancel") << file << changed << "abc" << true << true << cancel;
    QTest::newRow("file differs in case, No")
        << file << QByteArray(signatureBytes + "\r\nABC") << "abc" << true << true << no;
    QTest::newRow("file missing, No") << file << none << "abc" << true << true << no;
}

void tst_document::guard()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, disk);
    QFETCH(QString, text);
    QFETCH(bool, modified);
    QFETCH(bool, asks);
    QFETCH(MessageAnswer, answer);

    // The placeholder is resolved here because the root folder is known only after init, while the
    // table is built before it.
    if (name == QLatin1String("file")) {
        name = songPath(QStringLiteral("doc.mus"));
        if (!disk.isNull())
            writeSong(QStringLiteral("doc.mus"), disk);
    }
    setDocument(name, text, modified);
    // An empty name is shown to the user as untitled. After Cancel the document really carries
    // that name, as the check at the end of the test expects.
    const QString asked = name.isEmpty() ? untitled : name;
    // Yes saves a document with a file of its own to that file, as Save does; only an
    // untitled or temporary document asks for a name.
    const bool ownFile = name != untitled && name != archive && !name.isEmpty();
    const QString savePath = ownFile ? name : songPath(QStringLiteral("saved.mus"));
    // The answers are queued in the order in which the dialogs appear: first the question, then
    // the save dialog if Yes has no file to write to.
    if (asks) {
        dialogs().answerMessage(answer);
        if (answer == MessageAnswer::Yes && !ownFile)
            dialogs().answerSaveFile(savePath);
    }

    run(QStringLiteral("New"));

    QCOMPARE(callCount(DialogKind::Message), asks ? 1 : 0);
    if (asks) {
        const MessageRequest question = dialogs().messages().first();
        QCOMPARE(question.text, QStringLiteral("ファイル ") + asked
                                    + QStringLiteral(" の内容は変更されています。変更を保存しますか？"));
        if (asked == untitled)
            QCOMPARE(question.text, QStringLiteral("ファイル 無題 の内容は変更されています。変更を保存しますか？"));
        QCOMPARE(question.title, QStringLiteral("Quillnote"));
        QCOMPARE(question.icon, MessageIcon::Question);
        QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    }
    if (answer == MessageAnswer::Yes) {
        // The sample texts that are saved are plain ASCII, for which Latin-1 and CP932 give the
        // same bytes.
        QCOMPARE(TestPlatform::readFile(savePath), savedBytes(text.toLatin1()));
        QCOMPARE(callCount(DialogKind::SaveFile), ownFile ? 0 : 1);
    }

    if (asks && answer == MessageAnswer::Cancel) {
        verifyDocument(asked, text, true);
    } else {
        QCOMPARE(buffer().text(), QString());
        // New leaves an empty name when the question was asked and answered with Yes or No, but
        // the untitled name when no question was needed.
        QCOMPARE(document().name(), asks ? QString() : untitled);
        QCOMPARE(document().title(), titlePrefix + document().name());
        QCOMPARE(document().sizeText(), QString());
    }
}

// The guard's Yes keeps the text only through a saved file: without one, New and Open stop.
void tst_document::guardYesWithoutASavedFileStops_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("New, save dialog cancelled") << QStringLiteral("New") << false;
    QTest::newRow("Open, save dialog cancelled") << QStringLiteral("Open") << false;
    QTest::newRow("New, write failed") << QStringLiteral("New") << true;
    QTest::newRow("Open, write failed") << QStringLiteral("Open") << true;
}

void tst_document::guardYesWithoutASavedFileStops()
{
    QFETCH(QString, command);
    QFETCH(bool, writeFails);
    setDocument(untitled, QStringLiteral("mine"), true);
    dialogs().answerMessage(MessageAnswer::Yes);
    if (writeFails) {
        // The folder does not exist, so the write fails after the dialog has given a name. The
        // second answer closes the message that tells of the failure.
        dialogs().answerSaveFile(songPath(QStringLiteral("missing/folder/x.mus")));
        dialogs().answerMessage(MessageAnswer::Ok);
    } else {
        dialogs().answerSaveFile(std::nullopt);
    }

    run(command);

    verifyDocument(untitled, QStringLiteral("mine"), true);
    // Open must stop at the failed or cancelled save, before its own dialog appears.
    QCOMPARE(callCount(DialogKind::OpenFile), 0);
}

void tst_document::sizeLimit_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("loads");
    QTest::newRow("open, 256000 bytes load") << Route::Dialog << 0 << true;
    QTest::newRow("open, 256001 bytes are refused") << Route::Dialog << 1 << false;
    QTest::newRow("command line, 256000 bytes load") << Route::CommandLine << 0 << true;
    QTest::newRow("command line, 256001 bytes are refused") << Route::CommandLine << 1 << false;
}

// A refused file leaves the document as it was: the old file after Open, the empty
// document at start-up.
void tst_document::sizeLimit()
{
    QFETCH(Route, route);
    QFETCH(int, extra);
    QFETCH(bool, loads);
    const bool dialog = route == Route::Dialog;
    const QString old = dialog ? writeSong(QStringLiteral("old.mus"), "old") : untitled;
    const QString oldText = dialog ? QStringLiteral("old") : QString();
    // On the command line the flag is set beforehand, and still no question comes up: the test
    // queues no answer for one and expects no message when the file loads.
    setDocument(old, oldText, !dialog);
    const QByteArray bytes = fileOfSize(extra);
    const QString path = writeSong(QStringLiteral("big.mus"), bytes);
    if (dialog)
        dialogs().answerOpenFile(path);
    if (!loads)
        dialogs().answerMessage(MessageAnswer::Ok);

    if (dialog)
        run(QStringLiteral("Open"));
    else
        opening().open({OpenSource::CommandLine, path});

    if (loads) {
        // The file has no signature line, so its last line end belongs to the text and stays.
        verifyDocument(path, QString::fromLatin1(bytes), !dialog);
        QCOMPARE(callCount(DialogKind::Message), 0);
        return;
    }
    verifyDocument(old, oldText, !dialog);
    QCOMPARE(callCount(DialogKind::Message), 1);
    const MessageRequest refusal = dialogs().messages().first();
    QCOMPARE(refusal.text, QStringLiteral("ファイルサイズが 256KB を超えています"));
    QCOMPARE(refusal.title, QStringLiteral("Quillnote"));
    QCOMPARE(refusal.buttons, MessageButtons::Ok);
}

// An archive is handed back to the caller untouched; only the size limit comes first.
// Our signature line and last line end do not count: a text of the limit saved here opens again.
void tst_document::textOfTheLimitSavesAndOpensAgain()
{
    const QString text = QString::fromLatin1(fileOfSize(0));
    const QString path = songPath(QStringLiteral("full.mus"));
    setDocument(untitled, text, true);
    dialogs().answerSaveFile(path);
    QVERIFY(document().SaveDocumentAs());
    // The file on disk is 256000 + 61 + 4 = 256065 bytes, more than the bare limit, and must still
    // open. The limit is therefore measured without the parts that the save adds.
    QCOMPARE(QFileInfo(path).size(), 256000 + signatureBytes.size() + 4);

    // The save has already cleared the flag; setting it again keeps this Open free of the
    // unsaved-changes question in any case.
    document().setModified(false);
    dialogs().answerOpenFile(path);
    run(QStringLiteral("Open"));

    verifyDocument(path, text, false);
    QCOMPARE(callCount(DialogKind::Message), 0);
}

// A longer text could not be opened here again once saved: the save warns first.
void tst_document::saveWarnsOverTheLimit_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("OK saves") << MessageAnswer::Ok;
    QTest::newRow("Cancel keeps the file") << MessageAnswer::Cancel;
}

void tst_document::saveWarnsOverTheLimit()
{
    QFETCH(MessageAnswer, answer);
    const QString path = writeSong(QStringLiteral("doc.mus"), "old");
    // At 256001 bytes the text is one over the limit, the smallest size at which the warning has
    // to come.
    const QString text = QString::fromLatin1(fileOfSize(1));
    setDocument(path, text, true);
    dialogs().answerMessage(answer);

    run(QStringLiteral("Save"));

    const MessageRequest warning = dialogs().messages().first();
    QCOMPARE(warning.text, QStringLiteral("この文書は 256KB を超えているため、保存したファイルはこのソフトでは開けません。\r\n"
                                          "保存を続けますか？"));
    QCOMPARE(warning.icon, MessageIcon::Warning);
    QCOMPARE(warning.buttons, MessageButtons::OkCancel);
    // Cancel leaves the flag set, as nothing was written, and the old file keeps its bytes.
    QCOMPARE(document().isModified(), answer != MessageAnswer::Ok);
    if (answer != MessageAnswer::Ok) {
        QCOMPARE(TestPlatform::readFile(path), QByteArray("old"));
        return;
    }
    QCOMPARE(TestPlatform::readFile(path), savedBytes(fileOfSize(1)));
    // As warned, it is refused when opened.
    document().setModified(false);
    dialogs().answerOpenFile(path);
    dialogs().answerMessage(MessageAnswer::Ok);
    run(QStringLiteral("Open"));
    QCOMPARE(dialogs().messages().last().text, QStringLiteral("ファイルサイズが 256KB を超えています"));
}

void tst_document::archiveExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Opening::LoadResult>("result");
    QTest::addColumn<QString>("message");
    // The test for an archive minds the case of the extension. SONG.LZH is read as text whatever
    // the name suggests, and only the lower-case form goes to the picker.
    QTest::newRow("upper-case extension is text")
        << QStringLiteral("SONG.LZH") << QByteArray("@A\r\n") << Opening::LoadResult::Loaded << QString();
    QTest::newRow("lower-case extension is an archive")
        << QStringLiteral("song.lzh") << QByteArray("-lh5-") << Opening::LoadResult::Archive << QString();
    QTest::newRow("size limit comes before the archive")
        << QStringLiteral("big.lzh") << fileOfSize(1) << Opening::LoadResult::NotLoaded
        << QStringLiteral("ファイルサイズが 256KB を超えています");
}

void tst_document::archiveExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(Opening::LoadResult, result);
    QFETCH(QString, message);
    setDocument(untitled, QString(), false);
    const QString path = writeSong(fileName, bytes);
    dialogs().answerOpenFile(path);
    if (!message.isEmpty())
        dialogs().answerMessage(MessageAnswer::Ok);

    const Opening::Result opened = opening().open({OpenSource::Dialog});

    QVERIFY(opened.result == result);
    // The path is reported for every outcome in the table, a refused file and an archive included,
    // so the caller can still tell which file was meant.
    QCOMPARE(opened.path, path);
    // Only an archive within the limit reaches the picker.
    QCOMPARE(m_archivesShown, result == Opening::LoadResult::Archive ? QStringList{path} : QStringList());
    if (result == Opening::LoadResult::Loaded) {
        verifyDocument(path, QString::fromLatin1(bytes), false);
        return;
    }
    verifyDocument(untitled, QString(), false);
    QCOMPARE(callCount(DialogKind::Message), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(dialogs().messages().first().text, message);
}

void tst_document::dropLoadsWithoutAskingForAFile()
{
    setDocument(untitled, QString(), false);
    const QString path = writeSong(QStringLiteral("dropped.mus"), "@A\r\no4c4\r\n");

    const Opening::Result opened = opening().open({OpenSource::Drop, path});

    QVERIFY(opened.result == Opening::LoadResult::Loaded);
    QCOMPARE(opened.path, path);
    verifyDocument(path, QStringLiteral("@A\r\no4c4\r\n"), false);
    // A clear flag means no question, and the path comes with the drop, so no dialog of any kind
    // may have been shown up to here.
    QVERIFY(dialogs().calls().isEmpty());

    // A drop is opened once: the next Open asks for a file.
    dialogs().answerOpenFile(std::nullopt);
    run(QStringLiteral("Open"));
    QCOMPARE(callCount(DialogKind::OpenFile), 1);
    verifyDocument(path, QStringLiteral("@A\r\no4c4\r\n"), false);
}

void tst_document::cancelledGuardStopsTheDrop()
{
    setDocument(untitled, QStringLiteral("mine"), true);
    const QString path = writeSong(QStringLiteral("dropped.mus"), "dropped");
    dialogs().answerMessage(MessageAnswer::Cancel);
    opening().open({OpenSource::Drop, path});
    verifyDocument(untitled, QStringLiteral("mine"), true);

    // The next Open asks for a file again.
    document().setModified(false);
    dialogs().answerOpenFile(std::nullopt);
    run(QStringLiteral("Open"));
    QCOMPARE(callCount(DialogKind::OpenFile), 1);
    QCOMPARE(buffer().text(), QStringLiteral("mine"));
}

// After the guard's No, a command that loads nothing leaves the document as it was.
void tst_document::openChangesNothingUnlessAFileLoads_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("messageStart");
    QTest::newRow("cancelled dialog") << Refusal::CancelledDialog << QString();
    QTest::newRow("missing file") << Refusal::MissingFile << QStringLiteral("ファイル %1 を開けませんでした。");
    QTest::newRow("folder") << Refusal::Folder << QStringLiteral("ファイル %1 を開けませんでした。");
    QTest::newRow("too large") << Refusal::TooLarge << QStringLiteral("ファイルサイズが 256KB を超えています");
    // The caller unpacks archives; the document itself leaves them alone.
    QTest::newRow("archive") << Refusal::Archive << QString();
    QTest::newRow("bad bytes declined") << Refusal::BadBytesDeclined << QStringLiteral("ファイル %1 には");
}

void tst_document::openChangesNothingUnlessAFileLoads()
{
    QFETCH(Refusal, refusal);
    QFETCH(QString, messageStart);
    // The file on disk says "old" while the document says "mine", so the guard really has a change
    // to ask about and its No is used.
    const QString old = writeSong(QStringLiteral("old.mus"), signatureBytes + "\r\nold");
    setDocument(old, QStringLiteral("mine"), true);

    QString path;
    switch (refusal) {
    case Refusal::CancelledDialog: break;
    case Refusal::MissingFile: path = songPath(QStringLiteral("missing.mus")); break;
    case Refusal::Folder: path = songPath(QStringLiteral("folder.mus")); QDir().mkpath(path); break;
    case Refusal::TooLarge: path = writeSong(QStringLiteral("big.mus"), fileOfSize(1)); break;
    case Refusal::Archive: path = writeSong(QStringLiteral("song.lzh"), "-lh5-"); break;
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // and d would become part of it.
    case Refusal::BadBytesDeclined: path = writeSong(QStringLiteral("bad.mus"), "ab\xFF" "cd"); break;
    }
    dialogs().answerMessage(MessageAnswer::No);
    // An empty path stands for the cancelled dialog, which answers with no file.
    dialogs().answerOpenFile(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    if (!messageStart.isEmpty())
        dialogs().answerMessage(refusal == Refusal::BadBytesDeclined ? MessageAnswer::No : MessageAnswer::Ok);

    run(QStringLiteral("Open"));

    verifyDocument(old, QStringLiteral("mine"), true);
    const QList<MessageRequest> messages = dialogs().messages();
    // The first message is the question about unsaved changes. A second one follows only where the
    // refusal has something to tell, so a cancelled dialog and an archive stay at one.
    QCOMPARE(messages.size(), messageStart.isEmpty() ? 1 : 2);
    if (messageStart.isEmpty())
        return;
    const MessageRequest told = messages.last();
    // The message about the size names no file and has no %1. Calling arg on it would print a
    // warning from Qt, so the path is filled in only where there is a place for it.
    const QString start = messageStart.contains(QLatin1String("%1")) ? messageStart.arg(path) : messageStart;
    QVERIFY2(told.text.startsWith(start), qPrintable(told.text));
    QCOMPARE(told.title, QStringLiteral("Quillnote"));
    if (refusal == Refusal::MissingFile || refusal == Refusal::Folder)
        QCOMPARE(told.icon, MessageIcon::Stop);
}

void tst_document::signatureLineRemovedOnEveryLoad_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<bool>("modified");
    QTest::newRow("open dialog") << Route::Dialog << false;
    QTest::newRow("drop") << Route::Drop << false;
    QTest::newRow("command line") << Route::CommandLine << true;
}

void tst_document::signatureLineRemovedOnEveryLoad()
{
    QFETCH(Route, route);
    QFETCH(bool, modified);
    // The first line differs from our signature in both wording and length, so neither may be
    // assumed when it is removed. The last line end stays here, whereas it is dropped after our
    // own signature, because there the save had added it.
    const QString path = writeSong(
        QStringLiteral("other.mus"),
        ";Edited by a different editor whose line is much longer than our own signature line\r\n"
        "@A\r\no4c4\r\n");
    switch (route) {
    case Route::Dialog:
        setDocument(untitled, QString(), false);
        dialogs().answerOpenFile(path);
        run(QStringLiteral("Open"));
        break;
    case Route::Drop:
        setDocument(untitled, QString(), false);
        opening().open({OpenSource::Drop, path});
        break;
    // The document is left as init made it, with a clear flag. The expected flag is set all the
    // same, so it is the command line load that sets it.
    case Route::CommandLine:
        opening().open({OpenSource::CommandLine, path});
        break;
    }
    verifyDocument(path, QStringLiteral("@A\r\no4c4\r\n"), modified);
}

void tst_document::badBytesLoadAsReplacementOnYes()
{
    setDocument(untitled, QString(), false);
    const QString path = writeSong(QStringLiteral("bad.mus"), "ab\xFF" "cd");
    dialogs().answerOpenFile(path);
    dialogs().answerMessage(MessageAnswer::Yes);

    run(QStringLiteral("Open"));

    verifyDocument(path, QStringLiteral("ab\uFFFDcd"), false);
    const MessageRequest question = dialogs().messages().first();
    // The byte is counted from one: FF follows a and b and is therefore number 3. CP932 has no
    // character for it.
    QCOMPARE(question.text,
             QStringLiteral("ファイル ") + path
                 + QStringLiteral(" には Shift-JIS の文字として読めないバイトがあります（3 バイト目）。\r\n"
                                  "読めない部分を「\uFFFD」に置き換えて開きますか？"));
    QCOMPARE(question.icon, MessageIcon::Warning);
    QCOMPARE(question.buttons, MessageButtons::YesNo);
}

// Opening a named pipe would wait for a writer for good; it is refused at once on every
// way in, with the reason.
void tst_document::pipeIsRefusedWithTheReason_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("open dialog") << Route::Dialog << "pipe.mus";
    // The name looks like an archive, but the kind of file is checked first, so the pipe must not
    // reach the picker either.
    QTest::newRow("open dialog, archive name") << Route::Dialog << "pipe.lzh";
    QTest::newRow("drop") << Route::Drop << "pipe.mus";
    QTest::newRow("command line") << Route::CommandLine << "pipe.mus";
}

void tst_document::pipeIsRefusedWithTheReason()
{
    QFETCH(Route, route);
    QFETCH(QString, fileName);
    const QString path = songPath(fileName);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // With the flag clear no question is asked on any route, which leaves the refusal as the
    // single message.
    setDocument(untitled, QStringLiteral("mine"), false);
    if (route == Route::Dialog)
        dialogs().answerOpenFile(path);
    // One answer serves every route, since the refusal is shown for a dropped file and for one
    // from the command line just as for one from the dialog.
    dialogs().answerMessage(MessageAnswer::Ok);

    switch (route) {
    case Route::Dialog:
        QVERIFY(opening().open({OpenSource::Dialog}).result == Opening::LoadResult::NotLoaded);
        break;
    case Route::Drop:
        QVERIFY(opening().open({OpenSource::Drop, path}).result == Opening::LoadResult::NotLoaded);
        break;
    case Route::CommandLine:
        opening().open({OpenSource::CommandLine, path});
        break;
    }

    verifyDocument(untitled, QStringLiteral("mine"), false);
    QCOMPARE(dialogs().messages().size(), 1);
    const MessageRequest told = dialogs().messages().first();
    QCOMPARE(told.text, QStringLiteral("ファイル ") + path
                            + QStringLiteral(" を開けませんでした。\r\n普通のファイルではありません（パイプや装置など）。"));
    QCOMPARE(told.icon, MessageIcon::Stop);
}

// Without a start folder the dialogs start in the document's folder, else in the folder
// last used in this run, else at home; Save As proposes the document's file name, or the
// name of a file taken from an archive. Paths are under the test's root; "temporary" is a
// document taken from an archive.
void tst_document::dialogsStartWhereTheUserWorks_data()
{
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QString>("documentFile");
    QTest::addColumn<QString>("usedFile"); // a file chosen in another dialog after the load
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("proposedName");

    QTest::newRow("start folder") << "songs" << "other/a.mus" << "used/b.mid" << "songs" << "a.mus";
    QTest::newRow("document's folder") << "" << "other/a.mus" << "used/b.mid" << "other" << "a.mus";
    // A configured start folder that does not exist is passed over, and the search goes on with
    // the folder of the document.
    QTest::newRow("start folder gone") << "gone" << "other/a.mus" << "" << "other" << "a.mus";
    QTest::newRow("untitled: last folder used") << "" << "" << "used/b.mid" << "used" << "";
    // The member lies in a cache folder, but neither dialog may start there. Only its file name
    // survives, as the proposal for Save As.
    QTest::newRow("temporary: last folder used") << "" << "temporary" << "used/b.mid" << "used" << "a.mus";
    QTest::newRow("untitled, nothing used: home") << "" << "" << "" << "home" << "";
    QTest::newRow("document's folder gone: home") << "" << "gone/a.mus" << "" << "home" << "a.mus";
}

void tst_document::dialogsStartWhereTheUserWorks()
{
    QFETCH(QString, startFolder);
    QFETCH(QString, documentFile);
    QFETCH(QString, usedFile);
    QFETCH(QString, folder);
    QFETCH(QString, proposedName);
    const QString root = m_platform->root() + QLatin1Char('/');
    appValues().startFolder = startFolder.isEmpty() ? QString() : root + startFolder;
    if (documentFile == QLatin1String("temporary")) {
        // This goes through Opening and not through setDocument, because the file name of the
        // member is known to the document only after a real load.
        const QString member = m_platform->writeFile(QStringLiteral("cache/quilltemp1/a.mus"), "@A");
        QVERIFY(opening().open({OpenSource::ArchiveMember, member}).result == Opening::LoadResult::Loaded);
    } else if (documentFile.startsWith(QLatin1String("gone/"))) {
        setDocument(root + documentFile, QStringLiteral("@A"), true);
    } else if (!documentFile.isEmpty()) {
        setDocument(m_platform->writeFile(documentFile, "@A"), QStringLiteral("@A"), true);
    }
    // The folder is remembered after the document is in place, so it is the last one used. The row
    // with a document of its own then shows that the document's folder comes before it.
    if (!usedFile.isEmpty())
        rememberFileFolder(m_platform->writeFile(usedFile, "MThd"));
    document().setModified(false);
    // Both dialogs are cancelled, so Open leaves the document as it is for Save As, and neither
    // changes a folder for the other.
    dialogs().answerOpenFile(std::nullopt);
    dialogs().answerSaveFile(std::nullopt);

    run(QStringLiteral("Open"));
    run(QStringLiteral("SaveAs"));

    const platform::FileRequest open = dialogs().calls().at(0).file;
    const platform::FileRequest save = dialogs().calls().at(1).file;
    QCOMPARE(open.startFolder, root + folder);
    QCOMPARE(open.fileName, QString());
    QCOMPARE(save.startFolder, root + folder);
    QCOMPARE(save.fileName, proposedName);
}

// Saved into a folder, then New: the next Open starts where the song went.
void tst_document::openAfterSavingStartsWhereTheSongWent()
{
    // A start folder would win over the last folder used and hide what this test looks for.
    appValues().startFolder.clear();
    const QString saved = m_platform->root() + QStringLiteral("/mine/song.mus");
    QVERIFY(QDir().mkpath(m_platform->root() + QStringLiteral("/mine")));
    setDocument(untitled, QStringLiteral("@A"), true);
    dialogs().answerSaveFile(saved);
    QVERIFY(document().SaveDocumentAs());
    run(QStringLiteral("New"));
    dialogs().answerOpenFile(std::nullopt);

    run(QStringLiteral("Open"));

    // The save dialog itself still starts at home, as an untitled document has no folder and
    // nothing was used before. Only the file chosen in it moves the next dialog.
    QCOMPARE(dialogs().calls().at(0).file.startFolder, m_platform->root() + QStringLiteral("/home"));
    QCOMPARE(dialogs().calls().at(1).file.startFolder, m_platform->root() + QStringLiteral("/mine"));
}

// Save writes a named file directly; every other name asks for one.
void tst_document::saveTarget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asksForName");
    QTest::newRow("untitled") << untitled << true;
    QTest::newRow("empty name") << QString() << true;
    QTest::newRow("archive") << archive << true;
    QTest::newRow("file") << QStringLiteral("file") << false;
}

void tst_document::saveTarget()
{
    QFETCH(QString, name);
    QFETCH(bool, asksForName);
    if (name == QLatin1String("file"))
        name = writeSong(QStringLiteral("doc.mus"), "old");
    setDocument(name, QStringLiteral("new"), true);
    if (asksForName)
        dialogs().answerSaveFile(std::nullopt);

    run(QStringLiteral("Save"));

    QCOMPARE(callCount(DialogKind::SaveFile), asksForName ? 1 : 0);
    // A cancelled dialog leaves name, text and flag alone, the empty name included. With a file of
    // its own the document is written at once and the flag is cleared.
    verifyDocument(name, QStringLiteral("new"), asksForName);
    if (!asksForName)
        QCOMPARE(TestPlatform::readFile(name), savedBytes("new"));
}

// A name typed without an extension gets the chosen filter's before the dialog's
// overwrite question, so that question is about the file written.
void tst_document::saveAsGivesTheFiltersExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("MUSE filter") << "hajimete" << 0 << "hajimete.mus";
    QTest::newRow("TEXT filter") << "hajimete" << 1 << "hajimete.txt";
    QTest::newRow("own extension kept") << "hajimete.txt" << 0 << "hajimete.txt";
}

void tst_document::saveAsGivesTheFiltersExtension()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    // This file is what the bare name would miss: "hajimete" does not exist, while "hajimete.mus"
    // does and is the one to be overwritten in the first row.
    writeSong(QStringLiteral("hajimete.mus"), "old");
    setDocument(untitled, QStringLiteral("new"), true);
    // The number picks the filter by its place in the list, counted from zero: 0 is *.mus and 1 is
    // *.txt.
    dialogs().answerSaveFile(songPath(typed), filter);

    QVERIFY(document().SaveDocumentAs());

    const testing::DialogCall save = dialogs().calls().first();
    QVERIFY(save.file.suffixFromFilter);
    // The path that leaves the dialog already has its extension, so the document adds nothing
    // afterwards.
    QCOMPARE(save.chosenFile, std::optional<QString>(songPath(written)));
    verifyDocument(songPath(written), QStringLiteral("new"), false);
    QCOMPARE(TestPlatform::readFile(songPath(written)), savedBytes("new"));
    // The name as typed must not turn up as a second file beside the one with the extension.
    QVERIFY(!QFileInfo::exists(songPath(QStringLiteral("hajimete"))));
}

void tst_document::failedWriteIsToldAndKeepsTheFlag_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::newRow("Save As into a missing folder") << QStringLiteral("SaveAs") << QStringLiteral("no/such/x.mus");
    QTest::newRow("Save As onto a folder") << QStringLiteral("SaveAs") << QStringLiteral("folder.mus");
    QTest::newRow("Save into a missing folder") << QStringLiteral("Save") << QStringLiteral("no/such/x.mus");
    QTest::newRow("Save onto a folder") << QStringLiteral("Save") << QStringLiteral("folder.mus");
}

void tst_document::failedWriteIsToldAndKeepsTheFlag()
{
    QFETCH(QString, command);
    QFETCH(QString, target);
    const QString path = songPath(target);
    // A folder with the name of a song makes the second kind of target: the path exists, but no
    // file can be written there.
    QDir().mkpath(songPath(QStringLiteral("folder.mus")));
    const QString name = command == QLatin1String("Save") ? path : untitled;
    setDocument(name, QStringLiteral("mine"), true);
    if (command == QLatin1String("SaveAs"))
        dialogs().answerSaveFile(path);
    dialogs().answerMessage(MessageAnswer::Ok);

    run(command);

    // After a failed Save As the document keeps its untitled name and does not take on the path
    // that could not be written.
    verifyDocument(name, QStringLiteral("mine"), true);
    QVERIFY(!QFileInfo(path).isFile());
    const MessageRequest told = dialogs().messages().first();
    const QString start = QStringLiteral("ファイル ") + path + QStringLiteral(" に保存できませんでした。");
    QVERIFY2(told.text.startsWith(start), qPrintable(told.text));
    QCOMPARE(told.icon, MessageIcon::Stop);
    QCOMPARE(told.title, QStringLiteral("Quillnote"));
}

// A new file replaces the old one: a second link to the old file keeps the old bytes, and
// nothing else is left in the folder.
void tst_document::writeReplacesTheFileAtomically()
{
    const QString path = writeSong(QStringLiteral("doc.mus"), "old");
    const QString link = songPath(QStringLiteral("link.mus"));
    // Both names now lead to the same file. Writing into that file would change the bytes under
    // both, while putting a new file in its place changes only the first name.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    setDocument(path, QStringLiteral("new"), true);

    run(QStringLiteral("Save"));

    QCOMPARE(TestPlatform::readFile(path), savedBytes("new"));
    QCOMPARE(TestPlatform::readFile(link), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left over from the save would show.
    QCOMPARE(QDir(songPath(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("doc.mus"), QStringLiteral("link.mus")}));
    QVERIFY(!document().isModified());
}

void tst_document::writableFileInALockedFolderIsWrittenInPlace()
{
    const QString path = writeSong(QStringLiteral("locked/doc.mus"), "old");
    const QString folder = songPath(QStringLiteral("locked"));
    // Without write permission on the folder no second file can be created beside the song, but
    // the song itself may still be written.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The permission is given back on every way out of the test, a failed check included, so that
    // the folder can be cleared away later.
    const auto unlock = qScopeGuard([folder] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    setDocument(path, QStringLiteral("new"), true);
    // Root may create files in a folder whatever its mode, so in a run as root the permission bits
    // alone would not keep the folder locked. The object lives to the end of the test and goes
    // before the permission is restored.
    const FolderModesBindRoot asAUser;

    run(QStringLiteral("Save"));

    QCOMPARE(TestPlatform::readFile(path), savedBytes("new"));
    QVERIFY(!document().isModified());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.mus")});
}

void tst_document::fullDiskKeepsTheOldSongAndTellsWhy_data()
{
    QTest::addColumn<bool>("lockedFolder");
    QTest::addColumn<QString>("command");
    QTest::newRow("a new file replaces the old") << false << QStringLiteral("Save");
    QTest::newRow("a locked folder: written in place") << true << QStringLiteral("Save");
    // Yes to the unsaved-changes question saves first; the text may go only once it is saved.
    QTest::newRow("New, saving the changes in place") << true << QStringLiteral("New");
}

// A song of 148,500 bytes grown by a 100 KB paste meets a disk that takes only 200,000
// bytes of a file: the old song stays as it was, and the user is told where and why.
void tst_document::fullDiskKeepsTheOldSongAndTellsWhy()
{
    QFETCH(bool, lockedFolder);
    QFETCH(QString, command);
    QString song;
    // 13500 lines of ten bytes make 135000, or 135065 with what the save adds. The old file thus
    // fits under the limit of 200000, and the grown one, at 235065, does not.
    for (int i = 0; i < 13500; ++i)
        song += QStringLiteral("o4cdefga\r\n");
    // The file has to be written before the folder is locked, as it could not be created there
    // afterwards.
    const QString path = writeSong(QStringLiteral("locked/song.mus"), savedBytes(song.toLatin1()));
    const QByteArray old = TestPlatform::readFile(path);
    const QString folder = songPath(QStringLiteral("locked"));
    if (lockedFolder)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto unlock = qScopeGuard([folder] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    const QString text = song + QString(100000, u'x');
    setDocument(path, text, true);
    // With New there are two messages: Yes to saving the changes, then Ok to the report that the
    // save failed. Save alone shows just the report.
    if (command == QLatin1String("New"))
        dialogs().answerMessage(MessageAnswer::Yes);
    dialogs().answerMessage(MessageAnswer::Ok);
    {
        // The inner block ends both restrictions before the results are read, so the checks below
        // run under normal conditions.
        const FolderModesBindRoot asAUser;
        const testing::FileSizeLimit fullDisk(200000);
        // If the limit could not be set, the save would succeed and the test would mean nothing,
        // so it stops here instead.
        QVERIFY(fullDisk.isSet());
        run(command);
    }

    // The old bytes must be complete. In the locked folder this asks the most, since the write
    // goes to the very file that holds them.
    QVERIFY(TestPlatform::readFile(path) == old);
    QVERIFY(buffer().text() == text);
    QCOMPARE(document().name(), path);
    QVERIFY(document().isModified());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("song.mus")});
    QCOMPARE(dialogs().messages().size(), command == QLatin1String("New") ? 2 : 1);
    const MessageRequest told = dialogs().messages().last();
    QCOMPARE(told.text, QStringLiteral("ファイル ") + path + QStringLiteral(" に保存できませんでした。\r\n")
                            + QStringLiteral("ファイルが大きすぎます。"));
    QCOMPARE(told.icon, MessageIcon::Stop);
}

void tst_document::unencodableCharactersAreShownFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("Save As, OK") << QStringLiteral("SaveAs") << MessageAnswer::Ok;
    QTest::newRow("Save As, Cancel") << QStringLiteral("SaveAs") << MessageAnswer::Cancel;
    QTest::newRow("Save, OK") << QStringLiteral("Save") << MessageAnswer::Ok;
    QTest::newRow("Save, Cancel") << QStringLiteral("Save") << MessageAnswer::Cancel;
}

void tst_document::unencodableCharactersAreShownFirst()
{
    QFETCH(QString, command);
    QFETCH(MessageAnswer, answer);
    const QString path = writeSong(QStringLiteral("doc.mus"), "old");
    const QString name = command == QLatin1String("Save") ? path : untitled;
    // The first accented letter comes twice and the emoji takes two UTF-16 units. The message must
    // name each character once, in order of first appearance, and the file must get one question
    // mark per character, not per unit.
    const QString text = QStringLiteral("a\u00E9b\U0001F600c\u00E9～");
    setDocument(name, text, true);
    // The dialog for the name comes before the question about the characters, and Cancel there
    // gives up the whole save.
    if (command == QLatin1String("SaveAs"))
        dialogs().answerSaveFile(path);
    dialogs().answerMessage(answer);

    run(command);

    const MessageRequest question = dialogs().messages().first();
    QCOMPARE(question.text, QStringLiteral("次の文字は Shift-JIS で保存できないため「?」になります。\r\n"
                                           "\u00E9\U0001F600\r\n保存を続けますか？"));
    QCOMPARE(question.icon, MessageIcon::Warning);
    QCOMPARE(question.buttons, MessageButtons::OkCancel);
    QCOMPARE(question.title, QStringLiteral("Quillnote"));
    if (answer == MessageAnswer::Ok) {
        QCOMPARE(TestPlatform::readFile(path), savedBytes("a?b?c?\x81\x60"));
        // The question marks go to the file only. The document keeps its own characters and still
        // counts as saved.
        verifyDocument(path, text, false);
    } else {
        QCOMPARE(TestPlatform::readFile(path), QByteArray("old"));
        verifyDocument(name, text, true);
    }
}

void tst_document::sizeDisplayFollowsEveryChange()
{
    document().setModified(false);
    // The character takes two bytes in CP932, so the size is 768 * 2 = 1536 bytes, or 1.5 KB at
    // 1024 bytes each. The signature line is not counted.
    buffer().setText(QString(768, QChar(0x3042))); // 1536 bytes
    QCOMPARE(document().sizeText(), QStringLiteral(" 1.5KB"));
    QVERIFY(document().isModified());

    document().setModified(false);
    buffer().setSelStart(0);
    buffer().setSelText(QStringLiteral("x"));
    // One more byte gives 1537 / 1024 = 1.50098, which is shown with three decimals as 1.501.
    // Replacing a selection updates the size and the flag just as setting the whole text does.
    QCOMPARE(document().sizeText(), QStringLiteral(" 1.501KB"));
    QVERIFY(document().isModified());
}

void tst_document::startWizardQuestion_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("Yes") << MessageAnswer::Yes;
    QTest::newRow("No") << MessageAnswer::No;
}

void tst_document::startWizardQuestion()
{
    QFETCH(MessageAnswer, answer);
    const QString path = writeSong(QStringLiteral("doc.mus"), "abc");
    // The file holds the same text as the document, which is enough for New to ask nothing. This
    // question comes up all the same.
    setDocument(path, QStringLiteral("abc"), true);
    dialogs().answerMessage(answer);

    QCOMPARE(document().StartWizard(), answer == MessageAnswer::Yes);

    const MessageRequest question = dialogs().messages().first();
    QCOMPARE(question.text, QStringLiteral("この文書のこれまでの変更が破棄されます。続けますか？"));
    QCOMPARE(question.title, QStringLiteral("Songseedの起動"));
    QCOMPARE(question.icon, MessageIcon::Question);
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.defaultButton, std::optional<MessageAnswer>(MessageAnswer::No));
    // Yes takes away only the name. The text and the flag stay as they were, and No changes
    // nothing.
    verifyDocument(answer == MessageAnswer::Yes ? QString() : path, QStringLiteral("abc"), true);
}

// A load replaces the text and clears the flag in one step: the flag never flickers on.
void tst_document::openSetsTheModifiedFlagOnce_data()
{
    QTest::addColumn<bool>("modifiedBefore");
    QTest::addColumn<QList<bool>>("told");
    // A load from a modified document tells the cleared flag once. From a saved one nothing
    // changes, so any signal would mean that the flag had gone on and off in between.
    QTest::newRow("from a modified document") << true << QList<bool>{false};
    QTest::newRow("from a saved document") << false << QList<bool>{};
}

void tst_document::openSetsTheModifiedFlagOnce()
{
    QFETCH(bool, modifiedBefore);
    QFETCH(QList<bool>, told);
    const QString old = writeSong(QStringLiteral("old.mus"), "old");
    setDocument(old, QStringLiteral("mine"), modifiedBefore);
    if (modifiedBefore)
        dialogs().answerMessage(MessageAnswer::No);
    const QString path = writeSong(QStringLiteral("other.mus"), "other");
    dialogs().answerOpenFile(path);
    // The spies are set up after setDocument, whose own changes of the flag would otherwise be
    // counted.
    QSignalSpy modified(&document(), &Document::modifiedChanged);
    QSignalSpy size(&document(), &Document::sizeTextChanged);

    run(QStringLiteral("Open"));

    verifyDocument(path, QStringLiteral("other"), false);
    QList<bool> seen;
    for (const QList<QVariant> &signal : modified)
        seen << signal.at(0).toBool();
    QCOMPARE(seen, told);
    QCOMPARE(size.last().at(0).toString(), QStringLiteral(" 5Bytes"));
}

void tst_document::eachChangeOfStateIsSignalled()
{
    QSignalSpy name(&document(), &Document::nameChanged);
    QSignalSpy title(&document(), &Document::titleChanged);
    QSignalSpy modified(&document(), &Document::modifiedChanged);
    QSignalSpy size(&document(), &Document::sizeTextChanged);
    QCOMPARE(document().name(), untitled);
    QCOMPARE(document().title(), titlePrefix + untitled);
    QVERIFY(!document().isModified());

    document().setName(QStringLiteral("/songs/a.mus"));
    document().setName(QStringLiteral("/songs/a.mus"));
    // Setting the same name again is no change and sends no signal.
    QCOMPARE(name.count(), 1);
    QCOMPARE(name.last().at(0).toString(), QStringLiteral("/songs/a.mus"));
    QCOMPARE(title.last().at(0).toString(), QStringLiteral("Quillnote --/songs/a.mus"));

    buffer().setText(QStringLiteral("abc"));
    buffer().setText(QStringLiteral("abd"));
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.last().at(0).toBool(), true);
    // Both texts are three bytes long, so the size shown stays the same and is signalled once. The
    // flag is likewise told only when the first text sets it.
    QCOMPARE(size.count(), 1);
    QCOMPARE(size.last().at(0).toString(), QStringLiteral(" 3Bytes"));

    // An archive member shows its file name in the title, not the document name.
    const QString member = writeSong(QStringLiteral("inner.mus"), "x");
    // The document is modified at this point, yet loading an archive member asks nothing. It
    // leaves the flag set, since the text has no file of its own yet.
    QVERIFY(opening().open({OpenSource::ArchiveMember, member}).result == Opening::LoadResult::Loaded);
    QCOMPARE(name.last().at(0).toString(), archive);
    QCOMPARE(title.last().at(0).toString(), titlePrefix + archive + QStringLiteral("- inner.mus"));
    QVERIFY(document().isModified());
}

// The tests use a QPlainTextEdit, and widgets need a QApplication, which QTEST_MAIN creates when
// the Widgets module is linked.
QTEST_MAIN(tst_document)
#include "tst_document.moc"
