// Tests of the instrument list: its controls, the messages of the list, "♪", "■" and the bars
// on a recording device, the close, and the one modeless window.
#include "midi/AuditionTestSupport.h"

#include "midi/InstrumentNames.h"
#include "midi/frmNeiro.h"
#include "platform/AppValues.h"
#include "support/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using testing::Messages;
using testing::RecordingMidiOutput;
using testing::TestPlatform;
using testing::control;

namespace {

QScrollBar *bar(const QWidget &window, const char *name)
{
    return control<QScrollBar>(window, name);
}

// The list must be on screen before the call. Scrolling comes first, since visualItemRect gives
// the place in the visible viewport and a row out of view could not be hit. The click goes to the
// viewport because that is the widget which receives the mouse in an item view.
void clickEntry(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Program, pan, reverb, modulation, chorus and note of one audition after the stop message.
Messages audition(int program, int note)
{
    // The status bytes are those of channel 1: B0 for controllers, C0 for the program and 90 for
    // the note on at velocity 100. The program counts from zero, so program 2 with note 60 gives
    // 0x02C0 and ends in 0x643C90.
    return {0x78B0, std::uint32_t(0xC0 | program << 8), 0x400AB0, 0x285BB0, 0x0001B0, 0x005DB0,
            std::uint32_t(0x640090 | note << 8)};
}

} // namespace

// The hidden box Text6 links the list to the sound: selecting an entry stores its row there, and
// an audition plays the program it holds. The tests drive the list, buttons and bars, then compare
// what the recording device received with audition(). A fresh platform for each test lets them
// compare the whole recording.
class tst_frmneiro : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsControlsWithInitialValues_data();
    void showsControlsWithInitialValues();
    void listHoldsInstrumentNames();
    void opensChannelOneWithoutSending();
    void auditionAtOnceAfterOpeningPlaysProgramOne();
    void listClickRecordsProgramOnly();
    void doubleClickAndEnterAudition_data();
    void doubleClickAndEnterAudition();
    void secondAuditionStopsFirst();
    void stopSendsSoundOffOnly();
    void effectBarSendsOneController_data();
    void effectBarSendsOneController();
    void pitchBarReSoundsAtNewNote_data();
    void pitchBarReSoundsAtNewNote();
    void closeStopsThenCloses();
    void modelessWindowIsBroughtToFront();

private:
    std::unique_ptr<TestPlatform> m_platform;
};

void tst_frmneiro::init()
{
    // Made before the window of a test, because constructing the window already opens the device.
    m_platform = std::make_unique<TestPlatform>();
    appValues().midiDeviceNumber = QStringLiteral("0");
}

void tst_frmneiro::cleanup()
{
    m_platform.reset();
}

void tst_frmneiro::showsControlsWithInitialValues_data()
{
    QTest::addColumn<QString>("barName");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("initial");
    // The initial values return as data bytes in audition(): pitch 60 is 3C, pan 0 is sent as 40
    // and reverb 40 is 28. A change here therefore changes the expected messages too.
    QTest::newRow("pitch") << "HScroll1" << "Text1" << "音の高さ" << 0 << 127 << 60;
    // The ampersand makes S the Alt shortcut of the label, which moves the focus to the label's
    // buddy.
    QTest::newRow("pan") << "HScroll2" << "Text2" << "ｽﾃﾚｵ(&S)" << -64 << 64 << 0;
    QTest::newRow("reverb") << "HScroll3" << "Text3" << "残響(&R)" << 0 << 127 << 40;
    QTest::newRow("modulation") << "HScroll4" << "Text4" << "揺らぎ(&W)" << 0 << 127 << 0;
    QTest::newRow("chorus") << "HScroll5" << "Text5" << "ｺｰﾗｽ(&Q)" << 0 << 127 << 0;
}

void tst_frmneiro::showsControlsWithInitialValues()
{
    QFETCH(QString, barName);
    QFETCH(QString, boxName);
    QFETCH(QString, caption);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, initial);
    frmNeiro window;
    QCOMPARE(window.windowTitle(), QStringLiteral("音色リスト"));
    auto *scroll = window.findChild<QScrollBar *>(barName);
    auto *box = window.findChild<QLineEdit *>(boxName);
    // Both pointers are used from here on, so a missing control has to end the test first.
    QVERIFY(scroll && box);
    QCOMPARE(scroll->minimum(), minimum);
    QCOMPARE(scroll->maximum(), maximum);
    QCOMPARE(scroll->value(), initial);
    QCOMPARE(scroll->singleStep(), 1);
    QCOMPARE(scroll->pageStep(), 10);
    // Without tracking, a drag reports its value only when the thumb is released, so it does not
    // send a message for each step on the way.
    QVERIFY(!scroll->hasTracking());
    QCOMPARE(box->text(), QString::number(initial));
    QVERIFY(box->isReadOnly());
    const auto labels = window.findChildren<QLabel *>();
    // The captions are found by text, as the data rows give no object name for the labels. The
    // check against end() must come before the iterator is used.
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&caption](QLabel *l) { return l->text() == caption; });
    QVERIFY(label != labels.end());
    QCOMPARE((*label)->buddy(), scroll);

    QCOMPARE(control<QPushButton>(window, "Command1")->text(), QStringLiteral("♪"));
    QCOMPARE(control<QPushButton>(window, "Command2")->text(), QStringLiteral("■"));
    QCOMPARE(control<QLabel>(window, "Label1")->text(),
             QStringLiteral("試聴したい楽器を選んでから、試聴ボタンを押すと音が鳴ります。"));
    // A child of a window that is not shown is never visible, so the check that Text6 is hidden
    // means something only after show().
    window.show();
    auto *program = control<QLineEdit>(window, "Text6");
    QCOMPARE(program->text(), QStringLiteral("1"));
    QVERIFY(!program->isVisible());
}

void tst_frmneiro::listHoldsInstrumentNames()
{
    frmNeiro window;
    auto *list = control<QListWidget>(window, "List1");
    QCOMPARE(list->count(), 128);
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->item(row)->text(), InstrumentNames().at(row));
    // No entry is selected at the start, although Text6 already holds program 1.
    QCOMPARE(list->currentRow(), -1);
}

void tst_frmneiro::opensChannelOneWithoutSending()
{
    appValues().midiDeviceNumber = QStringLiteral("2");
    frmNeiro window;
    // The stored number counts from one and the device from zero: "2" opens device 1.
    QCOMPARE(testing::openedDevices(m_platform->midi), QList<int>{1});
    QVERIFY(testing::sentMessages(m_platform->midi).isEmpty());
}

void tst_frmneiro::auditionAtOnceAfterOpeningPlaysProgramOne()
{
    frmNeiro window;
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    // With no entry selected, the initial 1 in Text6 is played, which is the second instrument of
    // the list.
    QCOMPARE(testing::sentMessages(m_platform->midi), audition(1, 60));
}

void tst_frmneiro::listClickRecordsProgramOnly()
{
    frmNeiro window;
    window.show();
    auto *list = control<QListWidget>(window, "List1");
    clickEntry(list, 2);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("003:電子ピアノ"));
    // The row is stored from zero while the entry text counts from one, so "003" is recorded as 2.
    QCOMPARE(control<QLineEdit>(window, "Text6")->text(), QStringLiteral("2"));
    // A single click only selects. The sound waits for the play button below.
    QVERIFY(testing::sentMessages(m_platform->midi).isEmpty());
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    QCOMPARE(testing::sentMessages(m_platform->midi), audition(2, 60));
}

void tst_frmneiro::doubleClickAndEnterAudition_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("double-click") << true;
    QTest::newRow("Enter") << false;
}

// Both are "♪" on the instrument: it sounds at once.
void tst_frmneiro::doubleClickAndEnterAudition()
{
    QFETCH(bool, doubleClick);
    frmNeiro window;
    window.show();
    // The clicks need the final layout of the list, so the test waits until the window is really
    // on screen. The timeout is an upper limit and costs nothing when the window appears sooner.
    QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
    auto *list = control<QListWidget>(window, "List1");
    if (doubleClick) {
        // A double-click as the window system delivers it: a click, then the second press.
        clickEntry(list, 2);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    } else {
        // The click selects row 1 and the Down key moves on to row 2. Program 2 in the result
        // shows that a move by keyboard is recorded just like a click.
        clickEntry(list, 1);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }
    // Exactly one audition is expected on both ways; the selecting click before it must not add a
    // message.
    QCOMPARE(testing::sentMessages(m_platform->midi), audition(2, 60));
}

void tst_frmneiro::secondAuditionStopsFirst()
{
    frmNeiro window;
    auto *play = control<QPushButton>(window, "Command1");
    QTest::mouseClick(play, Qt::LeftButton);
    QTest::mouseClick(play, Qt::LeftButton);
    // Each audition begins with the stop message, the first one too, so the second cuts off the
    // note that is still sounding.
    QCOMPARE(testing::sentMessages(m_platform->midi), audition(1, 60) + audition(1, 60));
}

void tst_frmneiro::stopSendsSoundOffOnly()
{
    frmNeiro window;
    QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
    QCOMPARE(testing::sentMessages(m_platform->midi), Messages{0x78B0});
}

void tst_frmneiro::effectBarSendsOneController_data()
{
    QTest::addColumn<QString>("barName");
    QTest::addColumn<int>("value");
    QTest::addColumn<quint32>("message");
    // The bar value is the third byte and the controller number the second: reverb 100 is 64 on
    // controller 5B. Pan is moved up by 64 first, so +10 becomes 74, or 4A, and +64 is held at 7F.
    QTest::newRow("reverb 100") << "HScroll3" << 100 << 0x645BB0u;
    QTest::newRow("pan -64") << "HScroll2" << -64 << 0x000AB0u;
    QTest::newRow("pan +64") << "HScroll2" << 64 << 0x7F0AB0u;
    QTest::newRow("pan +10") << "HScroll2" << 10 << 0x4A0AB0u;
    QTest::newRow("modulation 5") << "HScroll4" << 5 << 0x0501B0u;
    QTest::newRow("chorus 127") << "HScroll5" << 127 << 0x7F5DB0u;
}

void tst_frmneiro::effectBarSendsOneController()
{
    QFETCH(QString, barName);
    QFETCH(int, value);
    QFETCH(quint32, message);
    frmNeiro window;
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    // The count includes the open event, so it serves as the index in the recording from which
    // sentMessages reads. Only what the bar sends remains to be compared.
    const qsizetype before = m_platform->midi.events.size();
    // The value has to differ from the initial one, because a scroll bar emits no change when its
    // value stays the same.
    window.findChild<QScrollBar *>(barName)->setValue(value);
    QCOMPARE(testing::sentMessages(m_platform->midi, before), Messages{message});
    // Bar and box share their number, so HScroll3 leads to Text3.
    QCOMPARE(window.findChild<QLineEdit *>(QString(barName).replace("HScroll", "Text"))->text(),
             QString::number(value));
}

void tst_frmneiro::pitchBarReSoundsAtNewNote_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("note");
    // From the initial 60, a single step of 1 gives 61 and a page step of 10 downwards gives 50.
    QTest::newRow("arrow") << int(QAbstractSlider::SliderSingleStepAdd) << 61;
    QTest::newRow("beside the thumb") << int(QAbstractSlider::SliderPageStepSub) << 50;
}

void tst_frmneiro::pitchBarReSoundsAtNewNote()
{
    QFETCH(int, action);
    QFETCH(int, note);
    frmNeiro window;
    bar(window, "HScroll1")->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(control<QLineEdit>(window, "Text1")->text(), QString::number(note));
    // Unlike the effect bars, the pitch bar plays a complete audition, even when nothing was
    // played before.
    QCOMPARE(testing::sentMessages(m_platform->midi), audition(1, note));
}

void tst_frmneiro::closeStopsThenCloses()
{
    frmNeiro window;
    window.show();
    QVERIFY(window.close());
    const auto &events = m_platform->midi.events;
    // The events are open, stop and close. The sound has to be stopped while the device is still
    // open, and the close must name the handle that the open gave.
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.at(1).message, 0x78B0u);
    QCOMPARE(events.at(2).kind, RecordingMidiOutput::Event::Close);
    QCOMPARE(events.at(2).handle, events.at(0).handle);
}

void tst_frmneiro::modelessWindowIsBroughtToFront()
{
    QWidget owner;
    // QPointer turns null when the window is deleted, which the test relies on further down.
    QPointer<frmNeiro> first = frmNeiro::showModeless(&owner);
    QVERIFY(first && first->isVisible() && !first->isModal());
    // A second call gives back the window that is already open and does not open the device again.
    QCOMPARE(frmNeiro::showModeless(&owner), first.data());
    QCOMPARE(testing::openedDevices(m_platform->midi).size(), 1);

    frmNeiro::showModal(&owner); // the modeless one is open: it comes to the front instead
    QCOMPARE(testing::openedDevices(m_platform->midi).size(), 1);

    first->close();
    // The window is deleted after close() has returned, so the event loop must run until the
    // pointer is null.
    QTRY_VERIFY_WITH_TIMEOUT(!first, 30000);
    QCOMPARE(m_platform->midi.events.last().kind, RecordingMidiOutput::Event::Close);
    QPointer<frmNeiro> second = frmNeiro::showModeless(&owner);
    // The recording keeps the earlier open, so a count of 2 means one new open for the new window.
    QCOMPARE(testing::openedDevices(m_platform->midi).size(), 2);
    QCOMPARE(control<QLineEdit>(*second, "Text6")->text(), QStringLiteral("1"));
    second->close();
}

QTEST_MAIN(tst_frmneiro)
#include "tst_frmneiro.moc"
