// The real program with the Windows stand-in player under Wine, on a private Xvfb with openbox,
// driven by keys as a user drives it: Ctrl+Shift+E with the caret in the second block hands the
// player exactly the song from that block on, and with part B left out through the "パート"
// window Ctrl+E hands it the song without B's finger lines. The stand-in logs the bytes it read.
#include "platform/Cp932.h"
#include "support/RealProgram.h"
#include "support/WinePrefix.h"
#include "support/XvfbSession.h"

#include <QDir>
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
    return QString::fromLatin1(platform::cp932::encode(text).toHex());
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
    void fromCaretAndPartsReachThePlayer();

private:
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
}

void tst_winelistening::cleanupTestCase()
{
    testing::endProcess(m_quill);
    testing::endWine();
    m_session.reset();
    testing::forgetWinePrefix();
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

void tst_winelistening::fromCaretAndPartsReachThePlayer()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = testing::copyRealProgram(root);
    QVERIFY(!program.isEmpty());
    // Without its run bit, as a copied Windows program is: the editor starts it through Wine.
    const QString player = root.filePath(QStringLiteral("Muse Player/Muse.exe"));
    QVERIFY(QDir().mkpath(QFileInfo(player).path()) && QFile::copy(QStringLiteral(WINDOWS_PLAYER), player));
    QVERIFY(QFile::setPermissions(player, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    m_log = QFileInfo(player).path() + QStringLiteral("/player.log");
    QFile settings(root.filePath(QStringLiteral("program/quill.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(platform::cp932::encode(QStringLiteral("[Muse]\r\nmuse=%1\r\nStartup-Logo=NotShow\r\n").arg(player)));
    settings.close();
    const QString songFile = root.filePath(QStringLiteral("song.mus"));
    QFile songOut(songFile);
    QVERIFY(songOut.open(QIODevice::WriteOnly));
    songOut.write(platform::cp932::encode(song.join(QStringLiteral("\r\n"))));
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

QTEST_GUILESS_MAIN(tst_winelistening)
#include "tst_winelistening.moc"
