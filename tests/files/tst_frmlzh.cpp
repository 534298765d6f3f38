// Tests of the archive picker frmLZH with the main window's document: the temporary folder
// (fresh per opening, gone after every close), the listed CP932 names and the songs in the
// archive's folders, "開く" (also by double-click and Enter) with its caution, size limit
// and temporary document, "やめる" of the picker and of the progress window, the unpacking
// limit and the failure messages.
#include "StoredArchive.h"
#include "app/Form1.h"
#include "core/Cp932.h"
#include "editor/Document.h"
#include "editor/DocumentText.h"
#include "editor/EditBuffer.h"
#include "editor/Opening.h"
#include "files/frmLZH.h"
#include "platform/AppValues.h"
#include "support/TestPlatform.h"
#include "support/WriteLimits.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using testing::DialogKind;
using testing::TestPlatform;

namespace {

// The name a document gets when it comes out of an archive. The window title adds "- " and the
// file's own name to it.
const QString temporaryName = QStringLiteral("テンポラリファイル");
// Compared as a whole, line break included, so any change of the wording in the program has to be
// made here too.
const QString caution = QStringLiteral("今から編集するファイルは一時的なファイルですので、自動的に削除されます。\r\n"
                                       "もし、必要ならほかのディレクトリに保存してください。");

// QFINDTESTDATA searches the places known to the test, so the fixtures are found whatever the
// current folder. It needs no platform and can be used in _data slots.
QString fixture(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("fixtures/lha/") + name);
}

// Controls are found by their object names, which are therefore part of what these tests rely on:
// after a renaming findChild returns null.
QListWidget *fileList(const frmLZH &picker)
{
    return picker.findChild<QListWidget *>(QStringLiteral("File1"));
}

QPushButton *button(const frmLZH &picker, const QString &name)
{
    return picker.findChild<QPushButton *>(name);
}

// Keeps the order of the list, so a comparison with it checks the sorting as well as the names.
QStringList listed(const frmLZH &picker)
{
    QStringList names;
    for (int i = 0; i < fileList(picker)->count(); ++i)
        names << fileList(picker)->item(i)->text();
    return names;
}

// The name must match the whole text of one item, with the mark of a file too large to open when
// it has one. A failure here returns to the caller, which carries on.
void select(const frmLZH &picker, const QString &name)
{
    const QList<QListWidgetItem *> items = fileList(picker)->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    fileList(picker)->setCurrentItem(items.first());
}

// Looks through all top-level windows, since the tests that go through Open have no pointer to the
// picker it makes. A picker that is hidden or not modal is passed over.
frmLZH *shownPicker()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *picker = qobject_cast<frmLZH *>(widget);
        if (picker && picker->isVisible() && picker->isModal())
            return picker;
    }
    return nullptr;
}

QWidget *shownProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmLZHProgress") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Runs action once on the picker as soon as it shows modally (unpacking comes first).
void whenPickerShows(QObject *context, const std::function<void(frmLZH &)> &action)
{
    // Has to be set up before Open is called: Open does not return while the picker is up, so only
    // a timer fired by the picker's own event loop can reach it.
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, action] {
        if (frmLZH *picker = shownPicker()) {
            // Stopped before the action runs, because an action that handles events would let the
            // timer fire again and start a second action.
            poll->stop();
            // The timer is still sending its signal here, so it may be deleted only later.
            poll->deleteLater();
            action(*picker);
        }
    });
    poll->start(10);
}

} // namespace

// Lets closingWithoutOpening_data hold a way of closing the picker as a column.
Q_DECLARE_METATYPE(std::function<void(frmLZH &)>)

class tst_frmlzh : public QObject {
    Q_OBJECT

private slots:
    // Runs before each row. The _data slots run earlier still, when there is no platform or
    // window, so they may hold bytes and fixture paths but cannot write files.
    void init();
    void cleanup();

    void controlsAndFolder();
    void cp932NamesAreListed_data();
    void cp932NamesAreListed();
    void openLoadsTheTemporaryDocument_data();
    void openLoadsTheTemporaryDocument();
    void tooLargeFileKeepsThePickerOpen();
    void savedSongsCountTheirText_data();
    void savedSongsCountTheirText();
    void songsInFoldersAreListed_data();
    void songsInFoldersAreListed();
    void doubleClickAndEnterOpen_data();
    void doubleClickAndEnterOpen();
    void progressWindowStops();
    void openWithoutSelection();
    void closingWithoutOpening_data();
    void closingWithoutOpening();
    void twoArchivesInARow();
    void archiveOfManyFilesLeavesNothing();
    void deepArchiveLeavesNothing_data();
    void deepArchiveLeavesNothing();
    void leftFoldersOfEarlierRunsGo();
    void failures_data();
    void failures();

private:
    Document &document() const { return m_window->document(); }
    EditBuffer &buffer() const { return m_window->buffer(); }
    testing::FakeDialogs &dialogs() const { return m_platform->dialogs; }
    QString expectedFolder() const
    {
        // The name follows the fake clock, so it is known beforehand: 1000 ticks give
        // quilltemp1000. The path ends in a separator, as the picker's own does.
        return m_platform->paths.windows + QStringLiteral("/temp/quilltemp%1/").arg(m_platform->clock.ticks);
    }
    QString writeArchive(const QList<testing::StoredEntry> &entries) const
    {
        // The path is the same for each call, so a test can have one such archive at a time.
        return m_platform->writeFile(QStringLiteral("songs/stored.lzh"), testing::storedArchive(entries));
    }
    void setDocument(const QString &name, const QString &text);
    void verifyUntouched();
    // Runs action on the picker while Open shows it modally for a dropped archive; false
    // when no picker showed.
    bool loadWithPicker(const QString &archive, const std::function<void(frmLZH &)> &action);

    // Declared before the window, so it is destroyed after it; cleanup keeps the same order by
    // hand.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_window;
};

void tst_frmlzh::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // These values are global to the process. Setting them back to their defaults keeps one test
    // from changing the next.
    appValues() = AppValues();
    m_window = std::make_unique<Form1>();
    // verifyUntouched compares with exactly this name and text, so the two have to be changed
    // together.
    setDocument(QStringLiteral("/songs/mine.mus"), QStringLiteral("mine"));
}

void tst_frmlzh::cleanup()
{
    // A failed check below returns from cleanup at once. The guard still takes down the window
    // first and the platform after it.
    const auto done = qScopeGuard([this] {
        m_window.reset();
        m_platform.reset();
    });
    QVERIFY2(dialogs().errors().isEmpty(), qPrintable(dialogs().errors().join(QLatin1Char('\n'))));
    // Every answer a test queues has to be used, so a caution or message that no longer appears
    // fails the test even if it does not look for it.
    QCOMPARE(dialogs().pendingAnswers(), 0);
}

void tst_frmlzh::setDocument(const QString &name, const QString &text)
{
    buffer().setText(text);
    document().setName(name);
    // Comes last, so that the document counts as unmodified whatever the two calls above do to
    // that mark.
    document().setModified(false);
}

// Text, name, title and the modified mark are each checked, since a failed opening could change
// one and leave the others.
void tst_frmlzh::verifyUntouched()
{
    QCOMPARE(buffer().text(), QStringLiteral("mine"));
    QCOMPARE(document().name(), QStringLiteral("/songs/mine.mus"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillnote --/songs/mine.mus"));
    QVERIFY(!document().isModified());
}

bool tst_frmlzh::loadWithPicker(const QString &archive, const std::function<void(frmLZH &)> &action)
{
    bool shown = false;
    whenPickerShows(this, [&](frmLZH &picker) {
        shown = true;
        action(picker);
        // Open returns only when the picker has closed, so a picker the action leaves open is
        // closed here; otherwise the test would hang.
        if (picker.isVisible())
            picker.reject();
    });
    // Takes the whole way of a dropped file: unpacking, the picker and, if that fails, the
    // message. The action runs inside this call.
    m_window->opening().open({OpenSource::Drop, archive});
    // Lets events still waiting be handled before the caller looks at files and dialogs.
    QCoreApplication::processEvents();
    return shown;
}

void tst_frmlzh::controlsAndFolder()
{
    const QString temp = m_platform->paths.windows + QStringLiteral("/temp");
    // The folder must not be there yet, so the permissions read below are those the picker gave
    // it.
    QVERIFY(!QFileInfo::exists(temp));
    const QString archive = fixture(QStringLiteral("lha213_lh5.lzh"));
    // Built directly and never shown, so unpack can be tested apart from the modal window.
    frmLZH picker(m_window->opening(), archive, m_window.get());

    QVERIFY(picker.unpack());

    QCOMPARE(picker.objectName(), QStringLiteral("frmLZH"));
    QCOMPARE(picker.windowTitle(), archive + QStringLiteral("の内容。"));
    QCOMPARE(button(picker, QStringLiteral("Command1"))->text(), QStringLiteral("開く"));
    QCOMPARE(button(picker, QStringLiteral("Command2"))->text(), QStringLiteral("やめる"));
    QCOMPARE(listed(picker), QStringList({QStringLiteral("gpl-2")}));
    QCOMPARE(picker.folder(), expectedFolder());
    QVERIFY(QFileInfo(picker.folder()).isDir());
    const QFileDevice::Permissions permissions = QFileInfo(temp).permissions();
    QVERIFY(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // No access for the group or others: together with the line above this is mode 0700, so other
    // users cannot look into the unpacked files.
    QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)));
    QVERIFY(dialogs().calls().isEmpty());
}

// Names taken from the raw header bytes: 0x5C and capitals as second bytes stay in their
// characters. The file in the archive's folder is listed by its relative name.
void tst_frmlzh::cp932NamesAreListed_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("level 0") << QStringLiteral("cp932_h0.lzh");
    QTest::newRow("level 1") << QStringLiteral("cp932_h1.lzh");
    QTest::newRow("level 2") << QStringLiteral("cp932_h2.lzh");
}

void tst_frmlzh::cp932NamesAreListed()
{
    QFETCH(QString, archive);
    frmLZH picker(m_window->opening(), fixture(archive), m_window.get());
    QVERIFY(picker.unpack());
    // Order counts: ソフト comes before ソング because フ (U+30D5) is before ン (U+30F3). The same list is
    // expected for all three header levels.
    QCOMPARE(listed(picker), QStringList({QStringLiteral("アイ.txt"), QStringLiteral("ソフト\\アイ.txt"),
                                          QStringLiteral("ソング.mus"), QStringLiteral("表.mus")}));
}

void tst_frmlzh::openLoadsTheTemporaryDocument_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("text");

    const QByteArray signature = core::cp932::encode(document::SignatureLine());
    // Both the signature line and the line end closing the text are taken off, so "@A\r\no4c4\r\n"
    // loads as "@A\r\no4c4". The next row has no signature and keeps its last line end.
    QTest::newRow("signature line removed")
        << QString()
        << testing::storedArchive({{"song.mus", signature + "\r\n@A\r\no4c4\r\n"}, {"other.mus", "other"}})
        << QStringLiteral("song.mus") << QStringLiteral("@A\r\no4c4");
    QTest::newRow("CP932 name and text")
        << fixture(QStringLiteral("cp932_h2.lzh")) << QByteArray() << QStringLiteral("ソング.mus")
        << QStringLiteral("*HEAD\"ソング\"\r\n@A\r\no4c4\r\n");
}

void tst_frmlzh::openLoadsTheTemporaryDocument()
{
    QFETCH(QString, archive);
    QFETCH(QByteArray, stored);
    QFETCH(QString, fileName);
    QFETCH(QString, text);
    // Rows with bytes of their own leave the archive path empty; the file is written only now, as
    // there was no platform when the rows were made.
    if (archive.isEmpty())
        archive = m_platform->writeFile(QStringLiteral("songs/stored.lzh"), stored);
    frmLZH picker(m_window->opening(), archive, m_window.get());
    QVERIFY(picker.unpack());
    // show returns at once, unlike exec, so the test can press the buttons itself.
    picker.show();
    select(picker, fileName);
    // Queued before the click, because the caution is shown and answered while click is still
    // running.
    dialogs().answerMessage(MessageAnswer::Ok);

    button(picker, QStringLiteral("Command1"))->click();

    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QVERIFY(!picker.isVisible());
    // The picker still knows its folder's path after closing, but the folder is gone although the
    // song was opened from it.
    QVERIFY(!QFileInfo::exists(picker.folder()));
    QCOMPARE(buffer().text(), text);
    QCOMPARE(document().name(), temporaryName);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillnote --テンポラリファイル- ") + fileName);
    // Nothing was typed, yet the text counts as changed: the editor now holds it and the unpacked
    // file no longer exists.
    QVERIFY(document().isModified());
    const QList<MessageRequest> told = dialogs().messages();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().text, caution);
    QCOMPARE(told.first().title, QStringLiteral("注意。"));
    QCOMPARE(told.first().buttons, MessageButtons::Ok);

    // The file is gone, so Save asks for a new name.
    dialogs().answerSaveFile(std::nullopt);
    // The answer given above is a cancelled dialog, so nothing is saved; that the dialog was the
    // last call shows that Save did not write to the old path.
    m_window->runCommand(Command::Save);
    QCOMPARE(dialogs().calls().last().kind, DialogKind::SaveFile);
}

void tst_frmlzh::tooLargeFileKeepsThePickerOpen()
{
    // One byte over the limit and exactly on it. Neither has a signature line, so all bytes count.
    const QString archive = writeArchive({{"big.mus", QByteArray(256001, 'a')},
                                          {"limit.mus", QByteArray(256000, 'b')}});
    frmLZH picker(m_window->opening(), archive, m_window.get());
    QVERIFY(picker.unpack());
    picker.show();
    // Marked as the file browser marks what the editor cannot load.
    QCOMPARE(listed(picker), QStringList({QStringLiteral("big.mus ※このソフトでは開けません"),
                                          QStringLiteral("limit.mus")}));
    select(picker, QStringLiteral("big.mus ※このソフトでは開けません"));
    // Two answers for two messages in turn, the caution and then the refusal; the order is checked
    // below.
    dialogs().answerMessage(MessageAnswer::Ok);
    dialogs().answerMessage(MessageAnswer::Ok);

    button(picker, QStringLiteral("Command1"))->click();

    // A refusal must leave both the window and its folder, since another song may still be opened
    // from them, as the last part does.
    QVERIFY(picker.isVisible());
    QVERIFY(QFileInfo(picker.folder()).isDir());
    verifyUntouched();
    const QList<MessageRequest> told = dialogs().messages();
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.first().text, caution);
    QCOMPARE(told.last().text, QStringLiteral("ファイルサイズが 256KB を超えています"));
    QCOMPARE(told.last().title, QStringLiteral("Quillnote"));

    select(picker, QStringLiteral("limit.mus"));
    dialogs().answerMessage(MessageAnswer::Ok);
    button(picker, QStringLiteral("Command1"))->click();
    QVERIFY(!picker.isVisible());
    QCOMPARE(buffer().length(), 256000);
    QCOMPARE(document().name(), temporaryName);
}

void tst_frmlzh::savedSongsCountTheirText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("marked");

    // Makes the bytes of a saved file with textBytes characters of text. Each is ASCII and takes
    // one byte in CP932, so the text's size is exact and the signature comes on top.
    const auto saved = [](qsizetype textBytes) {
        return core::cp932::encode(document::fileText(QString(textBytes, QLatin1Char('c'))));
    };
    QTest::newRow("saved, text at the limit") << saved(256000) << false;
    QTest::newRow("saved, text over the limit") << saved(256001) << true;
    // Without the last line end the file is not one this program wrote: every byte counts.
    QTest::newRow("signature line, no last line end") << saved(255999).chopped(1) << true;
}

void tst_frmlzh::savedSongsCountTheirText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, marked);
    // Without this, an unmarked row could pass just by being small: the whole file has to be over
    // the limit while its text may be within it.
    QVERIFY(bytes.size() > document::maxFileBytes);
    frmLZH picker(m_window->opening(), writeArchive({{"song.mus", bytes}}), m_window.get());
    QVERIFY(picker.unpack());
    picker.show();
    const QString name = marked ? QStringLiteral("song.mus ※このソフトでは開けません") : QStringLiteral("song.mus");

    QCOMPARE(listed(picker), QStringList{name});
    // A marked song ends here; its refusal is covered by tooLargeFileKeepsThePickerOpen.
    if (marked)
        return;
    // What the picker offers, the editor loads.
    select(picker, name);
    dialogs().answerMessage(MessageAnswer::Ok);
    button(picker, QStringLiteral("Command1"))->click();
    QVERIFY(!picker.isVisible());
    QCOMPARE(document().name(), temporaryName);
}

void tst_frmlzh::songsInFoldersAreListed_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("shown");
    // The expected path keeps the archive's own separators, "\" here and "/" in the next row.
    QTest::newRow("MS-DOS separators")
        << QStringLiteral("explzh_723_h2_subdir.lzh") << QStringLiteral("subdir\\subdir2\\hello.txt");
    QTest::newRow("Unix separators") << QStringLiteral("regression_unixsep.lzh")
                                     << QStringLiteral("subdir/subdir2/hello.txt");
}

// A song two folders down is listed as the archive writes its path, and opens.
void tst_frmlzh::songsInFoldersAreListed()
{
    QFETCH(QString, archive);
    QFETCH(QString, shown);
    frmLZH picker(m_window->opening(), fixture(archive), m_window.get());
    QVERIFY(picker.unpack());
    picker.show();
    QCOMPARE(listed(picker), QStringList{shown});
    select(picker, shown);
    dialogs().answerMessage(MessageAnswer::Ok);

    button(picker, QStringLiteral("Command1"))->click();

    QVERIFY(!picker.isVisible());
    QCOMPARE(buffer().text(), QStringLiteral("hello world\r\n"));
    QCOMPARE(document().name(), temporaryName);
    // The title has the file name alone, without the folders shown in the list.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillnote --テンポラリファイル- hello.txt"));
}

void tst_frmlzh::doubleClickAndEnterOpen_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("double-click") << true;
    QTest::newRow("Enter") << false;
}

// Both are "開く" on the file: the caution, then the temporary document.
void tst_frmlzh::doubleClickAndEnterOpen()
{
    QFETCH(bool, doubleClick);
    frmLZH picker(m_window->opening(), fixture(QStringLiteral("cp932_h2.lzh")), m_window.get());
    QVERIFY(picker.unpack());
    picker.show();
    // The list's layout must be ready before the item's place is asked for and clicks are sent to
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QListWidget *list = fileList(picker);
    // value(0) is null for an empty list, so a missing song fails the check below and is not used
    // as a pointer.
    const QListWidgetItem *song = list->findItems(QStringLiteral("ソング.mus"), Qt::MatchExactly).value(0);
    QVERIFY(song);
    dialogs().answerMessage(MessageAnswer::Ok);

    if (doubleClick) {
        // A double-click as the window system delivers it: a click, then the second press.
        const QPoint centre = list->visualItemRect(song).center();
        // visualItemRect counts from the viewport's corner, so the clicks go to the viewport and
        // not to the list around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    } else {
        list->setFocus();
        // NoUpdate makes the song current without selecting it, so Enter has to work from the
        // current item.
        list->setCurrentRow(list->row(song), QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Return);
    }

    // Handles events while it waits, up to ten seconds, so the opening need not be over when the
    // key or click returns.
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isVisible(), 10000);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // One caution only: the click and the double-click together must not open the song twice.
    QCOMPARE(dialogs().messages().size(), 1);
    QCOMPARE(dialogs().messages().first().text, caution);
    QCOMPARE(buffer().text(), QStringLiteral("*HEAD\"ソング\"\r\n@A\r\no4c4\r\n"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillnote --テンポラリファイル- ソング.mus"));
}

// An unpacking that is still going after half a second shows the progress window; its
// "やめる" stops the unpacking, removes what was written, and shows no picker and no
// message. The archive comes through a pipe, so the unpacking waits until the test has
// pressed the button.
void tst_frmlzh::progressWindowStops()
{
    const QString pipe = m_platform->root() + QStringLiteral("/songs/pipe.lzh");
    QVERIFY(QDir().mkpath(QFileInfo(pipe).absolutePath()));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    // Held open for reading and writing, so the unpacker's open does not wait for a writer.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR);
    QVERIFY(writer >= 0);
    const QByteArray archive = testing::storedArchive({{"first.mus", "first"}, {"second.mus", "second"}});
    // storedArchive ends with one zero byte, which is left out, so this is the length of the first
    // entry. It is 38 bytes: 2 for size and sum, 31 of header, 5 of data.
    const qsizetype firstEntry = testing::storedArchive({{"first.mus", "first"}}).size() - 1;
    // A pipe takes so few bytes at once, so this write does not wait for a reader. The unpacker
    // can write first.mus and then has to wait for the second header.
    QCOMPARE(::write(writer, archive.constData(), size_t(firstEntry)), ssize_t(firstEntry));

    QString title;
    QString stopText;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    // Runs while unpack is still going, so it works only because unpack handles events meanwhile.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *progress = shownProgress();
        // After 30 seconds without a window the rest is sent anyway. The unpacking can then
        // finish, and the test fails on the checks below; otherwise it would wait forever.
        if (!progress && !waited.hasExpired(30000))
            return;
        poll.stop();
        if (progress) {
            title = progress->windowTitle();
            if (auto *stop = progress->findChild<QPushButton *>(QStringLiteral("cmdStop"))) {
                stopText = stop->text();
                // Pressed before the rest is written, so the stop is already set when the unpacker
                // wakes up.
                stop->click();
            }
        }
        // The rest lets the unpacking go on to where it sees the stop.
        const qsizetype rest = archive.size() - firstEntry;
        // The result is kept and checked after the close, because a failing QVERIFY would leave
        // the lambda with the pipe still open.
        const bool written = ::write(writer, archive.constData() + firstEntry, size_t(rest)) == ssize_t(rest);
        ::close(writer);
        QVERIFY(written);
    });
    poll.start(10);
    frmLZH picker(m_window->opening(), pipe, m_window.get());

    QVERIFY(!picker.unpack());

    // Stays empty if the window never appeared, so this also proves that it did.
    QCOMPARE(title, QStringLiteral("解凍"));
    QCOMPARE(stopText, QStringLiteral("やめる"));
    QVERIFY(!shownProgress());
    // first.mus could already be unpacked when the stop came, so the folder has to go with what is
    // in it.
    QVERIFY(!QFileInfo::exists(picker.folder()));
    QVERIFY(dialogs().calls().isEmpty());
    verifyUntouched();
}

void tst_frmlzh::openWithoutSelection()
{
    frmLZH picker(m_window->opening(), fixture(QStringLiteral("lha213_lh5.lzh")), m_window.get());
    QVERIFY(picker.unpack());
    picker.show();
    // The one answer is for the request to choose a file. The caution must not come too, as the
    // count below shows.
    dialogs().answerMessage(MessageAnswer::Ok);

    button(picker, QStringLiteral("Command1"))->click();

    QVERIFY(picker.isVisible());
    QVERIFY(QFileInfo(picker.folder()).isDir());
    verifyUntouched();
    const QList<MessageRequest> told = dialogs().messages();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().text, QStringLiteral("開くファイルを選んでください。"));
    QCOMPARE(told.first().icon, MessageIcon::Information);
}

void tst_frmlzh::closingWithoutOpening_data()
{
    // Each row is a function called on the open picker; all three have to end in the same state.
    QTest::addColumn<std::function<void(frmLZH &)>>("close");
    QTest::newRow("やめる") << std::function<void(frmLZH &)>(
        [](frmLZH &picker) { button(picker, QStringLiteral("Command2"))->click(); });
    QTest::newRow("window closed") << std::function<void(frmLZH &)>([](frmLZH &picker) { picker.close(); });
    QTest::newRow("Escape") << std::function<void(frmLZH &)>(
        [](frmLZH &picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
}

void tst_frmlzh::closingWithoutOpening()
{
    QFETCH(std::function<void(frmLZH &)>, close);
    frmLZH picker(m_window->opening(), fixture(QStringLiteral("cp932_h1.lzh")), m_window.get());
    QVERIFY(picker.unpack());
    picker.show();
    // With a song selected, the test shows that closing does not open it.
    select(picker, QStringLiteral("ソング.mus"));

    close(picker);

    QVERIFY(!picker.isVisible());
    // The button, the window's close and Escape all count as a rejection, and each removes the
    // folder.
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QVERIFY(!QFileInfo::exists(picker.folder()));
    verifyUntouched();
    QVERIFY(dialogs().calls().isEmpty());
}

// Each opening gets its own folder from the tick count; the second comes from a drop, and
// shows the dropped archive.
void tst_frmlzh::twoArchivesInARow()
{
    QStringList folders;
    // Makes the action for one archive. The path is copied into it, as the action runs later;
    // folders is shared, so both pickers add to one list.
    auto look = [&folders](const QString &archive) {
        return [&folders, archive](frmLZH &picker) {
            QCOMPARE(picker.windowTitle(), archive + QStringLiteral("の内容。"));
            QVERIFY(QFileInfo(picker.folder()).isDir());
            folders << picker.folder();
            button(picker, QStringLiteral("Command2"))->click();
        };
    };
    const QString first = fixture(QStringLiteral("cp932_h0.lzh"));
    const QString second = fixture(QStringLiteral("explzh_723_h2_subdir.lzh"));

    // Set before Open, since the folder is named while the archive is being unpacked.
    m_platform->clock.ticks = 1000;
    QVERIFY(loadWithPicker(first, look(first)));
    m_platform->clock.ticks = 2000;
    // The steps of loadWithPicker done by hand; here the action itself has to close the picker.
    whenPickerShows(this, look(second));
    m_window->opening().open({OpenSource::Drop, second});
    QCoreApplication::processEvents();

    // Two entries also prove that both pickers showed, one after the other.
    QCOMPARE(folders, QStringList({m_platform->paths.windows + QStringLiteral("/temp/quilltemp1000/"),
                                   m_platform->paths.windows + QStringLiteral("/temp/quilltemp2000/")}));
    QVERIFY(!QFileInfo::exists(folders.first()));
    QVERIFY(!QFileInfo::exists(folders.last()));
    verifyUntouched();
}

// More entries than the deletion list once held: the folder still goes when the picker closes.
void tst_frmlzh::archiveOfManyFilesLeavesNothing()
{
    QList<testing::StoredEntry> entries;
    for (int i = 0; i < 1002; ++i)
        entries.append({QByteArray::number(i) + ".mus", "x"});
    QString folder;
    QVERIFY(loadWithPicker(writeArchive(entries), [&folder](frmLZH &picker) {
        // All 1002 files are listed, so the folder really holds that many when the picker closes.
        QCOMPARE(fileList(picker)->count(), 1002);
        folder = picker.folder();
        button(picker, QStringLiteral("Command2"))->click();
    }));
    // If the action had not run, folder would be empty, and the check below would pass without
    // testing anything.
    QVERIFY(!folder.isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_frmlzh::deepArchiveLeavesNothing_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<int>("depth");
    // 64 is the deepest nesting accepted; the "3000 folders deep" row of failures covers refusal.
    QTest::newRow("64 folders deep") << QByteArray("a") << 64;
    // 30 levels of 201 bytes make 6030, over Linux's PATH_MAX of 4096 though well within the
    // nesting limit.
    QTest::newRow("30 folders of 200-byte names") << QByteArray(200, 'b') << 30;
}

// A tree as deep as the unpacker makes it, its paths longer than PATH_MAX too, is gone once
// the picker closes.
void tst_frmlzh::deepArchiveLeavesNothing()
{
    QFETCH(QByteArray, part);
    QFETCH(int, depth);
    const QString archive =
        m_platform->writeFile(QStringLiteral("songs/deep.lzh"), testing::nestedSongArchive(part, depth));
    QString folder;
    QVERIFY(loadWithPicker(archive, [&folder](frmLZH &picker) {
        folder = picker.folder();
        button(picker, QStringLiteral("Command2"))->click();
    }));
    QVERIFY(!folder.isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
}

// Folders of pickers of a killed run go: those changed before the start, and only ours. A
// link among them is not followed.
void tst_frmlzh::leftFoldersOfEarlierRunsGo()
{
    // The same folder as cache/quillnote/temp below the platform's root, which is how writeFile is
    // given it.
    const QString temp = m_platform->paths.windows + QStringLiteral("/temp/");
    const QString outside = m_platform->writeFile(QStringLiteral("outside/kept.mus"), "kept");
    const QString old = m_platform->writeFile(QStringLiteral("cache/quillnote/temp/quilltemp100/曲集/a.mus"), "a");
    const QString newer = m_platform->writeFile(QStringLiteral("cache/quillnote/temp/quilltemp200/b.mus"), "b");
    const QString other = m_platform->writeFile(QStringLiteral("cache/quillnote/temp/other/c.mus"), "c");
    const QString player = m_platform->writeFile(QStringLiteral("cache/quillnote/temp/musetemp.mus"), "d");
    // Has a name like the picker's folders but leads outside. Both the link and the file behind it
    // must still be there at the end.
    QVERIFY(QFile::link(QFileInfo(outside).absolutePath(), temp + QStringLiteral("quilltemp300")));
    const QDateTime startedAt = QDateTime::currentDateTime();
    // Sets a path's access and change times to that many seconds from now; a negative number is in
    // the past.
    const auto setTime = [](const QString &path, qint64 secondsFromNow) {
        const time_t when = ::time(nullptr) + secondsFromNow;
        const struct timeval times[2] = {{when, 0}, {when, 0}};
        return ::utimes(QFile::encodeName(path).constData(), times) == 0;
    };
    // Done after all files are written, because making an entry in a folder renews the folder's
    // time.
    QVERIFY(setTime(temp + QStringLiteral("quilltemp100"), -3600));
    // As old as quilltemp100, so only its name can save it.
    QVERIFY(setTime(temp + QStringLiteral("other"), -3600));
    // An hour after the start stands for a folder in use by a program still running.
    QVERIFY(setTime(temp + QStringLiteral("quilltemp200"), 3600));

    frmLZH::removeLeftFolders(startedAt);

    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(!QFileInfo::exists(temp + QStringLiteral("quilltemp100")));
    QVERIFY(QFileInfo::exists(newer));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(QFileInfo::exists(player));
    QVERIFY(QFileInfo(temp + QStringLiteral("quilltemp300")).isSymLink());
    QCOMPARE(TestPlatform::readFile(outside), QByteArray("kept"));
}

// Each value picks the archive or the obstacle that failures sets up. The last two fail on the
// temporary folder, the others during unpacking.
enum class Failure { Truncated, TooMuchData, TooDeep, CannotWrite, TempIsAFile, FolderExists };
Q_DECLARE_METATYPE(Failure)

void tst_frmlzh::failures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("truncated archive") << Failure::Truncated
                                       << QStringLiteral("解凍に失敗しました。Error Code:0x800C")
                                       << QStringLiteral("Failed");
    // Each file is 3 blocks of 16776960 bytes, 50330880 in all, which is below 64 MB (67108864).
    // Only the two together, 100661760, are over, so the limit has to count the whole archive.
    QTest::newRow("more than 64 MB unpacked") << Failure::TooMuchData
                                              << QStringLiteral("解凍したファイルが 64MB を超えるので、解凍をやめました。")
                                              << QStringLiteral("Failed");
    QTest::newRow("3000 folders deep") << Failure::TooDeep
                                       << QStringLiteral("フォルダの入れ子が 64 段を超えるので、解凍をやめました。")
                                       << QStringLiteral("Failed");
    QTest::newRow("member cannot be written") << Failure::CannotWrite
                                              << QStringLiteral("解凍に失敗しました。Error Code:0x8013\r\n"
                                                                "ファイルが大きすぎます。")
                                              << QStringLiteral("Failed");
    // %1 is filled in by the test, since the folder's path is not known before init.
    QTest::newRow("temp folder cannot be made")
        << Failure::TempIsAFile << QStringLiteral("一時フォルダ %1 を作成できませんでした。")
        << QStringLiteral("Quillnote");
    QTest::newRow("folder left from before")
        << Failure::FolderExists << QStringLiteral("一時フォルダ %1 を作成できませんでした。")
        << QStringLiteral("Quillnote");
}

// The picker never shows, the user is told, and the document stays as it was.
void tst_frmlzh::failures()
{
    QFETCH(Failure, failure);
    QFETCH(QString, text);
    QFETCH(QString, title);
    const QString temp = m_platform->paths.windows + QStringLiteral("/temp");
    // A file in the folder's place, so that no folder can be made below it.
    if (failure == Failure::TempIsAFile)
        m_platform->writeFile(QStringLiteral("cache/quillnote/temp"), "not a folder");
    QString leftover;
    // writeFile takes a path below the platform's root, so the expected folder is first made
    // relative to it.
    if (failure == Failure::FolderExists)
        leftover = m_platform->writeFile(QDir(m_platform->root()).relativeFilePath(expectedFolder())
                                             + QStringLiteral("/left.mus"),
                                         "left");
    dialogs().answerMessage(MessageAnswer::Ok);

    // Also used for both folder failures. Their message must be about the folder, so that has to
    // be made before the damaged archive is unpacked.
    QString archive = fixture(QStringLiteral("regression_truncated.lzh"));
    if (failure == Failure::TooMuchData)
        archive = m_platform->writeFile(QStringLiteral("songs/blanks.lzh"),
                                        testing::blankArchive({{"a.txt", 3}, {"b.txt", 3}}));
    else if (failure == Failure::TooDeep)
        archive = m_platform->writeFile(QStringLiteral("songs/deep.lzh"), testing::nestedSongArchive("a", 3000));
    else if (failure == Failure::CannotWrite)
        archive = writeArchive({{"big.mus", QByteArray(65536, 'c')}});
    {
        // The member stops part way, as on a full disk (with its own reason).
        std::optional<testing::FileSizeLimit> limit;
        // Set after the 65536-byte archive is written and ended with this block, so the limit of
        // 4096 bytes meets the unpacking and not the test's own files.
        if (failure == Failure::CannotWrite)
            limit.emplace(4096);
        // The action is empty, as no picker may show for any row.
        QVERIFY(!loadWithPicker(archive, [](frmLZH &) {}));
    }

    verifyUntouched();
    const QList<MessageRequest> told = dialogs().messages();
    QCOMPARE(told.size(), 1);
    // Only the texts with a %1 go through arg, which warns when there is no place to fill.
    QCOMPARE(told.first().text, text.contains(QLatin1String("%1")) ? text.arg(expectedFolder()) : text);
    QCOMPARE(told.first().title, title);
    QCOMPARE(told.first().icon, MessageIcon::Stop);
    // A folder that was there before is not the picker's to remove, so its file must survive the
    // failure.
    if (failure == Failure::FolderExists)
        QCOMPARE(TestPlatform::readFile(leftover), QByteArray("left"));
    else
        QVERIFY(!QFileInfo::exists(expectedFolder()));
    // In the two rows left out, temp is a file or still holds the old folder. In the others not
    // even a hidden entry may stay.
    if (failure != Failure::TempIsAFile && failure != Failure::FolderExists)
        QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// Makes a QApplication, which the window and the picker need.
QTEST_MAIN(tst_frmlzh)
#include "tst_frmlzh.moc"
