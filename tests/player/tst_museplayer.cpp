// Tests of playback and reload: what the temporary MUSE file holds, which arguments a
// real (fake) player process receives, how a player that cannot start is reported, and
// which key reload asks for.
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "platform/LinuxProcesses.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "player/MusePlayer.h"
#include "settings/frmOption.h"
#include "support/AwkwardNames.h"
#include "support/FailingDisk.h"
#include "support/PlayerFixture.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <memory>
#include <optional>

using platform::MessageAnswer;
using platform::MessageIcon;
using platform::WindowKeys;
using testing::TestPlatform;

// Qt Test stores column values as QVariant, so these enums must be registered before addColumn and
// QFETCH can carry them. The macro has to stand at global scope, which is why it is outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(WindowKeys::Key)

namespace {

const QString muse = QStringLiteral("Muse");

// Runs the player command named as the menus offer it.
void runPlayerCommand(MusePlayer &player, const QString &command)
{
    // The words compared here are the same ones the data rows use in their command column. QFAIL
    // in the last branch returns from this helper alone: the test is marked failed, but the caller
    // carries on, and play() would still wait out its timeout.
    if (command == QLatin1String("play"))
        player.PlayInMuse();
    else if (command == QLatin1String("reload"))
        player.ReloadInMuse();
    else if (command == QLatin1String("play from caret"))
        player.playFromCaret();
    else if (command == QLatin1String("reload from caret"))
        player.reloadFromCaret();
    else
        QFAIL(qPrintable(QStringLiteral("no player command ") + command));
}

// One recorded run of the fake player, put together by play() from the three files the player
// leaves behind: .args, .file and .cwd.
struct PlayerRun {
    QStringList arguments;
    QByteArray file; // the MUSE file as the player read it
    QString folder;  // where it was started
};

} // namespace

// Qt Test calls the private slots in the order of their declaration and feeds each slot that has a
// _data partner once per row. One object serves the whole run, so members keep their values from
// test to test unless init() sets them again.
class tst_museplayer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tempFileHoldsSelectionOrWholeText_data();
    void tempFileHoldsSelectionOrWholeText();
    void tempFolderIsCreatedPrivate();
    void unwritableTempFileStopsPlay();
    void fullDiskIsToldWithItsReason();
    void unencodableTextIsAskedAbout_data();
    void unencodableTextIsAskedAbout();
    void playerReadsTheTempFile();
    void switchesFollowTheFileName_data();
    void switchesFollowTheFileName();
    void fileNameStaysWholeAfterSettingsOk();
    void playerPathWithBlanks();
    void tempFileReachesThePlayerWhole_data();
    void tempFileReachesThePlayerWhole();
    void windowsPlayerStartsThroughWine_data();
    void windowsPlayerStartsThroughWine();
    void nameWindowsCannotHoldIsRefused();
    void playerEndingAtOnceIsReported();
    void runningPlayerIsLeftAlone_data();
    void runningPlayerIsLeftAlone();
    void playerThatCannotStartIsReported_data();
    void playerThatCannotStartIsReported();
    void reloadSendsTheChosenKey_data();
    void reloadSendsTheChosenKey();
    void reloadWithoutPlayerWindowIsReportedOnce();
    void commandsFromTheCaret_data();
    void commandsFromTheCaret();
    void nothingToPlayIsToldAndNothingStarts_data();
    void nothingToPlayIsToldAndNothingStarts();

private:
    void usePlayer(const QString &path);
    QString tempFile() const { return m_fixture.tempFile(); }
    // Plays and waits for the player to have recorded its run.
    std::optional<PlayerRun> play(const QString &command = QStringLiteral("play"));
    // A copy of the fake player at relativePath below the test root.
    QString copyFakePlayer(const QString &relativePath) const;

    testing::PlayerFixture m_fixture;
    // Starts real processes. init() installs it for each test, and tests that only want to look at
    // the request install the fixture's recording processes over it.
    platform::LinuxProcesses m_processes;
    // PATH as it was before init() changed it; cleanup() puts it back, so the test's bin folder
    // does not pile up in front of it from row to row.
    QByteArray m_savedPath;
    // Numbers the record files of play(). It is never reset, so a test that plays several times
    // waits for a new file each time and cannot take an earlier run's record for the current one.
    int m_runs = 0;
};

void tst_museplayer::init()
{
    // The fixture is set up first because the lines below read its platform's root, and because
    // the process starter installed next must be the one that stays in force.
    m_fixture.setUp();
    platform::install(&m_processes);
    usePlayer(QStringLiteral(FAKE_PLAYER));
    m_savedPath = qgetenv("PATH");
    qunsetenv("WINEPREFIX"); // the prefix of the test's own home
    // The folder starts without a wine in it. Tests that need one copy the fake player to
    // bin/wine, and since bin comes first in PATH, that copy is found before an installed Wine.
    QDir().mkpath(m_fixture.platform->root() + QStringLiteral("/bin"));
    qputenv("PATH", QFile::encodeName(m_fixture.platform->root() + QStringLiteral("/bin:")) + m_savedPath);
}

void tst_museplayer::cleanup()
{
    // Qt Test calls cleanup() even when the test function left early on a failed check, so the
    // environment is restored here and not at the end of the tests.
    qputenv("PATH", m_savedPath);
    qunsetenv("FAKE_PLAYER_OUT");
    m_fixture.tearDown();
}

void tst_museplayer::usePlayer(const QString &path)
{
    appValues().playerPath = path;
}

// Runs one command against the real fake player and reads back what it recorded. Returns nullopt
// if no record appears in time, so callers verify the result before using it.
std::optional<PlayerRun> tst_museplayer::play(const QString &command)
{
    // The first call gives run1 below the test root, and the player's records are then run1.args,
    // run1.file and run1.cwd.
    const QString out = m_fixture.platform->root() + QStringLiteral("/run%1").arg(++m_runs);
    // The player learns from its environment where to write its record, so this has to be set
    // before the command starts it.
    qputenv("FAKE_PLAYER_OUT", QFile::encodeName(out));
    MusePlayer player(*m_fixture.buffer, m_fixture.view.get());
    runPlayerCommand(player, command);
    const QString argsFile = out + QStringLiteral(".args");
    // qWaitFor keeps the event loop going while it polls. The .args file is the one to wait for
    // because it is renamed into place last: once it exists, the other two records are complete.
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(argsFile); }, 60000))
        return std::nullopt;
    PlayerRun run;
    const QByteArray args = TestPlatform::readFile(argsFile);
    // A NUL ends every argument, so two arguments recorded as a NUL b NUL split into a, b and an
    // empty third piece. NUL is the one separator that cannot occur inside an argument, which
    // keeps blanks and line ends in names intact.
    for (const QByteArray &argument : args.split('\0'))
        run.arguments.append(QString::fromUtf8(argument));
    run.arguments.removeLast(); // after the last NUL
    run.file = TestPlatform::readFile(out + QStringLiteral(".file"));
    run.folder = QString::fromUtf8(TestPlatform::readFile(out + QStringLiteral(".cwd")));
    return run;
}

// Returns the full path of the copy. The owner's run bit is set explicitly, since Linux refuses to
// execute a file without it.
QString tst_museplayer::copyFakePlayer(const QString &relativePath) const
{
    const QString path = m_fixture.platform->writeFile(relativePath, TestPlatform::readFile(QStringLiteral(FAKE_PLAYER)));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void tst_museplayer::tempFileHoldsSelectionOrWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("playHeader"); // stored; empty: missing

    // A caret at 3 with length 0 counts as no selection, so the whole text is written. The text
    // has no line end of its own at the end; the expected bytes gain one CRLF.
    QTest::newRow("whole text without selection")
        << "#A0 |\r\n@A o4c4" << 3 << 0 << QByteArray("#A0 |\r\n@A o4c4\r\n") << "";
    // Offsets count CR and LF as one character each: 4 is the bar, 5 and 6 are the line end, and
    // the eight characters end after o4 at 11. The closing CRLF is added by the writer.
    QTest::newRow("selection across a line end")
        << "#A0 |\r\n@A o4c4\r\n@B" << 4 << 8 << QByteArray("|\r\n@A o4\r\n") << "";
    QTest::newRow("empty document") << "" << 0 << 0 << QByteArray("\r\n") << "";
    // The second kanji is the byte 91 followed by 74, which is an ASCII t. The t can stand
    // unescaped because it is no hex digit and so ends the escape before it.
    QTest::newRow("Japanese text in CP932")
        << "*HEAD\"演奏\"" << 0 << 0 << QByteArray("*HEAD\"\x89\x89\x91t\"\r\n") << "";
    // Three selected characters become four bytes: the half-width kana take one byte each, the
    // wave dash two, the second of them the backquote.
    QTest::newRow("half-width kana and wave dash")
        << "ｶﾅ～" << 0 << 3 << QByteArray("\xb6\xc5\x81`\r\n") << "";
    // The header line with its CRLF fills 0 to 6, so the selection from 7 over 14 characters is
    // exactly the two finger lines. The expected file still starts with the header line, which
    // lies outside the selection.
    QTest::newRow("finger lines take the header")
        << "@A o4\r\n#A0 |c\r\n#A1 |d" << 7 << 14 << QByteArray("@A o4\r\n#A0 |c\r\n#A1 |d\r\n") << "";
    // Same text and selection as the row before; the stored No is the sole difference, and the
    // header line is gone from the result.
    QTest::newRow("PlayHeader No gives the bare selection")
        << "@A o4\r\n#A0 |c\r\n#A1 |d" << 7 << 14 << QByteArray("#A0 |c\r\n#A1 |d\r\n") << "No";
}

void tst_museplayer::tempFileHoldsSelectionOrWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, playHeader);

    // An empty column leaves the setting unwritten, so those rows test the default.
    if (!playHeader.isEmpty())
        WriteSetting(muse, QStringLiteral("PlayHeader"), playHeader);
    // The old file is there to be replaced. It has 23 bytes and the first row writes 16, so
    // writing over it without truncating would leave a tail that the comparison catches.
    m_fixture.platform->writeFile(QStringLiteral("cache/quillnote/temp/musetemp.mus"), "an older, longer song\r\n");
    // The selection is given in offsets into this text, so the text is set first.
    m_fixture.buffer->setText(text);
    m_fixture.buffer->setSelStart(selStart);
    m_fixture.buffer->setSelLength(selLength);

    QVERIFY(MusePlayer(*m_fixture.buffer, m_fixture.view.get()).WriteTempMuseFile());
    QCOMPARE(TestPlatform::readFile(tempFile()), bytes);
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_museplayer::tempFolderIsCreatedPrivate()
{
    // Makes sure the folder is really created by the write below and was not left there by the
    // fixture.
    QVERIFY(!QFileInfo::exists(m_fixture.platform->paths.windows + QStringLiteral("/temp")));
    m_fixture.buffer->setText(QStringLiteral("@A c"));

    QVERIFY(MusePlayer(*m_fixture.buffer, m_fixture.view.get()).WriteTempMuseFile());

    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A c\r\n"));
    const QFileInfo folder(m_fixture.platform->paths.windows + QStringLiteral("/temp"));
    // Masks out the three bits that must be off and compares the rest with no permissions. Mode
    // 0700 gives an empty result; 0755 would leave the read bits of group and others and fail.
    QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void tst_museplayer::unwritableTempFileStopsPlay()
{
    platform::install(&m_fixture.platform->processes); // records that nothing is started
    // A plain file under the folder's name makes creating the folder impossible even when the
    // tests run as root, where permission bits would not stop it.
    m_fixture.platform->writeFile(QStringLiteral("cache/quillnote/temp"), "a file where the folder belongs");
    // The message box is raised inside PlayInMuse(), so its answer has to be ready before the
    // call.
    m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok);

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();

    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.startsWith(QStringLiteral("一時ファイル ") + tempFile()), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, MessageIcon::Stop);
    QVERIFY(m_fixture.platform->processes.started.isEmpty());
}

// The player keeps the last temporary file it was given; a full disk leaves that one whole.
void tst_museplayer::fullDiskIsToldWithItsReason()
{
    platform::install(&m_fixture.platform->processes); // records that nothing is started
    const QByteArray older = "an older song\r\n";
    m_fixture.platform->writeFile(QStringLiteral("cache/quillnote/temp/musetemp.mus"), older);
    testing::FailingDisk disk;
    // The text below is 300 characters and its line end makes it 302 bytes, well past the 100 the
    // disk takes, so the write fails partway and not at opening.
    disk.writeLimit = 100;
    platform::install(&disk);
    // Declared after disk and therefore run before disk is destroyed, also when a failed check
    // returns early; otherwise the platform would keep a pointer to a dead object. The cast picks
    // the overload of install(), which a bare nullptr does not name.
    const auto realDisk = qScopeGuard([] { platform::install(static_cast<platform::FileWriteCalls *>(nullptr)); });
    m_fixture.buffer->setText(QString(300, u'c'));
    m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok);

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();

    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("一時ファイル ") + tempFile()
                                   + QStringLiteral(" に書き込めませんでした。\r\nディスクの空き容量が足りません。"));
    QCOMPARE(TestPlatform::readFile(tempFile()), older);
    QVERIFY(m_fixture.platform->processes.started.isEmpty());
}

void tst_museplayer::unencodableTextIsAskedAbout_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QByteArray>("bytes"); // the temporary file afterwards

    QTest::newRow("OK writes a question mark") << MessageAnswer::Ok << QByteArray("@A c ? d\r\n");
    QTest::newRow("Cancel writes nothing") << MessageAnswer::Cancel << QByteArray("old\r\n");
}

void tst_museplayer::unencodableTextIsAskedAbout()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QByteArray, bytes);

    m_fixture.platform->writeFile(QStringLiteral("cache/quillnote/temp/musetemp.mus"), "old\r\n");
    // The note sign lies outside the 16-bit range and takes two QChars, a surrogate pair. The OK
    // row expects a single question mark, so the pair must be replaced as one character.
    m_fixture.buffer->setText(QStringLiteral("@A c \U0001F3B5 d"));
    m_fixture.platform->dialogs.answerMessage(answer);

    // Checks both ways at once: true after OK, false after Cancel, which is how a caller learns
    // that there is no new file to play.
    QCOMPARE(MusePlayer(*m_fixture.buffer, m_fixture.view.get()).WriteTempMuseFile(), answer == MessageAnswer::Ok);

    QCOMPARE(TestPlatform::readFile(tempFile()), bytes);
    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.contains(QStringLiteral("\U0001F3B5")), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, MessageIcon::Warning);
    QCOMPARE(messages[0].buttons, platform::MessageButtons::OkCancel);
}

void tst_museplayer::playerReadsTheTempFile()
{
    m_fixture.buffer->setText(QStringLiteral("#A0 |\r\n@A o4c4"));
    const std::optional<PlayerRun> whole = play();
    QVERIFY(whole);
    QCOMPARE(whole->file, QByteArray("#A0 |\r\n@A o4c4\r\n"));

    // The first line and its CRLF take 0 to 6, so 7 over seven characters is the second line
    // without a line end.
    m_fixture.buffer->setSelStart(7);
    m_fixture.buffer->setSelLength(7);
    const std::optional<PlayerRun> selected = play();
    QVERIFY(selected);
    QCOMPARE(selected->file, QByteArray("@A o4c4\r\n"));

    // An empty document is still played: the player starts and reads a file holding one CRLF.
    m_fixture.buffer->setText(QString());
    const std::optional<PlayerRun> empty = play();
    QVERIFY(empty);
    QCOMPARE(empty->file, QByteArray("\r\n"));
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_museplayer::switchesFollowTheFileName_data()
{
    QTest::addColumn<QStringList>("values"); // of Muse-PlayOption_1 … _8
    QTest::addColumn<QStringList>("switches");

    const QString off;
    QTest::newRow("all off") << QStringList(8, off) << QStringList();
    // The stored values end in a blank, the arguments the player receives do not.
    QTest::newRow("first and third")
        << QStringList{"*i ", off, "*p ", off, off, off, off, off} << QStringList{"*i", "*p"};
    QTest::newRow("all on, in order")
        << QStringList{"*i ", "*x ", "*p ", "*e ", "*m ", "*f ", "*s ", "*a "}
        << QStringList{"*i", "*x", "*p", "*e", "*m", "*f", "*s", "*a"};
    // What is stored decides only on or off; the switch itself follows from the position. The
    // seventh value, yes, gives *s and the eighth, 1, gives *a.
    QTest::newRow("any text is on and passes the table's switch")
        << QStringList{off, off, off, off, off, off, "yes", "1"} << QStringList{"*s", "*a"};
}

void tst_museplayer::switchesFollowTheFileName()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, switches);

    // The keys count from 1 while the list counts from 0, so values[0] goes to Muse-PlayOption_1
    // and values[7] to Muse-PlayOption_8.
    for (int i = 0; i < values.size(); ++i)
        WriteSetting(muse, QStringLiteral("Muse-PlayOption_%1").arg(i + 1), values[i]);
    m_fixture.buffer->setText(QStringLiteral("@A c"));

    const std::optional<PlayerRun> run = play();
    QVERIFY(run);
    QCOMPARE(run->arguments, QStringList{tempFile()} + switches);
}

void tst_museplayer::fileNameStaysWholeAfterSettingsOk()
{
    WriteSetting(muse, QStringLiteral("Muse-PlayOption_1"), QStringLiteral("*i "));
    // Drops the player path set by init(), so play() can find the player only if the dialog's OK
    // has put the path from Text1 into effect.
    appValues() = AppValues{};
    {
        frmOption dialog;
        // The widgets are looked up by object name, and findChild gives null for an unknown one.
        // Renaming them in the dialog would crash this test and not merely fail it.
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral(FAKE_PLAYER));
        m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok); // "iniファイルを更新しました。"
        dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    }
    m_fixture.buffer->setText(QStringLiteral("@A c"));

    const std::optional<PlayerRun> run = play();
    QVERIFY(run);
    QCOMPARE(run->arguments, (QStringList{tempFile(), QStringLiteral("*i")}));
    QCOMPARE(run->file, QByteArray("@A c\r\n"));
}

void tst_museplayer::playerPathWithBlanks()
{
    // Both folder names hold a blank. A path cut at a blank would name a different program, and no
    // run would be recorded.
    usePlayer(copyFakePlayer(QStringLiteral("Program Files/Muse Player/Muse")));
    WriteSetting(muse, QStringLiteral("Muse-PlayOption_2"), QStringLiteral("*x "));

    const std::optional<PlayerRun> run = play();
    QVERIFY(run);
    QCOMPARE(run->arguments, (QStringList{tempFile(), QStringLiteral("*x")}));
}

void tst_museplayer::tempFileReachesThePlayerWhole_data()
{
    testing::addAwkwardNameRows();
}

void tst_museplayer::tempFileReachesThePlayerWhole()
{
    QFETCH(QString, name);

    // With the recording processes nothing is started, so the test examines the request itself.
    platform::install(&m_fixture.platform->processes);
    // The folder with the awkward name becomes the parent of the temporary folder, so the name
    // ends up in the middle of the path handed to the player.
    m_fixture.platform->paths.windows = m_fixture.platform->root() + QLatin1Char('/') + name;
    WriteSetting(muse, QStringLiteral("Muse-PlayOption_1"), QStringLiteral("*i "));

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();

    const QList<core::ProcessRequest> &started = m_fixture.platform->processes.started;
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].program, QStringLiteral(FAKE_PLAYER));
    QCOMPARE(started[0].arguments, (QStringList{tempFile(), QStringLiteral("*i")}));
    // Holds indexes into arguments. Index 0 is the temporary file; the switch at index 1 is not a
    // file and must not be listed.
    QCOMPARE(started[0].fileArguments, QList<qsizetype>{0});
    QVERIFY(QFileInfo::exists(tempFile()));
}

void tst_museplayer::windowsPlayerStartsThroughWine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("runBit");

    QTest::newRow("exe without run bit") << "Program Files/Muse/MUSE.EXE" << false;
    QTest::newRow("exe with run bit") << "Muse Player/Muse.exe" << true;
}

void tst_museplayer::windowsPlayerStartsThroughWine()
{
    QFETCH(QString, name);
    QFETCH(bool, runBit);

    // The fake player takes Wine's place here, so the arguments it records are those Wine would
    // get: the exe first, then what is meant for the exe.
    copyFakePlayer(QStringLiteral("bin/wine"));
    const QString exe = m_fixture.platform->writeFile(name, "MZ");
    if (runBit)
        QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    usePlayer(exe);
    WriteSetting(muse, QStringLiteral("Muse-PlayOption_3"), QStringLiteral("*p "));
    m_fixture.buffer->setText(QStringLiteral("@A c"));

    const std::optional<PlayerRun> run = play();
    QVERIFY(run);
    // No prefix in the test's home yet: "/" is Z:, as Wine's first start makes it.
    QString windowsName = QStringLiteral("Z:") + tempFile();
    // A file /t/temp/a.mus would become Z:\t\temp\a.mus. Only the temporary file is expected in
    // this form; the exe keeps its Linux path.
    windowsName.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QCOMPARE(run->arguments, (QStringList{exe, windowsName, QStringLiteral("*p")}));
    QCOMPARE(run->file, QByteArray("@A c\r\n"));
    QCOMPARE(run->folder, QFileInfo(exe).absolutePath());
}

void tst_museplayer::nameWindowsCannotHoldIsRefused()
{
    copyFakePlayer(QStringLiteral("bin/wine"));
    usePlayer(m_fixture.platform->writeFile(QStringLiteral("Muse Player/Muse.exe"), "MZ"));
    // Linux allows double quotes in a folder name and Windows does not, so a path through this
    // folder has no Windows form to hand over.
    m_fixture.platform->paths.windows = m_fixture.platform->root() + QStringLiteral("/say \"hi\"");
    const QString out = m_fixture.platform->root() + QStringLiteral("/refused");
    // Set as play() would set it, so that a start of the fake wine would leave a record and the
    // last check could see it.
    qputenv("FAKE_PLAYER_OUT", QFile::encodeName(out));
    m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok);

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();

    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.startsWith(QStringLiteral("Museを起動できませんでした。\r\n") + tempFile()),
             qPrintable(messages[0].text));
    // The message names the one folder that is in the way, not just the whole path.
    QVERIFY2(messages[0].text.contains(QStringLiteral("「say \"hi\"」")), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, MessageIcon::Stop);
    QVERIFY(!QFileInfo::exists(out + QStringLiteral(".args"))); // wine was never started
}

void tst_museplayer::playerEndingAtOnceIsReported()
{
    // Writes one line to each output and ends with status 3, so that the message can be checked
    // for the status and for both texts.
    const QString player = m_fixture.platform->writeFile(
        QStringLiteral("players/gives up"),
        "#!/bin/sh\necho starting\necho 'cannot open the sound device' >&2\nexit 3\n");
    QFile::setPermissions(player, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    usePlayer(player);
    m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok);

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();

    // The end of the process is noticed through the event loop, so the message comes after
    // PlayInMuse() has returned. The temporary MusePlayer is gone by then, so the report must not
    // depend on it.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.platform->dialogs.messages().size(), 1, 60000);
    const platform::MessageRequest message = m_fixture.platform->dialogs.messages().first();
    QVERIFY2(message.text.contains(QStringLiteral("終了コード 3")), qPrintable(message.text));
    // Standard output comes before standard error, the line end between them is turned into CRLF,
    // and the last one is cut off.
    QVERIFY2(message.text.endsWith(QStringLiteral("starting\r\ncannot open the sound device")), qPrintable(message.text));
    QCOMPARE(message.icon, MessageIcon::Stop);
    QCOMPARE(m_fixture.platform->dialogs.calls()[0].owner, m_fixture.view.get());
}

void tst_museplayer::runningPlayerIsLeftAlone_data()
{
    QTest::addColumn<bool>("endsCleanly"); // else keeps running past the first seconds
    QTest::newRow("ends at once with status 0") << true;
    QTest::newRow("keeps running") << false;
}

void tst_museplayer::runningPlayerIsLeftAlone()
{
    QFETCH(bool, endsCleanly);

    testing::FakeProcesses &processes = m_fixture.platform->processes;
    platform::install(&processes);
    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();
    QCOMPARE(processes.running.size(), 1);
    // A QPointer becomes null when its object is deleted, which lets the check below see the
    // release without touching a dead object.
    QPointer<testing::FakeRunningProcess> player = processes.running.first();
    QVERIFY(player);
    if (endsCleanly)
        player->end(0);

    // Let go once it ended or its first seconds are over, never ended by the editor.
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 60000);
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_museplayer::playerThatCannotStartIsReported_data()
{
    QTest::addColumn<QString>("player"); // below the test root unless "NotUse" or empty
    QTest::addColumn<QString>("textStart");

    QTest::newRow("not used") << "NotUse" << "Museの場所が設定されていません。";
    QTest::newRow("not set") << "" << "Museの場所が設定されていません。";
    QTest::newRow("missing file") << "nowhere/Muse.exe" << "Museを起動できませんでした。";
    QTest::newRow("not executable") << "player/muse" << "Museを起動できませんでした。";
    QTest::newRow("exe without wine") << "player/Muse.exe" << "Museを起動できませんでした。";
}

void tst_museplayer::playerThatCannotStartIsReported()
{
    QFETCH(QString, player);
    QFETCH(QString, textStart);

    // Leaves just the test's own bin folder, which holds no wine here, so a Wine installed on the
    // machine cannot rescue the last row.
    qputenv("PATH", QFile::encodeName(m_fixture.platform->root() + QStringLiteral("/bin")));
    // Rows with a slash become full paths below the test root; NotUse and the empty string go
    // through unchanged.
    if (player.contains(QLatin1Char('/'))) {
        const QString path = m_fixture.platform->root() + QLatin1Char('/') + player;
        // These rows get a file that exists but is not given a run bit. The nowhere row is left
        // without one, which makes it the missing file.
        if (player.startsWith(QLatin1String("player/")))
            m_fixture.platform->writeFile(player, "not a program");
        player = path;
    }
    usePlayer(player);
    m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok);

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();

    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.startsWith(textStart), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, MessageIcon::Stop);
    QCOMPARE(messages[0].buttons, platform::MessageButtons::Ok);
    QCOMPARE(m_fixture.platform->dialogs.calls()[0].owner, m_fixture.view.get());
}

void tst_museplayer::reloadSendsTheChosenKey_data()
{
    QTest::addColumn<QString>("reloadKey");
    QTest::addColumn<QList<WindowKeys::Key>>("keys");

    QTest::newRow("down") << "↓" << QList<WindowKeys::Key>{WindowKeys::Key::Down};
    QTest::newRow("up") << "↑" << QList<WindowKeys::Key>{WindowKeys::Key::Up};
    QTest::newRow("no") << "No" << QList<WindowKeys::Key>();
    QTest::newRow("missing") << "" << QList<WindowKeys::Key>();
    // The setting is matched by the arrow characters, so the English word counts as no key.
    QTest::newRow("other text") << "down" << QList<WindowKeys::Key>();
}

void tst_museplayer::reloadSendsTheChosenKey()
{
    QFETCH(QString, reloadKey);
    QFETCH(QList<WindowKeys::Key>, keys);

    // The word as start-up takes it from the settings file.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("Muse-Reload"), reloadKey);
    appValues().reloadKey = settings::reloadKey();
    m_fixture.buffer->setText(QStringLiteral("@A d"));

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).ReloadInMuse();

    // Checked for all rows: the temporary file is rewritten even when no key is to be sent.
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A d\r\n"));
    QList<WindowKeys::Key> sent;
    // For the rows without a key the loop body never runs, and the comparison after it is between
    // two empty lists. The title part begins with a blank, so a window whose title merely has
    // musetemp inside a longer word does not match.
    for (const auto &press : m_fixture.platform->windowKeys.presses) {
        QCOMPARE(press.titlePart, QStringLiteral(" musetemp"));
        sent.append(press.key);
    }
    QCOMPARE(sent, keys);
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_museplayer::reloadWithoutPlayerWindowIsReportedOnce()
{
    appValues().reloadKey = settings::ReloadKey::Down;
    // Lets the key press fail as if no player window were found. The press is still recorded, so
    // the count below shows a single attempt without a retry.
    m_fixture.platform->windowKeys.succeeds = false;
    m_fixture.buffer->setText(QStringLiteral("@A e"));
    m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok);

    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).ReloadInMuse();

    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A e\r\n"));
    QCOMPARE(m_fixture.platform->windowKeys.presses.size(), 1);
    // The editor is where the user already is; the box says what went wrong.
    QVERIFY(m_fixture.platform->windowKeys.ownActivations.isEmpty());
    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("QUILL Error"));
    QCOMPARE(messages[0].text,
             QStringLiteral("現在Museが起動していないため、Museをアクティブに出来ません。\r\n"
                            "QUILLの「Museで再生」からMuseを起動するか、「設定」→「詳細設定」で、\r\n"
                            "「Museの再生(ﾘﾛｰﾄﾞ)で\uFF5E」のチェックボックスをオフにして下さい。\r\n"
                            "リロードできるのは、一時ファイル musetemp.mus を開いているMuseだけです。"));
    QCOMPARE(messages[0].icon, MessageIcon::Stop);
    QCOMPARE(messages[0].buttons, platform::MessageButtons::Ok);
}

void tst_museplayer::commandsFromTheCaret_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("play from caret") << "play from caret";
    QTest::newRow("reload from caret") << "reload from caret";
}

// The player gets the song from the caret's block on, with what comes before it but the
// earlier finger lines; the status line is told where it starts.
void tst_museplayer::commandsFromTheCaret()
{
    QFETCH(QString, command);
    appValues().reloadKey = settings::ReloadKey::Down;
    m_fixture.buffer->setText(QStringLiteral("@A o4\r\n#A0 |c\r\n;2\r\n#A1 |d\r\n#A2 |e"));
    // The first three lines take 7, 8 and 4 characters, so the fourth starts at 19 and 22 lies
    // inside it. The selection ends at 28, in the last line, yet that line is expected whole: the
    // start of the selection counts, not its end.
    m_fixture.buffer->setSelStart(22); // in "#A1 |d", selecting into the next line
    m_fixture.buffer->setSelLength(6);
    // Only the finger line #A0 is missing: the header and the ;2 line before the caret are kept.
    const QByteArray expected("@A o4\r\n;2\r\n#A1 |d\r\n#A2 |e\r\n");

    QStringList notes;
    MusePlayer player(*m_fixture.buffer, m_fixture.view.get());
    // The callback writes into notes by reference, so notes is declared before player and outlives
    // it.
    player.setStatusNote([&](const QString &note) { notes.append(note); });
    if (command == QLatin1String("play from caret")) {
        // play() is of no use here because it makes its own MusePlayer, which would have no status
        // note set.
        qputenv("FAKE_PLAYER_OUT", QFile::encodeName(m_fixture.platform->root() + QStringLiteral("/caret")));
        player.playFromCaret();
        // The stand-in renames its argument record into place last, once the file is whole.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_fixture.platform->root() + QStringLiteral("/caret.args")), 60000);
        QCOMPARE(TestPlatform::readFile(m_fixture.platform->root() + QStringLiteral("/caret.file")), expected);
    } else {
        player.reloadFromCaret();
        QCOMPARE(TestPlatform::readFile(tempFile()), expected);
        QCOMPARE(m_fixture.platform->windowKeys.presses.size(), 1);
    }
    // Lines are counted from 1 in the note, and it is given exactly once for either command.
    QCOMPARE(notes, QStringList{QStringLiteral("4 行目から再生")});
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_museplayer::nothingToPlayIsToldAndNothingStarts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<QString>("message");

    const QString nothingAfter = QStringLiteral("ｶｰｿﾙより後に演奏する行がありません。");
    const QString noPart = QStringLiteral("聴くパートが選ばれていません。");
    QTest::newRow("play from after the last block") << "play from caret" << "" << nothingAfter;
    QTest::newRow("reload from after the last block") << "reload from caret" << "" << nothingAfter;
    QTest::newRow("play with every part left out") << "play" << "AB" << noPart;
    QTest::newRow("reload with every part left out") << "reload" << "AB" << noPart;
    // The caret will stand in A's block, the last one. B's block lies before it and is skipped,
    // and A is left out, so the message is about the parts and not about the caret.
    QTest::newRow("play from caret with the rest left out") << "play from caret" << "A" << noPart;
}

void tst_museplayer::nothingToPlayIsToldAndNothingStarts()
{
    QFETCH(QString, command);
    QFETCH(QString, leftOut);
    QFETCH(QString, message);
    // A start would be told as a failure of its own.
    usePlayer(m_fixture.platform->root() + QStringLiteral("/no such player"));
    appValues().reloadKey = settings::ReloadKey::Down;
    const QString older = m_fixture.platform->writeFile(QStringLiteral("cache/quillnote/temp/musetemp.mus"), "older\r\n");
    m_fixture.buffer->setText(QStringLiteral("@A o4\r\n#B0 |c\r\n;2\r\n#A0 |d\r\n;end"));
    // The text has 31 characters, which puts the caret at 29, inside ;end and behind the last
    // block. The two plain commands have no selection and take the whole text, so the caret does
    // not matter to them.
    m_fixture.buffer->setSelStart(m_fixture.buffer->length() - 2);
    m_fixture.platform->dialogs.answerMessage(MessageAnswer::Ok);

    QStringList notes;
    MusePlayer player(*m_fixture.buffer, m_fixture.view.get());
    player.setLeftOut(leftOut);
    player.setStatusNote([&](const QString &note) { notes.append(note); });
    if (leftOut == QLatin1String("A"))
        m_fixture.buffer->setSelStart(20); // in "#A0 |d", the last block, after B's
    runPlayerCommand(player, command);

    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, message);
    QCOMPARE(messages[0].icon, MessageIcon::Information);
    // Refusing must leave no trace: the previous temporary file is unchanged, no key is sent, and
    // the status line gets no note about a start that did not happen.
    QCOMPARE(TestPlatform::readFile(older), QByteArray("older\r\n"));
    QVERIFY(m_fixture.platform->windowKeys.presses.isEmpty());
    QVERIFY(notes.isEmpty());
}

// Supplies main() with an application object and runs the slots above. The moc file is included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_museplayer)
#include "tst_museplayer.moc"
