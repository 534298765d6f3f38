// Settings that start-up copies into memory and the detailed settings dialog refreshes.
#pragma once

#include <QString>

struct AppValues {
    QString playerPath;          // "muse"
    QString playerCommandPrefix; // player path + the quoted temporary MUSE file
    QString converterPath;       // "midmus"
    QString startFolder;         // "directory"
    QString midiDeviceNumber = QStringLiteral("0"); // "MIDI-num"
    QString wizardNameSwitch;    // "sgsd-inst"
    QString reloadKey;           // "Muse-Reload"

    // The player menu and buttons are usable only with a player path that is not "NotUse".
    bool playerUsable() const;
    bool converterUsable() const { return !converterPath.isEmpty(); }
};

// The one set of program-wide values.
AppValues &appValues();

// Path of the temporary MUSE file handed to the player, "<windows folder>/temp/musetemp.mus".
QString tempMuseFilePath();
// Player path, a blank, the quoted temporary MUSE file and a blank, so that switches
// appended to it stay apart from the file name.
QString buildPlayerCommandPrefix(const QString &playerPath);
