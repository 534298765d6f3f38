// What the tablature window computes without its widgets: the open strings of guitar and
// bass, the MUSE note text of a fret in each naming system, the note a fret sounds, the chord
// line of the six strings and the naming system a stored setting chooses.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

enum class TabMode { Guitar, Bass };
enum class NamingSystem { X0, X1, X2 };

class TabNotes {
public:
    static constexpr int rowCount = 6;
    static constexpr int fretCount = 18;
    // The top row a bass has; the rows above it stay empty in bass mode.
    static constexpr int firstBassRow = 3;

    // MIDI note of the open string of row 1–6 (row 1 on top); nothing for the two rows a bass
    // has not.
    static std::optional<int> openString(TabMode mode, int row);
    // Caption of the row's string label; empty for a row the mode hides.
    static QString stringLabel(TabMode mode, int row);
    // "o", the octave digit, the pitch-class letter with "+" for a sharp or "=" for a natural.
    static QString noteText(int note, NamingSystem system);
    // The slot text a fret gives: empty for a row the mode has not.
    static QString fretText(TabMode mode, int row, int fret, NamingSystem system);
    // The note a fret sounds. It always comes from the guitar strings, so a bass fret sounds
    // an octave above the note its text names.
    static int auditionNote(int row, int fret);
    // The slots of rows 1–6 joined in brackets; the brackets stay when every slot is empty.
    static QString outputLine(const QStringList &slotTexts);

    // "x0", "x1" or "x2".
    static QString name(NamingSystem system);
    // The system a stored value names, compared exactly after cutting it at the first NUL and
    // to 100 characters; nothing for any other value.
    static std::optional<NamingSystem> fromStored(const QString &stored);
};
