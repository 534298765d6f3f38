// The player's eight start-up switches: their settings keys, switch texts and captions.
#pragma once

#include <QString>
#include <array>

struct PlayOption {
    const char *key;        // in section "Muse"
    const char *switchText; // appended to the play command line, and stored when on
    const char *caption;    // of its check box in the playback options dialog
};

// In the order the switches are appended and the check boxes stand.
const std::array<PlayOption, 8> &playOptions();

QString playOptionKey(const PlayOption &option);
// A switch is on when its key holds any text.
bool playOptionOn(const PlayOption &option);
// The switch texts of the options that are on, in order, read afresh from the settings.
QString playSwitches();
