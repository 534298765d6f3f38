// Tests of the Linux MIDI output that need no sound card: the device list, the bytes a short
// message becomes on an ALSA port, and the opens that must fail (no such device, no SoundFont).
#include "platform/AlsaMidiPort.h"
#include "platform/LinuxMidiOutput.h"
#include "platform/Settings.h"
#include "support/TestPlatform.h"

#include <QtTest>

using platform::AlsaMidiPort;
using platform::LinuxMidiOutput;

using Bytes = std::vector<unsigned char>;
// QTest passes its data columns through the meta-type system, which has to know the vector type.
Q_DECLARE_METATYPE(Bytes)

class tst_linuxmidioutput : public QObject {
    Q_OBJECT

private slots:
    void builtInSynthIsDeviceZero();
    void portBytes_data();
    void portBytes();
    void missingDevicesFailToOpen_data();
    void missingDevicesFailToOpen();
    void missingSoundFontFailsToOpen();
};

void tst_linuxmidioutput::builtInSynthIsDeviceZero()
{
    LinuxMidiOutput output;
    const int count = output.deviceCount();
    // The built-in synth takes device 0 and the ALSA ports follow from 1, which makes the count
    // one more than the number of ports.
    QCOMPARE(count, 1 + int(AlsaMidiPort::portNames().size())); // only the synth without a sequencer
    QCOMPARE(output.deviceName(0), QStringLiteral("内蔵シンセサイザー (FluidSynth)"));
    // The mapper has a name at -1 but is not part of the count.
    QCOMPARE(output.deviceName(-1), QStringLiteral("MIDI Mapper"));
    for (int device = 1; device < count; ++device)
        QVERIFY(!output.deviceName(device).isEmpty());
}

void tst_linuxmidioutput::portBytes_data()
{
    QTest::addColumn<quint32>("message");
    QTest::addColumn<Bytes>("bytes");
    // The bytes are taken from the low end upwards. The zero at the end is sent as well, because
    // the status decides the length and not the value of the data.
    QTest::newRow("all sound off") << 0x78B0u << Bytes{0xB0, 0x78, 0x00};
    QTest::newRow("note on, channel 10") << 0x642499u << Bytes{0x99, 0x24, 0x64};
    // This has the same shape as the first row, but a program change carries one data byte, so no
    // third byte may follow.
    QTest::newRow("program change is two bytes") << 0x02C0u << Bytes{0xC0, 0x02};
    QTest::newRow("channel pressure is two bytes") << 0x40D3u << Bytes{0xD3, 0x40};
    QTest::newRow("pitch bend") << 0x4000E0u << Bytes{0xE0, 0x00, 0x40};
    QTest::newRow("song select") << 0x05F3u << Bytes{0xF3, 0x05};
    // A system reset is a status byte without data.
    QTest::newRow("reset") << 0xFFu << Bytes{0xFF};
}

void tst_linuxmidioutput::portBytes()
{
    QFETCH(quint32, message);
    QFETCH(Bytes, bytes);
    QCOMPARE(AlsaMidiPort::bytesOf(message), bytes);
}

void tst_linuxmidioutput::missingDevicesFailToOpen_data()
{
    QTest::addColumn<int>("device");
    QTest::newRow("below the mapper") << -2;
    // A number far above what a machine would have as ports, so the test does not depend on the
    // hardware.
    QTest::newRow("past the last port") << 4000;
}

void tst_linuxmidioutput::missingDevicesFailToOpen()
{
    QFETCH(int, device);
    LinuxMidiOutput output;
    // An arbitrary start value, which shows below that a failed open leaves the caller's handle
    // untouched.
    platform::MidiOutput::Handle handle = 77;
    QString reason;
    QCOMPARE(output.open(device, &handle, &reason), LinuxMidiOutput::badDevice);
    QCOMPARE(handle, 77);
    // Past the last port the sequencer is asked; without one (no sound card) it says so.
    const bool noSequencer = reason.startsWith(QStringLiteral("ALSA シーケンサーを使えません（"));
    // Device -2 must give the plain message. Only a positive number may report the missing
    // sequencer instead, and as that opening is 18 characters long, a size above 20 demands some
    // detail after the bracket.
    QVERIFY2(reason == QStringLiteral("そのMIDIデバイスはありません。")
                 || (device > 0 && noSequencer && reason.size() > 20),
             qPrintable(reason));
}

void tst_linuxmidioutput::missingSoundFontFailsToOpen()
{
    testing::TestPlatform fake;
    const QString soundFont = fake.root() + QStringLiteral("/none.sf2");
    // The path must be stored before the open, which reads it to find the SoundFont.
    WriteSetting(QStringLiteral("MIDI-Device"), QStringLiteral("SoundFont"), soundFont);
    LinuxMidiOutput output;
    platform::MidiOutput::Handle handle = 0;
    // Device 0 and the mapper both end at the built-in synth, so both name the missing file.
    for (const int device : {0, -1}) {
        QString reason;
        QCOMPARE(output.open(device, &handle, &reason), LinuxMidiOutput::noDriver);
        QCOMPARE(reason, QStringLiteral("SoundFont %1 がありません。").arg(soundFont));
    }
    // A caller may pass null for the reason and still gets the error code.
    QCOMPARE(output.open(0, &handle, nullptr), LinuxMidiOutput::noDriver);
}

QTEST_GUILESS_MAIN(tst_linuxmidioutput)
#include "tst_linuxmidioutput.moc"
