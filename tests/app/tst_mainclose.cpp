// Tests of the main window's close: placement and font stored on every close request, then
// the unsaved-changes guard that may keep the window open.
#include "app/Form1.h"
#include "core/Cp932.h"
#include "editor/Document.h"
#include "editor/DocumentText.h"
#include "editor/EditBuffer.h"
#include "support/IniText.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

using testing::iniText;
using testing::sectionLines;
using testing::sectionLinesOfFile;
using testing::settingKeys;
using testing::settingValue;

namespace {

// A main window as start-up leaves it: loaded from the settings file and shown.
std::unique_ptr<Form1> shownWindow()
{
    // Each test creates its TestPlatform, and writes any settings file it needs, before calling
    // this, because load() reads the settings during the call.
    auto window = std::make_unique<Form1>();
    window->load(QString());
    window->show();
    return window;
}

// Puts the window's document into a known state without going through a file or dialog. The
// modified flag goes last so that it ends up as asked, whatever setText() and setName() do to it.
void setDocument(Form1 &window, const QString &name, const QString &text, bool modified)
{
    window.buffer().setText(text);
    window.document().setName(name);
    window.document().setModified(modified);
}

// Builds the exact Japanese question, spaces around the name included, because
// asksAboutChangedDocument() compares the whole string. For 無題 it gives "ファイル 無題
// の内容は変更されています。変更を保存しますか？".
QString question(const QString &name)
{
    return QStringLiteral("ファイル ") + name + QStringLiteral(" の内容は変更されています。変更を保存しますか？");
}

} // namespace

// Qt Test runs each private slot as a test and calls it once per row of the slot with the same
// name plus _data. Platform and window are locals of the test functions, so no row sees the files,
// settings or queued answers of another.
class tst_mainclose : public QObject {
    Q_OBJECT

private slots:
    void placementAndFontStoredOnEveryRequest_data();
    void placementAndFontStoredOnEveryRequest();
    void storedPlacementRestoresSameRectangle();
    void closesWithoutAsking_data();
    void closesWithoutAsking();
    void asksAboutChangedDocument_data();
    void asksAboutChangedDocument();
    void answerDecidesClose_data();
    void answerDecidesClose();
    void yesSavesToTheDocumentsOwnFile_data();
    void yesSavesToTheDocumentsOwnFile();
};

void tst_mainclose::placementAndFontStoredOnEveryRequest_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("cancelled");

    // The rows pair each window state with its stored digit: 0 normal, 1 minimised, 2 maximised.
    // The sizes 10.5 and 11.25 check that fractions are kept, while 9 and 12 must be written
    // without a decimal part.
    QTest::newRow("normal, 9 pt, closes") << Qt::WindowNoState << "0" << 9.0 << "9" << false << false << false;
    QTest::newRow("normal, 10.5 pt bold italic, cancelled")
        << Qt::WindowNoState << "0" << 10.5 << "10.5" << true << true << true;
    QTest::newRow("maximised, 12 pt bold, closes") << Qt::WindowMaximized << "2" << 12.0 << "12" << true << false << false;
    QTest::newRow("minimised, 11.25 pt italic, cancelled")
        << Qt::WindowMinimized << "1" << 11.25 << "11.25" << false << true << true;
}

void tst_mainclose::placementAndFontStoredOnEveryRequest()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QString, stateText);
    QFETCH(double, size);
    QFETCH(QString, sizeText);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, cancelled);

    testing::TestPlatform platform;
    const std::unique_ptr<Form1> window = shownWindow();
    window->setWindowState(state);
    QFont font = window->buffer().font();
    font.setFamily(QStringLiteral("Quill Test Mono"));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    window->buffer().setFont(font);
    // The cancelled column doubles as the modified flag. An unmodified document closes without a
    // question; a modified untitled one with text brings up the question, which the queued Cancel
    // then answers.
    setDocument(*window, Document::untitledName(), QStringLiteral("@A c"), cancelled);
    if (cancelled)
        platform.dialogs.answerMessage(MessageAnswer::Cancel);
    // A spy records only what is emitted after its construction, so it has to exist before
    // close().
    QSignalSpy ended(window.get(), &Form1::programEnded);

    // close() returns false when the window refuses the close event. The checks on the settings
    // file below run in both cases, which is what shows that storing doesn't depend on the
    // outcome.
    QCOMPARE(window->close(), !cancelled);

    QCOMPARE(ended.count(), cancelled ? 0 : 1);
    const QStringList placement = sectionLinesOfFile(platform.settingsFile(), QStringLiteral("Window"));
    // Comparing the complete key list also fixes the order of the keys and rules out extra ones.
    QCOMPARE(settingKeys(placement), QStringList({QStringLiteral("WindowState"), QStringLiteral("top"),
                                             QStringLiteral("left"), QStringLiteral("height"),
                                             QStringLiteral("width")}));
    QCOMPARE(settingValue(placement, QStringLiteral("WindowState")), stateText);
    // mid(1) skips WindowState, which has just been compared. The four measurements depend on the
    // screen and window system, so they only have to be whole numbers; toInt() clears the flag for
    // an empty value or one like 12.5.
    for (const QString &key : settingKeys(placement).mid(1)) {
        bool number = false;
        settingValue(placement, key).toInt(&number);
        QVERIFY2(number, qPrintable(key + QLatin1Char('=') + settingValue(placement, key)));
    }
    // The whole section is compared, so order and spelling count. The second row expects
    // Name=Quill Test Mono, Size=10.5, Bold=True, Italic=True.
    QCOMPARE(sectionLinesOfFile(platform.settingsFile(), QStringLiteral("Font")),
             QStringList({QStringLiteral("Name=Quill Test Mono"), QStringLiteral("Size=") + sizeText,
                          QStringLiteral("Bold=") + (bold ? "True" : "False"),
                          QStringLiteral("Italic=") + (italic ? "True" : "False")}));
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_mainclose::storedPlacementRestoresSameRectangle()
{
    testing::TestPlatform platform;
    // Has to be written before the first window is created, so that the first start already reads
    // this rectangle.
    platform.writeFile(QStringLiteral("program/quill.ini"),
                       iniText({QStringLiteral("[Window]"), QStringLiteral("WindowState=0"), QStringLiteral("top=1500"),
                                QStringLiteral("left=3000"), QStringLiteral("height=6000"),
                                QStringLiteral("width=9900")}));

    // Two starts and closes: the rectangle must not creep by the window frame.
    for (int start = 0; start < 2; ++start) {
        // The window lives only for one pass, so the second start gets a new window that reads
        // what the first close stored.
        const std::unique_ptr<Form1> window = shownWindow();
        // No answer is queued in this test, so the document must count as unchanged for the close
        // to go through without a question.
        window->document().setModified(false);
        QVERIFY(window->close());
    }

    // Checked after both passes, so a shift made at each close would show up here twice over.
    QCOMPARE(sectionLinesOfFile(platform.settingsFile(), QStringLiteral("Window")),
             QStringList({QStringLiteral("WindowState=0"), QStringLiteral("top=1500"), QStringLiteral("left=3000"),
                          QStringLiteral("height=6000"), QStringLiteral("width=9900")}));
}

void tst_mainclose::closesWithoutAsking_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QByteArray>("savedFile");

    // The text alone would be worth saving here; only the cleared flag prevents the question. The
    // remaining rows set the flag and rely on the content instead.
    QTest::newRow("not modified") << QStringLiteral("無題") << QStringLiteral("@A c d e") << false << QByteArray();
    QTest::newRow("untitled, single blank") << QStringLiteral("無題") << QStringLiteral(" ") << true << QByteArray();
    QTest::newRow("untitled, empty") << QStringLiteral("無題") << QString() << true << QByteArray();
    QTest::newRow("no name, single blank") << QString() << QStringLiteral(" ") << true << QByteArray();
    // The file begins with a signature line that the editor text lacks, yet the two count as the
    // same. The comparison therefore has to leave that line out.
    QTest::newRow("named, same as its file")
        << QStringLiteral("song.mus") << QStringLiteral("@A c\r\n@B d") << true
        << QByteArray(";Edited by someone\r\n@A c\r\n@B d");
}

void tst_mainclose::closesWithoutAsking()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, modified);
    QFETCH(QByteArray, savedFile);

    testing::TestPlatform platform;
    // A null array means no file on disk, and the name is used as it stands. An empty but non-null
    // array would create an empty file.
    const QString path = savedFile.isNull() ? name : platform.writeFile(name, savedFile);
    const std::unique_ptr<Form1> window = shownWindow();
    setDocument(*window, path, text, modified);
    QSignalSpy ended(window.get(), &Form1::programEnded);

    QVERIFY(window->close());

    QVERIFY(!window->isVisible());
    QCOMPARE(ended.count(), 1);
    // Covers every recorded dialog and not just messages, so an unexpected save dialog fails the
    // test too.
    QVERIFY(platform.dialogs.calls().isEmpty());
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_mainclose::asksAboutChangedDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("savedFile");
    QTest::addColumn<QString>("asked"); // the name in the question; empty for the file's path

    QTest::newRow("untitled with text") << QStringLiteral("無題") << QByteArray() << QStringLiteral("無題");
    QTest::newRow("no name with text") << QString() << QByteArray() << QStringLiteral("無題");
    QTest::newRow("from an archive") << QStringLiteral("テンポラリファイル") << QByteArray()
                                     << QStringLiteral("テンポラリファイル");
    // The signature line is no difference, but "@A c" in the file against "@A c d e" in the editor
    // is.
    QTest::newRow("named, changed against its file")
        << QStringLiteral("song.mus") << QByteArray(";Edited by someone\r\n@A c") << QString();
    // With no content given, the test only builds a path below the root and writes nothing there,
    // so there is no file to compare with and the question must come.
    QTest::newRow("named, file gone") << QStringLiteral("gone.mus") << QByteArray() << QString();
}

void tst_mainclose::asksAboutChangedDocument()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, savedFile);
    QFETCH(QString, asked);

    testing::TestPlatform platform;
    // Three cases: a file is written and its path used; a .mus name without content becomes a path
    // to a file that doesn't exist; any other name is passed on unchanged.
    QString path = name;
    if (!savedFile.isNull())
        path = platform.writeFile(name, savedFile);
    else if (name.endsWith(QLatin1String(".mus")))
        path = platform.root() + QLatin1Char('/') + name;
    const std::unique_ptr<Form1> window = shownWindow();
    setDocument(*window, path, QStringLiteral("@A c d e"), true);
    platform.dialogs.answerMessage(MessageAnswer::Cancel);
    QSignalSpy ended(window.get(), &Form1::programEnded);

    QVERIFY(!window->close());

    QVERIFY(window->isVisible());
    QCOMPARE(ended.count(), 0);
    const QList<platform::MessageRequest> messages = platform.dialogs.messages();
    // QCOMPARE leaves the function on failure, so this check also protects the at(0) calls below
    // from an empty list.
    QCOMPARE(messages.size(), 1);
    // For named documents the question shows the full path, not just song.mus. A document with an
    // empty name is asked about as 無題.
    QCOMPARE(messages.at(0).text, question(asked.isEmpty() ? path : asked));
    QCOMPARE(messages.at(0).title, QStringLiteral("Quillnote"));
    QCOMPARE(messages.at(0).icon, MessageIcon::Question);
    QCOMPARE(messages.at(0).buttons, MessageButtons::YesNoCancel);
    QCOMPARE(window->buffer().text(), QStringLiteral("@A c d e"));
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_mainclose::answerDecidesClose_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("saveTo"); // below the root; null for a cancelled save dialog
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    QTest::newRow("Yes, file chosen") << MessageAnswer::Yes << QStringLiteral("out/song.mus") << true << true;
    QTest::newRow("Yes, save dialog cancelled") << MessageAnswer::Yes << QString() << false << false;
    // Nothing creates the folder "missing", so the write fails after a file name was chosen. The
    // window must then stay open, or the text would be lost.
    QTest::newRow("Yes, folder missing") << MessageAnswer::Yes << QStringLiteral("missing/song.mus") << false << false;
    QTest::newRow("No") << MessageAnswer::No << QString() << true << false;
    QTest::newRow("Cancel") << MessageAnswer::Cancel << QString() << false << false;
}

void tst_mainclose::answerDecidesClose()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, closes);
    QFETCH(bool, written);

    testing::TestPlatform platform;
    const QString startFolder = platform.root() + QStringLiteral("/out");
    // The folder must exist for the first row to write out/song.mus. It is also the stored
    // directory in which the save dialog is expected to start.
    QDir().mkpath(startFolder);
    platform.writeFile(QStringLiteral("program/quill.ini"),
                       iniText({QStringLiteral("[Muse]"), QStringLiteral("directory=") + startFolder}));
    const QString target = saveTo.isNull() ? QString() : platform.root() + QLatin1Char('/') + saveTo;
    // True only for the missing-folder row: Yes was answered and a target chosen, but no file is
    // expected. That row brings a second message, the error, which needs an answer of its own.
    const bool failingWrite = answer == MessageAnswer::Yes && !target.isNull() && !written;
    // The two kanji make the encoding matter: they take four bytes in code page 932 but six in
    // UTF-8, so a file saved in the wrong encoding fails the byte comparison.
    const QString text = QStringLiteral("*HEAD\"曲名\"\r\n@A c d e");

    const std::unique_ptr<Form1> window = shownWindow();
    setDocument(*window, Document::untitledName(), text, true);
    platform.dialogs.answerMessage(answer);
    if (answer == MessageAnswer::Yes)
        platform.dialogs.answerSaveFile(target.isNull() ? std::nullopt : std::optional<QString>(target));
    if (failingWrite)
        platform.dialogs.answerMessage(MessageAnswer::Ok);
    QSignalSpy ended(window.get(), &Form1::programEnded);

    QCOMPARE(window->close(), closes);

    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(ended.count(), closes ? 1 : 0);
    // The text stays as it was in every row, even after a save: the signature line goes into the
    // file and not into the editor.
    QCOMPARE(window->buffer().text(), text);
    if (answer == MessageAnswer::Yes) {
        const QList<testing::DialogCall> &calls = platform.dialogs.calls();
        // Call 0 is the question and call 1 the save dialog. The failing write adds a third call,
        // hence "at least" two.
        QVERIFY(calls.size() >= 2);
        QCOMPARE(calls.at(1).kind, testing::DialogKind::SaveFile);
        QCOMPARE(calls.at(1).file.filter, QStringLiteral("MUSE File(*.mus)|*.mus|TEXT File(*.txt)|*.txt"));
        QVERIFY(calls.at(1).file.overwritePrompt);
        QCOMPARE(calls.at(1).file.startFolder, startFolder);
    }
    if (written) {
        // Spells out the file layout: signature line, line break, text, and a closing line break,
        // which the text itself doesn't have.
        const QByteArray expected = core::cp932::encode(document::SignatureLine() + QStringLiteral("\r\n")
                                                            + text + QStringLiteral("\r\n"));
        QCOMPARE(testing::TestPlatform::readFile(target), expected);
    } else if (!target.isNull()) {
        // Reached only by the failing write, since the other unwritten rows have no target.
        QVERIFY(!QFile::exists(target));
    }
    if (failingWrite) {
        const QList<platform::MessageRequest> messages = platform.dialogs.messages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages.at(1).text.contains(target), qPrintable(messages.at(1).text));
        QCOMPARE(messages.at(1).title, QStringLiteral("Quillnote"));
    }
    // No answer may be left over; otherwise a dialog the row counts on was never shown.
    QCOMPARE(platform.dialogs.pendingAnswers(), 0);
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

// Yes on a document with a file of its own writes that file, as Ctrl+S would; a temporary
// document from an archive has none and asks for a name.
void tst_mainclose::yesSavesToTheDocumentsOwnFile_data()
{
    QTest::addColumn<bool>("fromArchive");
    QTest::newRow("document with a file") << false;
    QTest::newRow("temporary document") << true;
}

void tst_mainclose::yesSavesToTheDocumentsOwnFile()
{
    QFETCH(bool, fromArchive);
    testing::TestPlatform platform;
    // Written in both rows. For the archive document it is a bystander whose "old" content must
    // survive the save.
    const QString own = platform.writeFile(QStringLiteral("songs/own.mus"), "old");
    const QString chosen = platform.root() + QStringLiteral("/songs/chosen.mus");
    const QString text = QStringLiteral("@A c d e");
    const std::unique_ptr<Form1> window = shownWindow();
    setDocument(*window, fromArchive ? Document::archiveName() : own, text, true);
    platform.dialogs.answerMessage(MessageAnswer::Yes);
    if (fromArchive)
        platform.dialogs.answerSaveFile(chosen);

    QVERIFY(window->close());

    const QByteArray saved = core::cp932::encode(document::fileText(text));
    QCOMPARE(testing::TestPlatform::readFile(fromArchive ? chosen : own), saved);
    if (fromArchive)
        QCOMPARE(testing::TestPlatform::readFile(own), QByteArray("old"));
    // With a file of its own, the question is the last dialog, so no save dialog followed it. The
    // archive document ends with the save dialog instead.
    QCOMPARE(platform.dialogs.calls().last().kind,
             fromArchive ? testing::DialogKind::SaveFile : testing::DialogKind::Message);
    QCOMPARE(platform.dialogs.pendingAnswers(), 0);
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

// Supplies main() with the application object that widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_mainclose)
#include "tst_mainclose.moc"
