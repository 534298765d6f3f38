// Tests of the MUSE file browser over a folder of songs: which files are listed, what a click
// on one shows (size and edit rule, header and its message, preview), the folder buttons and
// the folder list, playing a file in the player and loading it into the main window.
#include "app/Form1.h"
#include "core/CommandLine.h"
#include "core/TextEncoding.h"
#include "editor/Document.h"
#include "editor/DocumentFile.h"
#include "editor/DocumentText.h"
#include "editor/EditBuffer.h"
#include "files/frmPlayList.h"
#include "platform/AppValues.h"
#include "support/AwkwardNames.h"
#include "support/TestPlatform.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using platform::MessageAnswer;
using core::encoding::Encoding;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using testing::TestPlatform;

// addColumn and QFETCH carry the encoding column as a meta type, so the type is declared before
// the first test uses it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Encoding)

namespace {

// The two wordings are nearly alike but belong to different places: noHeaderMessage is expected in
// the label lblNoHead, noHeaderText in the header box Text2.
const QString noHeaderMessage = QStringLiteral("HEADはありません。");
const QString noHeaderText = QStringLiteral("ヘッダはありません。");
const QString noFileMessage = QStringLiteral("ファイルが選択されていません。\r\n右側のリストからファイルを選んで下さい。");

// The result is exactly the asked number of bytes: the first line takes 14, so ofSize(1024) adds
// 1010 letters. A size under 14 would still return those 14 bytes. The content is plain ASCII,
// which makes characters and bytes equal in number and lets the tests compare through fromLatin1.
QByteArray ofSize(qint64 bytes)
{
    const QByteArray start = "*HEAD\"Sized\"\r\n";
    return start + QByteArray(bytes - start.size(), 'a');
}

// The count includes the header line, which is why the loop starts at 2: numberedLines(3) gives
// the header, line2 and line3, each ended by CR LF.
QByteArray numberedLines(int count)
{
    QByteArray bytes = "*HEAD\"Lines\"\r\n";
    for (int line = 2; line <= count; ++line)
        bytes += "line" + QByteArray::number(line) + "\r\n";
    return bytes;
}

// Resolves symbolic links, so that a temporary folder reached through a link compares equal to the
// path the browser reports. The path must exist already: for a missing one Qt returns an empty
// string.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

// QtTest runs the private slots as tests, with init and cleanup around each data row, and takes
// the rows of a test from the slot of the same name ending in _data. Each row thus starts with its
// own platform, settings, main window and songs folder.
class tst_frmplaylist : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheStartFolderWithItsControls();
    void listsMuseAndTextFilesOnly();
    void sizeDisplayAndEditButton_data();
    void sizeDisplayAndEditButton();
    void header_data();
    void header();
    void fileWithoutHeaderAfterOneWithHeader();
    void songsInEveryEncodingShowTitleAndLines_data();
    void songsInEveryEncodingShowTitleAndLines();
    void preview_data();
    void preview();
    void keyboardSelectionShowsTheFile();
    void folderListGoesIntoAndOutOfFolders();
    void desktopAndStartFolderButtons();
    void missingFolders_data();
    void missingFolders();
    void playStartsThePlayerOnTheFile_data();
    void playStartsThePlayerOnTheFile();
    void playWithoutPlayerOrFailingStart();
    void nothingSelected();
    void editLoadsAndNamesTheDocument();
    void doubleClickAndEnterEdit_data();
    void doubleClickAndEnterEdit();
    void editAsksBeforeReplacingUnsavedText_data();
    void editAsksBeforeReplacingUnsavedText();
    void showModelessKeepsOneBrowser();

private:
    QString song(const QString &name, const QByteArray &bytes) const;
    void openBrowser();
    QListWidget *files() const;
    QListWidgetItem *fileItem(const QString &name) const;
    void click(const QString &name) const;
    QString label(const char *name) const;
    QString headerBox() const;
    QString previewBox() const;
    QPushButton *button(const char *name) const;
    QList<MessageRequest> messages() const { return m_platform->dialogs.messages(); }

    // Members are destroyed in reverse order, so the form declared below goes before the platform
    // it was built on, even when cleanup was left early by a failed check.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
    // The browser is owned by the form and may delete itself on closing. The QPointer then turns
    // null, and the tests take that as the sign that the window is gone.
    QPointer<frmPlayList> m_browser;
    // Canonical path without a trailing slash; expected paths are made by appending "/name".
    QString m_songs;
};

// The platform comes first and the form last, with the settings filled in between. Assigning a
// fresh AppValues drops what an earlier test changed, such as the player path or the start folder.
void tst_frmplaylist::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues() = AppValues();
    // Only the root is made canonical, because the songs folder does not exist until the next line
    // and would come back empty.
    m_songs = canonical(m_platform->root()) + QStringLiteral("/songs");
    QDir().mkpath(m_songs);
    appValues().startFolder = m_songs;
    appValues().playerPath = QStringLiteral("muse");
    m_form = std::make_unique<Form1>();
}

void tst_frmplaylist::cleanup()
{
    // The browser is a child of the form, so it goes first. If it closed itself during the test
    // the pointer is null, and deleting null does nothing.
    delete m_browser;
    m_form.reset();
    // Every dialog a test met was scripted, and every scripted answer was asked for.
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

// The name may hold a subfolder, as in "inner/deep.txt". The returned path is what the tests
// expect from selectedFile, the player arguments and the document name.
QString tst_frmplaylist::song(const QString &name, const QByteArray &bytes) const
{
    return m_platform->writeFile(QStringLiteral("songs/") + name, bytes);
}

// Call this after the songs are written and the settings are changed, since the tests expect the
// folder and its list to be right as soon as it returns.
void tst_frmplaylist::openBrowser()
{
    m_browser = new frmPlayList(m_form->opening(), m_form.get());
    // Without this, close would only hide the window and the waits for m_browser to become null
    // would time out.
    m_browser->setAttribute(Qt::WA_DeleteOnClose);
    m_browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_browser));
}

QListWidget *tst_frmplaylist::files() const
{
    return m_browser->findChild<QListWidget *>(QStringLiteral("File1"));
}

// Returns null for a name that is not in the list, so the tests also use it to check that a file
// is absent.
QListWidgetItem *tst_frmplaylist::fileItem(const QString &name) const
{
    const QList<QListWidgetItem *> found = files()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void tst_frmplaylist::click(const QString &name) const
{
    QListWidgetItem *item = fileItem(name);
    if (!item)
        QFAIL(qPrintable(QStringLiteral("not listed: ") + name));
    // The click goes to a point in the viewport, so the row must be scrolled into view first. Item
    // views take mouse events on their viewport, not on the list widget itself.
    files()->scrollToItem(item);
    QTest::mouseClick(files()->viewport(), Qt::LeftButton, {}, files()->visualItemRect(item).center());
}

// The label is looked up by object name and used without a null check, so the name must be that of
// an existing QLabel. The other lookups of this kind rely on the same.
QString tst_frmplaylist::label(const char *name) const
{
    return m_browser->findChild<QLabel *>(QLatin1String(name))->text();
}

QString tst_frmplaylist::headerBox() const
{
    return m_browser->findChild<QLineEdit *>(QStringLiteral("Text2"))->text();
}

// toPlainText joins the blocks with a bare line feed, so expected texts use "\n" even where the
// file has CR LF.
QString tst_frmplaylist::previewBox() const
{
    return m_browser->findChild<QPlainTextEdit *>(QStringLiteral("Text3"))->toPlainText();
}

QPushButton *tst_frmplaylist::button(const char *name) const
{
    return m_browser->findChild<QPushButton *>(QLatin1String(name));
}

void tst_frmplaylist::opensOnTheStartFolderWithItsControls()
{
    openBrowser();
    QCOMPARE(m_browser->windowTitle(), QStringLiteral("開く"));
    QCOMPARE(m_browser->folder(), m_songs);
    QCOMPARE(m_browser->findChild<QComboBox *>(QStringLiteral("Drive1"))->itemText(0), QStringLiteral("/"));
    QVERIFY(m_browser->findChild<QListWidget *>(QStringLiteral("Dir1")));
    const QList<QPair<const char *, QString>> buttons = {{"cmdPlay", "Museで再生"},
                                                         {"cmdDesktop", "デスクトップ"},
                                                         {"cmdStartFolder", "Muse初期ﾌｫﾙﾀﾞ"},
                                                         {"cmdEdit", "本格的に編集"},
                                                         {"cmdClose", "閉じる"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(button(name)->text(), caption);
    auto *header = m_browser->findChild<QLineEdit *>(QStringLiteral("Text2"));
    QVERIFY(header->isReadOnly());
    bool buddyFound = false;
    // Looks through all labels and needs one with both the right caption and the header box as its
    // buddy; a label that matches in only one respect does not count.
    for (QLabel *each : m_browser->findChildren<QLabel *>())
        buddyFound |= each->text() == QStringLiteral("ヘッダ：") && each->buddy() == header;
    QVERIFY(buddyFound);

    button("cmdClose")->click();
    // The window is deleted through the event loop after closing, not inside click, so the check
    // has to keep processing events until the pointer is null.
    QTRY_VERIFY(!m_browser);
}

// C.MUS shows that the filter ignores case, f.mus.bak that only the last suffix counts, and
// sub/g.mus that subfolders are not searched. The order matters as well: a case-sensitive sort
// would put C.MUS first.
void tst_frmplaylist::listsMuseAndTextFilesOnly()
{
    song(QStringLiteral("b.mus"), "x");
    song(QStringLiteral("a.txt"), "x");
    song(QStringLiteral("C.MUS"), "x");
    song(QStringLiteral("d.mid"), "x");
    song(QStringLiteral("e.lzh"), "x");
    song(QStringLiteral("f.mus.bak"), "x");
    song(QStringLiteral("sub/g.mus"), "x");
    openBrowser();

    QStringList listed;
    for (int row = 0; row < files()->count(); ++row)
        listed << files()->item(row)->text();
    QCOMPARE(listed, QStringList({"a.txt", "b.mus", "C.MUS"}));
}

void tst_frmplaylist::sizeDisplayAndEditButton_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("ours"); // written as the editor saves a text of that many bytes
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("editable");

    // Up to 1024 bytes the size is shown in bytes, above that divided by 1024, with at most four
    // decimals, trailing zeros dropped and the point kept: 1025 / 1024 = 1.00098 becomes 1.001,
    // and 256000 / 1024 becomes "250.".
    QTest::newRow("1024") << qint64(1024) << false << QStringLiteral("1024Bytes") << true;
    QTest::newRow("1025") << qint64(1025) << false << QStringLiteral("1.001KB") << true;
    QTest::newRow("256000") << qint64(256000) << false << QStringLiteral("250.KB") << true;
    QTest::newRow("256001") << qint64(256001) << false << QStringLiteral("250.001KB ※このソフトでは開けません") << false;
    // The editor opens again what it saved: its signature line and last line end do not count.
    QTest::newRow("saved text of 256000") << qint64(256000) << true << QStringLiteral("250.0635KB") << true;
    QTest::newRow("saved text of 256001") << qint64(256001) << true
                                          << QStringLiteral("250.0645KB ※このソフトでは開けません") << false;
}

void tst_frmplaylist::sizeDisplayAndEditButton()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, ours);
    QFETCH(QString, size);
    QFETCH(bool, editable);

    // One byte more than the tested file: in the 256000 row this one is over the limit and
    // disables the button, so selecting the tested file has to enable it again.
    song(QStringLiteral("big.mus"), ofSize(bytes + 1));
    const QString path = song(QStringLiteral("sized.mus"), ofSize(bytes));
    // Overwrites the plain file at the same path with what a save would write. The expected sizes
    // hold for Shift_JIS, where the two non-ASCII characters of the signature take two bytes each.
    if (ours)
        QVERIFY(document::writeFile(path,
                                    core::encoding::encode(document::fileText(QString::fromLatin1(ofSize(bytes))),
                                                               core::encoding::Encoding::ShiftJis),
                                    nullptr));
    openBrowser();
    // The previous file's rule must not stay behind.
    click(QStringLiteral("big.mus"));
    click(QStringLiteral("sized.mus"));

    QCOMPARE(label("Label1"), size);
    QCOMPARE(button("cmdEdit")->isEnabled(), editable);
    QCOMPARE(label("Label2"), path + QStringLiteral("のプレビュー："));
    QCOMPARE(headerBox(), QStringLiteral("Sized"));
    QCOMPARE(m_browser->selectedFile(), path);
    // A successful load closes the browser, so everything read from its labels and buttons is
    // checked before this click.
    if (editable) {
        button("cmdEdit")->click();
        QCOMPARE(m_form->document().name(), path);
        // A load gives the saved text back without the line end the save added.
        QCOMPARE(m_form->buffer().text(), QString::fromLatin1(ofSize(bytes)));
        QVERIFY(messages().isEmpty());
    }
}

void tst_frmplaylist::header_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("header"); // null: no header

    // The tag comes after 250000 bytes of filler, so a search limited to the beginning of the file
    // would miss it. The title is given as Shift_JIS bytes.
    QTest::newRow("far from the start")
        << QByteArray(250000, 'a') + "\r\n*HEAD\"\x8F\x74\x82\xCC\x89\xCC\"\r\n" << QStringLiteral("春の歌");
    QTest::newRow("empty argument") << QByteArray("*HEAD\"\"\r\n") << QString();
    // The longest title accepted is 99 characters; with 100 the result is the same as for a file
    // without a header, not a shortened title. Neither file has a line end after the closing
    // quote.
    QTest::newRow("99 characters") << "*HEAD\"" + QByteArray(99, 'x') + "\"" << QString(99, u'x');
    QTest::newRow("over 99 characters") << "*HEAD\"" + QByteArray(100, 'x') + "\"" << QString();
    QTest::newRow("no tag") << QByteArray("@A o4c4\r\n") << QString();
}

void tst_frmplaylist::header()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, header);

    song(QStringLiteral("song.mus"), bytes);
    openBrowser();
    click(QStringLiteral("song.mus"));

    // A null expected header selects the replacement text, and the label is then filled; with a
    // real title the label must be empty.
    QCOMPARE(headerBox(), header.isNull() ? noHeaderText : header);
    // Said in the preview area, without a box to click away.
    QCOMPARE(label("lblNoHead"), header.isNull() ? noHeaderMessage : QString());
    QVERIFY(messages().isEmpty());
}

// Going from a to b and back checks both directions: the old title must not remain for b, and the
// message must not remain for a.
void tst_frmplaylist::fileWithoutHeaderAfterOneWithHeader()
{
    song(QStringLiteral("a.mus"), "*HEAD\"First\"\r\n");
    song(QStringLiteral("b.mus"), "@A o4c4\r\n");
    openBrowser();

    click(QStringLiteral("a.mus"));
    QCOMPARE(headerBox(), QStringLiteral("First"));
    click(QStringLiteral("b.mus"));
    QCOMPARE(headerBox(), noHeaderText);
    QCOMPARE(label("lblNoHead"), noHeaderMessage);
    click(QStringLiteral("a.mus"));
    QCOMPARE(label("lblNoHead"), QString());
    QVERIFY(messages().isEmpty());
}

void tst_frmplaylist::songsInEveryEncodingShowTitleAndLines_data()
{
    QTest::addColumn<Encoding>("encoding");
    // The rows come from the list of encodings itself, so an encoding added there is tested
    // without a change here.
    for (const Encoding encoding : core::encoding::all())
        QTest::newRow(qPrintable(core::encoding::displayName(encoding))) << encoding;
}

// The browser is not told which encoding was used; it has to find out from the bytes. The same
// title and preview are expected in every row.
void tst_frmplaylist::songsInEveryEncodingShowTitleAndLines()
{
    QFETCH(Encoding, encoding);

    const QString text = QStringLiteral("*HEAD\"春の歌\"\r\n@A o4ドレミ\r\n");
    song(QStringLiteral("song.mus"), core::encoding::encode(text, encoding));
    openBrowser();
    click(QStringLiteral("song.mus"));

    QCOMPARE(headerBox(), QStringLiteral("春の歌"));
    QCOMPARE(previewBox(), QStringLiteral("*HEAD\"春の歌\"\n@A o4ドレミ\n"));
    QCOMPARE(label("lblNoHead"), QString());
    QVERIFY(messages().isEmpty());
}

void tst_frmplaylist::preview_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("shown");

    QTest::newRow("3 lines") << 3 << 3;
    // The preview stops after 7 lines, the header line included, so a file of 20 lines shows up to
    // line7.
    QTest::newRow("20 lines") << 20 << 7;
}

void tst_frmplaylist::preview()
{
    QFETCH(int, lines);
    QFETCH(int, shown);

    song(QStringLiteral("lines.mus"), numberedLines(lines));
    openBrowser();
    click(QStringLiteral("lines.mus"));

    // The box holds one line per block; each line of the preview ends with a line break.
    QStringList expected = {QStringLiteral("*HEAD\"Lines\"")};
    for (int line = 2; line <= shown; ++line)
        expected << QStringLiteral("line%1").arg(line);
    QCOMPARE(previewBox(), expected.join(u'\n') + u'\n');
}

// The click makes a.mus the current row, and Down moves to b.mus because the list is sorted by
// name. The selection must update the display without any mouse event.
void tst_frmplaylist::keyboardSelectionShowsTheFile()
{
    song(QStringLiteral("a.mus"), "*HEAD\"A\"\r\n");
    song(QStringLiteral("b.mus"), "*HEAD\"B\"\r\n");
    openBrowser();
    click(QStringLiteral("a.mus"));
    QTest::keyClick(files(), Qt::Key_Down);
    QCOMPARE(headerBox(), QStringLiteral("B"));
    QCOMPARE(m_browser->selectedFile(), m_songs + QStringLiteral("/b.mus"));
}

void tst_frmplaylist::folderListGoesIntoAndOutOfFolders()
{
    song(QStringLiteral("top.mus"), "*HEAD\"T\"\r\n");
    song(QStringLiteral("inner/deep.txt"), "*HEAD\"D\"\r\n");
    openBrowser();
    click(QStringLiteral("top.mus"));
    auto *folders = m_browser->findChild<QListWidget *>(QStringLiteral("Dir1"));

    QListWidgetItem *inner = nullptr;
    for (int row = 0; row < folders->count(); ++row) {
        // The text is trimmed so that indentation of the entries does not matter to the
        // comparison.
        if (folders->item(row)->text().trimmed() == QStringLiteral("inner"))
            inner = folders->item(row);
    }
    QVERIFY(inner);
    // The signal is sent directly, because whether a single or a double click activates an item
    // depends on the platform style. The folder has changed by the time emit returns.
    emit folders->itemActivated(inner);
    QCOMPARE(m_browser->folder(), m_songs + QStringLiteral("/inner"));
    QVERIFY(fileItem(QStringLiteral("deep.txt")));
    QVERIFY(!fileItem(QStringLiteral("top.mus")));
    // The old file is no longer the selection.
    QCOMPARE(m_browser->selectedFile(), QString());
    QCOMPARE(headerBox(), QString());

    // The current folder's parent is the entry just above it.
    emit folders->itemActivated(folders->item(folders->currentRow() - 1));
    QCOMPARE(m_browser->folder(), m_songs);
    QVERIFY(fileItem(QStringLiteral("top.mus")));
}

void tst_frmplaylist::desktopAndStartFolderButtons()
{
    // The folder must exist before the button is pressed and before canonical is asked for its
    // path. missingFolders relies on it not being made by init.
    QDir().mkpath(m_platform->paths.desktop);
    m_platform->writeFile(QStringLiteral("home/Desktop/desk.mus"), "x");
    openBrowser();

    button("cmdDesktop")->click();
    QCOMPARE(m_browser->folder(), canonical(m_platform->paths.desktop));
    QVERIFY(fileItem(QStringLiteral("desk.mus")));
    button("cmdStartFolder")->click();
    QCOMPARE(m_browser->folder(), m_songs);
}

void tst_frmplaylist::missingFolders_data()
{
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QString>("openingMessage");
    QTest::addColumn<QString>("startButtonMessage");

    const QString missing = QStringLiteral("/nonexistent/songs");
    // With no start folder set, the browser opens on the home folder without a message; only the
    // button complains. An empty opening message in a row means that no dialog is expected.
    QTest::newRow("no start folder") << QString() << QString()
                                     << QStringLiteral("Muse初期フォルダが設定されていません。\r\n"
                                                       "「設定」→「詳細設定」で指定して下さい。");
    QTest::newRow("start folder gone")
        << missing
        << QStringLiteral("Muse初期フォルダ /nonexistent/songs を開けないため、ホームフォルダを表示します。")
        << QStringLiteral("Muse初期フォルダ /nonexistent/songs を開けません。\r\n"
                          "「設定」→「詳細設定」で確かめて下さい。");
}

void tst_frmplaylist::missingFolders()
{
    QFETCH(QString, startFolder);
    QFETCH(QString, openingMessage);
    QFETCH(QString, startButtonMessage);

    // Replaces the folder set by init and has to come before openBrowser, which reads it while
    // opening.
    appValues().startFolder = startFolder;
    QStringList expected;
    if (!openingMessage.isEmpty()) {
        // An answer is queued only when a dialog is due. One that nobody asks for would still be
        // pending in cleanup and fail the test there.
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);
        expected << openingMessage;
    }
    openBrowser();
    QCOMPARE(m_browser->folder(), canonical(QDir::homePath()));

    // The desktop folder of the fake platform was never made.
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    button("cmdDesktop")->click();
    expected << QStringLiteral("デスクトップフォルダ ") + m_platform->paths.desktop + QStringLiteral(" を開けません。");
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    button("cmdStartFolder")->click();
    expected << startButtonMessage;

    QStringList texts;
    for (const MessageRequest &request : messages())
        texts << request.text;
    QCOMPARE(texts, expected);
    // A button whose folder cannot be opened leaves the browser where it was.
    QCOMPARE(m_browser->folder(), canonical(QDir::homePath()));
}

void tst_frmplaylist::playStartsThePlayerOnTheFile_data()
{
    // This also supplies the name column that QFETCH reads, so it has to come before the rows
    // added here.
    testing::addAwkwardNameRows();
    QTest::newRow("plain") << QStringLiteral("song.mus");
    QTest::newRow("text file") << QStringLiteral("春の歌.txt");
}

void tst_frmplaylist::playStartsThePlayerOnTheFile()
{
    QFETCH(QString, name);
    // The browser lists only MUSE and text files.
    if (!name.endsWith(QLatin1String(".mus")) && !name.endsWith(QLatin1String(".txt")))
        name += QStringLiteral(".mus");

    const QString path = song(name, "*HEAD\"x\"\r\n");
    openBrowser();
    click(name);
    button("cmdPlay")->click();

    QCOMPARE(m_platform->processes.started.size(), 1);
    const core::ProcessRequest request = m_platform->processes.started.first();
    QCOMPARE(request.program, QStringLiteral("muse"));
    QCOMPARE(request.arguments, QStringList{path});
    // The single argument, at index 0, is marked as a file path. The file itself is handed over,
    // which is why no temporary copy may appear afterwards.
    QCOMPARE(request.fileArguments, QList<qsizetype>{0});
    QVERIFY(!QFile::exists(m_platform->paths.windows + QStringLiteral("/temp/musetemp.mus")));
}

void tst_frmplaylist::playWithoutPlayerOrFailingStart()
{
    song(QStringLiteral("song.mus"), "*HEAD\"x\"\r\n");
    openBrowser();
    click(QStringLiteral("song.mus"));

    // "NotUse" and an empty path both count as no player set. Each gives one message and starts
    // nothing, so messages 0 and 1 must be equal.
    for (const QString &player : {QStringLiteral("NotUse"), QString()}) {
        appValues().playerPath = player;
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);
        button("cmdPlay")->click();
    }
    QVERIFY(m_platform->processes.started.isEmpty());

    // From here a player is set but the fake start fails; the check that nothing was started
    // stands above because this click does try to start one.
    appValues().playerPath = QStringLiteral("muse");
    m_platform->processes.startSucceeds = false;
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    button("cmdPlay")->click();

    QCOMPARE(messages().size(), 3);
    QVERIFY(messages().at(0).text.startsWith(QStringLiteral("Museの場所が設定されていません。")));
    QCOMPARE(messages().at(1).text, messages().at(0).text);
    QVERIFY(messages().at(2).text.startsWith(QStringLiteral("Museを起動できませんでした。\r\nnot started")));
    for (const MessageRequest &request : messages())
        QCOMPARE(request.icon, MessageIcon::Stop);
}

// Both buttons stay enabled without a selection, as click on a disabled button would do nothing
// and no message would come. The refused edit must leave the text and the browser window as they
// were.
void tst_frmplaylist::nothingSelected()
{
    song(QStringLiteral("song.mus"), "*HEAD\"x\"\r\n");
    m_form->buffer().setText(QStringLiteral("kept"));
    m_form->document().setName(QStringLiteral("/old.mus"));
    openBrowser();

    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    button("cmdPlay")->click();
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    button("cmdEdit")->click();

    QCOMPARE(messages().size(), 2);
    for (const MessageRequest &request : messages())
        QCOMPARE(request.text, noFileMessage);
    QVERIFY(m_platform->processes.started.isEmpty());
    QCOMPARE(m_form->buffer().text(), QStringLiteral("kept"));
    QVERIFY(m_browser->isVisible());
}

void tst_frmplaylist::editLoadsAndNamesTheDocument()
{
    const QByteArray signature =
        ";Edited by \"Quillnote\x81\x40Ver2.10\". Author\x81\xA8Quillnote developers";
    // The file has a signature line and a final CR LF, and the loaded text has neither: three
    // lines in the file become two in the buffer, ending in "o4c4".
    const QString path = song(QStringLiteral("春.mus"), signature + "\r\n*HEAD\"\x8F\x74\"\r\n@A o4c4\r\n");
    openBrowser();
    click(QStringLiteral("春.mus"));
    button("cmdEdit")->click();

    QCOMPARE(m_form->buffer().text(), QStringLiteral("*HEAD\"春\"\r\n@A o4c4"));
    QCOMPARE(m_form->document().name(), path);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Quillnote --") + path);
    QVERIFY(!m_form->document().isModified());
    QVERIFY(messages().isEmpty());
    // The browser closes by itself after a successful load; no close button is pressed here.
    QTRY_VERIFY(!m_browser);
}

void tst_frmplaylist::doubleClickAndEnterEdit_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("double-click") << true << 100 << true;
    QTest::newRow("Enter") << false << 100 << true;
    QTest::newRow("double-click on a file over 256000 bytes") << true << 256001 << false;
    QTest::newRow("Enter on a file over 256000 bytes") << false << 256001 << false;
}

// Both are "本格的に編集" on the file, and like it do nothing where it is disabled.
void tst_frmplaylist::doubleClickAndEnterEdit()
{
    QFETCH(bool, doubleClick);
    QFETCH(int, size);
    QFETCH(bool, loaded);
    song(QStringLiteral("a.mus"), "*HEAD\"A\"\r\n");
    QByteArray text = "*HEAD\"B\"\r\n";
    // The text is filled up to exactly the wanted size and has no final line end, so the buffer
    // can be compared with the whole file.
    text += QByteArray(size - text.size(), 'c');
    const QString path = song(QStringLiteral("b.mus"), text);
    m_form->buffer().setText(QStringLiteral("kept"));
    // Setting the text marks the document as modified. Without this reset the load would ask about
    // unsaved text, and this test expects no messages.
    m_form->document().setModified(false);
    openBrowser();

    if (doubleClick) {
        // A double-click as the window system delivers it: a click, then the second press.
        click(QStringLiteral("b.mus"));
        QTest::mouseDClick(files()->viewport(), Qt::LeftButton, {},
                           files()->visualItemRect(fileItem(QStringLiteral("b.mus"))).center());
    } else {
        // Reaches b.mus by keyboard alone: a.mus gets the click, Down selects the next row and
        // Return acts on it.
        click(QStringLiteral("a.mus"));
        QTest::keyClick(files(), Qt::Key_Down);
        QTest::keyClick(files(), Qt::Key_Return);
    }

    // Also read after a successful load: the closed window is deleted only once the event loop
    // runs, which happens in the wait below.
    QCOMPARE(m_browser->selectedFile(), path);
    if (loaded) {
        QTRY_VERIFY(!m_browser);
        QCOMPARE(m_form->document().name(), path);
        QCOMPARE(m_form->buffer().text(), QString::fromLatin1(text));
    } else {
        QVERIFY(m_browser->isVisible());
        QCOMPARE(m_form->buffer().text(), QStringLiteral("kept"));
    }
    QVERIFY(messages().isEmpty());
    // Enter goes to the list alone, not also to a button of the window.
    QVERIFY(m_platform->processes.started.isEmpty());
}

void tst_frmplaylist::editAsksBeforeReplacingUnsavedText_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("loaded");

    // No gives up the unsaved text and goes on with the load. Cancel stops it, leaving text, name
    // and browser window unchanged.
    QTest::newRow("no: discard and load") << MessageAnswer::No << true;
    QTest::newRow("cancel: keep") << MessageAnswer::Cancel << false;
}

void tst_frmplaylist::editAsksBeforeReplacingUnsavedText()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, loaded);

    const QString path = song(QStringLiteral("song.mus"), "*HEAD\"New\"\r\n");
    // The name is set before the text, so that the change of text is what leaves the document
    // modified; the check below confirms it before the browser opens.
    m_form->document().setName(Document::untitledName());
    m_form->buffer().setText(QStringLiteral("unsaved work"));
    QVERIFY(m_form->document().isModified());
    openBrowser();
    click(QStringLiteral("song.mus"));
    m_platform->dialogs.answerMessage(answer);
    button("cmdEdit")->click();

    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().first().buttons, MessageButtons::YesNoCancel);
    // This file has no signature line, and its final CR LF stays in the loaded text, unlike in
    // editLoadsAndNamesTheDocument.
    QCOMPARE(m_form->buffer().text(), loaded ? QStringLiteral("*HEAD\"New\"\r\n") : QStringLiteral("unsaved work"));
    QCOMPARE(m_form->document().name(), loaded ? path : Document::untitledName());
    if (loaded)
        QTRY_VERIFY(!m_browser);
    else
        QVERIFY(m_browser->isVisible());
}

// While a browser is open, a second call returns the same window. After it has closed and been
// deleted, the next call must make a new one instead of returning the old pointer.
void tst_frmplaylist::showModelessKeepsOneBrowser()
{
    frmPlayList *first = frmPlayList::showModeless(m_form->opening(), m_form.get());
    // Kept in the QPointer because first would dangle after the close; cleanup also deletes the
    // browser through this member.
    m_browser = first;
    QVERIFY(first->isVisible());
    QCOMPARE(first->parentWidget(), m_form.get());
    QCOMPARE(frmPlayList::showModeless(m_form->opening(), m_form.get()), first);
    first->close();
    QTRY_VERIFY(!m_browser);
    m_browser = frmPlayList::showModeless(m_form->opening(), m_form.get());
    QVERIFY(m_browser->isVisible());
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmplaylist)
#include "tst_frmplaylist.moc"
