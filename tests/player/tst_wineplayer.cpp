// Playback, reload and export with a real Windows program under Wine, on a private Xvfb with
// openbox, as a user with Muse.exe meets them: the stand-in player (cross-compiled with
// MinGW-w64) logs its command line, its folder, the song bytes it read through
// CreateFileA, the title it derives from its file name and the keys its window receives.
// The Wine prefix is made once, in the test's own temporary folder, and its server with the
// Windows services stays up from one test function to the next: a Wine start then takes a
// fraction of a second instead of seconds. Each function ends only the stand-in it started.
#include "core/Cp932.h"
#include "platform/AppValues.h"
#include "platform/LinuxProcesses.h"
#include "platform/WineDrives.h"
#include "platform/X11WindowKeys.h"
#include "player/MuseConversion.h"
#include "player/MusePlayer.h"
#include "support/PlayerFixture.h"
#include "support/WinePrefix.h"
#include "support/XvfbSession.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using testing::endWine;
using testing::runWineTool;
using testing::wineMappingFailure;
using testing::wineStartMs;
using testing::wineStartTries;
using testing::XvfbSession;

namespace {

QStringList logLines(const QString &log)
{
    return QString::fromUtf8(testing::TestPlatform::readFile(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString hexOf(const QString &text)
{
    return QString::fromLatin1(core::cp932::encode(text).toHex());
}

// The real process starter, telling when the editor lets go of what it started.
class ReleaseWatchingProcesses : public platform::Processes {
public:
    int live = 0;    // handles the editor still holds
    int started = 0; // programs started

    std::unique_ptr<platform::RunningProcess> run(const core::ProcessRequest &request, QString *error) override
    {
        std::unique_ptr<platform::RunningProcess> process = m_real.run(request, error);
        if (!process)
            return nullptr;
        ++started;
        return std::make_unique<Held>(std::move(process), live);
    }
    bool openWithDesktop(const QUrl &url) override { return m_real.openWithDesktop(url); }

private:
    class Held : public platform::RunningProcess {
    public:
        Held(std::unique_ptr<platform::RunningProcess> process, int &live) : m_process(std::move(process)), m_live(live)
        {
            ++m_live;
            connect(m_process.get(), &RunningProcess::finished, this, &RunningProcess::finished);
        }
        ~Held() override { --m_live; }
        bool isRunning() const override { return m_process->isRunning(); }
        int exitCode() const override { return m_process->exitCode(); }
        bool crashed() const override { return m_process->crashed(); }
        QStringList lastLines(int lineCount) const override { return m_process->lastLines(lineCount); }
        void kill() override { m_process->kill(); }

    private:
        std::unique_ptr<platform::RunningProcess> m_process;
        int &m_live;
    };

    platform::LinuxProcesses m_real;
};

} // namespace

class tst_wineplayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void playThenReload_data();
    void playThenReload();
    void exportedNameArrivesWhole();
    void nameWindowsCannotHoldIsRefused();
    void namesMatchWinepath_data();
    void namesMatchWinepath();

private:
    bool playerWindowShown() const;
    // The stand-in Muse.exe in a folder with a blank, made the player; its log's path.
    QString installPlayer(bool runBit);
    // Starts the player until Wine itself did not fail to start, and waits for its window
    // or a message.
    void startUntilShown(const std::function<void()> &start, const QString &log);

    QTemporaryDir m_wineHome;
    std::unique_ptr<XvfbSession> m_session;
    testing::PlayerFixture m_fixture;
    ReleaseWatchingProcesses m_processes;
    platform::X11WindowKeys m_windowKeys;
};

void tst_wineplayer::initTestCase()
{
    if (!testing::wineInstalled())
        QSKIP("wine is not installed (scripts/install-deps installs it)");
    QVERIFY2(QFileInfo::exists(QStringLiteral(WINDOWS_PLAYER)),
             "the Windows stand-in was not built: x86_64-w64-mingw32-gcc is missing (scripts/install-deps)");
    if (!XvfbSession::available() || !XvfbSession::windowManagerAvailable())
        QSKIP("no Xvfb or openbox for this test");
    m_session = std::make_unique<XvfbSession>();
    QString why;
    QVERIFY2(m_session->start(&why) && m_session->startWindowManager(&why), qPrintable(why));

    QVERIFY(m_wineHome.isValid());
    QString output;
    if (!testing::makeWinePrefix(m_wineHome.path(), &output))
        QSKIP(qPrintable(QStringLiteral("wine cannot run here: ") + output));
    QVERIFY2(testing::keepWineRunning(&output), qPrintable(output));
}

void tst_wineplayer::cleanupTestCase()
{
    endWine();
    m_session.reset();
    testing::forgetWinePrefix();
}

void tst_wineplayer::init()
{
    m_fixture.setUp();
    platform::install(&m_processes);
    platform::install(&m_windowKeys);
}

void tst_wineplayer::cleanup()
{
    QString output;
    QVERIFY2(testing::endStandIns(&output), qPrintable(output));
    m_fixture.tearDown();
}

bool tst_wineplayer::playerWindowShown() const
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral(" musetemp$")});
    return search.waitForFinished(10000) && search.exitCode() == 0;
}

QString tst_wineplayer::installPlayer(bool runBit)
{
    const QString folder = m_fixture.platform->root() + QStringLiteral("/Muse Player");
    const QString exe = folder + QStringLiteral("/Muse.exe");
    if (!QDir().mkpath(folder) || !QFile::copy(QStringLiteral(WINDOWS_PLAYER), exe))
        return {};
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (runBit)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!QFile::setPermissions(exe, permissions))
        return {};
    appValues().playerPath = exe;
    return folder + QStringLiteral("/player.log");
}

void tst_wineplayer::startUntilShown(const std::function<void()> &start, const QString &log)
{
    for (int attempt = 1;; ++attempt) {
        start();
        QTRY_VERIFY_WITH_TIMEOUT(logLines(log).contains(QStringLiteral("shown: yes"))
                                     || !m_fixture.platform->dialogs.calls().isEmpty(),
                                 wineStartMs);
        const QList<platform::MessageRequest> told = m_fixture.platform->dialogs.messages();
        if (told.isEmpty() || !told.first().text.contains(wineMappingFailure) || attempt == wineStartTries)
            break;
        m_fixture.platform->dialogs.clear();
        QFile::remove(log);
    }
    QTRY_VERIFY_WITH_TIMEOUT(logLines(log).contains(QStringLiteral("shown: yes")), wineStartMs);
}

void tst_wineplayer::playThenReload_data()
{
    QTest::addColumn<bool>("runBit");
    QTest::newRow("Muse.exe with run bit") << true;
    QTest::newRow("Muse.exe without run bit") << false;
}

void tst_wineplayer::playThenReload()
{
    QFETCH(bool, runBit);

    const QString log = installPlayer(runBit);
    QVERIFY(!log.isEmpty());
    const QString folder = QFileInfo(log).path();
    MusePlayer player(*m_fixture.buffer, m_fixture.view.get());

    const QString song = QStringLiteral("*HEAD\"春の歌\"\r\n@A o4c");
    m_fixture.buffer->setText(song);
    startUntilShown([&] { player.PlayInMuse(); }, log); // Ctrl+E
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(playerWindowShown(), 60000);

    appValues().reloadKey = settings::ReloadKey::Down;
    m_fixture.buffer->setText(QStringLiteral("@A o4d"));
    player.ReloadInMuse(); // Ctrl+R
    // The player logs the key before it reads the file: the next rewrite, and the look at the
    // whole log, wait for the read.
    QTRY_VERIFY_WITH_TIMEOUT(logLines(log).contains(QStringLiteral("read: ") + hexOf(QStringLiteral("@A o4d\r\n"))), 30000);
    // Up comes after anything the one Down could still bring.
    appValues().reloadKey = settings::ReloadKey::Up;
    m_fixture.buffer->setText(QStringLiteral("@A o4e"));
    player.ReloadInMuse();
    QTRY_VERIFY_WITH_TIMEOUT(logLines(log).contains(QStringLiteral("read: ") + hexOf(QStringLiteral("@A o4e\r\n"))), 30000);
    // The running player is let go after its first seconds, and nothing was reported.
    QTRY_COMPARE_WITH_TIMEOUT(m_processes.live, 0, 30000);

    const platform::WineDrives drives = platform::WineDrives::ofCurrentPrefix();
    const QString windowsTemp = drives.windowsPath(m_fixture.tempFile()).value_or(QString());
    const QStringList lines = logLines(log);
    QVERIFY2(lines.first().startsWith(QStringLiteral("command: ")), qPrintable(lines.join('\n')));
    QVERIFY2(lines.first().contains(windowsTemp), qPrintable(lines.first()));
    QCOMPARE(lines.mid(1), (QStringList{
        QStringLiteral("folder: ") + drives.windowsPath(folder).value_or(QString()),
        QStringLiteral("open: ok"),
        QStringLiteral("read: ") + hexOf(song + QStringLiteral("\r\n")),
        QStringLiteral("title: MUSE - musetemp"),
        QStringLiteral("shown: yes"),
        QStringLiteral("key: Down"),
        QStringLiteral("open: ok"),
        QStringLiteral("read: ") + hexOf(QStringLiteral("@A o4d\r\n")),
        QStringLiteral("key: Up"),
        QStringLiteral("open: ok"),
        QStringLiteral("read: ") + hexOf(QStringLiteral("@A o4e\r\n")),
    }));
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_wineplayer::exportedNameArrivesWhole()
{
    const QString log = installPlayer(false);
    QVERIFY(!log.isEmpty());
    // Blanks, doubled, and what a shell or cmd would take; Wine quotes the name itself.
    const QString song = m_fixture.platform->writeFile(QStringLiteral("my songs/a  b's & 100%!.mus"), "@A o4c\r\n");
    m_fixture.platform->dialogs.answerOpenFile(song);

    startUntilShown([&] { ExportMuseToMidi(m_fixture.view.get()); }, log);
    if (QTest::currentTestFailed())
        return;

    const platform::WineDrives drives = platform::WineDrives::ofCurrentPrefix();
    const QString windowsExe = drives.windowsPath(appValues().playerPath).value_or(QString());
    const QString windowsSong = drives.windowsPath(song).value_or(QString());
    const QStringList lines = logLines(log);
    QCOMPARE(lines.mid(0, 1), QStringList{QStringLiteral("command: \"%1\" \"%2\" *o").arg(windowsExe, windowsSong)});
    QCOMPARE(lines.mid(2, 3), (QStringList{QStringLiteral("open: ok"), QStringLiteral("read: ") + hexOf(QStringLiteral("@A o4c\r\n")),
                                           QStringLiteral("title: MUSE - a  b's & 100%!")}));
    QCOMPARE(m_fixture.platform->dialogs.calls().size(), 1); // the open dialog only
}

// Wine would pass a quote on, escaped, but Windows finds no file by such a name: the
// stand-in's CreateFileA fails on it. The editor says so before anything starts.
void tst_wineplayer::nameWindowsCannotHoldIsRefused()
{
    const QString log = installPlayer(false);
    QVERIFY(!log.isEmpty());
    const QString song = m_fixture.platform->writeFile(QStringLiteral("my songs/say \"hi\".mus"), "@A o4c\r\n");
    m_fixture.platform->dialogs.answerOpenFile(song);
    m_fixture.platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    const int startedBefore = m_processes.started;

    ExportMuseToMidi(m_fixture.view.get());

    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.startsWith(QStringLiteral("Museを起動できませんでした。\r\n") + song), qPrintable(messages[0].text));
    QCOMPARE(m_processes.started, startedBefore);
    QVERIFY(!QFileInfo::exists(log));
}

void tst_wineplayer::namesMatchWinepath_data()
{
    QTest::addColumn<QString>("path"); // "%P" is the prefix, "%T" the temporary MUSE file

    QTest::newRow("temporary MUSE file") << "%T";
    QTest::newRow("folder with a blank") << "/tmp/Muse Player/a b.mus";
    QTest::newRow("under drive_c") << "%P/drive_c/users/Public/song.mus";
}

void tst_wineplayer::namesMatchWinepath()
{
    QFETCH(QString, path);
    path.replace(QLatin1String("%P"), platform::WineDrives::currentPrefix()).replace(QLatin1String("%T"), m_fixture.tempFile());

    QString reference;
    QVERIFY2(runWineTool(QStringLiteral("winepath"), {QStringLiteral("-w"), path}, &reference), qPrintable(reference));
    QCOMPARE(platform::WineDrives::ofCurrentPrefix().windowsPath(path).value_or(QString()),
             reference.split(QLatin1Char('\n')).last());
}

QTEST_MAIN(tst_wineplayer)
#include "tst_wineplayer.moc"
