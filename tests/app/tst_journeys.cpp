// Journeys through the real program on a private X server, driven from outside with xdotool
// as a user drives it: the everyday open, colour, edit, play, reload and save sequence with a
// stand-in player; the first start from an empty settings file; and a screenshot of a
// coloured Japanese song for a reviewer to look at.
#include "core/Cp932.h"
#include "editor/DocumentText.h"
#include "files/StoredArchive.h"
#include "support/IniText.h"
#include "support/XvfbSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using testing::XvfbSession;
using testing::settingValue;

namespace {

// Bounds every step of a journey; a healthy run needs a fraction of it, a loaded two-core
// machine with other X tests beside it much more.
constexpr int stepWaitMs = 60000;
// Bounds one run of an outside tool. It is half of a step's time, so a single hanging call doesn't
// use up the whole step.
constexpr int toolWaitMs = 30000;

// Asks the condition before looking at the clock, so one that already holds returns at once and
// one that turns true late still counts. The time is tested only between calls, so a slow
// condition can overrun the limit. The condition is called many times and must bear repeating.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.hasExpired(stepWaitMs))
            return false;
        QTest::qWait(25);
    }
    return true;
}

// Keeps a file that can't be opened apart from an empty one. Callers that only compare turn the
// first case into empty bytes, so the comparison fails instead of reading an empty optional.
std::optional<QByteArray> fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// False for a short write too. The folder must exist already, since opening a file doesn't create
// it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The display colours of the journeys: each unlike anything else the window draws, so a
// pixel of one of them in the text area can only come from the colouring.
struct DisplayColour {
    // The name of the setting in the [QUILL-Color] section, also shown when the screenshot lacks
    // the colour.
    const char *key;
    // Red, green and blue with no alpha, so a pixel read from a picture has to be masked with
    // 0xffffff before it is compared.
    QRgb rgb;
};
// The background must stay first: screenshotOfColouredSong takes entry 0 to find the text area.
constexpr DisplayColour displayColours[] = {
    {"TextBox", 0xfffae1}, {"TextString", 0x282828}, {"HEAD", 0x0000dc},
    {"TEXT", 0x963c00},    {"STOP", 0xdc0000},       {"MARK", 0x7800a0},
    {"WAVE", 0x009696},    {"DRUM", 0xe67800},       {"FING", 0x00a000},
};

// A settings value holds red in the low byte, then green, then blue.
QString settingsColour(QRgb rgb)
{
    // TEXT, 0x963c00, has red 150, green 60 and blue 0, so it is written as 150 + 256 * 60 =
    // 15510. HEAD, 0x0000dc, is blue alone: 65536 * 220 = 14417920.
    return QString::number(qRed(rgb) + 256 * qGreen(rgb) + 65536 * qBlue(rgb));
}

// Begins with its own section header, so callers put it after their other sections; a line added
// behind it would belong to the colours.
QStringList colourSettings()
{
    QStringList lines{QStringLiteral("[QUILL-Color]")};
    for (const DisplayColour &colour : displayColours)
        lines.append(QLatin1String(colour.key) + QLatin1Char('=') + settingsColour(colour.rgb));
    return lines;
}

// Has to stay above the song, which uses it during its own initialisation; objects in one source
// file are initialised in the order they are defined.
const QString crlf = QStringLiteral("\r\n");

// A song with every tag kind, Japanese titles and words, CR LF line ends.
const QString japaneseSong = QStringList{
    QStringLiteral("*HEAD\"春の小川\""),
    QStringLiteral("*TEXT\"さらさら流れる　小川のうた\""),
    QStringLiteral("*FING\"x1\""),
    QStringLiteral("*WAVE\"ピアノ\""),
    QStringLiteral("#A0 |"),
    QStringLiteral("@A o4c4d4e4 f4e4d4c4"),
    QStringLiteral("*MARK\"サビ\""),
    QStringLiteral("*DRUM\"リズム\""),
    QStringLiteral("@A o4e4f4g4 a4g4f4e4"),
    QStringLiteral("*STOP\"ここで終わり\""),
}.join(crlf) + crlf;

// The id is kept as the text xdotool prints, so it can be compared with other answers and passed
// back to it unchanged.
struct XWindow {
    QString id;
    QString title;
};

} // namespace

// Each journey, and each data row, runs between its own init() and cleanup() with a fresh folder,
// X server and copy of the program. A test writes the settings, starts the program, waits for a
// window by title and sends keys to its id; the outcome is judged from window titles, files and
// pictures.
class tst_journeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typicalWorkingSequence();
    void songFromArchiveByDoubleClick();
    void firstRunFromEmptySettings_data();
    void firstRunFromEmptySettings();
    void screenshotOfColouredSong();

private:
    QString programPath() const { return m_root->filePath(QStringLiteral("program/quillnote")); }
    // The settings lie beside the program, which is why the journeys run a copy in their own
    // folder and leave the built one alone.
    QString settingsPath() const { return m_root->filePath(QStringLiteral("program/quill.ini")); }
    // The folder bears the name of the environment variable that points to it, so init() and the
    // tests agree on the path without a table.
    QString folder(const char *variable) const { return m_root->filePath(QLatin1String(variable)); }
    QString tempMuseFile() const { return folder("XDG_CACHE_HOME") + QStringLiteral("/quillnote/temp/musetemp.mus"); }
    // A common stem rather than a file: the record of a started player is read from this path with
    // ".args" and ".file" added.
    QString playerRecord() const { return m_root->filePath(QStringLiteral("player")); }
    static QString failureScreenshot()
    {
        return QStringLiteral(SCREENSHOT_FOLDER "/failed-%1.png").arg(QLatin1String(QTest::currentTestFunction()));
    }

    void writeSettings(const QStringList &lines);
    bool startProgram();
    bool endThroughMenu(const QString &mainWindow);

    std::optional<QString> xdotool(const QStringList &arguments);
    QList<XWindow> programWindows();
    std::optional<QString> waitForWindow(const QString &title);
    std::optional<QString> waitForOtherActiveWindow(const QString &mainWindow);
    bool activate(const QString &window);
    bool pressKeys(const QString &window, const QStringList &keys);
    bool typeText(const QString &window, const QString &text);
    bool openThroughDialog(const QString &mainWindow, const QString &path);
    std::optional<QImage> grab(const QString &window, const QString &file);

    // Members are destroyed in reverse order, so the program goes first, then its display, then
    // the folder it runs in. cleanup() resets them in the same order.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<XvfbSession> m_session;
    std::unique_ptr<QProcess> m_quill;
    QProcessEnvironment m_environment;
};

void tst_journeys::initTestCase()
{
    QVERIFY2(QFile::exists(qEnvironmentVariable("QUILL_BINARY")), "QUILL_BINARY must name the built quillnote program");
    // A missing tool skips the journeys, since a skip here covers every test of the class, whereas
    // a missing program above is a failure.
    for (const char *tool : {"Xvfb", "xdotool", "openbox"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 is not installed; scripts/install-deps installs it").arg(QLatin1String(tool))));
    }
}

void tst_journeys::init()
{
    // Removes the picture of an earlier run, so one that is there afterwards belongs to a failure
    // of this run.
    QFile::remove(failureScreenshot());
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(m_root->filePath(QStringLiteral("program"))));
    QVERIFY(QFile::copy(qEnvironmentVariable("QUILL_BINARY"), programPath()));
    // A copy takes over the permissions of the original; the owner's execute bit is added so that
    // the copy can be started in any case.
    QVERIFY(QFile::setPermissions(programPath(), QFile::permissions(programPath()) | QFile::ExeOwner));

    m_session = std::make_unique<XvfbSession>();
    QString why;
    // The window manager needs the display, so it is started only if the server came up. It is
    // what lets xdotool activate windows and ask for the active one.
    QVERIFY2(m_session->start(&why) && m_session->startWindowManager(&why), qPrintable(why));

    m_environment = QProcessEnvironment::systemEnvironment();
    // Qt's own dialogs, whatever desktop the tests were started from.
    for (const char *variable : {"QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORM"})
        m_environment.remove(QLatin1String(variable));
    // xdotool sees X11 windows only, so the platform is fixed even if the tests themselves run
    // under another one.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Read after the session has started, so the program and the tools get the display in force at
    // that point.
    m_environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    m_environment.insert(QStringLiteral("FAKE_PLAYER_OUT"), playerRecord());
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        QVERIFY(QDir().mkpath(folder(variable)));
        // The runtime folder is required to be open to its owner alone. The others get the same
        // rights, and all of them keep the program away from the real home folder.
        QFile::setPermissions(folder(variable), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment.insert(QLatin1String(variable), folder(variable));
    }
}

void tst_journeys::cleanup()
{
    // What the screen showed when a journey went wrong, beside the screenshots.
    if (QTest::currentTestFailed() && m_session && QDir().mkpath(QStringLiteral(SCREENSHOT_FOLDER)))
        grab(QStringLiteral("0"), failureScreenshot());
    // Still null when a journey failed before it started the program, as the session can be after
    // a failed init().
    if (m_quill)
        testing::endProcess(*m_quill);
    m_quill.reset();
    m_session.reset();
    m_root.reset();
}

void tst_journeys::writeSettings(const QStringList &lines)
{
    // An empty list writes a file of zero bytes, the state the first-run journey begins from.
    QVERIFY(writeBytes(settingsPath(), lines.isEmpty() ? QByteArray() : testing::iniText(lines)));
}

bool tst_journeys::startProgram()
{
    m_quill = std::make_unique<QProcess>();
    m_quill->setProcessEnvironment(m_environment);
    // The working folder is one level above the program, so a file looked up relative to it would
    // not be found beside the program by chance.
    m_quill->setWorkingDirectory(m_root->path());
    m_quill->setProcessChannelMode(QProcess::ForwardedChannels);
    testing::endWithTest(*m_quill);
    m_quill->start(programPath(), {});
    // True means only that the process runs. Its window comes later, so callers go on with
    // waitForWindow.
    return m_quill->waitForStarted(toolWaitMs);
}

bool tst_journeys::endThroughMenu(const QString &mainWindow)
{
    return testing::endThroughFileMenu(*m_quill, mainWindow);
}

// Runs one command on the journey's display. No value means that it timed out, crashed or returned
// an error; an empty string is a success without output, so callers must test the optional and not
// the text.
std::optional<QString> tst_journeys::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(toolWaitMs)) {
        process.kill();
        // Waits for the killed process to be gone, so the QProcess isn't destroyed while it still
        // runs.
        process.waitForFinished(toolWaitMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // The final line break has to go, or an id would never equal one taken from a list.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The program's visible top-level windows with their titles.
QList<XWindow> tst_journeys::programWindows()
{
    QList<XWindow> windows;
    const auto ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                              QString::number(m_quill->processId())});
    if (!ids)
        return windows;
    for (const QString &id : ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A window can close between the search and this question. It is then left out, and the
        // rest of the list still counts.
        if (const auto title = xdotool({QStringLiteral("getwindowname"), id}))
            windows.append({id, *title});
    }
    return windows;
}

std::optional<QString> tst_journeys::waitForWindow(const QString &title)
{
    std::optional<QString> found;
    waitFor([&] {
        for (const XWindow &window : programWindows()) {
            if (window.title == title)
                found = window.id;
        }
        // Also stops when the program has ended, so a crash is reported at once instead of after
        // the full minute. The return value of waitFor isn't needed, since found tells the two
        // cases apart.
        return found || m_quill->state() != QProcess::Running;
    });
    if (!found) {
        QStringList titles;
        // Asked anew, so the warning shows the windows as they are at the time of the failure.
        for (const XWindow &window : programWindows())
            titles.append(window.title);
        qWarning("no window titled \"%s\"; the program shows: %s", qPrintable(title),
                 qPrintable(titles.join(QStringLiteral(" | "))));
    }
    return found;
}

// A dialog whose title the program leaves to the toolkit: the window of the program that
// takes the focus from the main window.
std::optional<QString> tst_journeys::waitForOtherActiveWindow(const QString &mainWindow)
{
    std::optional<QString> found;
    waitFor([&] {
        const auto active = xdotool({QStringLiteral("getactivewindow")});
        if (active && *active != mainWindow) {
            // The active window must also be among the program's own, so that another client of
            // the display isn't taken for the dialog.
            for (const XWindow &window : programWindows()) {
                if (window.id == *active)
                    found = window.id;
            }
        }
        return found.has_value();
    });
    return found;
}

bool tst_journeys::activate(const QString &window)
{
    // Asks again until the window really is the active one, because a request can come before the
    // window is ready for it. The answer of the first call is ignored, as the second decides; a
    // failed call gives no value and so never equals the id.
    return waitFor([&] {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        return xdotool({QStringLiteral("getactivewindow")}) == window;
    });
}

bool tst_journeys::pressKeys(const QString &window, const QStringList &keys)
{
    // No window is named in the key command, so the keys go to whatever has the focus; that is why
    // activation comes first. Modifiers still held down are released for the time of the command,
    // and several keys are sent in the order given.
    return activate(window)
        && xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys).has_value();
}

bool tst_journeys::typeText(const QString &window, const QString &text)
{
    // The pause of 5 ms after each key gives the program time to take in the text.
    return activate(window)
        && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text}).has_value();
}

// Ctrl+O, the full path typed into the file name box of the open dialog, Enter.
bool tst_journeys::openThroughDialog(const QString &mainWindow, const QString &path)
{
    if (!pressKeys(mainWindow, {QStringLiteral("ctrl+o")}))
        return false;
    const std::optional<QString> dialog = waitForOtherActiveWindow(mainWindow);
    if (!dialog) {
        qWarning("Ctrl+O showed no open dialog");
        return false;
    }
    // Each part must succeed before the next is tried. The open counts only when the full path
    // stands in the title of the same main window, so a document shown in another window fails.
    return typeText(*dialog, path) && pressKeys(*dialog, {QStringLiteral("Return")})
        && waitForWindow(QStringLiteral("Quillnote --") + path) == mainWindow;
}

// The picture of one window, also written to file. It is taken into this journey's own
// folder first, so two runs of the same build never read each other's picture.
std::optional<QImage> tst_journeys::grab(const QString &window, const QString &file)
{
    // Its home is the journey's folder, so it is gone after cleanup() and only the copy lasts.
    const QString taken = m_root->filePath(QStringLiteral("grab.png"));
    QProcess grabber;
    grabber.setProcessEnvironment(m_environment);
    grabber.setProcessChannelMode(QProcess::ForwardedChannels);
    grabber.start(QStringLiteral(SCREEN_GRAB), {taken, window});
    if (!grabber.waitForFinished(toolWaitMs) || grabber.exitStatus() != QProcess::NormalExit
        || grabber.exitCode() != 0)
        return std::nullopt;
    // An unreadable picture loads as null, which is reported like a failed grab.
    QImage picture(taken);
    if (picture.isNull())
        return std::nullopt;
    // QFile::copy doesn't replace an existing file, so without the removal repeated grabs would
    // leave the first picture in place.
    QFile::remove(file);
    QFile::copy(taken, file);
    return picture;
}

void tst_journeys::typicalWorkingSequence()
{
    const QString songPath = m_root->filePath(QStringLiteral("songs/haru.mus"));
    QVERIFY(QDir().mkpath(QFileInfo(songPath).path()));
    QVERIFY(writeBytes(songPath, core::cp932::encode(japaneseSong)));
    writeSettings(QStringList{QStringLiteral("[Muse]"), QStringLiteral("muse=") + QStringLiteral(FAKE_PLAYER),
                              QStringLiteral("Muse-Reload=↓"), QStringLiteral("AutoIrowake=Yes"),
                              QStringLiteral("Startup-Logo=NotShow")}
                  + colourSettings());
    QVERIFY(startProgram());
    const std::optional<QString> main = waitForWindow(QStringLiteral("Quillnote --無題"));
    QVERIFY(main);

    QVERIFY2(openThroughDialog(*main, songPath), "the song did not open through the open dialog");

    // A click into the text, then typing at its end.
    QVERIFY(activate(*main));
    // The position is counted from the window's own corner, so it doesn't matter where the window
    // manager put it.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), *main, QStringLiteral("300"),
                     QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")}));
    // The click left the caret somewhere in the song; this brings it to the end whatever was hit.
    QVERIFY(pressKeys(*main, {QStringLiteral("ctrl+End")}));
    QVERIFY(typeText(*main, QStringLiteral("@A c2")));
    // Follows by hand what the editor should hold. The song ends with CR LF, so the typed words
    // form a line of their own.
    QString text = japaneseSong + QStringLiteral("@A c2");

    QVERIFY(pressKeys(*main, {QStringLiteral("ctrl+e")}));
    const QString argumentsFile = playerRecord() + QStringLiteral(".args");
    QVERIFY2(waitFor([&] { return QFile::exists(argumentsFile); }), "Ctrl+E started no player");
    const QList<QByteArray> arguments = fileBytes(argumentsFile).value_or(QByteArray()).split('\0');
    // The arguments are recorded with a NUL after each one, so a single path splits into the path
    // and an empty rest. A second argument would make the list longer.
    QCOMPARE(arguments, (QList<QByteArray>{QFile::encodeName(tempMuseFile()), QByteArray()}));
    // The typed last line has no line end in the editor, and the file for the player is expected
    // to have one, hence the CR LF added here and in the comparisons below.
    const QByteArray played = core::cp932::encode(text + crlf);
    QCOMPARE(fileBytes(playerRecord() + QStringLiteral(".file")).value_or(QByteArray()), played);

    const QString keyLog = m_root->filePath(QStringLiteral("player-keys"));
    // Stands in for the player's window, known by its title, and logs the keys that reach it. It
    // is opened only now, because the reload needs a player window to send its key to.
    QVERIFY(m_session->openWindow(QStringLiteral("MUSE - musetemp"), keyLog));
    // typeText activates the main window again, which matters since the new window may have taken
    // the focus.
    QVERIFY(typeText(*main, QStringLiteral(" e2")));
    text += QStringLiteral(" e2");
    QVERIFY(pressKeys(*main, {QStringLiteral("ctrl+r")}));
    QCOMPARE(XvfbSession::keysLogged(keyLog, 1), QStringList{QStringLiteral("Down")});
    // Read without waiting: once the player has received the key, the file it is told to reload
    // must already hold the new text.
    QCOMPARE(fileBytes(tempMuseFile()).value_or(QByteArray()), core::cp932::encode(text + crlf));

    QVERIFY(pressKeys(*main, {QStringLiteral("ctrl+s")}));
    // The file was there before with the old text, so its existence proves nothing; the wait is
    // for the beginning that only a saved song has.
    QVERIFY2(waitFor([&] { return fileBytes(songPath).value_or(QByteArray()).startsWith(";Edited"); }),
             "Ctrl+S did not save the song");
    const QByteArray saved = core::cp932::encode(document::SignatureLine() + crlf + text + crlf);
    QCOMPARE(fileBytes(songPath).value_or(QByteArray()), saved);

    // Saved, so the program ends without asking.
    QVERIFY2(endThroughMenu(*main), "the program did not end through its menu after saving");
}

// An archive opened with Ctrl+O shows its songs, those in its folders too; a double-click on
// one opens it as the temporary document, and the archive's folder is gone afterwards.
void tst_journeys::songFromArchiveByDoubleClick()
{
    const QString archivePath = m_root->filePath(QStringLiteral("songs/kyoku.lzh"));
    QVERIFY(QDir().mkpath(QFileInfo(archivePath).path()));
    const QByteArray song = core::cp932::encode(japaneseSong);
    // The name inside the archive has a folder in front of the song, divided by a backslash, so
    // the journey also covers songs that don't lie at the top level.
    QVERIFY(writeBytes(archivePath, testing::storedArchive({{"kyoku\\haru.mus", song}})));
    writeSettings({QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"), QStringLiteral("Startup-Logo=NotShow")});
    QVERIFY(startProgram());
    const std::optional<QString> main = waitForWindow(QStringLiteral("Quillnote --無題"));
    QVERIFY(main);

    // Done step by step instead of through openThroughDialog, which waits for the path in the main
    // window's title; an archive brings up the picker instead.
    QVERIFY(pressKeys(*main, {QStringLiteral("ctrl+o")}));
    const std::optional<QString> dialog = waitForOtherActiveWindow(*main);
    QVERIFY2(dialog, "Ctrl+O showed no open dialog");
    QVERIFY(typeText(*dialog, archivePath));
    QVERIFY(pressKeys(*dialog, {QStringLiteral("Return")}));
    const std::optional<QString> picker = waitForWindow(archivePath + QStringLiteral("の内容。"));
    QVERIFY2(picker, "the archive picker did not show");

    // The first row of the list lies just inside the picker's top left corner.
    QVERIFY(activate(*picker));
    // Two clicks 80 ms apart, close enough to count as a double-click.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), *picker, QStringLiteral("60"),
                     QStringLiteral("22"), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    // The message has to be confirmed before the document appears, so the new title is looked for
    // only afterwards.
    const std::optional<QString> caution = waitForWindow(QStringLiteral("注意。"));
    QVERIFY2(caution, "the double-click did not open the song");
    QVERIFY(pressKeys(*caution, {QStringLiteral("Return")}));

    // The title shows the bare file name, without the folder it had in the archive.
    QVERIFY(waitForWindow(QStringLiteral("Quillnote --テンポラリファイル- haru.mus")));
    const QDir temp(folder("XDG_CACHE_HOME") + QStringLiteral("/quillnote/temp"));
    // The folder may go a little after the title has changed, so this waits instead of looking
    // once.
    QVERIFY(waitFor([&] { return temp.entryList({QStringLiteral("quilltemp*")}, QDir::Dirs).isEmpty(); }));
}

void tst_journeys::firstRunFromEmptySettings_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("settings confirmed with a player") << true;
    QTest::newRow("settings cancelled") << false;
}

void tst_journeys::firstRunFromEmptySettings()
{
    QFETCH(bool, confirm);
    // No settings at all, not even a section, is what makes this a first start.
    writeSettings({});
    QVERIFY(startProgram());

    // The splash's start button shows after two seconds; clicks before that fall on the logo.
    const std::optional<QString> splash = waitForWindow(QStringLiteral("Start up- Quillnote"));
    QVERIFY(splash);
    const QString welcomeTitle = QStringLiteral("ようこそ！Quillnoteへ！！");
    // Takes a fresh list of windows at each call, so its answer is true only for that moment.
    const auto shown = [&](const std::function<bool(const XWindow &)> &which) {
        const QList<XWindow> windows = programWindows();
        return std::any_of(windows.begin(), windows.end(), which);
    };
    const auto isSplash = [&](const XWindow &window) { return window.id == *splash; };
    // A click only while the splash is there and the last click has had time to close it, so
    // that none falls on the welcome message in its place.
    QVERIFY2(waitFor([&] {
                 // Looked for before the splash, so a round that finds the message ends the wait
                 // without another click.
                 if (shown([&](const XWindow &window) { return window.title == welcomeTitle; }))
                     return true;
                 if (shown(isSplash)) {
                     xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), *splash, QStringLiteral("140"),
                              QStringLiteral("131"), QStringLiteral("click"), QStringLiteral("1")});
                     // Gives a click up to two seconds to close the splash. If it was too early
                     // and hit the logo, the splash is still there and the next round clicks
                     // again.
                     testing::waitUntil([&] { return !shown(isSplash); }, 2000);
                 }
                 return false;
             }),
             "the splash's start button led to no welcome message");

    const std::optional<QString> welcome = waitForWindow(welcomeTitle);
    QVERIFY(welcome);
    QVERIFY(pressKeys(*welcome, {QStringLiteral("Return")}));
    // Titles are compared whole, so this can't match a main window, whose title goes on after the
    // name.
    const std::optional<QString> shortcutMessage = waitForWindow(QStringLiteral("Quillnote"));
    QVERIFY(shortcutMessage);
    QVERIFY(pressKeys(*shortcutMessage, {QStringLiteral("Return")}));

    const std::optional<QString> options = waitForWindow(QStringLiteral("詳細設定"));
    QVERIFY(options);
    // Checked while the dialog is still open; after it closes the same section must hold the
    // defaults, as tested below for both rows.
    QVERIFY2(testing::sectionLinesOfFile(settingsPath(), QStringLiteral("QUILL-Color")).isEmpty(),
             "the colours were written before the settings dialog closed");
    if (confirm) {
        // The player path box has the focus; Enter is the dialog's OK.
        QVERIFY(typeText(*options, QStringLiteral(FAKE_PLAYER)));
        QVERIFY(pressKeys(*options, {QStringLiteral("Return")}));
        const std::optional<QString> written = waitForWindow(QStringLiteral("OK!"));
        QVERIFY(written);
        QVERIFY(pressKeys(*written, {QStringLiteral("Return")}));
    } else {
        QVERIFY(pressKeys(*options, {QStringLiteral("Escape")}));
    }

    // Both ways out of the dialog must lead here, so the cancelled row also has to get a working
    // main window.
    const std::optional<QString> main = waitForWindow(QStringLiteral("Quillnote --無題"));
    QVERIFY(main);
    const QStringList colours = testing::sectionLinesOfFile(settingsPath(), QStringLiteral("QUILL-Color"));
    // The defaults in the same form as settingsColour writes: TEXT=16512 is red 128 plus 256 times
    // green 64, DRUM=33023 is red 255 plus 256 times green 128. The order of the lines is compared
    // too.
    QCOMPARE(colours, (QStringList{QStringLiteral("TextBox=16777215"), QStringLiteral("TextString=0"),
                                   QStringLiteral("HEAD=16711680"), QStringLiteral("TEXT=16512"),
                                   QStringLiteral("STOP=255"), QStringLiteral("MARK=10174208"),
                                   QStringLiteral("WAVE=16776960"), QStringLiteral("DRUM=33023"),
                                   QStringLiteral("FING=65280")}));
    const QStringList muse = testing::sectionLinesOfFile(settingsPath(), QStringLiteral("Muse"));
    // Cancelling must leave no player set; an empty and a null string compare as equal here.
    QCOMPARE(settingValue(muse, QStringLiteral("muse")), confirm ? QStringLiteral(FAKE_PLAYER) : QString());
    // Ctrl+R reloads out of the box, whether the dialog was confirmed or not.
    QCOMPARE(settingValue(muse, QStringLiteral("Muse-Reload")), QStringLiteral("↓"));

    const QString shortcut = folder("HOME") + QStringLiteral("/Desktop/Quillnote.desktop");
    const std::optional<QByteArray> entry = fileBytes(shortcut);
    QVERIFY2(entry, "no desktop entry on the desktop");
    const QStringList entryLines = QString::fromUtf8(*entry).split(QLatin1Char('\n'));
    QVERIFY(entryLines.contains(QStringLiteral("[Desktop Entry]")));
    QVERIFY(entryLines.contains(QStringLiteral("Type=Application")));
    QVERIFY(entryLines.contains(QStringLiteral("Name=Quillnote")));
    // The entry must name the copy that was run, with its full path, and not the built program.
    QVERIFY(entryLines.contains(QStringLiteral("Exec=") + programPath() + QStringLiteral(" %f")));
    QVERIFY(QFileInfo(shortcut).isExecutable());

    QVERIFY2(endThroughMenu(*main), "the program did not end through its menu");
}

void tst_journeys::screenshotOfColouredSong()
{
    const QString songPath = m_root->filePath(QStringLiteral("haru.mus"));
    QVERIFY(writeBytes(songPath, core::cp932::encode(japaneseSong)));
    // Font and size are fixed so that the picture doesn't depend on defaults. The colours come
    // last because they open a section of their own.
    writeSettings(QStringList{QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"),
                              QStringLiteral("AutoIrowake=Yes"), QStringLiteral("Startup-Logo=NotShow"),
                              QStringLiteral("[Font]"),
                              QStringLiteral("Name=IPAGothic"), QStringLiteral("Size=13"), QStringLiteral("Bold=False"),
                              QStringLiteral("Italic=False")}
                  + colourSettings());
    QVERIFY(startProgram());
    const std::optional<QString> main = waitForWindow(QStringLiteral("Quillnote --無題"));
    QVERIFY(main);
    QVERIFY2(openThroughDialog(*main, songPath), "the song did not open through the open dialog");

    const QString screenshots = QStringLiteral(SCREENSHOT_FOLDER);
    QVERIFY(QDir().mkpath(screenshots));
    const QString file = screenshots + QStringLiteral("/main-window.png");
    const QRgb background = displayColours[0].rgb;

    // The text area is where the background colour is; it is painted once the open is done.
    QImage picture;
    QRect textArea;
    QVERIFY2(waitFor([&] {
                 // A failed grab becomes an empty picture of size 0 by 0, which fails the size
                 // test below and is simply tried again. The conversion gives every picture the
                 // same pixel format.
                 picture = grab(*main, file).value_or(QImage()).convertToFormat(QImage::Format_RGB32);
                 // Begun anew for each picture, or the area would be joined with that of an
                 // earlier, half-painted one.
                 textArea = QRect();
                 for (int y = 0; y < picture.height(); ++y) {
                     for (int x = 0; x < picture.width(); ++x) {
                         // The format reads back with full alpha, so only the lower 24 bits are
                         // compared with the plain colour. Each hit widens the area, which ends as
                         // the smallest rectangle around all background pixels, with the text
                         // drawn over them inside it.
                         if ((picture.pixel(x, y) & 0xffffff) == background)
                             textArea |= QRect(x, y, 1, 1);
                     }
                 }
                 // More than half of the width and of the height is asked for: in a picture of 800
                 // by 600 the area must exceed 400 by 300. A few stray pixels of the colour
                 // therefore don't end the wait.
                 return textArea.width() > picture.width() / 2 && textArea.height() > picture.height() / 2;
             }),
             "the screenshot shows no text area in the configured background colour");

    QHash<QRgb, int> counts;
    // bottom() and right() are the last row and column inside the rectangle, so the loops include
    // them.
    for (int y = textArea.top(); y <= textArea.bottom(); ++y) {
        for (int x = textArea.left(); x <= textArea.right(); ++x)
            ++counts[picture.pixel(x, y) & 0xffffff];
    }
    // A few pixels of the pure colour are enough, since smoothed edges of letters mix it with the
    // background. The message is the key of the missing colour.
    for (const DisplayColour &colour : displayColours)
        QVERIFY2(counts.value(colour.rgb) >= 10, colour.key);
}

// This process shows no window of its own; those of the journeys belong to the program it starts,
// so an application without a display connection is enough.
QTEST_GUILESS_MAIN(tst_journeys)
#include "tst_journeys.moc"
