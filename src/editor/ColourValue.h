// Colour values of the settings file: the decimal text of a 24-bit number with red in the
// low byte, then green, then blue.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace colourvalue {

// The colour a value names; nothing for an empty value and for anything that is not a
// decimal number up to 16777215, so a hand-edited value reads as not configured.
std::optional<QColor> toColour(const QString &value);
QString toText(const QColor &colour);

} // namespace colourvalue
