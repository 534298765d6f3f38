// The values the detailed settings dialog edits, read from and written to "quill.ini" in
// the dialog's fixed key order, plus the texts of its MIDI device list.
#pragma once

#include "platform/SettingsKeys.h"

#include <QString>
#include <QStringList>

namespace platform {
class MidiOutput;
}

struct OptionValues {
    QString playerPath;       // "muse"; "NotUse" when the player is not used
    QString converterPath;    // "midmus"
    QString startFolder;      // "directory"
    QString midiDeviceNumber = QStringLiteral("0"); // "MIDI-num"
    bool hideStartupLogo = false;    // "Startup-Logo" = "NotShow"
    bool autoColouring = false;      // "AutoIrowake" = "Yes"
    bool liveColouring = true;       // "LiveColour" not "No"
    bool singleInstance = false;     // "AppPrevInstance" = "Yes"
    bool hideWizardNames = false;    // "sgsd-inst" = "Yes"
    settings::ReloadKey reloadKey = settings::ReloadKey::None; // "Muse-Reload"
    bool reloadReturn = true;        // "ReloadReturn" not "No"
    bool saveReload = false;         // "SaveReload" = "Yes"
    bool playHeader = true;          // "PlayHeader" not "No"
    bool lineNumbers = true;         // "LineNumbers" not "No"

    static OptionValues read();
    // False when the settings file did not take every value.
    bool write() const;
};

// Entry k names device k - 1 (device -1 is the mapper): "k:)⇒name", for k = 0 … count.
QStringList midiDeviceEntries(const platform::MidiOutput &output);
