// Conversion between MIDI and MUSE files by the outside converter and the player.
#pragma once

class QWidget;

// Runs the converter on a MIDI file the user picks and moves its output to the MUSE file
// name the user confirms. Dialogs and messages are shown over owner.
void ConvertMidiToMuse(QWidget *owner);
// Starts the player's MIDI export on a MUSE file the user picks.
void ExportMuseToMidi(QWidget *owner);
