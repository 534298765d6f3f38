// Reading and writing the detailed settings: see the header.
#include "settings/OptionValues.h"

#include "platform/Settings.h"
#include "platform/MidiOutput.h"

namespace {

const QString museSection = QStringLiteral("Muse");
const QString deviceSection = QStringLiteral("MIDI-Device");
const QString yes = QStringLiteral("Yes");
const QString no = QStringLiteral("No");
const QString downArrow = QStringLiteral("↓");
const QString upArrow = QStringLiteral("↑");

QString yesNo(bool value)
{
    return value ? yes : no;
}

} // namespace

ReloadKeyChoice reloadKeyChoice(const QString &settingValue)
{
    if (settingValue == downArrow)
        return ReloadKeyChoice::Down;
    if (settingValue == upArrow)
        return ReloadKeyChoice::Up;
    return ReloadKeyChoice::None;
}

QString reloadKeySetting(ReloadKeyChoice choice)
{
    switch (choice) {
    case ReloadKeyChoice::Down: return downArrow;
    case ReloadKeyChoice::Up: return upArrow;
    case ReloadKeyChoice::None: break;
    }
    return no;
}

OptionValues OptionValues::read()
{
    OptionValues values;
    values.hideStartupLogo = ReadSetting(museSection, QStringLiteral("Startup-Logo")) == QLatin1String("NotShow");
    values.autoColouring = ReadSetting(museSection, QStringLiteral("AutoIrowake")) == yes;
    values.liveColouring = ReadSetting(museSection, QStringLiteral("LiveColour")) != QLatin1String("No");
    values.singleInstance = ReadSetting(museSection, QStringLiteral("AppPrevInstance")) == yes;
    values.hideWizardNames = ReadSetting(museSection, QStringLiteral("sgsd-inst")) == yes;
    values.reloadKey = reloadKeyChoice(ReadSetting(museSection, QStringLiteral("Muse-Reload")));
    values.playHeader = ReadSetting(museSection, QStringLiteral("PlayHeader")) != no;
    values.playerPath = ReadSetting(museSection, QStringLiteral("muse"));
    values.converterPath = ReadSetting(museSection, QStringLiteral("midmus"));
    values.startFolder = ReadSetting(museSection, QStringLiteral("directory"));
    const QString deviceNumber = ReadSetting(deviceSection, QStringLiteral("MIDI-num"));
    if (!deviceNumber.isEmpty())
        values.midiDeviceNumber = deviceNumber;
    return values;
}

bool OptionValues::write() const
{
    // Every key is tried, also after one has failed.
    bool stored = true;
    stored &= WriteSetting(museSection, QStringLiteral("muse"), playerPath);
    stored &= WriteSetting(museSection, QStringLiteral("midmus"), converterPath);
    stored &= WriteSetting(museSection, QStringLiteral("directory"), startFolder);
    stored &= WriteSetting(deviceSection, QStringLiteral("MIDI-num"), midiDeviceNumber);
    stored &= WriteSetting(museSection, QStringLiteral("Startup-Logo"),
                           hideStartupLogo ? QStringLiteral("NotShow") : QStringLiteral("Show"));
    stored &= WriteSetting(museSection, QStringLiteral("AutoIrowake"), yesNo(autoColouring));
    stored &= WriteSetting(museSection, QStringLiteral("LiveColour"), yesNo(liveColouring));
    stored &= WriteSetting(museSection, QStringLiteral("AppPrevInstance"), yesNo(singleInstance));
    stored &= WriteSetting(museSection, QStringLiteral("sgsd-inst"), wizardNameSwitch());
    stored &= WriteSetting(museSection, QStringLiteral("Muse-Reload"), reloadKeySetting(reloadKey));
    stored &= WriteSetting(museSection, QStringLiteral("PlayHeader"), yesNo(playHeader));
    return stored;
}

QString OptionValues::wizardNameSwitch() const
{
    return yesNo(hideWizardNames);
}

QStringList midiDeviceEntries(const platform::MidiOutput &output)
{
    QStringList entries;
    const int count = output.deviceCount();
    for (int entry = 0; entry <= count; ++entry)
        entries.append(QString::number(entry) + QStringLiteral(":)⇒") + output.deviceName(entry - 1));
    return entries;
}
