// Settings that start-up copies into memory and the detailed settings dialog refreshes, and
// what the run has learnt since: the folders the file dialogs fall back on, a silent device.
#pragma once

#include "platform/SettingsKeys.h"

#include <QString>
#include <optional>

struct AppValues {
    QString playerPath;          // "muse"
    QString converterPath;       // "midmus"
    QString startFolder;         // "directory"
    QString midiDeviceNumber = QStringLiteral("0"); // "MIDI-num"
    bool wizardNamesHidden = false; // "sgsd-inst"
    settings::ReloadKey reloadKey = settings::ReloadKey::None; // "Muse-Reload"
    QString documentFolder;      // of the edited document's own file; empty when it has none
    QString lastFolder;          // of the file last opened or saved in this run
    // The MIDI device number the user has been through the failure path with in this run:
    // sound windows open it again without the boxes while it stays the chosen number.
    std::optional<QString> silentMidiDevice;

    // The player menu and buttons are usable only with a player path that is not "NotUse".
    bool playerUsable() const;
    bool converterUsable() const { return !converterPath.isEmpty(); }
};

// The one set of program-wide values.
AppValues &appValues();

// Where a file dialog starts: the start folder, else the edited document's folder, else the
// folder last used in this run, else the home folder; a folder that is gone is passed over.
QString fileDialogFolder();
// The folder of a file the user opened or saved becomes the last folder used.
void rememberFileFolder(const QString &path);

// Path of the temporary MUSE file handed to the player, "<windows folder>/temp/musetemp.mus".
QString tempMuseFilePath();
