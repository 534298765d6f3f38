// End-to-end test of the real program on a private X server: it starts from a copy in its
// own program folder, shows its main window, ends through the menu entry "QUILLの終了(&E)"
// and leaves its placement and font in the settings file beside it; a named pipe in the
// settings file's place does not keep it from starting; the zoom keys of a real keyboard
// (the plus with Shift, the keypad's) change the font size the close stores.
#include "core/Cp932.h"
#include "support/IniText.h"
#include "support/NonRegularFiles.h"
#include "support/RealProgram.h"
#include "support/XvfbSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using testing::sectionLines;
using testing::settingValue;

namespace {

// The program's visible windows.
QStringList visibleWindows(const QProcess &program)
{
    // A run of the tool that gives nothing back counts as no windows: value_or turns it into an
    // empty string and SkipEmptyParts drops the empty piece. Callers can poll this before the
    // first window is up.
    const auto ids = testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                   QStringLiteral("--pid"), QString::number(program.processId())});
    return ids.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A window can vanish between being listed and being asked for its title. The title is then empty,
// which matches none of the titles searched for here, so no error path is needed.
QString windowTitle(const QString &window)
{
    return testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).value_or(QString()).trimmed();
}

// The program's visible windows titled title.
QStringList windowsTitled(const QProcess &program, const QString &title)
{
    // The titles must match exactly, and each id costs a further run of xdotool. The list is
    // therefore pieced together over several moments and can lag behind the screen, which is why
    // callers poll it.
    QStringList found;
    for (const QString &id : visibleWindows(program)) {
        if (windowTitle(id) == title)
            found.append(id);
    }
    return found;
}

} // namespace

// The three tests share no members: each one makes its own temporary folder, X server and process,
// so they can run alone or in another order.
class tst_endtoend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAndEndsThroughMenu();
    void startsBesideSettingsPipe();
    void zoomKeysOfARealKeyboard();
};

// A skip in initTestCase makes Qt Test skip the whole class, so a machine without the tools
// reports one skip instead of three failures.
void tst_endtoend::initTestCase()
{
    for (const char *tool : {"Xvfb", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed; scripts/install-deps installs it")
                                 .arg(QLatin1String(tool))));
    }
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
    // The program is copied because it looks for its settings in its own folder. Running the built
    // binary in place would read and change a file in the build folder.
    QVERIFY(QFile::copy(binary, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner));

    // This line holds Japanese characters on purpose. It has to come back unchanged after the
    // close, which shows that the program keeps lines it does not own and their encoding.
    const QString comment = QStringLiteral("; 起動と終了の確認用");
    // This test answers no window before the main one, so the file names a player choice and turns
    // the logo off. The fractional size and one True beside one False make a lost or defaulted
    // font value visible at the end.
    const QStringList ini = {
        comment, QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"), QStringLiteral("Startup-Logo=NotShow"),
        QStringLiteral("[Window]"), QStringLiteral("WindowState=0"), QStringLiteral("top=1500"),
        QStringLiteral("left=3000"), QStringLiteral("height=6000"), QStringLiteral("width=9900"),
        QStringLiteral("[Font]"), QStringLiteral("Name=DejaVu Sans Mono"), QStringLiteral("Size=10.5"),
        QStringLiteral("Bold=False"), QStringLiteral("Italic=True")};
    const QString settings = program + QStringLiteral("/quill.ini");
    {
        // The inner block closes the file, and so flushes it, before the program is started and
        // reads it.
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(core::cp932::encode(ini.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
    }

    // Locals are destroyed in reverse order. With the session declared before the process and its
    // guard, the program is ended while its X server still runs.
    testing::XvfbSession session;
    QString why;
    QVERIFY2(session.start(&why), qPrintable(why));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The test run may itself select another Qt platform, such as offscreen. The child needs xcb,
    // or xdotool would find no window on the X server.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Home and XDG folders point below the temporary root, so the user's own configuration and
    // caches do not influence the program. XDG_RUNTIME_DIR has to be accessible to its owner
    // alone, hence the permissions below.
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = root.filePath(QLatin1String(variable));
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QLatin1String(variable), folder);
    }

    QProcess quill;
    quill.setProcessEnvironment(environment);
    quill.setWorkingDirectory(root.path());
    testing::endWithTest(quill);
    // A failing QVERIFY returns from the function at once. The guard ends the program on that path
    // as well as on the normal one.
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    quill.start(copy, {});
    QVERIFY2(quill.waitForStarted(testing::xWaitMs), qPrintable(quill.errorString()));

    const QString title = QStringLiteral("Quillnote --無題");
    QStringList windows;
    // The wait also stops when the process is no longer running, so a crash at start is reported
    // at once with its error output instead of after the full wait. That is why the list is
    // checked again below.
    const bool shown = testing::waitUntil([&] {
        windows = windowsTitled(quill, title);
        return !windows.isEmpty() || quill.state() != QProcess::Running;
    });
    QVERIFY2(shown && !windows.isEmpty(),
             qPrintable(QStringLiteral("no window titled \"%1\"; program output: %2")
                            .arg(title, QString::fromLocal8Bit(quill.readAllStandardError()))));
    QCOMPARE(windows.size(), 1);

    // The placement and font are stored during the close, so the file may be read only after this
    // call has succeeded.
    QVERIFY2(testing::endThroughFileMenu(quill, windows.first()), "the program did not end through its menu");

    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const core::cp932::Decoded stored = core::cp932::decode(file.readAll());
    QVERIFY(stored.ok());
    QVERIFY(stored.text.startsWith(comment + QLatin1String("\r\n")));
    const QStringList placement = sectionLines(stored.text, QStringLiteral("Window"));
    QCOMPARE(settingValue(placement, QStringLiteral("WindowState")), QStringLiteral("0"));
    // The stored position is not compared with 1500 and 3000, as the X server decides where the
    // window really lands. Any number will do for top and left, even a negative one, while height
    // and width must be above zero.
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

// A pipe cannot be read without a writer: the program says so and starts with its defaults,
// which makes this a first run. The windows before the main one are answered as a user
// answers them: the splash by its start button, every message and dialog with Escape.
void tst_endtoend::startsBesideSettingsPipe()
{
    // An empty answer means that the tools are there; otherwise the text becomes the reason for
    // the skip.
    const QString why = testing::whyNoXTools();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = testing::copyRealProgram(root);
    QVERIFY(!program.isEmpty());
    const QString settings = root.filePath(QStringLiteral("program/quill.ini"));
    // The pipe must exist before the program starts, because the start is when the settings are
    // first read.
    QVERIFY(testing::makeSpecialFile(testing::SpecialFile::Pipe, settings));

    testing::XvfbSession session;
    QString failure;
    // This test gives dialogs the focus and types into them, so it adds a window manager, which
    // the first test does without. The second call runs only if the first succeeded, so failure
    // tells of the step that went wrong.
    QVERIFY2(session.start(&failure) && session.startWindowManager(&failure), qPrintable(failure));
    QProcess quill;
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    QVERIFY2(testing::startRealProgram(quill, root, program), qPrintable(quill.errorString()));

    QStringList mainWindows;
    // This condition also acts: each round answers at most one window. The main window is looked
    // for first, so that no Escape or click is sent to it once it is up.
    const bool started = testing::waitUntil([&] {
        mainWindows = windowsTitled(quill, QStringLiteral("Quillnote --無題"));
        if (!mainWindows.isEmpty() || quill.state() != QProcess::Running)
            return true;
        const QStringList shown = visibleWindows(quill);
        if (shown.isEmpty())
            return false;
        const QString window = shown.first();
        // The start button shows after two seconds; a click before that falls on the logo.
        if (windowTitle(window) == QStringLiteral("Start up- Quillnote"))
            testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                                          QStringLiteral("140"), QStringLiteral("131"),
                                                          QStringLiteral("click"), QStringLiteral("1")});
        else if (testing::focusWindow(window))
            testing::pressXKeys({QStringLiteral("Escape")});
        // One answer at a time, so that none falls on the window that follows.
        testing::waitUntil([&] { return !visibleWindows(quill).contains(window); }, 3000);
        // False makes the outer wait look again. A window still open after the inner wait is
        // answered once more, so a click that came before the start button was there costs one
        // round and not the test.
        return false;
    });
    QVERIFY2(started && !mainWindows.isEmpty(), "no main window beside a settings pipe");
    // The path must still be a pipe here and again after the close: the program may neither
    // replace it with a regular file nor remove it.
    QVERIFY(testing::isSpecialFile(testing::SpecialFile::Pipe, settings));

    // Storing the placement at the close finds the same pipe; it is not told again.
    QVERIFY2(testing::endThroughFileMenu(quill, mainWindows.first()), "the program did not end through its menu");
    QVERIFY(testing::isSpecialFile(testing::SpecialFile::Pipe, settings));
}

void tst_endtoend::zoomKeysOfARealKeyboard()
{
    testing::XvfbSession session;
    QString why;
    QVERIFY2(session.start(&why), qPrintable(why));
    QVERIFY2(session.startWindowManager(&why), qPrintable(why));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The start size of 10.5 lies between the whole sizes, so the first step up has to find 11 and
    // not 11.5.
    const QStringList ini = {QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"),
                             QStringLiteral("Startup-Logo=NotShow"), QStringLiteral("[Font]"),
                             QStringLiteral("Name=DejaVu Sans Mono"), QStringLiteral("Size=10.5")};
    QProcess quill;
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    const QByteArray settings = core::cp932::encode(ini.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    const auto window = testing::startToMainWindow(quill, root, settings, &why);
    QVERIFY2(window, qPrintable(why));
    // The keys go to whichever window has the focus, so this has to come before them.
    QVERIFY(testing::focusWindow(*window));

    // 10.5, 11, 12, 11, 12, 14: a key lost or misread ends elsewhere.
    QVERIFY(testing::pressXKeys({QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+minus"),
                                 QStringLiteral("ctrl+equal"), QStringLiteral("ctrl+KP_Add")}));
    QVERIFY2(testing::endThroughFileMenu(quill, *window), "the program did not end through its menu");

    QFile file(root.filePath(QStringLiteral("program/quill.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList font = sectionLines(core::cp932::decode(file.readAll()).text, QStringLiteral("Font"));
    // A whole size is stored without decimals, "14" and not "14.0", while the first test shows
    // that 10.5 keeps its fraction.
    QCOMPARE(settingValue(font, QStringLiteral("Size")), QStringLiteral("14"));
    QCOMPARE(settingValue(font, QStringLiteral("Name")), QStringLiteral("DejaVu Sans Mono"));
}

// The test process itself draws nothing and needs no display, so a QCoreApplication is enough; the
// X server is for the child program alone.
QTEST_GUILESS_MAIN(tst_endtoend)
#include "tst_endtoend.moc"
