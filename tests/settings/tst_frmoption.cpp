// Tests of the detailed settings dialog: what it shows from "quill.ini", what OK writes and
// refreshes, the player-path and reload-option rules, the device list and the pickers.
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "settings/frmOption.h"
#include "support/Controls.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using testing::DialogKind;
using testing::TestPlatform;
using testing::control;

namespace {

using Setting = QPair<QString, QString>;
using Settings = QList<Setting>;

// Section name that the tests pass as first argument to ReadSetting and WriteSetting.
// programPickers_data() has a local of the same name that holds a picker filter, so inside that
// function this constant is hidden.
const QString muse = QStringLiteral("Muse");

// Stores the pairs one by one in list order, and an empty list writes nothing. Call it before
// constructing frmOption: the tests inspect the controls straight after construction, so later
// writes would not show in them.
void writeMuseSettings(const Settings &settings)
{
    for (const Setting &setting : settings)
        WriteSetting(muse, setting.first, setting.second);
}

// The dialog comes in as const, yet the widget handed back is not, so the same helper serves for
// reading a control and for editing it. This holds for the three helpers below as well.
QLineEdit *box(const frmOption &dialog, const char *name)
{
    return control<QLineEdit>(dialog, name);
}

QCheckBox *check(const frmOption &dialog, const char *name)
{
    return control<QCheckBox>(dialog, name);
}

QRadioButton *option(const frmOption &dialog, const char *name)
{
    return control<QRadioButton>(dialog, name);
}

QPushButton *button(const frmOption &dialog, const char *name)
{
    return control<QPushButton>(dialog, name);
}

// Fires the timer's timeout by hand, so tests need neither wait out the interval nor show the
// dialog. Everything lives in one thread, so connected slots have finished when this returns and
// the next line can check their effect.
void tick(const frmOption &dialog)
{
    QMetaObject::invokeMethod(control<QTimer>(dialog, "Timer1"), "timeout");
}

// Key names of the "key=value" lines in file order.
QStringList keyOrder(const QByteArray &file)
{
    QStringList keys;
    for (const QByteArray &line : file.split('\n')) {
        const int equals = line.indexOf('=');
        // A result of -1 means no equals sign, as in a section header or a blank line, and 0 would
        // mean an empty key, so both are skipped. "MIDI-num=3" has its sign at 8 and yields
        // "MIDI-num". The '\r' left by splitting at '\n' sits in the value part and never reaches
        // the key.
        if (equals > 0)
            keys.append(QString::fromLatin1(line.left(equals)));
    }
    return keys;
}

} // namespace

// QtTest runs the private slots by itself. A slot whose name ends in _data is not a test but fills
// the table for the slot with the matching name, which then runs once per row.
class tst_frmoption : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before and cleanup() after each test function, and for table-driven
    // tests around each single row, so rows do not share a platform.
    void init();
    void cleanup();

    void windowAndCaptions();
    void captions_data();
    void captions();
    void opening_data();
    void opening();
    void okWritesEveryKey_data();
    void okWritesEveryKey();
    void okRefreshesValuesBeforeAnnouncing();
    void switchesOnWhenMissing_data();
    void switchesOnWhenMissing();
    void liveColourSitsBelowAutoColouring();
    void saveReloadSwitch_data();
    void saveReloadSwitch();
    void cancelWritesNothing();
    void timerRunsWhileOpen();
    void uncheckingNotUseLeavesEmptyPath();
    void checkingNotUseReplacesPath();
    void typedPathSurvivesTicks();
    void reloadOptionsFollowCheck6();
    void deviceList();
    void clickingSelectedEntryRetakesItsNumber();
    void programPickers_data();
    void programPickers();
    void folderPickerKeepsCase();
    void folderPickerCancelled();

private:
    // Lives from init() to cleanup(). Each dialog is a local of its test function and is therefore
    // destroyed before the platform it works with.
    std::unique_ptr<TestPlatform> m_platform;
};

void tst_frmoption::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // appValues() hands out state that outlives a single test. Without this reset, the paths and
    // reload key that one test's OK stored would still be there for the next.
    appValues() = AppValues{};
}

void tst_frmoption::cleanup()
{
    // Errors and leftover answers are copied out first because the reset destroys the object that
    // holds them. The checks come last because a failing QVERIFY2 returns at once; placed earlier,
    // it would leave the old platform alive while the next init() builds a new one.
    const QStringList errors = m_platform->dialogs.errors();
    const int pending = m_platform->dialogs.pendingAnswers();
    m_platform.reset();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // An answer that was queued but never asked for fails the test. Each test must therefore queue
    // exactly as many answers as the dialogs it makes the code open.
    QCOMPARE(pending, 0);
}

void tst_frmoption::windowAndCaptions()
{
    frmOption dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmOption"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("詳細設定"));
    QVERIFY(dialog.isModal());
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(control<QGroupBox>(dialog, "Frame1")->title(), QStringLiteral("Museに送るキー操作"));
    // Nothing was stored before this dialog was built, so "0" is the device number shown when
    // there is no setting.
    QCOMPARE(box(dialog, "Text4")->text(), QStringLiteral("0"));
}

void tst_frmoption::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Check1") << "Check1" << "起動ロゴを表示しない";
    QTest::newRow("Check2") << "Check2" << "「Muse.exe」を使用しない";
    QTest::newRow("Check3") << "Check3" << "ファイルを開いたときに、自動的に色分けをする";
    QTest::newRow("Check4") << "Check4" << "QUILLを二重起動できないようにする";
    QTest::newRow("Check5") << "Check5" << "「Songseed」で出力後に楽器名を表示しない";
    // The captions are compared character by character, so the half-width katakana here and in two
    // of the label texts below must not be turned into full-width ones.
    QTest::newRow("Check6") << "Check6" << "Museで再生(ﾘﾛｰﾄﾞ)時に、Museのほうも一緒にﾘﾛｰﾄﾞする";
    QTest::newRow("Check7") << "Check7" << "入力中も色分けする";
    QTest::newRow("Check8") << "Check8" << "選択範囲の再生に曲の先頭部分を付ける";
    QTest::newRow("Check9") << "Check9" << "行番号を表示する";
    QTest::newRow("Option1") << "Option1" << "↓（リロードのみ）";
    QTest::newRow("Option2") << "Option2" << "↑（リロード後、再生を開始）";
    QTest::newRow("Check10") << "Check10" << "リロード後にエディタに戻る";
    QTest::newRow("Check11") << "Check11" << "保存するとMuseもリロードする";
    QTest::newRow("Command1") << "Command1" << "OK";
    QTest::newRow("Command2") << "Command2" << "キャンセル";
    QTest::newRow("Command3") << "Command3" << "...";
    QTest::newRow("Command4") << "Command4" << "...";
    QTest::newRow("Command5") << "Command5" << "...";
    // Text boxes: the caption of the label that names them.
    QTest::newRow("Text1") << "Text1" << "Muse.exeの場所";
    QTest::newRow("Text3") << "Text3" << "mid2mus.exeの場所";
    QTest::newRow("Text2") << "Text2" << "初期ﾃﾞｨﾚｸﾄﾘ";
    QTest::newRow("Text4") << "Text4" << "MIDIﾃﾞﾊﾞｲｽ:";
}

void tst_frmoption::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);

    frmOption dialog;
    QWidget *widget = dialog.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    // A line edit has no caption of its own, so the label is found through its buddy link.
    // Collecting every matching label and comparing with a one-element list makes the test fail
    // both when no label points to the box and when two do.
    if (auto *text = qobject_cast<QLineEdit *>(widget)) {
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->buddy() == text)
                labels.append(label->text());
        }
        QCOMPARE(labels, QStringList{caption});
    } else {
        // QAbstractButton is the common base of check boxes, radio buttons and push buttons, so
        // one branch covers all the remaining rows.
        auto *buttonWidget = qobject_cast<QAbstractButton *>(widget);
        QVERIFY(buttonWidget);
        QCOMPARE(buttonWidget->text(), caption);
    }
}

void tst_frmoption::opening_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("deviceNumber");
    QTest::addColumn<QString>("playerText");
    QTest::addColumn<bool>("playerHidden");
    QTest::addColumn<bool>("playerUnused");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<bool>("reloadAndPlay");
    QTest::addColumn<QList<bool>>("switches"); // Check1, Check3, Check4, Check5

    const QList<bool> allOff{false, false, false, false};
    // Only the keys under test are absent in this row. opening() still stores the device number,
    // the converter path and the folder before it builds the dialog.
    QTest::newRow("empty file") << Settings{} << "" << "" << false << false << false << false << allOff;
    // The word "NotUse" stands in the same key as the path. It ticks Check2 and hides Text1, but
    // the hidden box still holds the word itself.
    QTest::newRow("NotUse hides the path")
        << Settings{{"muse", "NotUse"}} << "2" << "NotUse" << true << true << false << false << allOff;
    // In lower case the word is taken for an ordinary path: Text1 stays in sight and Check2 stays
    // off.
    QTest::newRow("NotUse compared exactly")
        << Settings{{"muse", "notuse"}} << "" << "notuse" << false << false << false << false << allOff;
    QTest::newRow("player path and down key")
        << Settings{{"muse", "/opt/Muse/Muse.exe"}, {"Muse-Reload", "↓"}} << "1"
        << "/opt/Muse/Muse.exe" << false << false << true << false << allOff;
    QTest::newRow("up key") << Settings{{"Muse-Reload", "↑"}} << "" << "" << false << false << true << true
                            << allOff;
    // "No" gives the same picture as a missing key: Check6 is off and both options are hidden,
    // with Option1 still the selected one.
    QTest::newRow("reload No") << Settings{{"Muse-Reload", "No"}} << "" << "" << false << false << false
                               << false << allOff;
    QTest::newRow("switches on")
        << Settings{{"Startup-Logo", "NotShow"}, {"AutoIrowake", "Yes"}, {"AppPrevInstance", "Yes"},
                    {"sgsd-inst", "Yes"}}
        << "" << "" << false << false << false << false << QList<bool>{true, true, true, true};
    QTest::newRow("switches off")
        << Settings{{"Startup-Logo", "Show"}, {"AutoIrowake", "No"}, {"AppPrevInstance", "No"},
                    {"sgsd-inst", "No"}}
        << "" << "" << false << false << false << false << allOff;
    QTest::newRow("switch words are case-sensitive")
        << Settings{{"Startup-Logo", "notshow"}, {"AutoIrowake", "yes"}, {"AppPrevInstance", "YES"},
                    {"sgsd-inst", "yes"}}
        << "" << "" << false << false << false << false << allOff;
}

void tst_frmoption::opening()
{
    QFETCH(Settings, settings);
    QFETCH(QString, deviceNumber);
    QFETCH(QString, playerText);
    QFETCH(bool, playerHidden);
    QFETCH(bool, playerUnused);
    QFETCH(bool, reload);
    QFETCH(bool, reloadAndPlay);
    QFETCH(QList<bool>, switches);

    writeMuseSettings(settings);
    // The number goes in even when it is empty, so the rows with "" test an empty stored value,
    // for which Text4 must show "0".
    WriteSetting(QStringLiteral("MIDI-Device"), QStringLiteral("MIDI-num"), deviceNumber);
    writeMuseSettings({{"midmus", "/opt/mid2mus/mid2mus.exe"}, {"directory", "/home/Songs"}});

    frmOption dialog;
    QCOMPARE(box(dialog, "Text1")->text(), playerText);
    // The dialog is never shown here, so isVisible() would be false for all its children.
    // isHidden() tells whether the control itself was hidden, which is what the rule is about.
    QCOMPARE(box(dialog, "Text1")->isHidden(), playerHidden);
    QCOMPARE(check(dialog, "Check2")->isChecked(), playerUnused);
    QCOMPARE(box(dialog, "Text3")->text(), QStringLiteral("/opt/mid2mus/mid2mus.exe"));
    QCOMPARE(box(dialog, "Text2")->text(), QStringLiteral("/home/Songs"));
    QCOMPARE(box(dialog, "Text4")->text(), deviceNumber.isEmpty() ? QStringLiteral("0") : deviceNumber);
    QCOMPARE(check(dialog, "Check6")->isChecked(), reload);
    // Option1 is the fallback: it is selected unless the up arrow is stored, even while both
    // options are hidden. With "up key" reloadAndPlay is true and Option2 is selected instead.
    QCOMPARE(option(dialog, "Option1")->isChecked(), !reloadAndPlay);
    QCOMPARE(option(dialog, "Option2")->isChecked(), reloadAndPlay);
    QCOMPARE(option(dialog, "Option1")->isHidden(), !reload);
    QCOMPARE(option(dialog, "Option2")->isHidden(), !reload);
    // The order must match the switches column of the table: Check1, Check3, Check4, Check5.
    const QList<bool> shown{check(dialog, "Check1")->isChecked(), check(dialog, "Check3")->isChecked(),
                            check(dialog, "Check4")->isChecked(), check(dialog, "Check5")->isChecked()};
    QCOMPARE(shown, switches);
}

void tst_frmoption::okWritesEveryKey_data()
{
    QTest::addColumn<bool>("switchesOn");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<bool>("reloadAndPlay");
    QTest::addColumn<QString>("reloadValue");
    QTest::addColumn<QByteArray>("reloadLine"); // as the file holds it, CP932

    // The arrow is given twice, as text for ReadSetting and as the two bytes it takes in CP932. A
    // file written in another encoding would pass the first check and fail the second.
    QTest::newRow("down key, switches on") << true << true << false << "↓" << QByteArray("Muse-Reload=\x81\xab");
    QTest::newRow("up key, switches off") << false << true << true << "↑" << QByteArray("Muse-Reload=\x81\xaa");
    // Option2 is selected here although reloading is off. The expected "No" shows that Check6
    // outranks the choice between the two options.
    QTest::newRow("no key") << false << false << true << "No" << QByteArray("Muse-Reload=No");
}

void tst_frmoption::okWritesEveryKey()
{
    QFETCH(bool, switchesOn);
    QFETCH(bool, reload);
    QFETCH(bool, reloadAndPlay);
    QFETCH(QString, reloadValue);
    QFETCH(QByteArray, reloadLine);

    frmOption dialog;
    // The spy has to exist before the click, since it records only signals sent after it was
    // attached.
    QSignalSpy applied(&dialog, &frmOption::settingsApplied);
    box(dialog, "Text1")->setText(QStringLiteral("/opt/Muse Player/Muse.exe"));
    box(dialog, "Text3")->setText(QStringLiteral("/opt/mid2mus.exe"));
    box(dialog, "Text2")->setText(QStringLiteral("/home/曲"));
    box(dialog, "Text4")->setText(QStringLiteral("3"));
    // Check2 is left out on purpose, as ticking it replaces the player path with "NotUse" and
    // would spoil the path checks below. Check10 and Check11 have tests of their own.
    for (const char *name : {"Check1", "Check3", "Check4", "Check5", "Check7", "Check8", "Check9"})
        check(dialog, name)->setChecked(switchesOn);
    check(dialog, "Check6")->setChecked(reload);
    option(dialog, reloadAndPlay ? "Option2" : "Option1")->setChecked(true);
    // Queued before the click, because the message is opened and answered while the click is still
    // being handled.
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    QTest::mouseClick(button(dialog, "Command1"), Qt::LeftButton);

    QCOMPARE(ReadSetting(muse, QStringLiteral("muse")), QStringLiteral("/opt/Muse Player/Muse.exe"));
    QCOMPARE(ReadSetting(muse, QStringLiteral("midmus")), QStringLiteral("/opt/mid2mus.exe"));
    QCOMPARE(ReadSetting(muse, QStringLiteral("directory")), QStringLiteral("/home/曲"));
    QCOMPARE(ReadSetting(QStringLiteral("MIDI-Device"), QStringLiteral("MIDI-num")), QStringLiteral("3"));
    const QString yesNo = switchesOn ? QStringLiteral("Yes") : QStringLiteral("No");
    // This key has its own pair of words and reads the other way round: ticking Check1 suppresses
    // the logo and stores "NotShow".
    QCOMPARE(ReadSetting(muse, QStringLiteral("Startup-Logo")),
             switchesOn ? QStringLiteral("NotShow") : QStringLiteral("Show"));
    QCOMPARE(ReadSetting(muse, QStringLiteral("AutoIrowake")), yesNo);
    QCOMPARE(ReadSetting(muse, QStringLiteral("LiveColour")), yesNo);
    QCOMPARE(ReadSetting(muse, QStringLiteral("PlayHeader")), yesNo);
    QCOMPARE(ReadSetting(muse, QStringLiteral("LineNumbers")), yesNo);
    QCOMPARE(ReadSetting(muse, QStringLiteral("AppPrevInstance")), yesNo);
    QCOMPARE(ReadSetting(muse, QStringLiteral("sgsd-inst")), yesNo);
    QCOMPARE(ReadSetting(muse, QStringLiteral("Muse-Reload")), reloadValue);

    // The bytes are read directly because a round trip through ReadSetting would not reveal the
    // encoding or the line ending.
    const QByteArray file = TestPlatform::readFile(m_platform->settingsFile());
    QVERIFY2(file.contains(reloadLine + "\r\n"), file.constData());
    // The full list of keys OK writes, in file order, so a new, dropped or moved key fails here.
    // ReloadReturn and SaveReload appear although this test never touches their boxes, which shows
    // that unchanged settings are written too. MIDI-num is stored under the MIDI-Device section,
    // not with the rest.
    const QStringList written{"muse", "midmus", "directory", "Startup-Logo", "AutoIrowake", "LiveColour",
                              "AppPrevInstance", "sgsd-inst", "Muse-Reload", "ReloadReturn", "SaveReload",
                              "PlayHeader", "LineNumbers", "MIDI-num"};
    QCOMPARE(keyOrder(file), written);

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("iniファイルを更新しました。"));
    QCOMPARE(messages[0].title, QStringLiteral("OK!"));
    QCOMPARE(messages[0].icon, platform::MessageIcon::Information);
    QCOMPARE(messages[0].buttons, platform::MessageButtons::Ok);
    QCOMPARE(m_platform->dialogs.calls()[0].owner, &dialog);

    // Checks that OK also refreshes the values in memory, so they agree with the file without a
    // restart.
    const AppValues &values = appValues();
    QCOMPARE(values.playerPath, QStringLiteral("/opt/Muse Player/Muse.exe"));
    QCOMPARE(values.converterPath, QStringLiteral("/opt/mid2mus.exe"));
    QCOMPARE(values.startFolder, QStringLiteral("/home/曲"));
    QCOMPARE(values.midiDeviceNumber, QStringLiteral("3"));
    // Check6 is looked at first: without it the key is None whichever option is selected. With it,
    // Option2 means Up and Option1 means Down.
    QCOMPARE(values.reloadKey, !reload        ? settings::ReloadKey::None
                               : reloadAndPlay ? settings::ReloadKey::Up
                                               : settings::ReloadKey::Down);
    QCOMPARE(values.wizardNamesHidden, switchesOn);

    QCOMPARE(applied.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_frmoption::okRefreshesValuesBeforeAnnouncing()
{
    writeMuseSettings({{"muse", "NotUse"}, {"midmus", "/opt/mid2mus.exe"}});
    frmOption dialog;
    // The three starting values are each the opposite of what is expected, so the test also fails
    // if the signal never comes and the lambda never runs.
    int messagesWhenApplied = -1;
    bool playerUsableWhenApplied = true;
    QString converterWhenApplied;
    // Takes its readings at the moment of the signal. Code that reacts to settingsApplied can thus
    // rely on the confirmation having been shown and on appValues() being up to date. Checking
    // after the click could not prove that order.
    connect(&dialog, &frmOption::settingsApplied, this, [&] {
        messagesWhenApplied = int(m_platform->dialogs.messages().size());
        playerUsableWhenApplied = appValues().playerUsable();
        converterWhenApplied = appValues().converterPath;
    });
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    button(dialog, "Command1")->click();

    QCOMPARE(ReadSetting(muse, QStringLiteral("muse")), QStringLiteral("NotUse"));
    QCOMPARE(messagesWhenApplied, 1);
    QVERIFY(!playerUsableWhenApplied);
    QCOMPARE(converterWhenApplied, QStringLiteral("/opt/mid2mus.exe"));
}

void tst_frmoption::switchesOnWhenMissing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("checked");
    // These four switches share one rule: everything except the exact word "No" means on,
    // including a missing key. The "no" rows pin down the case-sensitive comparison.
    for (const auto &[key, name] : {std::pair{"LiveColour", "Check7"}, std::pair{"PlayHeader", "Check8"},
                                    std::pair{"LineNumbers", "Check9"}, std::pair{"ReloadReturn", "Check10"}}) {
        QTest::addRow("%s missing means on", key) << key << name << "" << true;
        QTest::addRow("%s Yes", key) << key << name << "Yes" << true;
        QTest::addRow("%s No", key) << key << name << "No" << false;
        QTest::addRow("%s only No switches off", key) << key << name << "no" << true;
    }
}

void tst_frmoption::switchesOnWhenMissing()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    // An empty cell means the key is not written at all, so the dialog meets a missing key rather
    // than an empty value.
    if (!stored.isEmpty())
        WriteSetting(muse, key, stored);

    frmOption dialog;
    // The temporary byte array lives until the end of this statement, long enough for the lookup.
    // The local named box hides the helper function of that name for the rest of the test.
    QCheckBox *box = check(dialog, name.toLatin1().constData());
    QCOMPARE(box->isChecked(), checked);

    // Flipping the box before OK covers both directions of saving. The "no" row opens ticked, is
    // unticked and must then store "No".
    box->setChecked(!checked);
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    QTest::mouseClick(button(dialog, "Command1"), Qt::LeftButton);
    QCOMPARE(ReadSetting(muse, key), checked ? QStringLiteral("No") : QStringLiteral("Yes"));
}

void tst_frmoption::liveColourSitsBelowAutoColouring()
{
    frmOption dialog;
    // The dialog is not shown in this test, so it is sized to its contents before any positions
    // are compared.
    dialog.adjustSize();
    const QCheckBox *live = check(dialog, "Check7");
    const QCheckBox *automatic = check(dialog, "Check3");
    // Right below the automatic colouring, in the same column.
    QCOMPARE(live->geometry().left(), automatic->geometry().left());
    // Being above Check4 as well as below Check3 places the box directly between the two.
    // geometry() is relative to the parent, so these comparisons need all three boxes to share
    // one.
    QVERIFY(live->geometry().top() > automatic->geometry().bottom());
    QVERIFY(live->geometry().top() < check(dialog, "Check4")->geometry().top());
}

void tst_frmoption::saveReloadSwitch_data()
{
    QTest::addColumn<QString>("stored"); // none: the key is missing
    QTest::addColumn<bool>("checked");

    // The default is the reverse of switchesOnWhenMissing: here only the exact word "Yes" switches
    // on, and a missing key or "yes" means off.
    QTest::newRow("missing means off") << "" << false;
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("only Yes switches on") << "yes" << false;
}

void tst_frmoption::saveReloadSwitch()
{
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    if (!stored.isEmpty())
        writeMuseSettings({{"SaveReload", stored}});

    frmOption dialog;
    QCheckBox *saveReload = check(dialog, "Check11");
    QCOMPARE(saveReload->isChecked(), checked);

    // As above, the box is flipped and saved, so the "yes" row opens unticked and ends up storing
    // "Yes".
    saveReload->setChecked(!checked);
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    QTest::mouseClick(button(dialog, "Command1"), Qt::LeftButton);
    QCOMPARE(ReadSetting(muse, QStringLiteral("SaveReload")), checked ? QStringLiteral("No") : QStringLiteral("Yes"));
}

void tst_frmoption::cancelWritesNothing()
{
    writeMuseSettings({{"muse", "/opt/Muse.exe"}, {"Muse-Reload", "↑"}, {"AutoIrowake", "Yes"}});
    const QByteArray before = TestPlatform::readFile(m_platform->settingsFile());
    // A marker that differs from the path in the file. If cancelling reloaded the values, it would
    // turn into "/opt/Muse.exe"; if it applied the edits, into "/elsewhere/Muse.exe".
    appValues().playerPath = QStringLiteral("kept");

    frmOption dialog;
    QSignalSpy applied(&dialog, &frmOption::settingsApplied);
    box(dialog, "Text1")->setText(QStringLiteral("/elsewhere/Muse.exe"));
    check(dialog, "Check3")->setChecked(false);
    check(dialog, "Check6")->setChecked(false);
    QTest::mouseClick(button(dialog, "Command2"), Qt::LeftButton);

    QCOMPARE(TestPlatform::readFile(m_platform->settingsFile()), before);
    // No answer is queued in this test, and cancelling must not ask for one: it closes without any
    // message or confirmation.
    QVERIFY(m_platform->dialogs.calls().isEmpty());
    QCOMPARE(appValues().playerPath, QStringLiteral("kept"));
    QCOMPARE(applied.count(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_frmoption::timerRunsWhileOpen()
{
    frmOption dialog;
    auto *timer = control<QTimer>(dialog, "Timer1");
    QCOMPARE(timer->interval(), 100);
    dialog.show();
    QVERIFY(timer->isActive());
    // The timer has to stop when the dialog closes, not only when it is destroyed, because the
    // object still exists at this point.
    dialog.reject();
    QVERIFY(!timer->isActive());
}

void tst_frmoption::uncheckingNotUseLeavesEmptyPath()
{
    writeMuseSettings({{"muse", "NotUse"}});
    frmOption dialog;
    // Text1 still holds the word "NotUse" now. The tick that follows must clear it, or the word
    // would appear as a path and be saved again.
    check(dialog, "Check2")->setChecked(false);
    tick(dialog);
    QVERIFY(!box(dialog, "Text1")->isHidden());
    QCOMPARE(box(dialog, "Text1")->text(), QString());

    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    button(dialog, "Command1")->click();
    QCOMPARE(ReadSetting(muse, QStringLiteral("muse")), QString());
    // The key stays in the file with an empty value instead of being removed. An empty path leaves
    // the player just as unusable as "NotUse" does.
    QVERIFY(TestPlatform::readFile(m_platform->settingsFile()).contains("muse=\r\n"));
    QVERIFY(!appValues().playerUsable());
}

void tst_frmoption::checkingNotUseReplacesPath()
{
    writeMuseSettings({{"muse", "/opt/Muse.exe"}});
    frmOption dialog;
    // The stored path is overwritten, not remembered: after the tick the box holds only "NotUse",
    // and that is what OK saves.
    check(dialog, "Check2")->setChecked(true);
    tick(dialog);
    QVERIFY(box(dialog, "Text1")->isHidden());
    QCOMPARE(box(dialog, "Text1")->text(), QStringLiteral("NotUse"));

    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    button(dialog, "Command1")->click();
    QCOMPARE(ReadSetting(muse, QStringLiteral("muse")), QStringLiteral("NotUse"));
}

void tst_frmoption::typedPathSurvivesTicks()
{
    frmOption dialog;
    // "NotUse" is a folder name inside this path, so a rule that searched for the word instead of
    // comparing the whole text would wipe it. The second tick would show a change that only builds
    // up over repeated runs.
    box(dialog, "Text1")->setText(QStringLiteral("/opt/NotUse/Muse.exe"));
    tick(dialog);
    tick(dialog);
    QCOMPARE(box(dialog, "Text1")->text(), QStringLiteral("/opt/NotUse/Muse.exe"));
    QVERIFY(!box(dialog, "Text1")->isHidden());
}

void tst_frmoption::reloadOptionsFollowCheck6()
{
    frmOption dialog;
    // With no settings stored, Check6 is off, so the dependent controls must be hidden from the
    // start, before the first tick.
    QVERIFY(option(dialog, "Option1")->isHidden());
    QVERIFY(check(dialog, "Check10")->isHidden());
    check(dialog, "Check6")->setChecked(true);
    tick(dialog);
    QVERIFY(!option(dialog, "Option1")->isHidden());
    QVERIFY(!option(dialog, "Option2")->isHidden());
    QVERIFY(!check(dialog, "Check10")->isHidden());
    check(dialog, "Check6")->setChecked(false);
    tick(dialog);
    QVERIFY(option(dialog, "Option1")->isHidden());
    QVERIFY(option(dialog, "Option2")->isHidden());
    QVERIFY(check(dialog, "Check10")->isHidden());
    // Saving reloads with whatever key is chosen, so its switch stays in sight.
    QVERIFY(!check(dialog, "Check11")->isHidden());
    // Both boxes must sit inside the frame about the keys sent to the player, not merely somewhere
    // in the dialog.
    for (const char *name : {"Check10", "Check11"})
        QCOMPARE(check(dialog, name)->parentWidget(), control<QGroupBox>(dialog, "Frame1"));
}

void tst_frmoption::deviceList()
{
    // The platform reports two devices but the list has three entries, because "MIDI Mapper"
    // always takes number 0. The device at index 1 here, "TiMidity port 0", is therefore entry 2.
    m_platform->midi.names = {QStringLiteral("FluidSynth"), QStringLiteral("TiMidity port 0")};
    frmOption dialog;
    dialog.show();
    auto *list = control<QListWidget>(dialog, "List1");
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    QCOMPARE(entries, (QStringList{"0:)⇒MIDI Mapper", "1:)⇒FluidSynth", "2:)⇒TiMidity port 0"}));

    // Item views receive mouse events on their viewport, and visualItemRect() gives coordinates
    // relative to it, so the click has to go there. The dialog is shown first so that the rows are
    // laid out.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(box(dialog, "Text4")->text(), QStringLiteral("2"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(box(dialog, "Text4")->text(), QStringLiteral("0"));
}

void tst_frmoption::clickingSelectedEntryRetakesItsNumber()
{
    m_platform->midi.names = {QStringLiteral("FluidSynth")};
    frmOption dialog;
    dialog.show();
    auto *list = control<QListWidget>(dialog, "List1");
    const QPoint entry = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    // Typing another number leaves entry 1 selected in the list. The second click changes no
    // selection, so a handler that listened only for a change of row would leave "7" in the box.
    box(dialog, "Text4")->setText(QStringLiteral("7"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    QCOMPARE(box(dialog, "Text4")->text(), QStringLiteral("1"));
}

void tst_frmoption::programPickers_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("filter");
    // An empty optional stands for a cancelled picker, which keeps it apart from any path that
    // could be chosen.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("expected");

    const QString muse = QStringLiteral("Museソフトウェア本体(Muse.exe)|Muse.exe");
    const QString converter = QStringLiteral("mid2mus本体(mid2mus.exe)|mid2mus.exe");
    // The mixed-case paths here and in the converter row must arrive unchanged, so nothing on the
    // way may alter their case.
    QTest::newRow("player chosen") << "Command3" << "Text1" << muse
                                   << std::optional<QString>("/home/Me/Muse/Muse.exe") << "/home/Me/Muse/Muse.exe";
    QTest::newRow("player cancelled") << "Command3" << "Text1" << muse << std::optional<QString>() << "old";
    QTest::newRow("converter chosen") << "Command5" << "Text3" << converter
                                      << std::optional<QString>("/opt/Mid2Mus/mid2mus.exe") << "/opt/Mid2Mus/mid2mus.exe";
    QTest::newRow("converter cancelled") << "Command5" << "Text3" << converter << std::optional<QString>() << "old";
}

void tst_frmoption::programPickers()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, boxName);
    QFETCH(QString, filter);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, expected);

    frmOption dialog;
    auto *text = dialog.findChild<QLineEdit *>(boxName);
    // A known text in the box makes the cancel rows meaningful: they expect "old" to remain, not
    // an empty box.
    text->setText(QStringLiteral("old"));
    m_platform->dialogs.answerOpenFile(answer);
    dialog.findChild<QPushButton *>(buttonName)->click();

    QCOMPARE(text->text(), expected);
    QCOMPARE(m_platform->dialogs.calls().size(), 1);
    const testing::DialogCall &call = m_platform->dialogs.calls()[0];
    QCOMPARE(call.kind, DialogKind::OpenFile);
    QCOMPARE(call.owner, &dialog);
    // Titled by the label of the box the path goes into.
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    // The title is compared with the label found through the buddy link rather than with a fixed
    // string, so rewording a label needs a change only in captions_data().
    const auto label = std::find_if(labels.begin(), labels.end(), [text](QLabel *l) { return l->buddy() == text; });
    QVERIFY(label != labels.end());
    QCOMPARE(call.file.title, (*label)->text());
    QCOMPARE(call.file.filter, filter);
    // The picker starts at "/" with no file name suggested, even though the box already contains
    // "old".
    QCOMPARE(call.file.startFolder, QStringLiteral("/"));
    QCOMPARE(call.file.fileName, QString());
}

void tst_frmoption::folderPickerKeepsCase()
{
    frmOption dialog;
    // Capitals in both folder names show that the chosen path is stored as it was answered.
    m_platform->dialogs.answerFolder(QStringLiteral("/home/Me/MUSE Songs"));
    button(dialog, "Command4")->click();

    QCOMPARE(box(dialog, "Text2")->text(), QStringLiteral("/home/Me/MUSE Songs"));
    const testing::DialogCall &call = m_platform->dialogs.calls()[0];
    QCOMPARE(call.kind, DialogKind::Folder);
    QCOMPARE(call.owner, &dialog);
    QCOMPARE(call.folder.title, QStringLiteral("フォルダを選択してください"));
    QCOMPARE(call.folder.startFolder, QStringLiteral("/"));
}

void tst_frmoption::folderPickerCancelled()
{
    writeMuseSettings({{"directory", "/home/Songs"}});
    frmOption dialog;
    // With a cancelled picker the box must keep the folder loaded from the settings.
    m_platform->dialogs.answerFolder(std::nullopt);
    button(dialog, "Command4")->click();
    QCOMPARE(box(dialog, "Text2")->text(), QStringLiteral("/home/Songs"));
}

// Supplies main(), which creates the application object the widgets need. The moc output is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_frmoption)
#include "tst_frmoption.moc"
