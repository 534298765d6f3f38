// Tests of the start routine and the main window's load: the single-instance rule, the
// splash, the first-run actions and their order, restored placement and font, and the file
// named on the command line.
#include "app/Form1.h"
#include "app/StartProgram.h"
#include "app/startup.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/IniText.h"
#include "support/TestPlatform.h"
#include "widgets/BufferFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include <sys/time.h>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

using testing::iniText;
using testing::sectionLines;
using testing::sectionLinesOfFile;

namespace {

// Acts on the modal windows that start-up opens, one step per window in the expected order.
// A modal window that no step expects is recorded and rejected, so a test never hangs.
class ModalDriver : public QObject {
public:
    // The action has to close its window itself. The driver does nothing more with a window it has
    // handed to a step, so one left open would keep StartProgram waiting in the dialog's event
    // loop.
    struct Step {
        QString objectName;
        std::function<void(QWidget *)> action;
    };

    // The driver has to exist before StartProgram is called, because that call returns only after
    // the modal windows are closed. The timer fires inside their event loops, which is how the
    // steps get to run meanwhile.
    explicit ModalDriver(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalDriver::poll);
        m_poll.start(5);
    }

    QStringList seen; // object names of the modal windows met, in order

private:
    // Compares the active modal window with the first remaining step. On a match the step is used
    // up; otherwise the window is noted as unexpected and the step stays for a later window. A
    // step whose window does not come is left in the list, and the test notices by its name
    // missing from seen.
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_lastHandled)
            return;
        // Noted before the action runs: if the action spins an event loop, the timer can fire
        // again while the same window is still open, and it would be handled twice.
        m_lastHandled = modal;
        if (!m_steps.isEmpty() && modal->objectName() == m_steps.first().objectName) {
            seen.append(modal->objectName());
            // The step leaves the list before its action is called, so a further modal window met
            // during the action is compared with the next step.
            m_steps.takeFirst().action(modal);
            return;
        }
        // The prefix makes the list differ from what a test expects, so a surplus window fails the
        // comparison of seen even though it was closed.
        seen.append(QStringLiteral("unexpected ") + modal->objectName());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    }

    QList<Step> m_steps;
    QTimer m_poll;
    // A QPointer turns null when its window is destroyed. A later window that happens to get the
    // same address is therefore not mistaken for one already handled.
    QPointer<QWidget> m_lastHandled;
};

// Lets the splash button appear (two seconds) and presses it, noting what was on screen.
struct SplashObservation {
    // The first two flags start false, so they fail the checks if the splash did not open. The
    // third would pass in that case, which is why the tests also compare the driver's list of
    // windows.
    bool buttonHiddenAtFirst = false;
    bool buttonShownAfterTwoSeconds = false;
    bool mainWindowAlreadyOpen = false;
};

bool mainWindowExists()
{
    // Looks through all top-level widgets, hidden ones included, so a main window that is built
    // but not yet shown counts too.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (qobject_cast<Form1 *>(widget))
            return true;
    }
    return false;
}

// Keeps the pointer in its action, so the observation must outlive the run of StartProgram; the
// tests declare it before the driver.
ModalDriver::Step pressSplashButton(SplashObservation *observed)
{
    return {QStringLiteral("startup"), [observed](QWidget *window) {
                auto *button = window->findChild<QPushButton *>(QStringLiteral("Command1"));
                observed->mainWindowAlreadyOpen = mainWindowExists();
                observed->buttonHiddenAtFirst = button && !button->isVisible();
                // Two calls stand in for two seconds of waiting. The window lives in this thread,
                // so invokeMethod runs the slot directly and the button's state can be read right
                // after it.
                QMetaObject::invokeMethod(window, "secondsTick");
                QMetaObject::invokeMethod(window, "secondsTick");
                observed->buttonShownAfterTwoSeconds = button && button->isVisible();
                // If the button is missing or still hidden, the splash is accepted directly. The
                // test then fails on the recorded flag and does not hang on an open window.
                if (observed->buttonShownAfterTwoSeconds)
                    QTest::mouseClick(button, Qt::LeftButton);
                else
                    qobject_cast<QDialog *>(window)->accept();
            }};
}

// The order counts as much as the values, because the tests compare the whole section of the
// settings file with this list line by line.
const QStringList firstRunColourLines = {
    QStringLiteral("TextBox=16777215"), QStringLiteral("TextString=0"), QStringLiteral("HEAD=16711680"),
    QStringLiteral("TEXT=16512"),       QStringLiteral("STOP=255"),     QStringLiteral("MARK=10174208"),
    QStringLiteral("WAVE=16776960"),    QStringLiteral("DRUM=33023"),   QStringLiteral("FING=65280"),
};

// A start that is no first run and shows no splash.
const QStringList quietStart = {QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"),
                                QStringLiteral("Startup-Logo=NotShow")};

QString desktopEntry(const testing::TestPlatform &platform)
{
    return platform.paths.desktop + QStringLiteral("/Quillnote.desktop");
}

} // namespace

// The tests share one order of steps. The test platform is made first, then the settings file is
// written, message answers are queued and a driver is set up where modal windows may come;
// StartProgram runs after all that, as it reads and asks during the call. The checks compare the
// windows met, the messages shown and what was stored. The returned window is declared after the
// platform, so it is destroyed before it.
class tst_startprogram : public QObject {
    Q_OBJECT

private slots:
    void firstRunInOrder_data();
    void firstRunInOrder();
    void shortcutFailureIsReported();
    void unstorableSettingsToldOnce();
    void firstRunKeepsPastedPlayerPath();
    void firstRunSwitchesOn_data();
    void firstRunSwitchesOn();
    void laterStartSkipsFirstRun_data();
    void laterStartSkipsFirstRun();
    void singleInstanceRule_data();
    void singleInstanceRule();
    void splashUnlessSwitchedOff_data();
    void splashUnlessSwitchedOff();
    void placementRestored_data();
    void placementRestored();
    void fontRestoredOnlyWithName();
    void fontWithoutNameKeepsDesignedFont();
    void commandLineFileLoaded_data();
    void commandLineFileLoaded();
    void commandLineSizeLimit_data();
    void commandLineSizeLimit();
    void missingCommandLineFileKeepsEmptyDocument();
    void commandLineLoadDropsSignatureLine();
};

void tst_startprogram::firstRunInOrder_data()
{
    // The splash column says whether the splash is expected, and coloursBefore lists the colour
    // lines that must still be in the file while the options dialog is open.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QStringList>("coloursBefore");

    QTest::newRow("empty settings file") << QByteArray() << true << QStringList();
    // Takes each default's key with another value, so "TextBox=16777215" gives "TextBox=1234".
    // That shows whether a first run replaces colours that are already stored.
    QStringList custom;
    for (const QString &line : firstRunColourLines)
        custom.append(line.section(QLatin1Char('='), 0, 0) + QStringLiteral("=1234"));
    // An empty player entry makes this a first run although the file already has settings; the row
    // above reaches the same state with nothing in the file.
    QTest::newRow("player path cleared again")
        << iniText(QStringList{QStringLiteral("[Muse]"), QStringLiteral("muse="), QStringLiteral("Startup-Logo=NotShow"),
                               QStringLiteral("[QUILL-Color]")}
                   + custom)
        << false << custom;
}

void tst_startprogram::firstRunInOrder()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, splash);
    QFETCH(QStringList, coloursBefore);

    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"), settings);
    // One answer for the welcome and one for the shortcut message.
    platform.dialogs.answerMessage(MessageAnswer::Ok);
    platform.dialogs.answerMessage(MessageAnswer::Ok);
    bool entryWrittenBeforeWelcome = false;
    // Looks for the desktop entry at the moment the first message appears. The entry has to be
    // there by then, although the message that reports it comes second.
    platform.dialogs.onNextDialog(
        [&] { entryWrittenBeforeWelcome = QFile::exists(desktopEntry(platform)); });

    SplashObservation splashSeen;
    // Starts at -1, so an options dialog that did not open cannot be confused with one that opened
    // before any message.
    int messagesBeforeOptions = -1;
    QStringList coloursWhileOptionsOpen;
    QList<ModalDriver::Step> steps;
    if (splash)
        steps.append(pressSplashButton(&splashSeen));
    // Takes its readings while the dialog is still open, because afterwards it could not be told
    // whether the messages and the colours came before it or after it. The click then closes the
    // dialog.
    steps.append({QStringLiteral("frmOption"), [&](QWidget *window) {
                      messagesBeforeOptions = int(platform.dialogs.messages().size());
                      coloursWhileOptionsOpen = sectionLinesOfFile(platform.settingsFile(), QStringLiteral("QUILL-Color"));
                      QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command2")),
                                        Qt::LeftButton);
                  }});
    ModalDriver driver(steps);

    // Returns only after the modal windows are done, so all that the steps noted is complete here.
    // The empty string stands for a start without a file.
    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QVERIFY(window->isVisible());
    QStringList expectedModals = {QStringLiteral("frmOption")};
    if (splash)
        expectedModals.prepend(QStringLiteral("startup"));
    QCOMPARE(driver.seen, expectedModals);

    const QList<platform::MessageRequest> messages = platform.dialogs.messages();
    QCOMPARE(messages.size(), 2);
    const QStringList welcome = messages.at(0).text.split(QLatin1String("\r\n"));
    QCOMPARE(welcome.size(), 7);
    QCOMPARE(welcome.mid(0, 6),
             QStringList({QStringLiteral("ようこそ！Quillnoteへ！！"), QStringLiteral("　最初の起動です！！"), QString(),
                          QStringLiteral("ＯＫを押した後に開く「詳細設定」のウインドウで、詳細設定を行ってください。"),
                          QStringLiteral("これからはぜひ、「Quillnote」を使って、Museファイルを作ってくださいね。"),
                          QString()}));
    // The last line of the welcome text is left open; it just has to say something.
    QVERIFY(!welcome.at(6).isEmpty());
    QCOMPARE(messages.at(0).title, QStringLiteral("ようこそ！Quillnoteへ！！"));
    QCOMPARE(messages.at(0).icon, MessageIcon::None);
    QCOMPARE(messages.at(0).buttons, MessageButtons::Ok);
    QCOMPARE(messages.at(1).text, QStringLiteral("\"Quillnote\"のショートカットを\r\nデスクトップに作成しました。"));
    QCOMPARE(messages.at(1).title, QStringLiteral("Quillnote"));
    QCOMPARE(messages.at(1).icon, MessageIcon::None);
    QCOMPARE(messages.at(1).buttons, MessageButtons::Ok);
    QVERIFY(entryWrittenBeforeWelcome);

    QCOMPARE(messagesBeforeOptions, 2);
    // These two checks together place the colour defaults after the options dialog. In the second
    // row TextBox is 1234 while the dialog is open and 16777215 once the start is finished.
    QCOMPARE(coloursWhileOptionsOpen, coloursBefore);
    QCOMPARE(sectionLinesOfFile(platform.settingsFile(), QStringLiteral("QUILL-Color")), firstRunColourLines);

    const QString entry = QString::fromUtf8(testing::TestPlatform::readFile(desktopEntry(platform)));
    // Compares a whole line of the entry, so nothing may follow the command. In desktop entries %f
    // is the place of a single file, which lets the desktop pass a song to the program.
    QVERIFY2(entry.split(QLatin1Char('\n')).contains(QStringLiteral("Exec=") + platform.paths.executable + QStringLiteral(" %f")),
             qPrintable(entry));

    if (splash) {
        QVERIFY(splashSeen.buttonHiddenAtFirst);
        QVERIFY(splashSeen.buttonShownAfterTwoSeconds);
        QVERIFY(!splashSeen.mainWindowAlreadyOpen);
    }
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::shortcutFailureIsReported()
{
    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText({QStringLiteral("[Muse]"),
                                                                     QStringLiteral("Startup-Logo=NotShow")}));
    // A plain file where the desktop folder should be: no entry can be written there.
    platform.writeFile(QStringLiteral("home/Desktop"), QByteArray("not a folder"));
    platform.dialogs.answerMessage(MessageAnswer::Ok);
    platform.dialogs.answerMessage(MessageAnswer::Ok);
    ModalDriver driver({{QStringLiteral("frmOption"), [](QWidget *window) {
                             // Cancelling the dialog does not cancel the first run: the default
                             // colours are still expected in the file below.
                             qobject_cast<QDialog *>(window)->reject();
                         }}});

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QCOMPARE(driver.seen, QStringList{QStringLiteral("frmOption")});
    const QList<platform::MessageRequest> messages = platform.dialogs.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).title, QStringLiteral("ようこそ！Quillnoteへ！！"));
    // The message may not claim success. Apart from that just the word for shortcut and the
    // warning icon are fixed, so the reason can be worded freely.
    QVERIFY(!messages.at(1).text.contains(QStringLiteral("作成しました")));
    QVERIFY2(messages.at(1).text.contains(QStringLiteral("ショートカット")), qPrintable(messages.at(1).text));
    QCOMPARE(messages.at(1).icon, MessageIcon::Warning);
    QCOMPARE(messages.at(1).title, QStringLiteral("Quillnote"));
    QCOMPARE(sectionLinesOfFile(platform.settingsFile(), QStringLiteral("QUILL-Color")), firstRunColourLines);
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::unstorableSettingsToldOnce()
{
    testing::TestPlatform platform;
    // A folder where the settings file should be: it can be neither read nor written.
    QVERIFY(QDir().mkpath(platform.settingsFile()));
    // In order, the answers are for the warning about the settings file, the welcome, the shortcut
    // message and the dialog's warning that it could not store.
    for (int i = 0; i < 4; ++i)
        platform.dialogs.answerMessage(MessageAnswer::Ok);
    const QString player = QStringLiteral("/opt/muse/Muse.exe");
    SplashObservation splashSeen;
    // With no readable settings there is no entry that switches the splash off, so its window is
    // expected before the options dialog.
    ModalDriver driver({pressSplashButton(&splashSeen),
                        {QStringLiteral("frmOption"), [&](QWidget *window) {
                             window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(player);
                             // This button confirms and stores, so the failure to write shows up
                             // as the fourth message.
                             QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")),
                                               Qt::LeftButton);
                         }}});

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QCOMPARE(driver.seen, (QStringList{QStringLiteral("startup"), QStringLiteral("frmOption")}));
    const QList<platform::MessageRequest> messages = platform.dialogs.messages();
    QCOMPARE(messages.size(), 4);
    // Told first, with the file and the reason, before anything else is asked.
    QVERIFY2(messages.at(0).text.contains(platform.settingsFile()), qPrintable(messages.at(0).text));
    QVERIFY2(messages.at(0).text.contains(QStringLiteral("フォルダです")),
             qPrintable(messages.at(0).text));
    QCOMPARE(messages.at(0).icon, MessageIcon::Warning);
    QCOMPARE(messages.at(1).title, QStringLiteral("ようこそ！Quillnoteへ！！"));
    // The settings dialog does not claim to have stored what it could not.
    QVERIFY(messages.at(3).title != QStringLiteral("OK!"));
    QVERIFY2(messages.at(3).text.contains(platform.settingsFile()), qPrintable(messages.at(3).text));
    QCOMPARE(messages.at(3).icon, MessageIcon::Warning);
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));

    // The run goes on with what was entered: no second first run, the player is usable.
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), player);
    QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD")), QStringLiteral("16711680"));
    QVERIFY(window->toolbarButton(QStringLiteral("MusePlay"))->isEnabled());
    // The folder must still be a folder; the program may not put a file in its place to get its
    // settings stored.
    QVERIFY(QFileInfo(platform.settingsFile()).isDir());
}

// A path copied from a file manager or a terminal often ends in a line break.
void tst_startprogram::firstRunKeepsPastedPlayerPath()
{
    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"),
                       iniText({QStringLiteral("[Muse]"), QStringLiteral("Startup-Logo=NotShow")}));
    for (int message = 0; message < 3; ++message) // welcome, shortcut, settings stored
        platform.dialogs.answerMessage(MessageAnswer::Ok);
    ModalDriver driver({{QStringLiteral("frmOption"), [](QWidget *window) {
                             QApplication::clipboard()->setText(QStringLiteral("/opt/Muse/Muse.exe\r\n"));
                             // Goes through the box's own paste, as a user's Ctrl+V would, with a
                             // CRLF at the end of the path. The stored value is expected without
                             // it.
                             window->findChild<QLineEdit *>(QStringLiteral("Text1"))->paste();
                             QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")),
                                               Qt::LeftButton);
                         }}});

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QCOMPARE(driver.seen, QStringList{QStringLiteral("frmOption")});
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("/opt/Muse/Muse.exe"));
    // The stored setting and the value that the running program uses are checked separately, since
    // both have to lose the line break.
    QCOMPARE(appValues().playerPath, QStringLiteral("/opt/Muse/Muse.exe"));
    // No answer left over means that all three messages came, among them the one that confirms the
    // stored settings.
    QCOMPARE(platform.dialogs.pendingAnswers(), 0);
}

void tst_startprogram::firstRunSwitchesOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("checkBox"); // the dialog's switch for the key
    QTest::addColumn<QString>("stored");   // the settings line, or none
    QTest::addColumn<bool>("shownOn");     // the switch as the dialog opens
    QTest::addColumn<bool>("untick");      // the user unticks it and confirms
    QTest::addColumn<QString>("after");

    // An empty stored column means that the settings file has no line for the key. The rows pin
    // one rule: a missing or empty entry gets the first-run default, Yes for colouring and ↓ for
    // reload, while a stored value stays, even a No.
    QTest::newRow("colouring, new settings, dialog cancelled") << "AutoIrowake" << "Check3" << "" << true << false << "Yes";
    QTest::newRow("colouring, new settings, user switches it off") << "AutoIrowake" << "Check3" << "" << true << true << "No";
    QTest::newRow("colouring, stored No stays") << "AutoIrowake" << "Check3" << "AutoIrowake=No" << false << false << "No";
    QTest::newRow("colouring, stored Yes stays") << "AutoIrowake" << "Check3" << "AutoIrowake=Yes" << true << false << "Yes";
    QTest::newRow("reload, new settings, dialog cancelled") << "Muse-Reload" << "Check6" << "" << true << false << "↓";
    QTest::newRow("reload, new settings, user switches it off") << "Muse-Reload" << "Check6" << "" << true << true << "No";
    // Differs from the rows above in that the line is there with nothing after the equals sign; it
    // has to be treated like a missing one.
    QTest::newRow("reload, empty value") << "Muse-Reload" << "Check6" << "Muse-Reload=" << true << false << "↓";
    QTest::newRow("reload, stored No stays") << "Muse-Reload" << "Check6" << "Muse-Reload=No" << false << false << "No";
    // The switch is on for ↑ as well as for ↓, so an opened and cancelled dialog must not turn one
    // into the other.
    QTest::newRow("reload, stored up stays") << "Muse-Reload" << "Check6" << "Muse-Reload=↑" << true << false << "↑";
}

void tst_startprogram::firstRunSwitchesOn()
{
    QFETCH(QString, key);
    QFETCH(QString, checkBox);
    QFETCH(QString, stored);
    QFETCH(bool, shownOn);
    QFETCH(bool, untick);
    QFETCH(QString, after);

    testing::TestPlatform platform;
    QStringList settings = {QStringLiteral("[Muse]"), QStringLiteral("Startup-Logo=NotShow")};
    if (!stored.isEmpty())
        settings.append(stored);
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(settings));
    // Unticking goes on to confirm the dialog, which brings a third message; cancelling stores
    // nothing from the dialog and stays at two.
    for (int message = 0; message < (untick ? 3 : 2); ++message) // welcome, shortcut (, settings stored)
        platform.dialogs.answerMessage(MessageAnswer::Ok);
    // Starts as the opposite of what is expected, so the comparison fails if the dialog did not
    // open and the value was not read.
    bool seenOn = !shownOn;
    ModalDriver driver({{QStringLiteral("frmOption"), [&](QWidget *window) {
                             auto *setting = window->findChild<QCheckBox *>(checkBox);
                             seenOn = setting->isChecked();
                             if (!untick) {
                                 // Cancels with the switch untouched. The value in the after
                                 // column must then have been stored by the start itself, not by
                                 // the dialog.
                                 qobject_cast<QDialog *>(window)->reject();
                                 return;
                             }
                             setting->setChecked(false);
                             QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")),
                                               Qt::LeftButton);
                         }}});

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QCOMPARE(driver.seen, QStringList{QStringLiteral("frmOption")});
    QCOMPARE(seenOn, shownOn);
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), key), after);
    // Reload uses what is stored, also when the dialog was cancelled.
    QCOMPARE(appValues().reloadKey, settings::reloadKey());
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
    QCOMPARE(platform.dialogs.pendingAnswers(), 0);
}

void tst_startprogram::laterStartSkipsFirstRun_data()
{
    QTest::addColumn<QString>("playerPath");
    QTest::newRow("player not used") << QStringLiteral("NotUse");
    QTest::newRow("player path") << QStringLiteral("/opt/muse/Muse.exe");
}

void tst_startprogram::laterStartSkipsFirstRun()
{
    QFETCH(QString, playerPath);

    testing::TestPlatform platform;
    const QStringList colours = {QStringLiteral("TextBox=255"), QStringLiteral("FING=0")};
    platform.writeFile(QStringLiteral("program/quill.ini"),
                       iniText({QStringLiteral("[Muse]"), QStringLiteral("muse=") + playerPath,
                                QStringLiteral("Startup-Logo=NotShow"), QStringLiteral("[QUILL-Color]"),
                                colours.at(0), colours.at(1)}));
    // With no steps each modal window counts as unexpected, so the empty list checked below proves
    // that neither splash nor options dialog opened.
    ModalDriver driver({});

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(driver.seen, QStringList());
    QVERIFY(platform.dialogs.calls().isEmpty());
    QVERIFY(!QFile::exists(desktopEntry(platform)));
    // The section had two of the nine colours and must keep just those two, so a later start does
    // not fill in the missing ones either.
    QCOMPARE(sectionLinesOfFile(platform.settingsFile(), QStringLiteral("QUILL-Color")), colours);
    // First-run defaults are for new users only: a user without a reload key keeps none.
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("Muse-Reload")), QString());
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::singleInstanceRule_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("otherCopy");
    QTest::addColumn<bool>("refused");

    // A start is refused in one case alone, the exact value Yes with another copy running. A
    // missing entry and the lower-case yes both let a second copy start.
    QTest::newRow("Yes with another copy") << QStringLiteral("Yes") << true << true;
    QTest::newRow("Yes alone") << QStringLiteral("Yes") << false << false;
    QTest::newRow("No with another copy") << QStringLiteral("No") << true << false;
    QTest::newRow("missing with another copy") << QString() << true << false;
    QTest::newRow("lower-case yes with another copy") << QStringLiteral("yes") << true << false;
}

void tst_startprogram::singleInstanceRule()
{
    QFETCH(QString, setting);
    QFETCH(bool, otherCopy);
    QFETCH(bool, refused);

    testing::TestPlatform platform;
    platform.lock.otherCopyRunning = otherCopy;
    QStringList ini = {QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse")};
    if (!setting.isNull())
        ini.append(QStringLiteral("AppPrevInstance=") + setting);
    // Listed under Recent below, which is how the start can know the song's folder and find the
    // save copy left in it.
    const QString song = platform.writeFile(QStringLiteral("songs/song.mus"), "song");
    ini << QStringLiteral("[Recent]") << QStringLiteral("File1=") + song;
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(ini));
    if (refused)
        platform.dialogs.answerMessage(MessageAnswer::Ok);
    // An archive folder and save copies of a run that was killed (beside a recent song, the
    // settings, the temporary file and the recovery copies): they go only when no other copy
    // can use them.
    const QString leftover = platform.writeFile(QStringLiteral("cache/quillnote/temp/quilltemp5/left.mus"), "left");
    // The folder as a whole is what must go or stay, so its path is taken from the file that was
    // put in it.
    const QString leftFolder = QFileInfo(leftover).absolutePath();
    const QStringList leftCopies = {
        platform.writeFile(QStringLiteral("songs/.song.mus.quill-save-Ab3xY9"), "new song"),
        platform.writeFile(QStringLiteral("program/.quill.ini.quill-save-Ini000"), "[Muse]\r\n"),
        platform.writeFile(QStringLiteral("cache/quillnote/temp/.musetemp.mus.quill-save-Tmp000"), "o4c\r\n"),
        platform.writeFile(QStringLiteral("state/quillnote/recovery/.4242-1000.recovery.quill-save-Rec000"), "copy")};
    // Access and modification time, both one hour back, so the leftovers look like those of an
    // earlier run. The folder's time is set after its file was written, because adding a file
    // would renew it.
    const struct timeval hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const QString &left : leftCopies + QStringList{leftFolder})
        QCOMPARE(::utimes(QFile::encodeName(left).constData(), hourAgo), 0);
    // The splash is on, so a refusal that came after it would show up here.
    SplashObservation splashSeen;
    // The step is set up in the refused case too. The driver's list must then stay empty, which
    // shows that the refusal comes before the splash.
    ModalDriver driver({pressSplashButton(&splashSeen)});

    const std::unique_ptr<Form1> window = StartProgram(QString());

    // Holds in each row, also where the setting allows several copies: whether another copy runs
    // decides about the leftovers as well, not just about the refusal.
    QVERIFY(platform.lock.acquireCalls > 0);
    // The leftovers follow the other copy and not the setting. For "No with another copy" the
    // window opens and they stay; for "Yes alone" it opens and they are gone.
    QCOMPARE(QFileInfo::exists(leftFolder), otherCopy);
    for (const QString &left : leftCopies)
        QVERIFY2(QFileInfo::exists(left) == otherCopy, qPrintable(left));
    // The song lies beside one of the save copies and shares part of its name, so this shows that
    // the tidying takes the copy and leaves the song.
    QVERIFY(QFileInfo::exists(song));
    if (refused) {
        QVERIFY(!window);
        // Looks beyond the null result: no main window may have been built and left behind either.
        QVERIFY(!mainWindowExists());
        QCOMPARE(driver.seen, QStringList());
        const QList<platform::MessageRequest> messages = platform.dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).text, QStringLiteral("現在二重起動ができない設定になっています。"));
        QCOMPARE(messages.at(0).title, QStringLiteral("Quillnote"));
        QCOMPARE(messages.at(0).icon, MessageIcon::Warning);
        QCOMPARE(messages.at(0).buttons, MessageButtons::Ok);
    } else {
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(driver.seen, QStringList{QStringLiteral("startup")});
        QVERIFY(platform.dialogs.calls().isEmpty());
    }
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::splashUnlessSwitchedOff_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<bool>("shown");

    // NotShow in exactly this spelling switches the splash off. A missing entry, another value and
    // another letter case all leave it on.
    QTest::newRow("NotShow") << QStringLiteral("NotShow") << false;
    QTest::newRow("Show") << QStringLiteral("Show") << true;
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("other case") << QStringLiteral("notshow") << true;
}

void tst_startprogram::splashUnlessSwitchedOff()
{
    QFETCH(QString, logo);
    QFETCH(bool, shown);

    testing::TestPlatform platform;
    QStringList ini = {QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse")};
    if (!logo.isNull())
        ini.append(QStringLiteral("Startup-Logo=") + logo);
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(ini));
    SplashObservation splashSeen;
    // Set up for the row without a splash as well, where the step remains unused and the list of
    // windows seen has to be empty.
    ModalDriver driver({pressSplashButton(&splashSeen)});

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QVERIFY(window->isVisible());
    if (shown) {
        QCOMPARE(driver.seen, QStringList{QStringLiteral("startup")});
        QVERIFY(splashSeen.buttonHiddenAtFirst);
        QVERIFY(splashSeen.buttonShownAfterTwoSeconds);
        QVERIFY(!splashSeen.mainWindowAlreadyOpen);
    } else {
        QCOMPARE(driver.seen, QStringList());
    }
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::placementRestored_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("0 applies the stored rectangle") << QStringLiteral("0");
    QTest::newRow("1 keeps the designed placement") << QStringLiteral("1");
    QTest::newRow("2 maximises") << QStringLiteral("2");
    QTest::newRow("missing keeps the designed placement") << QString();
}

void tst_startprogram::placementRestored()
{
    QFETCH(QString, state);

    testing::TestPlatform platform;
    QStringList ini = quietStart;
    // The rectangle is stored in twips and is the same in each row, so what differs in the result
    // comes from WindowState alone.
    ini << QStringLiteral("[Window]") << QStringLiteral("top=1500") << QStringLiteral("left=3000")
        << QStringLiteral("height=6000") << QStringLiteral("width=9900");
    if (!state.isNull())
        ini << QStringLiteral("WindowState=") + state;
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(ini));
    // Read from a main window that has not gone through StartProgram. It is a temporary that is
    // gone at the end of this line, so it does not stand beside the window under test.
    const QSize designed = Form1().geometry().size();

    const std::unique_ptr<Form1> window = StartProgram(QString());
    QVERIFY(window);

    const QRect frame = window->frameGeometry();
    if (state == QLatin1String("0")) {
        QVERIFY(!window->isMaximized());
        // Twips are turned into pixels for each axis. At 96 dots per inch a pixel is 15 twips, so
        // left 3000, top 1500, width 9900 and height 6000 give 200, 100, 660 and 400. The result
        // is compared with the frame, so title bar and borders are part of the stored size.
        const QRect expected(qRound(3000 / window->twipsPerPixelX()), qRound(1500 / window->twipsPerPixelY()),
                             qRound(9900 / window->twipsPerPixelX()), qRound(6000 / window->twipsPerPixelY()));
        QCOMPARE(frame, expected);
    } else if (state == QLatin1String("2")) {
        QVERIFY(window->isMaximized());
    } else {
        QVERIFY(!window->isMaximized());
        QCOMPARE(window->geometry().size(), designed);
        // The size alone would not show that the stored position was ignored, so the corner must
        // differ from the stored one too.
        QVERIFY(frame.topLeft() != QPoint(qRound(3000 / window->twipsPerPixelX()),
                                          qRound(1500 / window->twipsPerPixelY())));
    }
}

void tst_startprogram::fontRestoredOnlyWithName()
{
    testing::TestPlatform platform;
    QStringList ini = quietStart;
    // The family need not be installed, since QFont reports the name it was asked for. The half
    // point in the size shows that the fraction survives reading, which is why pointSizeF is
    // compared below.
    ini << QStringLiteral("[Font]") << QStringLiteral("Name=Quill Test Mono") << QStringLiteral("Size=10.5")
        << QStringLiteral("Bold=True") << QStringLiteral("Italic=True");
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(ini));

    const std::unique_ptr<Form1> window = StartProgram(QString());
    QVERIFY(window);

    const QFont font = window->buffer().font();
    QCOMPARE(font.family(), QStringLiteral("Quill Test Mono"));
    QCOMPARE(font.pointSizeF(), 10.5);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
}

void tst_startprogram::fontWithoutNameKeepsDesignedFont()
{
    testing::TestPlatform platform;
    QStringList ini = quietStart;
    // Size, bold and italic are filled in and differ from the design; with an empty name none of
    // them may be applied.
    ini << QStringLiteral("[Font]") << QStringLiteral("Name=") << QStringLiteral("Size=31")
        << QStringLiteral("Bold=True") << QStringLiteral("Italic=True");
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(ini));
    const QFont designed = Form1().buffer().font();

    const std::unique_ptr<Form1> window = StartProgram(QString());
    QVERIFY(window);

    QCOMPARE(window->buffer().font(), designed);
    QCOMPARE(designed.family(), widgets::japaneseMonospaceFont().family());
    // The window is also checked against the stored values themselves, so the test does not rest
    // on the comparison with the other window alone.
    QVERIFY(window->buffer().font().pointSizeF() != 31);
    QVERIFY(!window->buffer().font().bold());
}

void tst_startprogram::commandLineFileLoaded_data()
{
    QTest::addColumn<bool>("quoted");
    QTest::newRow("without quotes") << false;
    QTest::newRow("with quotes") << true;
}

void tst_startprogram::commandLineFileLoaded()
{
    QFETCH(bool, quoted);

    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(quietStart));
    // "*HEAD"曲名"" and a member line, in CP932.
    const QString path = platform.writeFile(QStringLiteral("songs/a b.mus"),
                                            QByteArray("*HEAD\"\x8b\xc8\x96\xbc\"\r\n@A c d e\r\n"));
    // The folder is followed by a name with a space in it, so the whole string has to be taken as
    // one path. In quotes it must lead to the same file, and the document's name is expected
    // without them.
    const QString commandLine = quoted ? QLatin1Char('"') + path + QLatin1Char('"') : path;

    const std::unique_ptr<Form1> window = StartProgram(commandLine);
    QVERIFY(window);

    QCOMPARE(window->buffer().text(), QStringLiteral("*HEAD\"曲名\"\r\n@A c d e\r\n"));
    QCOMPARE(window->document().name(), path);
    QCOMPARE(window->windowTitle(), QStringLiteral("Quillnote --") + path);
    // A song loaded from the command line counts as modified straight away, even though nobody has
    // typed anything.
    QVERIFY(window->document().isModified());
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::commandLineSizeLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("loads");
    // The limit itself still loads and one byte more is refused. The message below calls it 256KB,
    // so a KB is 1000 bytes here.
    QTest::newRow("256000 bytes load") << 256000 << true;
    QTest::newRow("256001 bytes are refused") << 256001 << false;
}

void tst_startprogram::commandLineSizeLimit()
{
    QFETCH(int, bytes);
    QFETCH(bool, loads);

    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(quietStart));
    QByteArray content(bytes, 'c');
    // Puts a line end into the last two of each 100 bytes, at 98 and 99, then 198 and 199. With
    // 256000 bytes the last pair is 255998 and 255999, so the file ends in a line end; with 256001
    // a single c follows. The condition keeps the second byte of a pair inside the array.
    for (int end = 98; end + 1 < bytes; end += 100) {
        content[end] = '\r';
        content[end + 1] = '\n';
    }
    const QString path = platform.writeFile(QStringLiteral("big.mus"), content);
    if (!loads)
        platform.dialogs.answerMessage(MessageAnswer::Ok);

    const std::unique_ptr<Form1> window = StartProgram(path);
    QVERIFY(window);
    QVERIFY(window->isVisible());

    if (loads) {
        // The content is plain ASCII, so Latin-1 gives back the same bytes and the whole text can
        // be compared with the file.
        QCOMPARE(window->buffer().text().toLatin1(), content);
        QCOMPARE(window->document().name(), path);
        QVERIFY(platform.dialogs.calls().isEmpty());
    } else {
        // Refusing the file does not stop the start: the window opens with an empty untitled song,
        // as it would without a file.
        QCOMPARE(window->buffer().text(), QString());
        QCOMPARE(window->document().name(), Document::untitledName());
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillnote --無題"));
        const QList<platform::MessageRequest> messages = platform.dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).text, QStringLiteral("ファイルサイズが 256KB を超えています"));
        QCOMPARE(messages.at(0).title, QStringLiteral("Quillnote"));
        QCOMPARE(messages.at(0).buttons, MessageButtons::Ok);
    }
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::missingCommandLineFileKeepsEmptyDocument()
{
    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(quietStart));
    // Neither the file nor its folder is made, so opening fails. The message has to name this
    // path, so that the user can see which file was meant.
    const QString path = platform.root() + QStringLiteral("/nowhere/gone.mus");
    platform.dialogs.answerMessage(MessageAnswer::Ok);

    const std::unique_ptr<Form1> window = StartProgram(path);
    QVERIFY(window);
    QVERIFY(window->isVisible());

    // Nothing of the failed load may stick, so the text is empty and the document does not take
    // over the missing file's name.
    QCOMPARE(window->buffer().text(), QString());
    QCOMPARE(window->document().name(), Document::untitledName());
    const QList<platform::MessageRequest> messages = platform.dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.at(0).text.contains(path), qPrintable(messages.at(0).text));
    QCOMPARE(messages.at(0).title, QStringLiteral("Quillnote"));
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

void tst_startprogram::commandLineLoadDropsSignatureLine()
{
    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"), iniText(quietStart));
    const QString path = platform.writeFile(QStringLiteral("signed.mus"),
                                            QByteArray(";Edited by someone\r\n@A c\r\n;Edited twice\r\n"));

    const std::unique_ptr<Form1> window = StartProgram(path);
    QVERIFY(window);

    // The first line is dropped with its line end. The later line begins in the same way but
    // stays, so the place at the top of the file decides and not the wording alone.
    QCOMPARE(window->buffer().text(), QStringLiteral("@A c\r\n;Edited twice\r\n"));
    QCOMPARE(window->document().name(), path);
    QVERIFY(window->document().isModified());
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join('\n')));
}

// Makes a QApplication before the tests run, which the widgets, the clipboard and the driver's
// look at the active modal window all need.
QTEST_MAIN(tst_startprogram)
#include "tst_startprogram.moc"
