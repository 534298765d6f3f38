// Tests of the MIDI and MUSE conversions: names, what the converter and the player are
// given, the converter run (a real stand-in converter) with its progress window, stop, copy
// and clean-up, and the player's MIDI export.
#include "platform/AppValues.h"
#include "platform/LinuxProcesses.h"
#include "player/ConversionNames.h"
#include "player/MuseConversion.h"
#include "support/AwkwardNames.h"
#include "support/ProgramFolder.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <csignal>
#include <memory>

using platform::MessageAnswer;
using testing::DialogKind;
using testing::TestPlatform;

namespace {

// Runs the two conversions through their public calls with scripted dialogs. A test queues the
// answers first, then makes the call, which uses them up as its dialogs appear, and afterwards
// checks the recorded dialog calls and the files below the test root. Two process layers serve:
// init() installs one that starts real programs, steered by environment variables, and some tests
// install the platform's recorder in its place to look at the requests alone. Paths and folders
// come from the global appValues(), so init() and cleanup() set it back.
const QString midiFilter = QStringLiteral("MIDI Files(*.mid)|*.mid");
const QString museFilter = QStringLiteral("MUSE Files(*.mus)|*.mus");

QByteArray convertedFrom(const QString &midiPath)
{
    return "*HEAD\"converted from " + QFile::encodeName(midiPath) + "\"\r\n";
}

} // namespace

class tst_museconversion : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void baseName_data();
    void baseName();
    void filesReachExportAndConverterWhole_data();
    void filesReachExportAndConverterWhole();

    void convertCopiesToConfirmedName_data();
    void convertCopiesToConfirmedName();
    void otherExistingTargetIsAskedAbout_data();
    void otherExistingTargetIsAskedAbout();
    void convertWaitsForSlowConverter();
    void stopEndsConverterAndRemovesItsOutput();
    void outputOfFailingConverterIsUsed();
    void cancelledSaveKeepsConverterOutput();
    void cancelledOpenStartsNothing();
    void dialogsStartBesideTheDocumentOrTheLastFile();
    void convertFailureIsReported_data();
    void convertFailureIsReported();
    void unwritableTargetKeepsConverterOutput();
    void windowsConverterGetsWindowsNames();
    void converterThatCannotStartIsReported();

    void exportRunsPlayerPerFile();
    void exportPlayerReceivesFileAndSwitch_data();
    void exportPlayerReceivesFileAndSwitch();
    void exportCancelStartsNothing();
    void exportWithoutPlayerIsReported();

private:
    // The converter's progress window while it is shown.
    static QDialog *progressWindow()
    {
        // Looks through the application's top-level windows because the tests hold no pointer to
        // the dialog. A hidden one does not count, so null means that no progress is being shown.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frmConverting") && window->isVisible())
                return qobject_cast<QDialog *>(window);
        }
        return nullptr;
    }
    // A MIDI file below the test root.
    QString midiFile(const QString &relativePath) const
    {
        // The length is given because the text contains zero bytes; without it the array would end
        // after "MThd". Four letters, three zeros and the 6 make eight.
        return m_platform->writeFile(relativePath, QByteArray("MThd\0\0\0\x06", 8));
    }
    QString path(const QString &relativePath) const
    {
        return m_platform->root() + QLatin1Char('/') + relativePath;
    }

    std::unique_ptr<TestPlatform> m_platform;
    // install() is given its address, so it must stay alive for as long as conversions run; the
    // test object outlasts each test's platform.
    platform::LinuxProcesses m_processes; // the runs reach real stand-in programs
    std::unique_ptr<QWidget> m_owner;
};

void tst_museconversion::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // The layer installed last is the one used, so a test that wants the recorder instead installs
    // it after this.
    platform::install(&m_processes);
    m_owner = std::make_unique<QWidget>();
    appValues() = AppValues{};
    appValues().converterPath = QStringLiteral(FAKE_CONVERTER);
    appValues().startFolder = path(QStringLiteral("songs"));
    QVERIFY(QDir().mkpath(appValues().startFolder));
    // The environment belongs to the whole test program and is passed on to the converters it
    // starts, so a mode left from another test would change this one.
    qunsetenv("FAKE_CONVERTER_MODE");
    qunsetenv("FAKE_CONVERTER_DELAY_MS");
}

void tst_museconversion::cleanup()
{
    qunsetenv("FAKE_CONVERTER_MODE");
    qunsetenv("FAKE_CONVERTER_DELAY_MS");
    qunsetenv("FAKE_PLAYER_OUT");
    // Errors and pending answers are read before the platform goes. The checks come after all the
    // resets because a failing one returns at once and would leave settings behind for the next
    // test.
    const QStringList errors = m_platform->dialogs.errors();
    const int pending = m_platform->dialogs.pendingAnswers();
    m_owner.reset();
    m_platform.reset();
    appValues() = AppValues{};
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // A leftover answer means that a dialog the test counted on was not shown.
    QCOMPARE(pending, 0);
}

void tst_museconversion::baseName_data()
{
    QTest::addColumn<QString>("midi");
    QTest::addColumn<QString>("base");

    QTest::newRow("mid") << "/home/a/曲 1.mid" << "/home/a/曲 1";
    QTest::newRow("upper case") << "/home/a/SONG.MID" << "/home/a/SONG";
    // Only a dot after the last slash starts an extension: the one in "a.b" stays, here and in the
    // row without extension.
    QTest::newRow("dotted folder") << "/home/a.b/song.mid" << "/home/a.b/song";
    QTest::newRow("other extension") << "/home/a/song.midi" << "/home/a/song";
    QTest::newRow("no extension") << "/home/a.b/song" << "/home/a.b/song";
}

void tst_museconversion::baseName()
{
    QFETCH(QString, midi);
    QFETCH(QString, base);

    QCOMPARE(conversion::midiBaseName(midi), base);
    QCOMPARE(conversion::converterOutputPath(midi), base + QStringLiteral(".mus"));
}

void tst_museconversion::filesReachExportAndConverterWhole_data()
{
    testing::addAwkwardNameRows();
}

void tst_museconversion::filesReachExportAndConverterWhole()
{
    QFETCH(QString, name);

    platform::install(&m_platform->processes);
    // Stored paths with blanks: programs that exist are taken whole.
    const QString player = m_platform->writeFile(QStringLiteral("Muse Player/muse"), "#!/bin/sh\n");
    const QString converter = m_platform->writeFile(QStringLiteral("mid 2 mus/mid2mus"), "#!/bin/sh\n");
    appValues().playerPath = player;
    appValues().converterPath = converter;
    const QString file = path(QStringLiteral("songs/") + name);
    // The first open answer serves the export, the second the conversion. No message answer is
    // queued, as neither is expected to report anything.
    m_platform->dialogs.answerOpenFile(file);
    m_platform->dialogs.answerOpenFile(file);
    m_platform->dialogs.answerSaveFile(std::nullopt); // the converter is left to its work

    ExportMuseToMidi(m_owner.get());
    ConvertMidiToMuse(m_owner.get());

    const QList<core::ProcessRequest> &started = m_platform->processes.started;
    QCOMPARE(started.size(), 2);
    QCOMPARE(started[0].program, player);
    QCOMPARE(started[0].arguments, (QStringList{file, QStringLiteral("*o")}));
    QCOMPARE(started[1].program, converter);
    QCOMPARE(started[1].arguments, QStringList{file});
    // Marks argument 0 as the file name; the switch "*o" at index 1 is not a file and must not be
    // listed.
    for (const core::ProcessRequest &request : started)
        QCOMPARE(request.fileArguments, QList<qsizetype>{0});
}

void tst_museconversion::convertCopiesToConfirmedName_data()
{
    QTest::addColumn<QString>("confirmed"); // below the test root
    QTest::addColumn<QString>("target");

    QTest::newRow("proposed name") << "songs/my song" << "songs/my song.mus";
    QTest::newRow("other folder, no extension") << "out/copy" << "out/copy.mus";
    QTest::newRow("own extension") << "out/copy.txt" << "out/copy.txt";
    QTest::newRow("dotted folder") << "out.b/copy" << "out.b/copy.mus";
    // As the dialog does: a name with a dot has an extension of its own.
    QTest::newRow("final dot") << "out/copy." << "out/copy.";
}

void tst_museconversion::convertCopiesToConfirmedName()
{
    QFETCH(QString, confirmed);
    QFETCH(QString, target);

    const QString midi = midiFile(QStringLiteral("songs/my song.mid"));
    const QString output = path(QStringLiteral("songs/my song.mus"));
    // The copy does not make folders, as unwritableTargetKeepsConverterOutput() shows, so the
    // targets' folders are made here.
    QDir().mkpath(path(QStringLiteral("out")));
    QDir().mkpath(path(QStringLiteral("out.b")));
    m_platform->dialogs.answerOpenFile(midi);
    // The user takes a moment: the converter's output is there while the dialog shows.
    m_platform->dialogs.onNextDialog([&] {
        // The outer callback runs at the open dialog, before the converter has started, where
        // waiting for its output would time out. It therefore hands the wait on to the next
        // dialog, the save dialog.
        m_platform->dialogs.onNextDialog([&] { QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(output), 60000); });
    });
    m_platform->dialogs.answerSaveFile(path(confirmed));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    ConvertMidiToMuse(m_owner.get());

    const QList<testing::DialogCall> calls = m_platform->dialogs.calls();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[0].kind, DialogKind::OpenFile);
    QCOMPARE(calls[0].owner, m_owner.get());
    QCOMPARE(calls[0].file.filter, midiFilter);
    QCOMPARE(calls[0].file.startFolder, path(QStringLiteral("songs")));
    QCOMPARE(calls[1].kind, DialogKind::SaveFile);
    QCOMPARE(calls[1].owner, m_owner.get());
    for (int i = 0; i < 2; ++i)
        QCOMPARE(calls[i].file.title, QStringLiteral("既存のMIDIﾌｧｲﾙ→MUSEﾌｧｲﾙ変換"));
    QCOMPARE(calls[1].file.filter, museFilter);
    QCOMPARE(calls[1].file.startFolder, path(QStringLiteral("songs")));
    QCOMPARE(calls[1].file.fileName, path(QStringLiteral("songs/my song")));
    QVERIFY(calls[1].file.suffixFromFilter);
    QCOMPARE(calls[1].chosenFile, std::optional<QString>(path(target)));
    // The converter's own output is nothing to replace.
    QVERIFY(!calls[1].replaceAsked);
    // The user learns where the song went.
    QCOMPARE(calls[2].kind, DialogKind::Message);
    QCOMPARE(calls[2].message.icon, platform::MessageIcon::Information);
    QVERIFY2(calls[2].message.text.contains(path(target)), qPrintable(calls[2].message.text));

    QCOMPARE(TestPlatform::readFile(path(target)), convertedFrom(midi));
    // With the proposed name the output is already the target and stays; with another target it is
    // copied and then removed. Either way one converted file is left.
    QCOMPARE(QFileInfo::exists(output), output == path(target));
    if (confirmed != target)
        QVERIFY(!QFileInfo::exists(path(confirmed)));
}

void tst_museconversion::otherExistingTargetIsAskedAbout_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("replaced") << true;
    QTest::newRow("back into the dialog") << false;
}

void tst_museconversion::otherExistingTargetIsAskedAbout()
{
    QFETCH(bool, replace);

    const QString midi = midiFile(QStringLiteral("songs/tune.mid"));
    const QString existing = m_platform->writeFile(QStringLiteral("out/old.mus"), "*HEAD\"old\"\r\n");
    m_platform->dialogs.answerOpenFile(midi);
    m_platform->dialogs.answerSaveFile(path(QStringLiteral("out/old")));
    m_platform->dialogs.answerMessage(replace ? MessageAnswer::Yes : MessageAnswer::No);
    // After No the save dialog comes up again and needs an answer of its own; the final Ok is for
    // the closing message in both rows.
    if (!replace)
        m_platform->dialogs.answerSaveFile(path(QStringLiteral("out/new")));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    ConvertMidiToMuse(m_owner.get());

    const QList<testing::DialogCall> calls = m_platform->dialogs.calls();
    QCOMPARE(calls[1].kind, DialogKind::SaveFile);
    QVERIFY(!calls[1].replaceAsked); // asked once, below, not twice
    // The calls run: open at 0, save at 1, question at 2, and after No a second save at 3.
    const platform::MessageRequest question = calls[2].message;
    QCOMPARE(calls[2].kind, DialogKind::Message);
    QCOMPARE(question.text, existing + QStringLiteral(" は既に存在します。\r\n置き換えますか？"));
    QCOMPARE(question.buttons, platform::MessageButtons::YesNo);
    QCOMPARE(question.defaultButton, std::optional<MessageAnswer>(MessageAnswer::No));
    if (replace) {
        QCOMPARE(TestPlatform::readFile(existing), convertedFrom(midi));
    } else {
        QCOMPARE(calls[3].kind, DialogKind::SaveFile);
        // The dialog returns with the refused name, now with its suffix: "out/old" was confirmed,
        // "out/old.mus" is offered.
        QCOMPARE(calls[3].file.fileName, existing);
        QCOMPARE(TestPlatform::readFile(existing), QByteArray("*HEAD\"old\"\r\n"));
        QCOMPARE(TestPlatform::readFile(path(QStringLiteral("out/new.mus"))), convertedFrom(midi));
    }
}

void tst_museconversion::convertWaitsForSlowConverter()
{
    qputenv("FAKE_CONVERTER_DELAY_MS", "1500");
    const QString midi = midiFile(QStringLiteral("songs/slow.mid"));
    m_platform->dialogs.answerOpenFile(midi);
    m_platform->dialogs.answerSaveFile(path(QStringLiteral("copy.mus")));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    // The editor keeps running meanwhile: its timers fire while the progress window shows.
    int ticks = 0;
    bool progressShown = false;
    QTimer editorTimer;
    // ConvertMidiToMuse() has not returned while the converter works, so these ticks can come only
    // from an event loop that runs inside the call.
    connect(&editorTimer, &QTimer::timeout, this, [&] {
        ++ticks;
        progressShown = progressShown || progressWindow();
    });
    editorTimer.start(20);

    ConvertMidiToMuse(m_owner.get());

    // With 20 ms between ticks and a delay of 1500, about 75 ticks would fit. Asking for just more
    // than one keeps a busy machine from failing the test.
    QVERIFY2(ticks > 1, qPrintable(QString::number(ticks)));
    QVERIFY(progressShown);
    QVERIFY(!progressWindow());
    QCOMPARE(TestPlatform::readFile(path(QStringLiteral("copy.mus"))), convertedFrom(midi));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("songs/slow.mus"))));
    QCOMPARE(m_platform->dialogs.messages().size(), 1);
}

void tst_museconversion::stopEndsConverterAndRemovesItsOutput()
{
    qputenv("FAKE_CONVERTER_MODE", "partial");
    const QString midi = midiFile(QStringLiteral("songs/long.mid"));
    const QString output = path(QStringLiteral("songs/long.mus"));
    m_platform->dialogs.answerOpenFile(midi);
    m_platform->dialogs.answerSaveFile(path(QStringLiteral("copy")));
    qint64 converterId = 0;
    QTimer user;
    // Plays the user: every 20 ms it looks whether the window is up and the converter has written
    // its whole first line, and presses stop only then. A line cut short would give a wrong
    // process number.
    connect(&user, &QTimer::timeout, this, [&] {
        const QByteArray partial = TestPlatform::readFile(output);
        QDialog *progress = progressWindow();
        if (!progress || !partial.endsWith("\"\r\n"))
            return;
        // From a line such as *HEAD"x 4711" with its line end, the part after the blank is 4711,
        // the quote, CR and LF; dropping the last three characters leaves 4711.
        converterId = partial.split(' ').value(1).chopped(3).toLongLong();
        // Stopped before the click, since the click may let events run and a second tick could
        // press the button again.
        user.stop();
        progress->findChild<QPushButton *>(QStringLiteral("cmdStop"))->click();
    });
    user.start(20);

    ConvertMidiToMuse(m_owner.get());

    // Also guards the last check: kill() with the number 0 would address the test's own process
    // group and succeed.
    QVERIFY(converterId > 0);
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("copy.mus"))));
    QVERIFY(QFileInfo::exists(midi));
    QVERIFY(!progressWindow());
    QCOMPARE(m_platform->dialogs.messages().size(), 0);
    // Signal 0 sends nothing and tells whether the process exists. An ended child counts as
    // existing until its parent has collected it, so the check is repeated for a while.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(converterId), 0) != 0, 60000);
}

void tst_museconversion::outputOfFailingConverterIsUsed()
{
    qputenv("FAKE_CONVERTER_MODE", "fail-after-writing");
    const QString midi = midiFile(QStringLiteral("songs/odd.mid"));
    m_platform->dialogs.answerOpenFile(midi);
    m_platform->dialogs.answerSaveFile(path(QStringLiteral("copy")));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    ConvertMidiToMuse(m_owner.get());

    QCOMPARE(TestPlatform::readFile(path(QStringLiteral("copy.mus"))), convertedFrom(midi));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("songs/odd.mus"))));
    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    // Exit code 3 does not make the run a failure when there is output, but the closing message
    // mentions it, with the information icon rather than the stop icon.
    QVERIFY2(messages[0].text.contains(QStringLiteral("終了コード 3")), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, platform::MessageIcon::Information);
}

void tst_museconversion::cancelledSaveKeepsConverterOutput()
{
    const QString midi = midiFile(QStringLiteral("songs/kept.mid"));
    m_platform->dialogs.answerOpenFile(midi);
    m_platform->dialogs.answerSaveFile(std::nullopt);

    ConvertMidiToMuse(m_owner.get());

    const QString output = path(QStringLiteral("songs/kept.mus"));
    // Cancelling the save does not stop the converter, which may still be running when the call
    // returns; hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(output), 60000);
    QCOMPARE(TestPlatform::readFile(output), convertedFrom(midi));
    QCOMPARE(m_platform->dialogs.messages().size(), 0);
}

void tst_museconversion::cancelledOpenStartsNothing()
{
    m_platform->dialogs.answerOpenFile(std::nullopt);

    ConvertMidiToMuse(m_owner.get());

    // A single call: the open dialog. A started conversion would have brought up the save dialog
    // too.
    QCOMPARE(m_platform->dialogs.calls().size(), 1);
}

// Without a start folder: the document's folder, else the folder of the file chosen last.
void tst_museconversion::dialogsStartBesideTheDocumentOrTheLastFile()
{
    appValues().startFolder.clear();
    appValues().documentFolder = path(QStringLiteral("doc"));
    QVERIFY(QDir().mkpath(appValues().documentFolder));
    m_platform->dialogs.answerOpenFile(std::nullopt);
    ConvertMidiToMuse(m_owner.get());

    // With both folders empty and no file chosen yet, the open dialog starts in "home" below the
    // test root; the save dialog that follows starts beside the MIDI file just chosen.
    appValues().documentFolder.clear();
    m_platform->dialogs.answerOpenFile(midiFile(QStringLiteral("midi/a.mid")));
    m_platform->dialogs.answerSaveFile(std::nullopt);
    ConvertMidiToMuse(m_owner.get());
    // The cancelled save leaves the converter at work; the wait lets it write its output before
    // cleanup() takes the platform away.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path(QStringLiteral("midi/a.mus"))), 60000);

    const QList<testing::DialogCall> calls = m_platform->dialogs.calls();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[0].file.startFolder, path(QStringLiteral("doc")));
    QCOMPARE(calls[1].file.startFolder, path(QStringLiteral("home")));
    QCOMPARE(calls[2].file.startFolder, path(QStringLiteral("midi")));
}

void tst_museconversion::convertFailureIsReported_data()
{
    // Two kinds of failure, told apart by the text: a converter that ends with an error is
    // reported with its exit code, one that ends quietly without output with the name of the file
    // it should have made.
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("stale"); // an earlier run's output, or none
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("converter fails") << QByteArray("fail") << QByteArray()
                                     << "mid2musによる変換に失敗しました。" << "終了コード 3";
    QTest::newRow("no output") << QByteArray("silent") << QByteArray() << "mid2musの変換結果 " << "bad.mus";
    QTest::newRow("earlier output is not this run's")
        << QByteArray("silent") << QByteArray("*HEAD\"older\"\r\n") << "mid2musの変換結果 " << "bad.mus";
    QTest::newRow("failure beside earlier output")
        << QByteArray("fail") << QByteArray("*HEAD\"older\"\r\n") << "mid2musによる変換に失敗しました。" << "終了コード 3";
}

void tst_museconversion::convertFailureIsReported()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, stale);
    QFETCH(QString, textStart);
    QFETCH(QString, mentions);

    qputenv("FAKE_CONVERTER_MODE", mode);
    const QString midi = midiFile(QStringLiteral("songs/bad.mid"));
    if (!stale.isEmpty())
        m_platform->writeFile(QStringLiteral("songs/bad.mus"), stale);
    m_platform->dialogs.answerOpenFile(midi);
    // The save dialog appears even for a run that fails; if it did not, this answer would be left
    // over and fail cleanup().
    m_platform->dialogs.answerSaveFile(path(QStringLiteral("copy")));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    ConvertMidiToMuse(m_owner.get());

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.startsWith(textStart), qPrintable(messages[0].text));
    QVERIFY2(messages[0].text.contains(mentions), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, platform::MessageIcon::Stop);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("copy.mus"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("copy"))));
    QVERIFY(QFileInfo::exists(midi));
    // An earlier run's output is the user's: neither taken nor removed.
    QCOMPARE(TestPlatform::readFile(path(QStringLiteral("songs/bad.mus"))), stale);
}

void tst_museconversion::unwritableTargetKeepsConverterOutput()
{
    const QString midi = midiFile(QStringLiteral("songs/tune.mid"));
    m_platform->dialogs.answerOpenFile(midi);
    m_platform->dialogs.answerSaveFile(path(QStringLiteral("missing folder/tune")));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    ConvertMidiToMuse(m_owner.get());

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("ファイル ") + path(QStringLiteral("missing folder/tune.mus"))
                                   + QStringLiteral(" に保存できませんでした。\r\nファイルまたはフォルダが見つかりません。"));
    // The output is removed only after a copy that worked, so here the song can still be fetched
    // from beside the MIDI file.
    QCOMPARE(TestPlatform::readFile(path(QStringLiteral("songs/tune.mus"))), convertedFrom(midi));
}

void tst_museconversion::windowsConverterGetsWindowsNames()
{
    const testing::ProgramFolder bin(testing::ProgramFolder::SystemPath::Kept);
    QVERIFY(QFile::copy(QStringLiteral(FAKE_PLAYER), bin.filePath(QStringLiteral("bin/wine"))));
    qunsetenv("WINEPREFIX"); // no prefix in the test's home: "/" is Z:
    const QString converter = m_platform->writeFile(QStringLiteral("mid 2 mus/mid2mus.exe"), "MZ");
    appValues().converterPath = converter;
    const QString midi = midiFile(QStringLiteral("songs/a b.mid"));
    const QString out = path(QStringLiteral("converter"));
    qputenv("FAKE_PLAYER_OUT", QFile::encodeName(out));
    m_platform->dialogs.answerOpenFile(midi);
    m_platform->dialogs.answerSaveFile(path(QStringLiteral("copy")));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok); // the stand-in writes no output

    ConvertMidiToMuse(m_owner.get());

    // The expected form: "/r/songs/a b.mid" becomes "Z:\r\songs\a b.mid".
    QString windowsMidi = QStringLiteral("Z:") + midi;
    windowsMidi.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Each argument ends with a zero byte, so blanks in names cannot blur the borders. The program
    // keeps its Unix path; only the MIDI file's name is translated.
    QCOMPARE(TestPlatform::readFile(out + QStringLiteral(".args")),
             QFile::encodeName(converter) + '\0' + QFile::encodeName(windowsMidi) + '\0');
    // The converter runs in its own folder, not in that of the song.
    QCOMPARE(QString::fromUtf8(TestPlatform::readFile(out + QStringLiteral(".cwd"))), path(QStringLiteral("mid 2 mus")));
    QVERIFY2(m_platform->dialogs.messages().first().text.startsWith(QStringLiteral("mid2musの変換結果 ")),
             qPrintable(m_platform->dialogs.messages().first().text));
}

void tst_museconversion::converterThatCannotStartIsReported()
{
    appValues().converterPath = path(QStringLiteral("nowhere/mid2mus"));
    m_platform->dialogs.answerOpenFile(midiFile(QStringLiteral("songs/a.mid")));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    ConvertMidiToMuse(m_owner.get());

    const QList<testing::DialogCall> calls = m_platform->dialogs.calls();
    QCOMPARE(calls.size(), 2); // no save dialog for a conversion that never began
    QCOMPARE(calls[1].kind, DialogKind::Message);
    QVERIFY2(calls[1].message.text.startsWith(QStringLiteral("mid2musを起動できませんでした。")),
             qPrintable(calls[1].message.text));
}

void tst_museconversion::exportRunsPlayerPerFile()
{
    platform::install(&m_platform->processes);
    const QString player = m_platform->writeFile(QStringLiteral("Muse Player/Muse.exe"), "MZ");
    appValues().playerPath = player;
    m_platform->dialogs.answerOpenFile(QStringLiteral("/home/a/first song.mus"));
    m_platform->dialogs.answerOpenFile(QStringLiteral("/home/a/second.txt"));

    ExportMuseToMidi(m_owner.get());
    ExportMuseToMidi(m_owner.get());

    const QList<core::ProcessRequest> &started = m_platform->processes.started;
    QCOMPARE(started.size(), 2);
    for (const core::ProcessRequest &request : started) {
        QCOMPARE(request.program, player);
        QCOMPARE(request.fileArguments, QList<qsizetype>{0});
    }
    QCOMPARE(started[0].arguments, (QStringList{"/home/a/first song.mus", "*o"}));
    QCOMPARE(started[1].arguments, (QStringList{"/home/a/second.txt", "*o"}));
    for (const testing::DialogCall &call : m_platform->dialogs.calls()) {
        QCOMPARE(call.kind, DialogKind::OpenFile);
        QCOMPARE(call.owner, m_owner.get());
        QCOMPARE(call.file.title, QStringLiteral("既存のMUSEﾌｧｲﾙをMIDIﾌｧｲﾙにｴｸｽﾎﾟｰﾄ"));
        QCOMPARE(call.file.filter,
                 QStringLiteral("MUSE Files(*.mus)|*.mus|TEXT Files(*.txt)|*.txt|All Files(*.*)|*.*"));
        QCOMPARE(call.file.startFolder, path(QStringLiteral("songs")));
    }
    QCOMPARE(appValues().playerPath, player);
}

void tst_museconversion::exportPlayerReceivesFileAndSwitch_data()
{
    testing::addAwkwardNameRows();
}

void tst_museconversion::exportPlayerReceivesFileAndSwitch()
{
    QFETCH(QString, name);

    appValues().playerPath = QStringLiteral(FAKE_PLAYER);
    const QString song = m_platform->writeFile(QStringLiteral("songs/") + name, "@A c\r\n");
    const QString out = path(QStringLiteral("export"));
    qputenv("FAKE_PLAYER_OUT", QFile::encodeName(out));
    m_platform->dialogs.answerOpenFile(song);

    ExportMuseToMidi(m_owner.get());

    // The export does not wait for the player to finish, so the player's record may appear after
    // the call has returned.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(out + QStringLiteral(".args")), 60000);
    // The length 4 is needed because the text starts with a zero byte, the one that ends the
    // song's name; "*o" and its own zero follow.
    QCOMPARE(TestPlatform::readFile(out + QStringLiteral(".args")),
             QFile::encodeName(song) + QByteArray("\0*o\0", 4));
    // The stand-in reads only a file named like a MUSE file.
    if (name.endsWith(QLatin1String(".mus")))
        QCOMPARE(TestPlatform::readFile(out + QStringLiteral(".file")), QByteArray("@A c\r\n"));
}

void tst_museconversion::exportCancelStartsNothing()
{
    platform::install(&m_platform->processes);
    appValues().playerPath = QStringLiteral("/opt/Muse.exe");
    m_platform->dialogs.answerOpenFile(std::nullopt);

    ExportMuseToMidi(m_owner.get());

    QVERIFY(m_platform->processes.started.isEmpty());
}

void tst_museconversion::exportWithoutPlayerIsReported()
{
    platform::install(&m_platform->processes);
    appValues().playerPath = QStringLiteral("NotUse");
    // No open answer is queued: a player path of "NotUse" counts as having no player, and that is
    // reported before a file is asked for.
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    ExportMuseToMidi(m_owner.get());

    QCOMPARE(m_platform->dialogs.calls().size(), 1);
    QCOMPARE(m_platform->dialogs.calls()[0].kind, DialogKind::Message);
    QVERIFY(m_platform->processes.started.isEmpty());
}

QTEST_MAIN(tst_museconversion)
#include "tst_museconversion.moc"
