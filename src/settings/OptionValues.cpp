// Reading and writing the detailed settings: see the header.
#include "settings/OptionValues.h"

#include "platform/MidiOutput.h"

// Carries the detailed settings between the settings accessors and one plain struct, and builds
// the texts of the MIDI device list. Reading and writing cover the same fields, so a field added
// to one belongs in the other too. The startup logo is negated in both directions, because the
// setting says shown and the struct says hidden.
OptionValues OptionValues::read()
{
    OptionValues values;
    values.hideStartupLogo = !settings::startupLogoShown();
    values.autoColouring = settings::autoColouringOn();
    values.liveColouring = settings::liveColouringOn();
    values.singleInstance = settings::singleInstanceOn();
    values.hideWizardNames = settings::wizardNamesHidden();
    values.reloadKey = settings::reloadKey();
    values.reloadReturn = settings::reloadReturnOn();
    values.saveReload = settings::saveReloadOn();
    values.playHeader = settings::playHeaderOn();
    values.lineNumbers = settings::lineNumbersShown();
    values.playerPath = settings::playerPath();
    values.converterPath = settings::converterPath();
    values.startFolder = settings::startFolder();
    values.midiDeviceNumber = settings::midiDeviceNumber();
    return values;
}

bool OptionValues::write() const
{
    // Every key is tried, also after one has failed.
    bool stored = true;
    // The &= operator on bools still calls the setter when stored is already false; a && chain
    // would skip the remaining keys.
    stored &= settings::setPlayerPath(playerPath);
    stored &= settings::setConverterPath(converterPath);
    stored &= settings::setStartFolder(startFolder);
    stored &= settings::setMidiDeviceNumber(midiDeviceNumber);
    stored &= settings::setStartupLogoShown(!hideStartupLogo);
    stored &= settings::setAutoColouringOn(autoColouring);
    stored &= settings::setLiveColouringOn(liveColouring);
    stored &= settings::setSingleInstanceOn(singleInstance);
    stored &= settings::setWizardNamesHidden(hideWizardNames);
    stored &= settings::setReloadKey(reloadKey);
    stored &= settings::setReloadReturnOn(reloadReturn);
    stored &= settings::setSaveReloadOn(saveReload);
    stored &= settings::setPlayHeaderOn(playHeader);
    stored &= settings::setLineNumbersShown(lineNumbers);
    return stored;
}

QStringList midiDeviceEntries(const platform::MidiOutput &output)
{
    QStringList entries;
    const int count = output.deviceCount();
    // The bound is inclusive because entry 0 is the mapper: two devices give entries 0, 1 and 2,
    // named after devices -1, 0 and 1.
    for (int entry = 0; entry <= count; ++entry)
        entries.append(QString::number(entry) + QStringLiteral(":)⇒") + output.deviceName(entry - 1));
    return entries;
}
