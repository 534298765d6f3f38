// The real program with the Windows stand-in player under Wine, on a private Xvfb with openbox,
// driven by keys as a user drives it: Ctrl+Shift+E with the caret in the second block hands the
// player exactly the song from that block on, and with part B left out through the "パート"
// window Ctrl+E hands it the song without B's finger lines; after Ctrl+R the editor's window is
// active again and what is typed next lands in the song, at the caret, over the selection. The
// stand-in logs the keys it got and the bytes it read.
#include "core/Cp932.h"
#include "support/RealProgram.h"
#include "support/WinePrefix.h"
#include "support/XvfbSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using testing::waitUntil;
using testing::XvfbSession;

namespace {

// The second block is lines 7 and 8; the file's last line end leaves an empty line 9.
const QStringList song = {
    QStringLiteral("*HEAD\"spring\""), QStringLiteral("@A P001"),    QStringLiteral("@B P033"),
    QStringLiteral("#A0 |c d e f"),    QStringLiteral("#B0 |c2 e2"), QStringLiteral(";2"),
    QStringLiteral("#A1 |g a b"),      QStringLiteral("#B1 |g1"),    QString(),
};

// The song lines named (1-based) as the temporary file holds them, in hex as the stand-in logs.
QString fileHex(std::initializer_list<int> lines)
{
    QString text;
    for (int line : lines)
        text += song.at(line - 1) + QStringLiteral("\r\n");
    return QString::fromLatin1(core::cp932::encode(text).toHex());
}

QStringList logged(const QString &log, const QString &label)
{
    QFile file(log);
    QStringList values;
    if (!file.open(QIODevice::ReadOnly))
        return values;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(label))
            values.append(line.mid(label.size()));
    }
    return values;
}

QString hexOf(const QString &text)
{
    return QString::fromLatin1(core::cp932::encode(text).toHex());
}

// How many stand-in windows, titled after the temporary file, are on the screen.
int standInsShown()
{
    return int(testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                             QStringLiteral("--name"), QStringLiteral(" musetemp$")})
                   .value_or(QString())
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size());
}

bool standInShown()
{
    return standInsShown() > 0;
}

// Ends every Windows program of the prefix, as the user's session ending would.
void endWineOf(const QString &prefix)
{
    const QByteArray saved = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", QFile::encodeName(prefix));
    testing::endWine();
    qputenv("WINEPREFIX", saved);
}

bool pressIn(const QString &window, const QStringList &keys)
{
    return testing::focusWindow(window) && testing::pressXKeys(keys);
}

} // namespace

class tst_winelistening : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void fromCaretAndPartsReachThePlayer();
    void reloadGivesTheKeyboardBack();
    void firstPlayShowsWineSettingUp();

private:
    // The program beside settings naming the stand-in (with more lines when given), the
    // stand-in without its run bit, as a copied Windows program is: the editor starts it
    // through Wine. The program's path; m_log is the stand-in's log.
    QString putInPlace(const QTemporaryDir &root, const QString &moreSettings = QString());
    // Presses keys in the main window until the stand-in has shown its window for the
    // count-th time, trying again when Wine failed to start (the editor reports it in a box).
    bool playUntilShown(const QStringList &keys, int count);

    QTemporaryDir m_wineHome;
    std::unique_ptr<XvfbSession> m_session;
    QProcess m_quill;
    QString m_mainWindow;
    QString m_log;
};

void tst_winelistening::initTestCase()
{
    QVERIFY2(QFile::exists(qEnvironmentVariable("QUILL_BINARY")), "QUILL_BINARY must name the built quillnote program");
    if (!testing::wineInstalled())
        QSKIP("wine is not installed (scripts/install-deps installs it)");
    QVERIFY2(QFileInfo::exists(QStringLiteral(WINDOWS_PLAYER)),
             "the Windows stand-in was not built: x86_64-w64-mingw32-gcc is missing (scripts/install-deps)");
    const QString why = testing::whyNoXTools();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    m_session = std::make_unique<XvfbSession>();
    QString failure;
    QVERIFY2(m_session->start(&failure) && m_session->startWindowManager(&failure), qPrintable(failure));
    QVERIFY(m_wineHome.isValid());
    if (!testing::makeWinePrefix(m_wineHome.path(), &failure))
        QSKIP(qPrintable(QStringLiteral("wine cannot run here: ") + failure));
    QVERIFY2(testing::keepWineRunning(&failure), qPrintable(failure));
}

void tst_winelistening::cleanupTestCase()
{
    testing::endProcess(m_quill);
    testing::endWine();
    m_session.reset();
    testing::forgetWinePrefix();
}

// A stand-in left running would take the next function's reload key: its title is the same.
void tst_winelistening::cleanup()
{
    testing::endProcess(m_quill);
    QString output;
    QVERIFY2(testing::endStandIns(&output), qPrintable(output));
}

bool tst_winelistening::playUntilShown(const QStringList &keys, int count)
{
    for (int attempt = 1; attempt <= testing::wineStartTries; ++attempt) {
        pressIn(m_mainWindow, keys);
        std::optional<QString> box;
        waitUntil([&] {
            return logged(m_log, QStringLiteral("shown: ")).size() >= count
                || (box = testing::programWindow(m_quill, QStringLiteral("Quillnote")));
        }, testing::wineStartMs);
        if (!box)
            return logged(m_log, QStringLiteral("shown: ")).size() >= count;
        qWarning("the player did not start; trying again");
        pressIn(*box, {QStringLiteral("Escape")});
        waitUntil([&] { return !testing::programWindow(m_quill, QStringLiteral("Quillnote")); });
    }
    return false;
}

QString tst_winelistening::putInPlace(const QTemporaryDir &root, const QString &moreSettings)
{
    const QString program = testing::copyRealProgram(root);
    const QString player = root.filePath(QStringLiteral("Muse Player/Muse.exe"));
    m_log = QFileInfo(player).path() + QStringLiteral("/player.log");
    QFile settings(root.filePath(QStringLiteral("program/quill.ini")));
    const QByteArray text = core::cp932::encode(
        QStringLiteral("[Muse]\r\nmuse=%1\r\nStartup-Logo=NotShow\r\n").arg(player) + moreSettings);
    if (program.isEmpty() || !QDir().mkpath(QFileInfo(player).path())
        || !QFile::copy(QStringLiteral(WINDOWS_PLAYER), player)
        || !QFile::setPermissions(player, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || !settings.open(QIODevice::WriteOnly) || settings.write(text) != text.size())
        return {};
    return program;
}

void tst_winelistening::fromCaretAndPartsReachThePlayer()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = putInPlace(root);
    QVERIFY(!program.isEmpty());
    const QString songFile = root.filePath(QStringLiteral("song.mus"));
    QFile songOut(songFile);
    QVERIFY(songOut.open(QIODevice::WriteOnly));
    songOut.write(core::cp932::encode(song.join(QStringLiteral("\r\n"))));
    songOut.close();

    const auto ender = qScopeGuard([&] { testing::endProcess(m_quill); });
    QVERIFY2(testing::startRealProgram(m_quill, root, program, {songFile}), qPrintable(m_quill.errorString()));
    const std::optional<QString> mainWindow = testing::waitForProgramWindow(m_quill, QStringLiteral("Quillnote --") + songFile);
    QVERIFY2(mainWindow, "the program showed no main window for the song");
    m_mainWindow = *mainWindow;

    // The caret on line 8, in the second block.
    QStringList toLine8{QStringLiteral("ctrl+Home")};
    for (int line = 1; line < 8; ++line)
        toLine8.append(QStringLiteral("Down"));
    QVERIFY(pressIn(m_mainWindow, toLine8));
    QVERIFY2(playUntilShown({QStringLiteral("ctrl+shift+e")}, 1), "Ctrl+Shift+E started no player");
    QCOMPARE(logged(m_log, QStringLiteral("read: ")), QStringList{fileHex({1, 2, 3, 6, 7, 8, 9})});

    // B left out: the parts window opens with the focus on A's box; Tab to B's, Space unticks it.
    const std::optional<QString> parts = [&] {
        std::optional<QString> window;
        waitUntil([&] {
            pressIn(m_mainWindow, {QStringLiteral("ctrl+shift+p")});
            return waitUntil([&] { return (window = testing::programWindow(m_quill, QStringLiteral("パート"))).has_value(); },
                             5000)
                || m_quill.state() != QProcess::Running;
        });
        return window;
    }();
    QVERIFY2(parts, "Ctrl+Shift+P opened no parts window");
    QVERIFY(pressIn(*parts, {QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Escape")}));
    QVERIFY(waitUntil([&] { return !testing::programWindow(m_quill, QStringLiteral("パート")); }));

    QVERIFY2(playUntilShown({QStringLiteral("ctrl+e")}, 2), "Ctrl+E started no player");
    QCOMPARE(logged(m_log, QStringLiteral("read: ")), (QStringList{fileHex({1, 2, 3, 6, 7, 8, 9}), fileHex({1, 2, 3, 4, 6, 7, 9})}));
}

// The user plays, comes back to the editor, selects, reloads and types on without touching the
// mouse: the reload key goes to the player, the keyboard comes back to the song.
void tst_winelistening::reloadGivesTheKeyboardBack()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = putInPlace(root, QStringLiteral("Muse-Reload=↓\r\n"));
    QVERIFY(!program.isEmpty());
    const auto ender = qScopeGuard([&] { testing::endProcess(m_quill); });
    QVERIFY2(testing::startRealProgram(m_quill, root, program), qPrintable(m_quill.errorString()));
    const std::optional<QString> mainWindow = testing::waitForProgramWindow(m_quill, QStringLiteral("Quillnote --無題"));
    QVERIFY2(mainWindow, "the program showed no main window");
    m_mainWindow = *mainWindow;
    QVERIFY(testing::focusWindow(m_mainWindow));
    QVERIFY(testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                          QStringLiteral("20"), QStringLiteral("@A o4c")}));
    QVERIFY2(playUntilShown({QStringLiteral("ctrl+e")}, 1), "Ctrl+E started no player");
    QVERIFY(waitUntil(standInShown));

    // Back in the editor the user selects the last note and reloads it alone.
    QVERIFY(pressIn(m_mainWindow, {QStringLiteral("shift+Left"), QStringLiteral("ctrl+r")}));
    const auto active = [] {
        return testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).value_or(QString()).trimmed();
    };
    QVERIFY2(waitUntil([&] { return logged(m_log, QStringLiteral("read: ")).size() == 2; }), "Ctrl+R reached no player");
    QVERIFY2(waitUntil([&] { return active() == m_mainWindow; }), "the editor's window did not become active again");

    // Typed on the keyboard as it is, no window chosen: it replaces the selection, and the
    // next Ctrl+R sends the song with it.
    QVERIFY(testing::pressXKeys({QStringLiteral("e")}));
    QVERIFY(testing::pressXKeys({QStringLiteral("ctrl+r")}));
    QVERIFY2(waitUntil([&] { return logged(m_log, QStringLiteral("read: ")).size() == 3; }),
             "the second Ctrl+R reached no player");
    QCOMPARE(logged(m_log, QStringLiteral("read: ")),
             (QStringList{hexOf(QStringLiteral("@A o4c\r\n")), hexOf(QStringLiteral("c\r\n")),
                          hexOf(QStringLiteral("@A o4e\r\n"))}));
    QCOMPARE(logged(m_log, QStringLiteral("key: ")), (QStringList{QStringLiteral("Down"), QStringLiteral("Down")}));
    QVERIFY(waitUntil([&] { return active() == m_mainWindow; }));
    // The player plays on behind the editor.
    QCOMPARE(logged(m_log, QStringLiteral("shown: ")).size(), 1);
    QVERIFY(standInShown());
}

// A first play with no Wine prefix yet: the note stands while Wine sets the prefix up and goes
// once the player's window is there; with the prefix made, a play shows no note. The time from
// Ctrl+E to the player's window on the screen is measured for both and printed.
void tst_winelistening::firstPlayShowsWineSettingUp()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = putInPlace(root);
    QVERIFY(!program.isEmpty());
    const QString prefix = root.filePath(QStringLiteral("new prefix"));
    std::optional<QProcessEnvironment> environment = testing::realProgramEnvironment(root);
    QVERIFY(environment);
    environment->insert(QStringLiteral("WINEPREFIX"), prefix);
    const auto ender = qScopeGuard([&] {
        testing::endProcess(m_quill);
        endWineOf(prefix);
    });
    const auto start = [&] {
        if (!testing::startRealProgram(m_quill, *environment, root, program))
            return false;
        const std::optional<QString> mainWindow = testing::waitForProgramWindow(m_quill, QStringLiteral("Quillnote --無題"));
        m_mainWindow = mainWindow.value_or(QString());
        return mainWindow.has_value();
    };
    QVERIFY2(start(), "the program showed no main window");
    const QString noteTitle = QStringLiteral("Wine を準備しています…");

    struct Play {
        qint64 toWindowMs = -1;
        bool noteSeen = false;
        bool failed = false; // the editor reported a failure instead
    };
    // Ctrl+E, then the screen looked at until one more stand-in window is on it.
    const auto play = [&] {
        Play seen;
        const int before = standInsShown();
        testing::focusWindow(m_mainWindow);
        QElapsedTimer sincePress;
        sincePress.start();
        testing::pressXKeys({QStringLiteral("ctrl+e")});
        waitUntil([&] {
            if (standInsShown() > before) {
                seen.toWindowMs = sincePress.elapsed();
                return true;
            }
            seen.noteSeen = seen.noteSeen || testing::programWindow(m_quill, noteTitle);
            seen.failed = testing::programWindow(m_quill, QStringLiteral("Quillnote")).has_value();
            return seen.failed;
        }, testing::wineStartMs);
        return seen;
    };

    QVERIFY(!QFileInfo::exists(prefix));
    const Play first = play();
    QVERIFY2(!first.failed, "the editor reported a failed first play");
    QVERIFY2(first.toWindowMs >= 0, "the first play showed no player window");
    QVERIFY2(first.noteSeen, "no note while Wine set the prefix up");
    QVERIFY2(waitUntil([&] { return !testing::programWindow(m_quill, noteTitle); }),
             "the note stayed after the player's window came");

    // The prefix exists now; the user's next session starts from it, Wine not running.
    testing::endProcess(m_quill);
    endWineOf(prefix);
    QVERIFY2(start(), "the program showed no main window the second time");
    const Play existing = play();
    QVERIFY2(!existing.failed && existing.toWindowMs >= 0, "the play with the prefix made showed no player window");
    QVERIFY2(!existing.noteSeen, "a note although the prefix was there");
    // And with Wine still running from that play.
    const Play running = play();
    QVERIFY2(!running.failed && running.toWindowMs >= 0, "the play with Wine running showed no player window");
    QVERIFY(!running.noteSeen);
    qInfo("Ctrl+E to the player's window: new prefix %lld ms, prefix made %lld ms, Wine running %lld ms",
          first.toWindowMs, existing.toWindowMs, running.toWindowMs);
}

QTEST_GUILESS_MAIN(tst_winelistening)
#include "tst_winelistening.moc"
