// Colour values: see the header.
#include "editor/ColourValue.h"

#include <algorithm>

namespace colourvalue {

namespace {

constexpr qulonglong largestValue = 0xFFFFFF;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<QColor> toColour(const QString &value)
{
    // toULongLong alone would also accept a sign or surrounding spaces, so anything but plain
    // digits is turned away first.
    if (value.isEmpty() || !std::all_of(value.begin(), value.end(), isDigit))
        return std::nullopt;
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    if (!ok || number > largestValue)
        return std::nullopt;
    // Red comes from the low byte: 255 is pure red, 16711680 (0xFF0000) pure blue. toText packs
    // the bytes in the same order.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

QString toText(const QColor &colour)
{
    const quint32 number = quint32(colour.red()) | quint32(colour.green()) << 8
                           | quint32(colour.blue()) << 16;
    return QString::number(number);
}

} // namespace colourvalue
