// End-to-end test of the real program on a private X server: it starts from a copy in its
// own program folder, shows its main window, ends through the menu entry "QUILLの終了(&E)"
// and leaves its placement and font in the settings file beside it.
#include "platform/Cp932.h"
#include "support/IniText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using testing::sectionLines;
using testing::settingValue;

namespace {

constexpr int startTimeoutMs = 20000;
constexpr int toolTimeoutMs = 5000;

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.hasExpired(timeoutMs))
            return false;
        QTest::qWait(50);
    }
    return true;
}

QString socketOf(int display)
{
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
}

} // namespace

class tst_endtoend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsAndEndsThroughMenu();

private:
    // Runs an X tool on our display; its standard output, or nothing when it failed.
    std::optional<QString> runTool(const QString &tool, const QStringList &arguments);
    QStringList mainWindows(const QString &title);

    QProcess m_xvfb;
    QString m_display;
};

void tst_endtoend::initTestCase()
{
    for (const char *tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed; scripts/install-deps installs it")
                                 .arg(QLatin1String(tool))));
    }
    // The server picks and locks a free display itself and names it, so tests started side by
    // side never share one; -noreset keeps it from refusing a program that connects just as
    // the last one left.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x1024x24"), QStringLiteral("-noreset")});
    if (!m_xvfb.waitForStarted(toolTimeoutMs))
        QFAIL("Xvfb does not start");
    waitUntil(
        [&] {
            m_xvfb.waitForReadyRead(20);
            return m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running;
        },
        startTimeoutMs);
    bool named = false;
    const int display = m_xvfb.readLine().trimmed().toInt(&named);
    if (named && waitUntil([&] { return QFile::exists(socketOf(display)); }, startTimeoutMs))
        m_display = QStringLiteral(":%1").arg(display);
    QVERIFY2(!m_display.isEmpty(), "Xvfb named no display");
}

void tst_endtoend::cleanupTestCase()
{
    if (m_xvfb.state() == QProcess::NotRunning)
        return;
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(toolTimeoutMs)) {
        m_xvfb.kill();
        m_xvfb.waitForFinished(toolTimeoutMs);
    }
}

std::optional<QString> tst_endtoend::runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForFinished(toolTimeoutMs)) {
        process.kill();
        process.waitForFinished(toolTimeoutMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList tst_endtoend::mainWindows(const QString &title)
{
    QStringList found;
    const auto ids = runTool(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("^Quillnote --")});
    if (!ids)
        return found;
    for (const QString &id : ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto name = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
        if (name && name->trimmed() == title)
            found.append(id);
    }
    return found;
}

void tst_endtoend::startsAndEndsThroughMenu()
{
    const QString binary = qEnvironmentVariable("QUILL_BINARY");
    QVERIFY2(QFile::exists(binary), "QUILL_BINARY must name the built quillnote program");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program));
    const QString copy = program + QStringLiteral("/quillnote");
    QVERIFY(QFile::copy(binary, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner));

    const QString comment = QStringLiteral("; 起動と終了の確認用");
    const QStringList ini = {
        comment, QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"), QStringLiteral("Startup-Logo=NotShow"),
        QStringLiteral("[Window]"), QStringLiteral("WindowState=0"), QStringLiteral("top=1500"),
        QStringLiteral("left=3000"), QStringLiteral("height=6000"), QStringLiteral("width=9900"),
        QStringLiteral("[Font]"), QStringLiteral("Name=DejaVu Sans Mono"), QStringLiteral("Size=10.5"),
        QStringLiteral("Bold=False"), QStringLiteral("Italic=True")};
    const QString settings = program + QStringLiteral("/quill.ini");
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(platform::cp932::encode(ini.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = root.filePath(QLatin1String(variable));
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QLatin1String(variable), folder);
    }

    QProcess quill;
    quill.setProcessEnvironment(environment);
    quill.setWorkingDirectory(root.path());
    quill.start(copy, {});
    QVERIFY2(quill.waitForStarted(toolTimeoutMs), qPrintable(quill.errorString()));

    const QString title = QStringLiteral("Quillnote --無題");
    QStringList windows;
    const bool shown = waitUntil(
        [&] {
            windows = mainWindows(title);
            return !windows.isEmpty() || quill.state() != QProcess::Running;
        },
        startTimeoutMs);
    QVERIFY2(shown && !windows.isEmpty(),
             qPrintable(QStringLiteral("no window titled \"%1\"; program output: %2")
                            .arg(title, QString::fromLocal8Bit(quill.readAllStandardError()))));
    QCOMPARE(windows.size(), 1);

    // Alt+F opens the file menu, E chooses its last entry; repeated if a key got lost.
    QElapsedTimer elapsed;
    elapsed.start();
    while (quill.state() == QProcess::Running && !elapsed.hasExpired(startTimeoutMs)) {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()});
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+f"), QStringLiteral("e")});
        quill.waitForFinished(toolTimeoutMs);
    }
    QVERIFY2(quill.state() == QProcess::NotRunning, "the program did not end through its menu");
    QCOMPARE(quill.exitStatus(), QProcess::NormalExit);
    QCOMPARE(quill.exitCode(), 0);

    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const platform::cp932::Decoded stored = platform::cp932::decode(file.readAll());
    QVERIFY(stored.ok());
    QVERIFY(stored.text.startsWith(comment + QLatin1String("\r\n")));
    const QStringList placement = sectionLines(stored.text, QStringLiteral("Window"));
    QCOMPARE(settingValue(placement, QStringLiteral("WindowState")), QStringLiteral("0"));
    for (const char *key : {"top", "left", "height", "width"}) {
        bool number = false;
        const int value = settingValue(placement, QLatin1String(key)).toInt(&number);
        QVERIFY2(number, key);
        if (qstrcmp(key, "height") == 0 || qstrcmp(key, "width") == 0)
            QVERIFY2(value > 0, key);
    }
    const QStringList font = sectionLines(stored.text, QStringLiteral("Font"));
    QCOMPARE(settingValue(font, QStringLiteral("Name")), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(settingValue(font, QStringLiteral("Size")), QStringLiteral("10.5"));
    QCOMPARE(settingValue(font, QStringLiteral("Bold")), QStringLiteral("False"));
    QCOMPARE(settingValue(font, QStringLiteral("Italic")), QStringLiteral("True"));
}

QTEST_GUILESS_MAIN(tst_endtoend)
#include "tst_endtoend.moc"
