// Tests of the drum list: the grid and its captions, the drum sets, the messages of buttons,
// keys and bars on channel 10, keyboard drumming, the naming-system label and the help.
#include "midi/AuditionTestSupport.h"

#include "midi/frmDrum.h"
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "support/Controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using testing::Messages;
using testing::RecordingMidiOutput;
using testing::TestPlatform;
using testing::control;

namespace {

// The object name of a drum button ends in its MIDI note number, so note 36 is looked up as
// cmdDrum36.
QPushButton *drumButton(const QWidget &window, int note)
{
    return control<QPushButton>(window, QStringLiteral("cmdDrum") + QString::number(note));
}

// Grid row and column of a control of the drum grid.
QPair<int, int> gridPlace(QWidget *widget)
{
    // The search starts at the top-level window because a caller knows the widget but not the
    // layout that holds it. indexOf gives -1 for a layout without the widget, and the loop then
    // goes on to the next grid.
    const auto grids = widget->window()->findChildren<QGridLayout *>();
    for (QGridLayout *grid : grids) {
        const int index = grid->indexOf(widget);
        if (index >= 0) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            return {row, column};
        }
    }
    // Real cells start at 0, so -1 marks a widget that no grid holds.
    return {-1, -1};
}

// One note on channel 10 with the initial effects; stop first unless keyboard drumming.
Messages drumNote(int note, bool stopFirst, int program = 0)
{
    // A short message has its status in the low byte, followed by the first and the second data
    // byte. C9 is a program change and B9 a controller on channel 10: pan 64, reverb 40,
    // modulation 0, chorus 0. The note on comes last, at velocity 100, so that it sounds with
    // program and effects already set. Note 36 gives 0x642499.
    Messages messages = {std::uint32_t(0xC9 | program << 8), 0x400AB9, 0x285BB9, 0x0001B9, 0x005DB9,
                         std::uint32_t(0x640099 | note << 8)};
    // Controller 120, all sound off, must lead the list: the tests compare the order of the
    // messages as well as their content.
    if (stopFirst)
        messages.prepend(0x78B9);
    return messages;
}

// Reads txtPitch0 to txtPitch11, so an index in the result is a pitch class and last() is pitch
// class 11.
QStringList rowHeaders(const QWidget &window)
{
    QStringList texts;
    for (int row = 0; row < 12; ++row)
        texts.append(control<QLineEdit>(window, QStringLiteral("txtPitch") + QString::number(row))->text());
    return texts;
}

// Emits the timer's timeout by name, so a test sees the effect of a tick without waiting for the
// interval.
void tick(const QWidget &window)
{
    QMetaObject::invokeMethod(control<QTimer>(window, QStringLiteral("Timer1")), "timeout");
}

} // namespace

// Each test opens a window on a fresh platform, works its controls as a user would, and compares
// the recorded MIDI messages with the list that drumNote builds. The platform has to exist before
// the window, because the device is opened while the window is constructed.
class tst_frmdrum : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gridPlacesButtons_data();
    void gridPlacesButtons();
    void gridHasSixtyThreeDrums();
    void opensChannelTenWithoutSending();
    void drumButtonStopsThenPlays();
    void drumSetChoosesProgram_data();
    void drumSetChoosesProgram();
    void keysDrum_data();
    void keysDrum();
    void drumButtonAfterKeyboardStopsFirst();
    void stereoBarSendsPan_data();
    void stereoBarSendsPan();
    void stopAndCloseSendSoundOffOnChannelTen();
    void namingLabelFromSetting_data();
    void namingLabelFromSetting();
    void namingLabelCyclesOnClick();
    void helpMessage();

private:
    std::unique_ptr<TestPlatform> m_platform;
};

void tst_frmdrum::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // A known device number for the tests that do not care; opensChannelTenWithoutSending sets its
    // own before it makes a window.
    appValues().midiDeviceNumber = QStringLiteral("0");
}

void tst_frmdrum::cleanup()
{
    // The windows are locals of the test functions, so they are gone by now and do not outlive the
    // platform they send to.
    m_platform.reset();
}

void tst_frmdrum::gridPlacesButtons_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("pitchClass");
    // Octave and pitch class follow from the note as note / 12 - 1 and note % 12. Note 25 gives 2
    // - 1 = 1 and remainder 1; note 87 gives 7 - 1 = 6 and remainder 3.
    QTest::newRow("first") << 25 << "Snare Roll" << 1 << 1;
    QTest::newRow("last of o1") << 35 << "Tight ﾊﾞｽﾄﾞﾗﾑ" << 1 << 11;
    QTest::newRow("bass drum") << 36 << "バスドラム" << 2 << 0;
    QTest::newRow("closed hi-hat") << 42 << "Closedﾊｲﾊｯﾄ" << 2 << 6;
    QTest::newRow("agogo") << 58 << "与作" << 3 << 10;
    QTest::newRow("first of o6") << 84 << "ベル Tree" << 6 << 0;
    QTest::newRow("last") << 87 << "Open スルド" << 6 << 3;
}

void tst_frmdrum::gridPlacesButtons()
{
    QFETCH(int, note);
    QFETCH(QString, caption);
    QFETCH(int, octave);
    QFETCH(int, pitchClass);
    frmDrum window;
    QPushButton *button = drumButton(window, note);
    QCOMPARE(button->text(), caption);
    QLineEdit *column = control<QLineEdit>(window, QStringLiteral("txtOctave") + QString::number(octave));
    QLineEdit *row = control<QLineEdit>(window, QStringLiteral("txtPitch") + QString::number(pitchClass));
    QCOMPARE(column->text(), QStringLiteral("o") + QString::number(octave));
    QVERIFY(column->isReadOnly() && row->isReadOnly());
    // The button must share its grid row with the pitch header and its grid column with the octave
    // header. Comparing with the headers keeps the test independent of where the grid starts.
    QCOMPARE(gridPlace(button), qMakePair(gridPlace(row).first, gridPlace(column).second));
}

void tst_frmdrum::gridHasSixtyThreeDrums()
{
    frmDrum window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ドラムリスト"));
    // Notes 25 to 87 inclusive make 87 - 25 + 1 = 63 buttons. The two lookups after the loop check
    // the notes just outside, 24 and 88, where findChild has to return null.
    for (int note = 25; note <= 87; ++note)
        QVERIFY(!drumButton(window, note)->text().isEmpty());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("cmdDrum24")));
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("cmdDrum88")));
    auto *stop = control<QPushButton>(window, QStringLiteral("cmdStop"));
    QCOMPARE(stop->text(), QStringLiteral("■"));
    QCOMPARE(gridPlace(stop).second, gridPlace(drumButton(window, 87)).second);
    // The stop button sits directly under the last drum. If gridPlace found neither button, this
    // would compare -1 with 0 and still fail.
    QCOMPARE(gridPlace(stop).first, gridPlace(drumButton(window, 87)).first + 1);
}

void tst_frmdrum::opensChannelTenWithoutSending()
{
    appValues().midiDeviceNumber = QStringLiteral("3");
    frmDrum window;
    // The setting counts from one and the device from zero, so the stored "3" opens device 2.
    QCOMPARE(testing::openedDevices(m_platform->midi), QList<int>{2});
    QVERIFY(testing::sentMessages(m_platform->midi).isEmpty());
}

void tst_frmdrum::drumButtonStopsThenPlays()
{
    frmDrum window;
    QTest::mouseClick(drumButton(window, 36), Qt::LeftButton);
    QCOMPARE(testing::sentMessages(m_platform->midi), drumNote(36, true));
    // A click on a drum leaves keyboard drumming off, which is why the stop message was expected
    // in front of the note.
    QVERIFY(!window.keyboardDrumming());
}

void tst_frmdrum::drumSetChoosesProgram_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("program");
    const QStringList captions = {"1-Standard", "2-Variation", "9-Room", "17-Rock", "25-Electronic",
                                  "26-Analog", "33-Jazz", "41-Brush", "49-Classic", "50-Ethnic", "57-SFX"};
    // The number before the dash counts from one, while the program in the message counts from
    // zero: "17-Rock" becomes program 16.
    for (const QString &caption : captions)
        QTest::newRow(qPrintable(caption)) << caption << caption.section(QLatin1Char('-'), 0, 0).toInt() - 1;
}

void tst_frmdrum::drumSetChoosesProgram()
{
    QFETCH(QString, caption);
    QFETCH(int, program);
    frmDrum window;
    QCOMPARE(window.findChildren<QRadioButton *>().size(), 11);
    QVERIFY(control<QRadioButton>(window, QStringLiteral("optKit1"))->isChecked());
    // The option's name uses the number from the caption, so program 16 belongs to optKit17.
    auto *option = control<QRadioButton>(window, QStringLiteral("optKit") + QString::number(program + 1));
    QCOMPARE(option->text(), caption);
    option->click();
    // Choosing a set sends nothing by itself. The program change goes out with the next drum, so
    // for program 16 the list below has 0x10C9 right after the stop.
    QVERIFY(testing::sentMessages(m_platform->midi).isEmpty());
    QTest::mouseClick(drumButton(window, 38), Qt::LeftButton);
    QCOMPARE(testing::sentMessages(m_platform->midi), drumNote(38, true, program));
}

void tst_frmdrum::keysDrum_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("note"); // 0: not mapped
    // Upper and lower case give the same drum, 1 and 2 share note 40, and the notes for 4 to 9
    // rise from 41 to 50. The x rows stand for a key without a drum.
    const QList<QPair<char, int>> keys = {{'0', 36}, {'1', 40}, {'2', 40}, {'3', 37}, {'4', 41},
                                          {'5', 43}, {'6', 45}, {'7', 47}, {'8', 48}, {'9', 50},
                                          {'a', 44}, {'A', 44}, {'s', 42}, {'S', 42}, {'d', 46},
                                          {'D', 46}, {'e', 49}, {'E', 49}, {'x', 0},  {'X', 0}};
    for (const auto &[key, note] : keys)
        QTest::newRow(QByteArray(1, key).constData()) << QChar::fromLatin1(key) << note;
}

void tst_frmdrum::keysDrum()
{
    QFETCH(QChar, key);
    QFETCH(int, note);
    frmDrum window;
    window.show();
    auto *box = control<QLineEdit>(window, QStringLiteral("txtKeyboard"));
    // Text already in the box shows whether the key handler clears it. Key 0 must leave "0", while
    // the unmapped x must leave "qx".
    box->setText(QStringLiteral("q"));
    QTest::keyClicks(box, QString(key));
    // Typing turns keyboard drumming on even when the key has no drum.
    QVERIFY(window.keyboardDrumming());
    // Keyboard notes come without the stop message, so a new drum does not cut off the one before.
    // An unmapped key sends nothing.
    QCOMPARE(testing::sentMessages(m_platform->midi), note ? drumNote(note, false) : Messages());
    // The box is emptied before a note, so only the last key typed stays.
    QCOMPARE(box->text(), (note ? QString() : QStringLiteral("q")) + key);
}

void tst_frmdrum::drumButtonAfterKeyboardStopsFirst()
{
    frmDrum window;
    window.show();
    auto *box = control<QLineEdit>(window, QStringLiteral("txtKeyboard"));
    QTest::keyClicks(box, QStringLiteral("0s"));
    QTest::mouseClick(drumButton(window, 49), Qt::LeftButton);
    // The two typed notes follow each other without a stop. The click ends keyboard drumming, so
    // its own note has the stop in front again.
    QCOMPARE(testing::sentMessages(m_platform->midi),
             drumNote(36, false) + drumNote(42, false) + drumNote(49, true));
    QVERIFY(!window.keyboardDrumming());
}

void tst_frmdrum::stereoBarSendsPan_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<quint32>("message");
    // The pan byte is the bar value plus 64, held to the largest data byte: 64 + 64 = 128 becomes
    // 127, or 7F, and -64 + 64 becomes 0. The u suffix makes the literals match the quint32
    // column, since QTest checks the type of the data.
    QTest::newRow("+64") << 64 << 0x7F0AB9u;
    QTest::newRow("-64") << -64 << 0x000AB9u;
}

void tst_frmdrum::stereoBarSendsPan()
{
    QFETCH(int, value);
    QFETCH(quint32, message);
    frmDrum window;
    auto *stereo = control<QScrollBar>(window, QStringLiteral("HScroll1"));
    QCOMPARE(stereo->minimum(), -64);
    QCOMPARE(stereo->pageStep(), 10);
    stereo->setValue(value);
    // Moving the bar sends the one controller message only, with no stop and no new note.
    QCOMPARE(testing::sentMessages(m_platform->midi), Messages{message});
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("Text1"))->text(), QString::number(value));
}

void tst_frmdrum::stopAndCloseSendSoundOffOnChannelTen()
{
    frmDrum window;
    window.show();
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmdStop")), Qt::LeftButton);
    QCOMPARE(testing::sentMessages(m_platform->midi), Messages{0x78B9});
    QVERIFY(window.close());
    const auto &events = m_platform->midi.events;
    // The events are the open, the stop from the button, the stop from closing and the close
    // itself. They are counted while the window object still exists, so the close has to come from
    // close() and not from the destructor.
    QCOMPARE(events.size(), 4);
    QCOMPARE(events.at(2).message, 0x78B9u);
    QCOMPARE(events.at(3).kind, RecordingMidiOutput::Event::Close);
}

void tst_frmdrum::namingLabelFromSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("headers");
    // Twelve headers, from pitch class 0 to 11. The x2 row differs from x1 in the last two only,
    // with b and h in place of a+ and b.
    const QStringList x0 = {"d", "d+", "r", "r+", "m", "f", "f+", "s", "s+", "l", "l+", "c"};
    QTest::newRow("nothing stored") << QString() << " x0" << x0;
    QTest::newRow("x1") << "x1" << " x1"
                        << QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"};
    QTest::newRow("x2") << "x2" << " x2"
                        << QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "b", "h"};
    // The label shows an unknown stored name as it is, but a tick finds no headers for it and the
    // x0 ones remain.
    QTest::newRow("unknown keeps the headers") << "x7" << " x7" << x0;
}

void tst_frmdrum::namingLabelFromSetting()
{
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(QStringList, headers);
    // The setting must be written before the window is made, because the label is checked without
    // any further action.
    WriteSetting(QStringLiteral("Tab"), QStringLiteral("Guitar"), stored);
    frmDrum window;
    QCOMPARE(control<QLabel>(window, QStringLiteral("lblNaming"))->text(), caption);
    // The headers are brought in line with the label by the timer, so they are read after a tick.
    tick(window);
    QCOMPARE(rowHeaders(window), headers);
    QCOMPARE(control<QTimer>(window, QStringLiteral("Timer1"))->interval(), 300);
    // Opening the window and ticking must leave the stored name as it was.
    QCOMPARE(ReadSetting(QStringLiteral("Tab"), QStringLiteral("Guitar")), stored);
}

void tst_frmdrum::namingLabelCyclesOnClick()
{
    frmDrum window;
    window.show();
    auto *label = control<QLabel>(window, QStringLiteral("lblNaming"));
    QStringList seen;
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(label, Qt::LeftButton);
        seen.append(label->text());
    }
    // With nothing stored the label starts at x0, so three clicks pass x1 and x2 and come back to
    // x0.
    QCOMPARE(seen, (QStringList{" x1", " x2", " x0"}));
    QTest::mouseClick(label, Qt::LeftButton);
    tick(window);
    // The fourth click leads to x1. Its last header, b, tells it apart from x0 with c and x2 with
    // h.
    QCOMPARE(rowHeaders(window).last(), QStringLiteral("b"));
    label->setText(QStringLiteral(" x9"));
    QTest::mouseClick(label, Qt::LeftButton);
    // A caption outside the cycle is left alone by a click.
    QCOMPARE(label->text(), QStringLiteral(" x9"));
}

void tst_frmdrum::helpMessage()
{
    frmDrum window;
    auto *help = control<QPushButton>(window, QStringLiteral("cmdKeyHelp"));
    QCOMPARE(help->text(), QStringLiteral("キーボードでドラムを鳴らしたい！"));
    // The answer has to be ready before the click, because the message is asked for while the
    // click is being handled.
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    const auto message = m_platform->dialogs.messages().first();
    QCOMPARE(message.title, QStringLiteral("QUILL KEY DRUM"));
    QCOMPARE(message.buttons, platform::MessageButtons::Ok);
    const QStringList lines = message.text.split(QStringLiteral("\r\n"));
    // A line break after the last line would add an empty thirteenth part, so the count also
    // checks how the text ends.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.at(0), QStringLiteral("いま押したボタンの、左側のテキストボックスにカーソルを合わせて、"));
    QCOMPARE(lines.at(2), QString());
    QCOMPARE(lines.at(8), QStringLiteral("4～9 = タム(数字が大きいほうが音が高い）"));
    QCOMPARE(lines.at(11), QStringLiteral("0 = バスドラム"));
    QVERIFY(testing::sentMessages(m_platform->midi).isEmpty());
}

// The tests create widgets, so the main function has to set up a full QApplication.
QTEST_MAIN(tst_frmdrum)
#include "tst_frmdrum.moc"
