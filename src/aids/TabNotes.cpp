// The tablature window's note rules: see the header.
#include "aids/TabNotes.h"

#include <array>

namespace {

// Turns a tablature row and fret into a MIDI note number and its text. Rows count from 1, and
// openString decides whether a row exists in the given mode; stringLabel and fretText go through
// it and stay empty when it returns nothing. auditionNote skips that test and reads the guitar
// strings directly.
constexpr std::array<int, TabNotes::rowCount> guitarStrings = {64, 59, 55, 50, 45, 40};
constexpr std::array<int, TabNotes::rowCount> bassStrings = {0, 0, 43, 38, 33, 28};

// Indexed by the numeric value of NamingSystem and then by note modulo 12, so the order of the
// enum must match.
const std::array<QStringList, 3> pitchLetters = {
    QStringList{"d", "d+", "r", "r+", "m", "f", "f+", "s", "s+", "l", "l+", "c"},
    QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"},
    QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "h"},
};

const std::array<QString, TabNotes::rowCount> stringNames = {
    QStringLiteral("１弦"), QStringLiteral("２弦"), QStringLiteral("３弦"),
    QStringLiteral("４弦"), QStringLiteral("５弦"), QStringLiteral("６弦"),
};

bool validRow(int row)
{
    return row >= 1 && row <= TabNotes::rowCount;
}

} // namespace

std::optional<int> TabNotes::openString(TabMode mode, int row)
{
    if (!validRow(row))
        return std::nullopt;
    if (mode == TabMode::Guitar)
        return guitarStrings.at(row - 1);
    // Keeps the two zero fillers of bassStrings from being returned as notes.
    if (row < firstBassRow)
        return std::nullopt;
    return bassStrings.at(row - 1);
}

QString TabNotes::stringLabel(TabMode mode, int row)
{
    if (!openString(mode, row))
        return QString();
    // Bass row 3 takes index 0, so the top bass string is labelled １弦 as well.
    return stringNames.at(mode == TabMode::Guitar ? row - 1 : row - firstBassRow);
}

QString TabNotes::noteText(int note, NamingSystem system)
{
    // Note 64 gives 64 / 12 = 5 and 64 % 12 = 4, hence "o5e=" in X1; the note must not be
    // negative.
    const QString &letter = pitchLetters.at(int(system)).at(note % 12);
    return QLatin1Char('o') + QString::number(note / 12) + letter
           + (letter.endsWith(QLatin1Char('+')) ? QString() : QStringLiteral("="));
}

QString TabNotes::fretText(TabMode mode, int row, int fret, NamingSystem system)
{
    const std::optional<int> open = openString(mode, row);
    return open ? noteText(*open + fret, system) : QString();
}

int TabNotes::auditionNote(int row, int fret)
{
    return guitarStrings.at(row - 1) + fret;
}

QString TabNotes::outputLine(const QStringList &slotTexts)
{
    return QLatin1Char('[') + slotTexts.join(QString()) + QLatin1Char(']');
}

QString TabNotes::name(NamingSystem system)
{
    return QLatin1Char('x') + QString::number(int(system));
}

std::optional<NamingSystem> TabNotes::fromStored(const QString &stored)
{
    const qsizetype nul = stored.indexOf(QChar(0));
    // Without a NUL, indexOf gives -1 and only the limit of 100 applies.
    const QString value = stored.left(nul < 0 ? 100 : qMin<qsizetype>(nul, 100));
    for (NamingSystem system : {NamingSystem::X0, NamingSystem::X1, NamingSystem::X2}) {
        if (value == name(system))
            return system;
    }
    return std::nullopt;
}
