// The player's eight start-up switches: their settings keys, switch texts and captions.
#pragma once

#include "platform/SettingsKeys.h"

#include <QString>
#include <array>

struct PlayOption {
    int number;             // of its settings key, "Muse-PlayOption_<number>"
    const char *switchText; // appended to the play command line, and stored when on
    const char *caption;    // of its check box in the playback options dialog
};

// In the order the switches are appended and the check boxes stand.
const std::array<PlayOption, settings::keys::playOptionCount> &playOptions();

// A switch is on when its key holds any text.
bool playOptionOn(const PlayOption &option);
bool storePlayOption(const PlayOption &option, bool on);
// The switch texts of the options that are on, in order, read afresh from the settings.
QString playSwitches();
