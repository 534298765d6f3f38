// Tests of the tablature window: the fingerboard and its captions, fret clicks in the three
// naming systems with the exact messages on channel 1, guitar and bass modes, clearing a
// string, the output line and its copy, the stop button, and the stored naming system.
#include "midi/AuditionTestSupport.h"

#include "aids/frmTabGuitar.h"
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "support/Controls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using testing::Messages;
using testing::RecordingMidiOutput;
using testing::TestPlatform;
using testing::control;

namespace {

using Frets = QList<QPair<int, int>>; // row, fret

// Packed short messages with the status byte lowest, both on channel 1: controller 120 (all sound
// off) here, and a change to program 30 (0x1E) below.
constexpr std::uint32_t soundOff = 0x78B0;
constexpr std::uint32_t program30 = 0x1EC0;

QPushButton *fret(const QWidget &window, int row, int number)
{
    return control<QPushButton>(window, QStringLiteral("cmdFret%1_%2").arg(row).arg(number));
}

QLabel *stringLabel(const QWidget &window, int row)
{
    return control<QLabel>(window, QStringLiteral("lblString") + QString::number(row));
}

// Index 0 holds row 1, so tests address a row as row - 1, here and in labelTexts().
QStringList slotTexts(const QWidget &window)
{
    QStringList texts;
    for (int row = 1; row <= 6; ++row)
        texts.append(control<QLineEdit>(window, QStringLiteral("Code") + QString::number(row))->text());
    return texts;
}

// A hidden label counts as an empty string, which is how the tests see that bass mode takes rows 1
// and 2 away. isVisibleTo() asks about the label within the window, so the result does not depend
// on the window being shown.
QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (int row = 1; row <= 6; ++row)
        texts.append(stringLabel(window, row)->isVisibleTo(&window) ? stringLabel(window, row)->text() : QString());
    return texts;
}

QRadioButton *systemOption(const QWidget &window, const QString &caption)
{
    const auto options = window.findChildren<QRadioButton *>();
    for (QRadioButton *option : options) {
        if (option->text() == caption)
            return option;
    }
    // qFatal() ends the program, so the function needs no return after the loop and callers can
    // use the result without a null check.
    qFatal("frmTabGuitar has no option %s", qPrintable(caption));
}

QString checkedSystem(const QWidget &window)
{
    const auto options = window.findChildren<QRadioButton *>();
    for (QRadioButton *option : options) {
        if (option->isChecked())
            return option->text();
    }
    return QString();
}

QPushButton *modeButton(const QWidget &window)
{
    return control<QPushButton>(window, QStringLiteral("Command3"));
}

// Fires the window's timer at once instead of waiting out its 500 ms, so a test decides when the
// stored naming system is read and the output line rebuilt. The signal goes through the
// meta-object because QTimer::timeout is a private signal.
void tick(const QWidget &window)
{
    QMetaObject::invokeMethod(control<QTimer>(window, QStringLiteral("Timer1")), "timeout");
}

QString outputLine(const QWidget &window)
{
    return control<QLineEdit>(window, QStringLiteral("txtOut"))->text();
}

// What one fret click sends: sound off unless stopFirst is false, then the program, then note-on
// at velocity 50 (0x32). Note 64 gives 0x324090. The stop goes in front, since it must cut the old
// note and not the new one.
Messages fretNote(int note, bool stopFirst = true)
{
    Messages messages = {program30, std::uint32_t(0x320090 | note << 8)};
    if (stopFirst)
        messages.prepend(soundOff);
    return messages;
}

// The window as the user meets it: on the screen, where it opens its channel.
void showOpened(frmTabGuitar &window, const RecordingMidiOutput &midi)
{
    // Counted beforehand because the window opens its channel some time after show(), from the
    // event loop that the QTRY macro keeps running. A refused open is counted too, which
    // failedOpenStillFillsSlots relies on.
    const qsizetype opens = testing::openedDevices(midi).size();
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(testing::openedDevices(midi).size() > opens, 30000);
}

} // namespace

// Each test works on a new recording platform and reaches controls by object name, such as
// cmdFret6_0, Code6 and lblString6, with rows from 1 and frets from 0. Tests that check sound
// first go through showOpened(); those about the stored setting can leave the window unshown and
// send the ticks themselves.
class tst_frmtabguitar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithItsControls();
    void fingerboardCaptions();
    void opensChannelOneWithoutSending();
    void fretSetsSlotAndSounds_data();
    void fretSetsSlotAndSounds();
    void sameRowKeepsLastNote();
    void keepSoundingSkipsStop();
    void bassModeClearsAndRelabels();
    void guitarModeComesBack();
    void labelClearsItsString_data();
    void labelClearsItsString();
    void changingSystemKeepsSlots();
    void outputLineFollowsAtTick();
    void copyJoinsLineAndLength_data();
    void copyJoinsLineAndLength();
    void stopSendsSoundOff();
    void storedSystemChosenAtFirstTick_data();
    void storedSystemChosenAtFirstTick();
    void storedSystemAppliedOnce();
    void closeStoresSystemAfterSoundOff();
    void closeBeforeFirstTickKeepsStoredSystem();
    void failedOpenStillFillsSlots();
    void showModelessKeepsOneWindow();

private:
    std::unique_ptr<TestPlatform> m_platform;
};

void tst_frmtabguitar::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues().midiDeviceNumber = QStringLiteral("0");
}

void tst_frmtabguitar::cleanup()
{
    m_platform.reset();
}

void tst_frmtabguitar::opensWithItsControls()
{
    // The window is not shown here, so everything checked, the running timer included, is the
    // constructor's work.
    frmTabGuitar window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ギターのタブ入力"));
    QCOMPARE(window.mode(), TabMode::Guitar);
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QCOMPARE(control<QWidget>(window, QStringLiteral("lblHint"))->accessibleName(),
             QStringLiteral("弦の名前をクリックすると、クリアされます。"));
    auto *output = control<QLineEdit>(window, QStringLiteral("txtOut"));
    auto *length = control<QLineEdit>(window, QStringLiteral("txtOtonaga"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("lblOut"))->text(), QStringLiteral("出力結果："));
    QCOMPARE(control<QLabel>(window, QStringLiteral("lblOut"))->buddy(), output);
    QCOMPARE(control<QLabel>(window, QStringLiteral("lblOtonaga"))->text(), QStringLiteral("音長："));
    QCOMPARE(control<QLabel>(window, QStringLiteral("lblOtonaga"))->buddy(), length);
    QCOMPARE(length->text(), QStringLiteral("2"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("lblSystem"))->text(), QStringLiteral("音色タイプ："));

    QCOMPARE(window.findChildren<QRadioButton *>().size(), 3);
    QCOMPARE(checkedSystem(window), QStringLiteral("x0"));
    QCOMPARE(window.namingSystem(), NamingSystem::X0);
    auto *keepSounding = control<QCheckBox>(window, QStringLiteral("Check1"));
    QCOMPARE(keepSounding->text(), QStringLiteral("音を止めない"));
    QVERIFY(!keepSounding->isChecked());
    QCOMPARE(control<QPushButton>(window, QStringLiteral("Command1"))->text(), QStringLiteral("クリップボードにコピー"));
    QCOMPARE(control<QPushButton>(window, QStringLiteral("Command2"))->text(), QStringLiteral("発音中止"));
    QCOMPARE(modeButton(window)->text(), QStringLiteral("ベース譜に変更"));
    QCOMPARE(control<QTimer>(window, QStringLiteral("Timer1"))->interval(), 500);
    QVERIFY(control<QTimer>(window, QStringLiteral("Timer1"))->isActive());
}

void tst_frmtabguitar::fingerboardCaptions()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    QCOMPARE(labelTexts(window), (QStringList{"１弦", "２弦", "３弦", "４弦", "５弦", "６弦"}));
    QCOMPARE(slotTexts(window), QStringList(6, QString()));
    // geometry() is relative to the parent, so these position checks mean something only while the
    // label, slot and frets share a parent widget.
    for (int row = 1; row <= 6; ++row) {
        auto *slot = control<QLineEdit>(window, QStringLiteral("Code") + QString::number(row));
        QVERIFY(slot->isReadOnly());
        // The label and the slot stand left of the row's frets, which run 0 … 17 left to right.
        QVERIFY(stringLabel(window, row)->geometry().right() < slot->geometry().left());
        QVERIFY(slot->geometry().right() < fret(window, row, 0)->geometry().left());
        for (int number = 0; number < 18; ++number) {
            QCOMPARE(fret(window, row, number)->text(), QString::number(number));
            if (number > 0)
                QVERIFY(fret(window, row, number - 1)->x() < fret(window, row, number)->x());
        }
        if (row > 1)
            QVERIFY(fret(window, row - 1, 0)->y() < fret(window, row, 0)->y());
    }
    // One past the last fret and one past the last row: the board ends at fret 17 and row 6, 108
    // buttons in all.
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("cmdFret1_18")));
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("cmdFret7_0")));
}

void tst_frmtabguitar::opensChannelOneWithoutSending()
{
    appValues().midiDeviceNumber = QStringLiteral("3");
    frmTabGuitar window;
    // Not before the window is on the screen: a failure's boxes stand over it.
    QVERIFY(testing::openedDevices(m_platform->midi).isEmpty());
    showOpened(window, m_platform->midi);
    QCOMPARE(testing::openedDevices(m_platform->midi), QList<int>{2});
    QVERIFY(testing::sentMessages(m_platform->midi).isEmpty());
}

// Nine positions in each of the three naming systems give 27 rows. Bass entries start at row 3,
// because bass mode hides rows 1 and 2.
void tst_frmtabguitar::fretSetsSlotAndSounds_data()
{
    QTest::addColumn<bool>("bass");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("note");
    struct Row {
        bool bass;
        int row;
        int number;
        // Expected texts for x0, x1 and x2, in that order; the loop below uses the system number
        // as index. The systems differ in the letter alone: note 59 is c, b or h, while = marks a
        // natural and + a sharp.
        QStringList texts;
        int note;
    };
    // A note is the open string plus the fret. Open rows 1 to 6 are 64, 59, 55, 50, 45 and 40, so
    // row 1 fret 17 is 81. The octave in the text is the note divided by 12, rounded down: 81
    // gives o6. Bass mode writes one octave less but plays the same note: row 3 fret 16 is 55 + 16
    // = 71, octave 5, written o4.
    const QList<Row> rows = {
        {false, 1, 0, {"o5m=", "o5e=", "o5e="}, 64},   {false, 2, 0, {"o4c=", "o4b=", "o4h="}, 59},
        {false, 4, 1, {"o4r+", "o4d+", "o4d+"}, 51},   {false, 6, 7, {"o3c=", "o3b=", "o3h="}, 47},
        {false, 1, 17, {"o6l=", "o6a=", "o6a="}, 81},  {true, 3, 16, {"o4c=", "o4b=", "o4h="}, 71},
        {true, 4, 1, {"o3r+", "o3d+", "o3d+"}, 51},    {true, 5, 1, {"o2l+", "o2a+", "o2a+"}, 46},
        {true, 6, 0, {"o2m=", "o2e=", "o2e="}, 40},
    };
    for (const Row &row : rows) {
        for (int system = 0; system < 3; ++system) {
            const QString name = QStringLiteral("x") + QString::number(system);
            QTest::addRow("%s %d %d %s", row.bass ? "bass" : "guitar", row.row, row.number, qPrintable(name))
                << row.bass << row.row << row.number << name << row.texts.at(system) << row.note;
        }
    }
}

void tst_frmtabguitar::fretSetsSlotAndSounds()
{
    QFETCH(bool, bass);
    QFETCH(int, row);
    QFETCH(int, number);
    QFETCH(QString, system);
    QFETCH(QString, text);
    QFETCH(int, note);
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    // Switching the mode and choosing a system must send nothing: the final check compares all
    // messages since the start with the fret's own three.
    if (bass)
        QTest::mouseClick(modeButton(window), Qt::LeftButton);
    systemOption(window, system)->click();
    QTest::mouseClick(fret(window, row, number), Qt::LeftButton);
    QStringList expected(6, QString());
    expected[row - 1] = text;
    QCOMPARE(slotTexts(window), expected);
    QCOMPARE(testing::sentMessages(m_platform->midi), fretNote(note));
}

void tst_frmtabguitar::sameRowKeepsLastNote()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    systemOption(window, QStringLiteral("x1"))->click();
    // Frets 0 and 3 of row 2 are notes 59 and 62. A string holds one note, so the second replaces
    // o4b= with o5d=; the octave changes because 62 / 12 is 5.
    QTest::mouseClick(fret(window, 2, 0), Qt::LeftButton);
    QTest::mouseClick(fret(window, 2, 3), Qt::LeftButton);
    QCOMPARE(slotTexts(window), (QStringList{"", "o5d=", "", "", "", ""}));
    // Each click stops the note before.
    QCOMPARE(testing::sentMessages(m_platform->midi), fretNote(59) + fretNote(62));
}

void tst_frmtabguitar::keepSoundingSkipsStop()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    // With Check1 ticked neither click sends the stop, so notes 40 and 64 may ring together.
    control<QCheckBox>(window, QStringLiteral("Check1"))->click();
    QTest::mouseClick(fret(window, 6, 0), Qt::LeftButton);
    QTest::mouseClick(fret(window, 1, 0), Qt::LeftButton);
    QCOMPARE(testing::sentMessages(m_platform->midi), fretNote(40, false) + fretNote(64, false));
}

void tst_frmtabguitar::bassModeClearsAndRelabels()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    // Fills all six slots, so that clearing by the mode switch shows on each row, the two that get
    // hidden included.
    for (int row = 1; row <= 6; ++row)
        QTest::mouseClick(fret(window, row, 2), Qt::LeftButton);
    const QRect thirdRow = fret(window, 3, 0)->geometry();
    const QSize size = window.size();
    const qsizetype sent = testing::sentMessages(m_platform->midi).size();

    QTest::mouseClick(modeButton(window), Qt::LeftButton);

    QCOMPARE(window.mode(), TabMode::Bass);
    QCOMPARE(slotTexts(window), QStringList(6, QString()));
    // The labels are numbered anew from row 3, but the rows keep their numbers: the bass's first
    // string is still cmdFret3, Code3 and lblString3.
    QCOMPARE(labelTexts(window), (QStringList{"", "", "１弦", "２弦", "３弦", "４弦"}));
    for (int number = 0; number < 18; ++number) {
        QVERIFY(!fret(window, 1, number)->isVisible());
        QVERIFY(!fret(window, 2, number)->isVisible());
        QVERIFY(fret(window, 3, number)->isVisible());
    }
    QCOMPARE(modeButton(window)->text(), QStringLiteral("ギター譜に変更"));
    QCOMPARE(window.windowTitle(), QStringLiteral("ベースのタブ入力"));
    // The lower strings stay where they were.
    QCOMPARE(fret(window, 3, 0)->geometry(), thirdRow);
    QCOMPARE(window.size(), size);
    QCOMPARE(testing::sentMessages(m_platform->midi).size(), sent);

    // The bass's first string is row 3: the label clears it, its frets fill it.
    QTest::mouseClick(fret(window, 3, 16), Qt::LeftButton);
    QCOMPARE(slotTexts(window).at(2), QStringLiteral("o4c="));
    QTest::mouseClick(stringLabel(window, 3), Qt::LeftButton);
    QCOMPARE(slotTexts(window), QStringList(6, QString()));
}

void tst_frmtabguitar::guitarModeComesBack()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    QTest::mouseClick(modeButton(window), Qt::LeftButton);
    QTest::mouseClick(fret(window, 5, 1), Qt::LeftButton);
    QTest::mouseClick(modeButton(window), Qt::LeftButton);
    QCOMPARE(window.mode(), TabMode::Guitar);
    QCOMPARE(slotTexts(window), QStringList(6, QString()));
    QCOMPARE(labelTexts(window), (QStringList{"１弦", "２弦", "３弦", "４弦", "５弦", "６弦"}));
    QVERIFY(fret(window, 1, 0)->isVisible() && fret(window, 2, 17)->isVisible());
    QCOMPARE(modeButton(window)->text(), QStringLiteral("ベース譜に変更"));
    QCOMPARE(window.windowTitle(), QStringLiteral("ギターのタブ入力"));
    QTest::mouseClick(fret(window, 5, 1), Qt::LeftButton);
    // The same fret that bass mode writes as o2l+: note 46 is in octave 3, and guitar mode takes
    // nothing off.
    QCOMPARE(slotTexts(window).at(4), QStringLiteral("o3l+"));
}

void tst_frmtabguitar::labelClearsItsString_data()
{
    QTest::addColumn<int>("row");
    for (int row = 1; row <= 6; ++row)
        QTest::addRow("row %d", row) << row;
}

void tst_frmtabguitar::labelClearsItsString()
{
    QFETCH(int, row);
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    for (int each = 1; each <= 6; ++each)
        QTest::mouseClick(fret(window, each, 0), Qt::LeftButton);
    const qsizetype sent = testing::sentMessages(m_platform->midi).size();
    // Built from the actual slots, with just the one row emptied, so a click that cleared a
    // neighbour would fail the comparison.
    QStringList expected = slotTexts(window);
    expected[row - 1].clear();
    QTest::mouseClick(stringLabel(window, row), Qt::LeftButton);
    QCOMPARE(slotTexts(window), expected);
    QCOMPARE(testing::sentMessages(m_platform->midi).size(), sent);
}

void tst_frmtabguitar::changingSystemKeepsSlots()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    // The system is applied when a fret is clicked, and the slot keeps the finished text. Row 2
    // keeps the o4c= written under x0; row 6 fret 7 (note 47) is written under x2 as o3h=.
    QTest::mouseClick(fret(window, 2, 0), Qt::LeftButton);
    systemOption(window, QStringLiteral("x2"))->click();
    QTest::mouseClick(fret(window, 6, 7), Qt::LeftButton);
    QCOMPARE(slotTexts(window), (QStringList{"", "o4c=", "", "", "", "o3h="}));
}

void tst_frmtabguitar::outputLineFollowsAtTick()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    tick(window);
    QCOMPARE(outputLine(window), QStringLiteral("[]"));
    systemOption(window, QStringLiteral("x1"))->click();
    QTest::mouseClick(fret(window, 1, 0), Qt::LeftButton);
    QTest::mouseClick(fret(window, 6, 0), Qt::LeftButton);
    // The clicks fill the slots but leave the line as it was; the timer rebuilds it at the next
    // tick.
    QCOMPARE(outputLine(window), QStringLiteral("[]"));
    tick(window);
    // Slots are joined from row 1 down to row 6 with nothing between them, and empty ones leave no
    // trace.
    QCOMPARE(outputLine(window), QStringLiteral("[o5e=o3e=]"));
    QTest::mouseClick(modeButton(window), Qt::LeftButton);
    tick(window);
    QCOMPARE(outputLine(window), QStringLiteral("[]"));
}

void tst_frmtabguitar::copyJoinsLineAndLength_data()
{
    // The length is put after the bracket as typed: "4." is kept, and an empty length adds
    // nothing. With no fret clicked, the empty brackets are still copied.
    QTest::addColumn<Frets>("frets");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("copied");
    QTest::newRow("two strings") << Frets{{1, 0}, {2, 0}} << "2" << "[o5e=o4b=]2";
    QTest::newRow("empty length") << Frets{{4, 1}} << "" << "[o4d+]";
    QTest::newRow("nothing clicked") << Frets{} << "4." << "[]4.";
    QTest::newRow("all six") << Frets{{1, 0}, {2, 1}, {3, 0}, {4, 2}, {5, 3}, {6, 0}} << "1"
                             << "[o5e=o5c=o4g=o4e=o4c=o3e=]1";
}

void tst_frmtabguitar::copyJoinsLineAndLength()
{
    QFETCH(Frets, frets);
    QFETCH(QString, length);
    QFETCH(QString, copied);
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    systemOption(window, QStringLiteral("x1"))->click();
    for (const auto &[row, number] : frets)
        QTest::mouseClick(fret(window, row, number), Qt::LeftButton);
    control<QLineEdit>(window, QStringLiteral("txtOtonaga"))->setText(length);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // No tick between the clicks and the copy: the copy still has every note.
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void tst_frmtabguitar::stopSendsSoundOff()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(testing::sentMessages(m_platform->midi), Messages{soundOff});
}

// A stored name counts only on an exact, case-sensitive match; X2, x2x or no text at all leaves
// the x0 chosen by the constructor.
void tst_frmtabguitar::storedSystemChosenAtFirstTick_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("nothing stored") << QString() << "x0";
    QTest::newRow("x1") << "x1" << "x1";
    QTest::newRow("x2") << "x2" << "x2";
    QTest::newRow("upper case ignored") << "X2" << "x0";
    QTest::newRow("other text ignored") << "x2x" << "x0";
}

void tst_frmtabguitar::storedSystemChosenAtFirstTick()
{
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    WriteSetting(QStringLiteral("Tab"), QStringLiteral("Guitar"), stored);
    frmTabGuitar window;
    // The constructor does not apply the setting; the first tick does. Writing it before the
    // window is built makes sure that tick finds it.
    QCOMPARE(checkedSystem(window), QStringLiteral("x0"));
    tick(window);
    QCOMPARE(checkedSystem(window), chosen);
}

void tst_frmtabguitar::storedSystemAppliedOnce()
{
    WriteSetting(QStringLiteral("Tab"), QStringLiteral("Guitar"), QStringLiteral("x2"));
    frmTabGuitar window;
    tick(window);
    systemOption(window, QStringLiteral("x1"))->click();
    // A second tick must not apply the setting again: x2 is still stored, and reapplying it would
    // undo the user's choice of x1 within half a second.
    tick(window);
    QCOMPARE(checkedSystem(window), QStringLiteral("x1"));
    QCOMPARE(window.namingSystem(), NamingSystem::X1);
}

void tst_frmtabguitar::closeStoresSystemAfterSoundOff()
{
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    tick(window);
    systemOption(window, QStringLiteral("x1"))->click();
    QVERIFY(window.close());
    QCOMPARE(ReadSetting(QStringLiteral("Tab"), QStringLiteral("Guitar")), QStringLiteral("x1"));
    const auto &events = m_platform->midi.events;
    // Open, sound off, close and nothing else. The stop has to go out before the close, while the
    // handle is still valid.
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.at(1).kind, RecordingMidiOutput::Event::Message);
    QCOMPARE(events.at(1).message, soundOff);
    QCOMPARE(events.at(2).kind, RecordingMidiOutput::Event::Close);
    QCOMPARE(events.at(2).handle, events.at(0).handle);
}

void tst_frmtabguitar::closeBeforeFirstTickKeepsStoredSystem()
{
    WriteSetting(QStringLiteral("Tab"), QStringLiteral("Guitar"), QStringLiteral("x2"));
    {
        frmTabGuitar window;
        showOpened(window, m_platform->midi);
        // Until the first tick the window shows x0 whatever is stored, so storing the visible
        // choice here would lose the user's x2.
        QVERIFY(window.close());
    }
    QCOMPARE(ReadSetting(QStringLiteral("Tab"), QStringLiteral("Guitar")), QStringLiteral("x2"));
    // A window that goes without being closed stores its system too, once.
    WriteSetting(QStringLiteral("Tab"), QStringLiteral("Guitar"), QStringLiteral("X2"));
    {
        frmTabGuitar window;
        // After this tick X2 counts as read and unmatched, so x0 is the window's own choice and is
        // stored when the window is destroyed.
        tick(window);
    }
    QCOMPARE(ReadSetting(QStringLiteral("Tab"), QStringLiteral("Guitar")), QStringLiteral("x0"));
    QCOMPARE(m_platform->midi.events.last().kind, RecordingMidiOutput::Event::Close);
}

void tst_frmtabguitar::failedOpenStillFillsSlots()
{
    // The failure comes once the window is shown; the two answers and the script for Command2 in
    // the settings dialog must be ready by then.
    m_platform->midi.openResult = 2;
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    testing::ModalScript cancelSettings(&modals, "Command2");
    frmTabGuitar window;
    showOpened(window, m_platform->midi);
    QCOMPARE(modals, QStringList{QStringLiteral("frmOption")});
    QCOMPARE(m_platform->dialogs.messages().size(), 2);
    QCOMPARE(m_platform->dialogs.messages().first().text, QStringLiteral("MIDIデバイスオープンに失敗しました"));
    QTest::mouseClick(fret(window, 1, 0), Qt::LeftButton);
    tick(window);
    QCOMPARE(outputLine(window), QStringLiteral("[o5m=]"));
}

void tst_frmtabguitar::showModelessKeepsOneWindow()
{
    QWidget mainWindow;
    // QPointer turns null when its window is deleted, which is how the test learns that closing
    // also destroys it.
    QPointer<frmTabGuitar> first = frmTabGuitar::showModeless(&mainWindow);
    QVERIFY(first && first->isVisible() && !first->isModal());
    QCOMPARE(frmTabGuitar::showModeless(&mainWindow), first.data());
    // Both calls together have opened the device once. The wait also lets the delayed open happen
    // before the window is closed.
    QTRY_COMPARE_WITH_TIMEOUT(testing::openedDevices(m_platform->midi).size(), 1, 30000);
    first->close();
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 30000);
    QPointer<frmTabGuitar> second = frmTabGuitar::showModeless(&mainWindow);
    QVERIFY(second);
    QTRY_COMPARE_WITH_TIMEOUT(testing::openedDevices(m_platform->midi).size(), 2, 30000);
    second->close();
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 30000);
}

// QTEST_MAIN creates the QApplication that the widgets need. The .moc file is included below
// because a Q_OBJECT class defined in a .cpp file needs its meta-object code compiled along with
// it.
QTEST_MAIN(tst_frmtabguitar)
#include "tst_frmtabguitar.moc"
