// The drum list's fixed tables: the drum sound of each percussion note 25–87, its place in
// the grid, the eleven drum sets and the keys that drum from the keyboard.
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct DrumSet {
    QString caption;  // starts with the set's number counted from 1
    int program;      // the program change that chooses it
};

class DrumTables {
public:
    static constexpr int firstNote = 25;
    static constexpr int lastNote = 87;
    static constexpr int columnCount = 6; // "o1" … "o6"
    static constexpr int rowCount = 12;   // pitch classes 0 … 11

    static bool isDrumNote(int note) { return note >= firstNote && note <= lastNote; }
    // The button caption of a note, empty outside 25–87.
    static QString drumName(int note);
    // Grid place: column 0 is "o1" (note div 12 − 2), row is the pitch class.
    static int column(int note);
    static int row(int note);

    // In the order shown; the first is the initial choice.
    static const QList<DrumSet> &drumSets();

    // The note a typed character drums, or nothing for a key that is not mapped.
    static std::optional<int> noteForKey(QChar key);
};
