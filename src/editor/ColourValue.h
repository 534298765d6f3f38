// Colour values of the settings file: the decimal text of a 24-bit number with red in the
// low byte, then green, then blue.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace colourvalue {

// The settings section of the display colours.
inline const char *const section = "QUILL-Color";

struct ColourKey {
    const char *key;
    const char *firstRunValue; // also what a reader shows for a key that is not configured
};

// The nine display colour keys in the order they are written.
inline constexpr ColourKey keys[] = {
    {"TextBox", "16777215"}, {"TextString", "0"}, {"HEAD", "16711680"},
    {"TEXT", "16512"},       {"STOP", "255"},     {"MARK", "10174208"},
    {"WAVE", "16776960"},    {"DRUM", "33023"},   {"FING", "65280"},
};
inline constexpr int keyCount = int(sizeof(keys) / sizeof(keys[0]));

// The colour a value names; nothing for an empty value and for anything that is not a
// decimal number up to 16777215, so a hand-edited value reads as not configured.
std::optional<QColor> toColour(const QString &value);
QString toText(const QColor &colour);

} // namespace colourvalue
