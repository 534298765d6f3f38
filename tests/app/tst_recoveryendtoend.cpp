// The real program killed with SIGKILL while a named and an untitled song have unsaved
// changes: the next start asks, and Yes gives the text back byte for byte under its name, the
// title marked as unsaved until it is saved; a normal close leaves no copy behind. A second
// program that runs beside one that still runs leaves that one's copy alone.
#include "core/Cp932.h"
#include "editor/DocumentText.h"
#include "editor/RecoveryFile.h"
#include "support/IniText.h"
#include "support/RealProgram.h"
#include "support/XvfbSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using testing::waitForProgramWindow;
using testing::waitUntil;

namespace {

// Ends every line in the buffer texts and file contents compared here. A Return typed into the
// editor is expected to show up as these two characters.
const QString crlf = QStringLiteral("\r\n");

// Focus comes first because xdotool types into whichever window has the keyboard. True means that
// the keys were sent, not that the program has handled them, so the tests wait for a title, a copy
// or a file afterwards.
bool typeInto(const QString &window, const QString &text)
{
    return testing::focusWindow(window)
        && testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                         QStringLiteral("5"), text})
               .has_value();
}

bool pressIn(const QString &window, const QStringList &keys)
{
    return testing::focusWindow(window) && testing::pressXKeys(keys);
}

// A missing or unreadable file gives the same empty array as an empty one, so a waiting loop can
// call this before the file exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved form of a buffer text: the signature line, the text, a final line end, in CP932.
QByteArray savedBytes(const QString &text)
{
    // The text is passed without its last line end, which is added here: "@A c2 d2" becomes the
    // signature line, "@A c2 d2" and one CRLF after it.
    return core::cp932::encode(document::SignatureLine() + crlf + text + crlf);
}

} // namespace

// Each test gets a temporary root, a program copy and an X session of its own. The recovery tests
// type, wait until the copy on disk holds the text, kill the program and start it again. That wait
// has to come before the kill, since a killed program can write nothing more.
class tst_recoveryendtoend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void namedSongComesBack();
    void untitledSongComesBack();
    void copyOfARunningProgramIsLeftAlone();

private:
    QString folder() const { return m_root->filePath(QStringLiteral("XDG_STATE_HOME/quillnote/recovery")); }
    // Hidden names count too, so an empty list says that no file at all is left, not just no copy.
    // A folder that does not exist gives an empty list as well.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    // Waits until one copy in the folder holds text.
    bool copyHolds(const QString &text) const;
    bool start(QProcess &quill, const QStringList &arguments = {});
    bool killAndWait(QProcess &quill);
    // Starts again and answers the question with Yes (its default, so Return); the main
    // window then, titled title.
    std::optional<QString> restartAndRecover(QProcess &quill, const QString &title);

    // Declared before the session, so that by C++ member order the session is destroyed first and
    // the folder after it, the same order that cleanup keeps.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<testing::XvfbSession> m_session;
    QString m_program;
    QProcessEnvironment m_environment;
};

void tst_recoveryendtoend::initTestCase()
{
    // An empty reason means that the tools are there. A skip in initTestCase skips all the tests
    // of the class.
    const QString why = testing::whyNoXTools();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

void tst_recoveryendtoend::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_program = testing::copyRealProgram(*m_root);
    QVERIFY(!m_program.isEmpty());
    QFile settings(m_root->filePath(QStringLiteral("program/quill.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // Settled before any program starts: the player entry is filled, so no first-run dialogs come,
    // and the splash is off, so the main window or the recovery question is what appears first.
    settings.write(testing::iniText({QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"),
                                     QStringLiteral("Startup-Logo=NotShow")}));
    settings.close();
    const auto environment = testing::realProgramEnvironment(*m_root);
    QVERIFY(environment);
    m_environment = *environment;
    m_session = std::make_unique<testing::XvfbSession>();
    QString why;
    QVERIFY2(m_session->start(&why) && m_session->startWindowManager(&why), qPrintable(why));
    // The environment was put together before the session existed, so the display is added here,
    // read from this process once the session has started.
    m_environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
}

void tst_recoveryendtoend::cleanup()
{
    m_session.reset();
    m_root.reset();
}

bool tst_recoveryendtoend::copyHolds(const QString &text) const
{
    // The folder is listed afresh in each round, because the copy may not be written yet and its
    // file name is not known. A file that does not decode is passed over, and the whole text must
    // match, so a copy made halfway through the typing does not count.
    return waitUntil([&] {
        for (const QString &name : QDir(folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files)) {
            const recovery::Decoded copy = recovery::decode(fileBytes(folder() + QLatin1Char('/') + name));
            if (copy.copy && copy.copy->text == text)
                return true;
        }
        return false;
    });
}

bool tst_recoveryendtoend::start(QProcess &quill, const QStringList &arguments)
{
    return testing::startRealProgram(quill, m_environment, *m_root, m_program, arguments);
}

bool tst_recoveryendtoend::killAndWait(QProcess &quill)
{
    // On Unix this sends SIGKILL, which leaves the program no chance to tidy up. CrashExit
    // confirms that the signal ended it and that it had not quit by itself before.
    quill.kill();
    return quill.waitForFinished(testing::xWaitMs) && quill.exitStatus() == QProcess::CrashExit;
}

std::optional<QString> tst_recoveryendtoend::restartAndRecover(QProcess &quill, const QString &title)
{
    // No song is named on this start, so the name in the later title can come only from the
    // recovery copy. A failed start, a missing question or an unsent key each give nullopt.
    if (!start(quill))
        return std::nullopt;
    const std::optional<QString> question = waitForProgramWindow(quill, QStringLiteral("Quillnote"));
    if (!question || !pressIn(*question, {QStringLiteral("Return")}))
        return std::nullopt;
    return waitForProgramWindow(quill, title);
}

void tst_recoveryendtoend::namedSongComesBack()
{
    const QString song = m_root->filePath(QStringLiteral("songs/春の小川.mus"));
    QVERIFY(QDir().mkpath(QFileInfo(song).path()));
    const QString fileText = QStringLiteral("*HEAD\"春の小川\"") + crlf + QStringLiteral("@A o4c4 d4") + crlf;
    {
        // The inner block closes the file, and so flushes it, before the program opens it.
        QFile file(song);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(core::cp932::encode(fileText));
    }
    const QString title = QStringLiteral("Quillnote --") + song;

    QProcess quill;
    // A failed QVERIFY returns from the test at once; the guard then still ends the program,
    // before the QProcess declared above it is destroyed.
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    QVERIFY(start(quill, {song}));
    std::optional<QString> main = waitForProgramWindow(quill, title);
    QVERIFY2(main, "the song named on the command line did not open");
    // The file ends in a line end, so Ctrl+End puts the caret on an empty third line and the typed
    // member becomes a line of its own.
    QVERIFY(pressIn(*main, {QStringLiteral("ctrl+End")}));
    QVERIFY(typeInto(*main, QStringLiteral("@B e2 f2")));
    const QString text = fileText + QStringLiteral("@B e2 f2");
    QVERIFY2(waitForProgramWindow(quill, title + QStringLiteral(" *")), "the title does not mark the unsaved changes");
    QVERIFY2(copyHolds(text), "no recovery copy of the typed text");
    QVERIFY(killAndWait(quill));

    main = restartAndRecover(quill, title + QStringLiteral(" *"));
    QVERIFY2(main, "Yes did not give the song back under its name");
    QVERIFY(pressIn(*main, {QStringLiteral("ctrl+s")}));
    // The keys return before the file is written, hence the wait. The bytes are compared, so the
    // CP932 form and the line ends count as well; a mismatch is printed in hex.
    QVERIFY2(waitUntil([&] { return fileBytes(song) == savedBytes(text); }),
             qPrintable(QStringLiteral("Ctrl+S saved: ") + QString::fromLatin1(fileBytes(song).toHex())));
    QVERIFY2(waitForProgramWindow(quill, title), "the title keeps its mark after Save");

    QVERIFY2(testing::endThroughFileMenu(quill, *main), "the program did not end through its menu");
    QCOMPARE(filesInFolder(), QStringList());
}

void tst_recoveryendtoend::untitledSongComesBack()
{
    const QString untitled = QStringLiteral("Quillnote --無題");
    QProcess quill;
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    QVERIFY(start(quill));
    std::optional<QString> main = waitForProgramWindow(quill, untitled);
    QVERIFY(main);
    const QString text = QStringLiteral("@A c2 d2");
    QVERIFY(typeInto(*main, text));
    QVERIFY(pressIn(*main, {QStringLiteral("Return")}));
    // Typed after a Return, so the buffer should hold "@A c2 d2", CRLF, "#A0 |", with no line end
    // after the last line.
    QVERIFY(typeInto(*main, QStringLiteral("#A0 |")));
    const QString typed = text + crlf + QStringLiteral("#A0 |");
    QVERIFY2(copyHolds(typed), "no recovery copy of the typed text");
    QVERIFY(killAndWait(quill));

    main = restartAndRecover(quill, untitled + QStringLiteral(" *"));
    QVERIFY2(main, "Yes did not give the untitled song back");
    // Still untitled: Save asks for a name.
    const QString saved = m_root->filePath(QStringLiteral("saved.mus"));
    QVERIFY(pressIn(*main, {QStringLiteral("ctrl+s")}));
    std::optional<QString> dialog;
    // The Save dialog is taken to be the first active window that is not the main one. While the
    // focus changes xdotool may fail, which just leads to another round; trimmed() drops the line
    // break it prints after the window id.
    QVERIFY(waitUntil([&] {
        const auto active = testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
        if (active && active->trimmed() != *main)
            dialog = active->trimmed();
        return dialog.has_value();
    }));
    // A full path is typed, so the folder the dialog opens in does not matter.
    QVERIFY(typeInto(*dialog, saved));
    QVERIFY(pressIn(*dialog, {QStringLiteral("Return")}));
    QVERIFY2(waitUntil([&] { return fileBytes(saved) == savedBytes(typed); }), "the saved song differs");

    QVERIFY2(testing::endThroughFileMenu(quill, *main), "the program did not end through its menu");
    QCOMPARE(filesInFolder(), QStringList());
}

// The second program is given a runtime folder of its own, so it thinks itself alone; only
// the first one's lock keeps it off that one's copy.
void tst_recoveryendtoend::copyOfARunningProgramIsLeftAlone()
{
    const QString untitled = QStringLiteral("Quillnote --無題");
    QProcess first;
    const auto endFirst = qScopeGuard([&] { testing::endProcess(first); });
    QVERIFY(start(first));
    const std::optional<QString> firstMain = waitForProgramWindow(first, untitled);
    QVERIFY(firstMain);
    QVERIFY(typeInto(*firstMain, QStringLiteral("@A mine")));
    QVERIFY(copyHolds(QStringLiteral("@A mine")));
    // Listed once the copy is known to exist, so the comparison at the end has the first program's
    // files in it.
    const QStringList firstFiles = filesInFolder();

    const QString otherRuntime = m_root->filePath(QStringLiteral("runtime-second"));
    QVERIFY(QDir().mkpath(otherRuntime));
    // The XDG base directory rules want a runtime folder that its owner alone can use.
    QVERIFY(QFile::setPermissions(otherRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess second;
    const auto endSecond = qScopeGuard([&] { testing::endProcess(second); });
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime);
    QVERIFY(testing::startRealProgram(second, environment, *m_root, m_program));
    // The question would come before the main window.
    const std::optional<QString> secondMain = waitForProgramWindow(second, untitled);
    QVERIFY2(secondMain, "the second program did not show its main window");
    QVERIFY(copyHolds(QStringLiteral("@A mine")));
    QVERIFY2(testing::endThroughFileMenu(second, *secondMain), "the second program did not end through its menu");
    // Equal lists say two things: the first program's files are still there, and the second one
    // has left none of its own behind.
    QCOMPARE(filesInFolder(), firstFiles);
}

// This process opens no window itself and so needs no display when it starts; init brings up the X
// session for the program later.
QTEST_GUILESS_MAIN(tst_recoveryendtoend)
#include "tst_recoveryendtoend.moc"
