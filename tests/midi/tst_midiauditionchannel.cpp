// Tests of the audition channel against a recording device: the exact 32-bit messages of
// every operation, the device identifier opened, the close, and the failure path with the
// message and the settings dialog.
#include "midi/AuditionTestSupport.h"

#include "midi/MidiAuditionChannel.h"
#include "platform/AppValues.h"
#include "support/NoAudioOutput.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

using testing::Messages;
using testing::ModalScript;
using testing::RecordingMidiOutput;
using testing::TestPlatform;

namespace {

// Runs a MidiAuditionChannel against a recording MIDI output and scripted dialogs, then compares
// the recorded events, message boxes and settings dialogs with what the operation should have
// caused. A ChannelFixture comes first in a test: it stores the device number that Open reads.
// Answers to message boxes and the script for the settings dialog are prepared before Open,
// because Open goes through failure, settings and retry before it returns. Messages hold the
// status in the low byte, then the two data bytes: 0x643C90 is status 0x90, note 60, velocity 100.
const QString failureText = QStringLiteral("MIDIデバイスオープンに失敗しました");

// Settings with the device number held in memory; the program-wide values outlive a test.
// What a run has learnt about its devices goes with it.
struct ChannelFixture {
    // The reset comes before the device number is stored; the other way round it would wipe the
    // number. The platform member is already constructed when this body runs and is destroyed
    // after the destructor's body, so both resets happen while the test platform exists.
    explicit ChannelFixture(const QString &deviceNumber)
    {
        appValues() = AppValues{};
        appValues().midiDeviceNumber = deviceNumber;
    }
    ~ChannelFixture() { appValues() = AppValues{}; }
    TestPlatform platform;
};

// Gives one line of text per recorded message box, in the order shown, so that count and wording
// can be compared in one step.
QStringList messageTexts(const testing::FakeDialogs &dialogs)
{
    QStringList texts;
    for (const auto &message : dialogs.messages())
        texts.append(testing::describe(message));
    return texts;
}

} // namespace

class tst_midiauditionchannel : public QObject {
    Q_OBJECT

private slots:
    void opensDeviceNumberMinusOne_data();
    void opensDeviceNumberMinusOne();
    void operationsSendTheirMessages_data();
    void operationsSendTheirMessages();
    void auditionVoice_data();
    void auditionVoice();
    void panValue_data();
    void panValue();
    void closeStopsThenClosesOnce_data();
    void closeStopsThenClosesOnce();
    void failedOpenShowsMessageAndSettingsThenRetriesOnce();
    void failureMessageSaysWhy_data();
    void failureMessageSaysWhy();
    void builtInSynthWithoutAudioSaysWhy();
    void deviceChosenInSettingsIsOpenedOnRetry();
    void notDecimalDeviceNumberTakesFailurePath_data();
    void notDecimalDeviceNumberTakesFailurePath();
    void closeAfterFailedOpenStillSendsStop();
    void failurePathOncePerRunPerDevice_data();
    void failurePathOncePerRunPerDevice();
};

void tst_midiauditionchannel::opensDeviceNumberMinusOne_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("device");
    // The stored number is one above the identifier passed to the output: "0" becomes -1, the MIDI
    // mapper, and "3" becomes 2.
    QTest::newRow("mapper") << QStringLiteral("0") << -1;
    QTest::newRow("first device") << QStringLiteral("1") << 0;
    QTest::newRow("third device") << QStringLiteral("3") << 2;
}

void tst_midiauditionchannel::opensDeviceNumberMinusOne()
{
    QFETCH(QString, number);
    QFETCH(int, device);
    ChannelFixture fixture(number);
    MidiAuditionChannel channel(MidiAuditionChannel::melodyChannel);
    channel.Open(nullptr);
    QCOMPARE(testing::openedDevices(fixture.platform.midi), QList<int>{device});
    // Opening alone is silent: after a successful open no message has been sent and no dialog
    // shown.
    QVERIFY(testing::sentMessages(fixture.platform.midi).isEmpty());
    QVERIFY(fixture.platform.dialogs.calls().isEmpty());
    QVERIFY(channel.isOpen());
}

void tst_midiauditionchannel::operationsSendTheirMessages_data()
{
    QTest::addColumn<int>("channelIndex");
    QTest::addColumn<int>("operation");
    QTest::addColumn<quint32>("message");
    // These values are local to the data method. The switch in operationsSendTheirMessages()
    // repeats them as 0, 1 and 2, with Note taking the default branch, so a new or moved entry
    // must be changed in both places.
    enum { SoundOff, Program, Control, Note };
    // 0xB0 is a control change on channel 1 and 0x78 is controller 120, all sound off, with value
    // 0. Channel index 9 goes into the low four bits of the status, which gives 0xB9 in the next
    // row.
    QTest::newRow("sound off, channel 1") << 0 << int(SoundOff) << 0x78B0u;
    QTest::newRow("sound off, channel 10") << 9 << int(SoundOff) << 0x78B9u;
    QTest::newRow("program 2, channel 1") << 0 << int(Program) << 0x02C0u;
    QTest::newRow("program 56, channel 10") << 9 << int(Program) << 0x38C9u;
    // Reverb is controller 91 (0x5B), and its value 100 (0x64) lies in the third byte.
    QTest::newRow("reverb 100") << 0 << int(Control) << 0x645BB0u;
    QTest::newRow("note 60 velocity 100") << 0 << int(Note) << 0x643C90u;
    QTest::newRow("note 36 velocity 100, channel 10") << 9 << int(Note) << 0x642499u;
}

void tst_midiauditionchannel::operationsSendTheirMessages()
{
    QFETCH(int, channelIndex);
    QFETCH(int, operation);
    QFETCH(quint32, message);
    ChannelFixture fixture(QStringLiteral("0"));
    MidiAuditionChannel channel(channelIndex);
    channel.Open(nullptr);
    switch (operation) {
    case 0: channel.SoundOff(); break;
    // The row carries no program or note number; both follow from the channel. Index 9 sends
    // program 56 (0x38) and note 36 (0x24), other indexes program 2 and note 60 (0x3C), and the
    // rows' messages rely on that.
    case 1: channel.SendProgram(channelIndex == 9 ? 56 : 2); break;
    case 2: channel.SendControl(MidiAuditionChannel::reverbController, 100); break;
    default: channel.NoteOn(channelIndex == 9 ? 36 : 60, 100); break;
    }
    QCOMPARE(testing::sentMessages(fixture.platform.midi), Messages{message});
    // The first event is the open and the last is the message, so this shows that the message went
    // to the handle the open returned.
    QCOMPARE(fixture.platform.midi.events.last().handle, fixture.platform.midi.events.first().handle);
}

void tst_midiauditionchannel::auditionVoice_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<bool>("withControllers");
    QTest::addColumn<Messages>("expected");
    // Program 1, pan 0, reverb 40, modulation 0, chorus 0, note 60, velocity 100.
    const Messages voice = {0x01C0, 0x400AB0, 0x285BB0, 0x0001B0, 0x005DB0, 0x643C90};
    // The stop goes in front of the voice, so it silences what was sounding before and not the new
    // note. Program and controllers precede the note because they must be in force when it starts.
    QTest::newRow("stop first") << true << true << (Messages{0x78B0} + voice);
    QTest::newRow("no stop") << false << true << voice;
    // Without controllers just the program and the note remain, in the same order.
    QTest::newRow("no controllers") << false << false << Messages{0x01C0, 0x643C90};
}

void tst_midiauditionchannel::auditionVoice()
{
    QFETCH(bool, stopFirst);
    QFETCH(bool, withControllers);
    QFETCH(Messages, expected);
    ChannelFixture fixture(QStringLiteral("0"));
    MidiAuditionChannel channel(MidiAuditionChannel::melodyChannel);
    channel.Open(nullptr);
    // The voice is default-constructed, so the expected bytes also fix the defaults of
    // VoiceSettings: a changed default program or reverb makes this test fail.
    channel.AuditionVoice(VoiceSettings(), stopFirst, withControllers);
    QCOMPARE(testing::sentMessages(fixture.platform.midi), expected);
}

void tst_midiauditionchannel::panValue_data()
{
    QTest::addColumn<int>("pan");
    QTest::addColumn<quint32>("message");
    // The data byte is the pan plus 64: -64 gives 0, 0 gives 64 (0x40) and 63 gives 127 (0x7F). A
    // pan of 64 would give 128, which does not fit the seven bits of a MIDI data byte, so it stays
    // at 127.
    QTest::newRow("-64") << -64 << 0x000AB0u;
    QTest::newRow("0") << 0 << 0x400AB0u;
    QTest::newRow("+63") << 63 << 0x7F0AB0u;
    QTest::newRow("+64 is capped") << 64 << 0x7F0AB0u;
}

void tst_midiauditionchannel::panValue()
{
    QFETCH(int, pan);
    QFETCH(quint32, message);
    ChannelFixture fixture(QStringLiteral("0"));
    MidiAuditionChannel channel(MidiAuditionChannel::melodyChannel);
    channel.Open(nullptr);
    // The caller converts the signed pan with panValue() first and hands SendControl() the
    // finished data byte.
    channel.SendControl(MidiAuditionChannel::panController, MidiAuditionChannel::panValue(pan));
    QCOMPARE(testing::sentMessages(fixture.platform.midi), Messages{message});
}

void tst_midiauditionchannel::closeStopsThenClosesOnce_data()
{
    QTest::addColumn<int>("channelIndex");
    QTest::addColumn<quint32>("stop");
    QTest::newRow("channel 1") << 0 << 0x78B0u;
    QTest::newRow("channel 10") << 9 << 0x78B9u;
}

void tst_midiauditionchannel::closeStopsThenClosesOnce()
{
    QFETCH(int, channelIndex);
    QFETCH(quint32, stop);
    ChannelFixture fixture(QStringLiteral("0"));
    // A reference and not a copy, so the later size checks see events added after this line.
    const auto &events = fixture.platform.midi.events;
    {
        // The inner block ends the channel's life before the count is checked again, which brings
        // the destructor into the test.
        MidiAuditionChannel channel(channelIndex);
        channel.Open(nullptr);
        channel.Close();
        // The three events are the open at 0, the stop at 1 and the close at 2. The size is
        // checked first because a failed comparison leaves the test before at() could run past the
        // end.
        QCOMPARE(events.size(), 3);
        QCOMPARE(events.at(1).kind, RecordingMidiOutput::Event::Message);
        QCOMPARE(events.at(1).message, stop);
        QCOMPARE(events.at(2).kind, RecordingMidiOutput::Event::Close);
        // The handle closed must be the one that was opened.
        QCOMPARE(events.at(2).handle, events.at(0).handle);
        channel.Close();
    }
    QCOMPARE(events.size(), 3); // neither the second Close nor the destructor closes again

    // The optional lets the test destroy the channel at a chosen moment, while the recording is
    // still there to be examined.
    std::optional<MidiAuditionChannel> leftOpen;
    leftOpen.emplace(channelIndex);
    leftOpen->Open(nullptr);
    leftOpen.reset(); // a window destroyed without its close still releases the handle
    // The same list goes on growing: the second channel adds its open at 3, its stop at 4 and its
    // close at 5.
    QCOMPARE(events.size(), 6);
    QCOMPARE(events.at(4).message, stop);
    QCOMPARE(events.at(5).kind, RecordingMidiOutput::Event::Close);
}

void tst_midiauditionchannel::failedOpenShowsMessageAndSettingsThenRetriesOnce()
{
    ChannelFixture fixture(QStringLiteral("0"));
    // With this result opens fail until a test sets it back to 0.
    fixture.platform.midi.openResult = 2;
    // Two answers are needed, one for the message of the first attempt and one for that of the
    // retry.
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    // The script has to exist before Open shows the settings dialog. It leaves the dialog through
    // Command2, which cancels, and notes the dialog's name in modals.
    ModalScript cancelSettings(&modals, "Command2");

    MidiAuditionChannel channel(MidiAuditionChannel::melodyChannel);
    channel.Open(nullptr);

    // The stored "0" is tried as device -1 before the settings and once more after them.
    // Cancelling does not prevent the retry, and a second failure does not lead to a third
    // attempt.
    QCOMPARE(testing::openedDevices(fixture.platform.midi), (QList<int>{-1, -1}));
    QCOMPARE(modals, QStringList{QStringLiteral("frmOption")});
    // The expected list holds the same text twice, so this checks both the number of boxes and
    // their wording.
    QCOMPARE(messageTexts(fixture.platform.dialogs),
             QStringList(2, QStringLiteral("[Quillnote] ") + failureText));
    const auto message = fixture.platform.dialogs.messages().first();
    QCOMPARE(message.icon, platform::MessageIcon::None);
    QCOMPARE(message.buttons, platform::MessageButtons::Ok);
    QVERIFY(fixture.platform.dialogs.errors().isEmpty());
    QVERIFY(channel.isOpen()); // the window carries on, without sound
}

void tst_midiauditionchannel::failureMessageSaysWhy_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("no reason given: the message alone") << QString() << QString();
    QTest::newRow("each attempt its own reason")
        << QStringLiteral("音声出力を開けません（alsa: no card）")
        << QStringLiteral("そのMIDIデバイスはありません。");
}

void tst_midiauditionchannel::failureMessageSaysWhy()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    ChannelFixture fixture(QStringLiteral("0"));
    auto &midi = fixture.platform.midi;
    midi.openResult = 2;
    midi.openReason = first;
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    // The reason changes while the settings dialog is up, that is between the two attempts. The
    // second message can therefore match only if the reason is asked for again after the retry.
    // The recorder is captured by reference so that the change reaches the object the channel
    // uses.
    ModalScript cancelSettings(&modals, "Command2", [&midi, second](QWidget *) { midi.openReason = second; });

    MidiAuditionChannel channel(MidiAuditionChannel::melodyChannel);
    channel.Open(nullptr);

    // A reason goes on a line of its own after the failure text. With an empty reason there must
    // be no trailing line break either.
    const auto withReason = [](const QString &why) {
        return why.isEmpty() ? failureText : failureText + QStringLiteral("\r\n") + why;
    };
    const auto messages = fixture.platform.dialogs.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).text, withReason(first));
    QCOMPARE(messages.at(1).text, withReason(second));
}

void tst_midiauditionchannel::builtInSynthWithoutAudioSaysWhy()
{
    ChannelFixture fixture(QStringLiteral("1"));
    // The real synthesizer, on a machine without sound.
    platform::install(static_cast<platform::MidiOutput *>(nullptr));
    // This object stays in scope to the end of the test, so it covers the retry as well as the
    // first attempt.
    const testing::NoAudioOutput noAudio;
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    ModalScript cancelSettings(&modals, "Command2");

    MidiAuditionChannel channel(MidiAuditionChannel::melodyChannel);
    channel.Open(nullptr);

    const auto messages = fixture.platform.dialogs.messages();
    QCOMPARE(messages.size(), 2);
    const QStringList lines = messages.first().text.split(QStringLiteral("\r\n"));
    // Exactly two lines also means that the drivers' reasons are joined on one line, without a CR
    // LF between them.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), failureText);
    // Each driver in turn, in FluidSynth's own words, and the window's line says the same.
    static const QRegularExpression form(QStringLiteral("^音声出力を開けません（pulseaudio: .{10,}; alsa: .{10,}）$"));
    // The pattern asks for both drivers in this order with at least ten characters each, and
    // leaves their exact wording open. The line found is printed when it does not match.
    QVERIFY2(form.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
    // silenceText() puts its own prefix before the very reason shown in the message box.
    QCOMPARE(channel.silenceText(), QStringLiteral("音が出ません: ") + lines.at(1));
}

void tst_midiauditionchannel::deviceChosenInSettingsIsOpenedOnRetry()
{
    ChannelFixture fixture(QStringLiteral("0"));
    auto &midi = fixture.platform.midi;
    midi.openResult = 2;
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok); // the failure
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok); // "iniファイルを更新しました。"
    QStringList modals;
    // The script enters "3" and makes later opens succeed before Command1 confirms the dialog, so
    // the retry meets both the new number and a working device.
    ModalScript chooseThird(&modals, "Command1", [&midi](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Text4"))->setText(QStringLiteral("3"));
        midi.openResult = 0;
    });

    MidiAuditionChannel channel(MidiAuditionChannel::drumChannel);
    channel.Open(nullptr);

    // The first attempt uses the old number, "0" giving -1, and the retry the confirmed one, "3"
    // giving 2.
    QCOMPARE(testing::openedDevices(midi), (QList<int>{-1, 2}));
    QCOMPARE(appValues().midiDeviceNumber, QStringLiteral("3"));
    // Of the two boxes shown one reports the failure; the other belongs to saving the settings.
    QCOMPARE(messageTexts(fixture.platform.dialogs).count(QStringLiteral("[Quillnote] ") + failureText), 1);
    QVERIFY(fixture.platform.dialogs.errors().isEmpty());
    channel.SoundOff();
    // Event 1 is the successful retry. The sound-off has to use its handle and not the result of
    // the failed open at event 0.
    QCOMPARE(midi.events.last().handle, midi.events.at(1).handle);
}

void tst_midiauditionchannel::notDecimalDeviceNumberTakesFailurePath_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("word") << QStringLiteral("abc");
    QTest::newRow("digits and letter") << QStringLiteral("1x");
    QTest::newRow("blank inside") << QStringLiteral("1 2");
    // Twenty digits exceed even an unsigned 64-bit integer, so the conversion fails although every
    // character is a digit.
    QTest::newRow("too large for a number") << QStringLiteral("99999999999999999999");
    // An empty number is refused as well and does not count as "0", the mapper.
    QTest::newRow("empty") << QString();
}

void tst_midiauditionchannel::notDecimalDeviceNumberTakesFailurePath()
{
    QFETCH(QString, number);
    ChannelFixture fixture(number);
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    ModalScript cancelSettings(&modals, "Command2");

    MidiAuditionChannel channel(MidiAuditionChannel::melodyChannel);
    channel.Open(nullptr);

    // The number is rejected before the output is asked, so no open is recorded for either
    // attempt, yet the message and the settings dialog appear as for a device that fails.
    QVERIFY(testing::openedDevices(fixture.platform.midi).isEmpty());
    QCOMPARE(modals, QStringList{QStringLiteral("frmOption")});
    QCOMPARE(messageTexts(fixture.platform.dialogs).size(), 2);
    // The reason quotes the stored text as it stands; for the empty row the brackets are simply
    // empty.
    QCOMPARE(fixture.platform.dialogs.messages().first().text,
             failureText + QStringLiteral("\r\nMIDIデバイスの番号「%1」が数字ではありません。").arg(number));
}

void tst_midiauditionchannel::closeAfterFailedOpenStillSendsStop()
{
    ChannelFixture fixture(QStringLiteral("5"));
    auto &midi = fixture.platform.midi;
    midi.openResult = 2;
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    fixture.platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    ModalScript cancelSettings(&modals, "Command2");

    MidiAuditionChannel channel(MidiAuditionChannel::drumChannel);
    channel.Open(nullptr);
    // Counting from here keeps the checks below independent of how many events the failed opens
    // recorded.
    const qsizetype afterOpen = midi.events.size();
    channel.Close();

    // The channel counts as open even after both attempts failed, so Close() goes its usual way
    // and adds a stop, 0x78B9 for the drum channel, and a close.
    QCOMPARE(midi.events.size(), afterOpen + 2);
    QCOMPARE(midi.events.at(afterOpen).message, 0x78B9u);
    QCOMPARE(midi.events.last().kind, RecordingMidiOutput::Event::Close);
}

void tst_midiauditionchannel::failurePathOncePerRunPerDevice_data()
{
    QTest::addColumn<QString>("inSettings"); // the device number confirmed there, or none: cancelled
    QTest::addColumn<QString>("later");      // the device number of the later windows
    QTest::addColumn<bool>("pathAgain");

    // The failure path is remembered by device. In the first three rows the later number has
    // already failed, "2" in the third through the retry after the settings. In the last row "3"
    // has not been tried yet, so its failure is reported anew.
    QTest::newRow("settings cancelled") << QString() << "0" << false;
    QTest::newRow("settings confirmed unchanged") << "0" << "0" << false;
    QTest::newRow("device changed there, failing too") << "2" << "2" << false;
    QTest::newRow("device changed afterwards") << QString() << "3" << true;
}

void tst_midiauditionchannel::failurePathOncePerRunPerDevice()
{
    QFETCH(QString, inSettings);
    QFETCH(QString, later);
    QFETCH(bool, pathAgain);
    ChannelFixture fixture(QStringLiteral("0"));
    auto &midi = fixture.platform.midi;
    auto &dialogs = fixture.platform.dialogs;
    midi.openResult = 2;
    midi.openReason = QStringLiteral("音声出力を開けません（alsa: no card）");
    const int boxes = inSettings.isEmpty() ? 2 : 3; // the failure twice (and "iniファイルを更新しました。")
    for (int box = 0; box < boxes; ++box)
        dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    // Held in an optional so that a second script can replace this one when the failure path is
    // expected again.
    std::optional<ModalScript> settings;
    settings.emplace(&modals, inSettings.isEmpty() ? "Command2" : "Command1", [&inSettings](QWidget *dialog) {
        if (!inSettings.isEmpty())
            dialog->findChild<QLineEdit *>(QStringLiteral("Text4"))->setText(inSettings);
    });
    MidiAuditionChannel first(MidiAuditionChannel::melodyChannel);
    first.Open(nullptr);
    QCOMPARE(modals.size(), 1);
    QCOMPARE(first.silenceText(), QStringLiteral("音が出ません: 音声出力を開けません（alsa: no card）"));

    // The number is changed directly, without the settings dialog, before the later windows open.
    appValues().midiDeviceNumber = later;
    // The difference from this count leaves out the boxes that the first window caused.
    const qsizetype callsBefore = dialogs.calls().size();
    if (pathAgain) {
        dialogs.answerMessage(platform::MessageAnswer::Ok);
        dialogs.answerMessage(platform::MessageAnswer::Ok);
        settings.emplace(&modals, "Command2");
    }
    // Three windows show that the silence lasts beyond the next one. The first window made two
    // attempts; three quiet windows add one each, giving five opens, while one window with the
    // full path adds two, giving four.
    for (int window = 0; window < (pathAgain ? 1 : 3); ++window) {
        MidiAuditionChannel next(MidiAuditionChannel::drumChannel);
        next.Open(nullptr);
        // A window that shows no message still knows why it is silent.
        QCOMPARE(next.silenceText(), first.silenceText());
    }
    QCOMPARE(dialogs.calls().size() - callsBefore, pathAgain ? 2 : 0);
    QCOMPARE(modals.size(), pathAgain ? 2 : 1);
    // Each later window still tries its device: sound that has come back is used.
    QCOMPARE(testing::openedDevices(midi).size(), pathAgain ? 4 : 5);
    // The recorder keeps its reason text, but after a successful open silenceText() must be empty
    // all the same.
    midi.openResult = 0;
    MidiAuditionChannel sounding(MidiAuditionChannel::melodyChannel);
    sounding.Open(nullptr);
    QCOMPARE(sounding.silenceText(), QString());
    QVERIFY(dialogs.errors().isEmpty());
    // No answer may be left over: one that remains would mean that an expected message box never
    // appeared.
    QCOMPARE(dialogs.pendingAnswers(), 0);
}

QTEST_MAIN(tst_midiauditionchannel)
#include "tst_midiauditionchannel.moc"
