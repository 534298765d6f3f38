// Document encodings: see the header.
#include "core/TextEncoding.h"

#include <QStringEncoder>

namespace core::encoding {
namespace {

// Shared by both directions: decode recognises these marks and encode puts them back, so a marked
// file keeps its mark when saved.
const QByteArray utf8Mark("\xEF\xBB\xBF", 3);
const QByteArray utf16LeMark("\xFF\xFE", 2);
const QByteArray utf16BeMark("\xFE\xFF", 2);

bool hasNonAscii(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return true;
    }
    return false;
}

// UTF-16 after its mark; a lone surrogate and a last odd byte read as U+FFFD. A second
// mark is text and stays.
Decoded decodeUtf16(const QByteArray &body, Encoding encoding)
{
    const bool little = encoding == Encoding::Utf16Le;
    // Joins two bytes in file order: 41 30 gives U+3041 little-endian and U+4130 big-endian.
    // Without the unsigned casts a byte from 0x80 up could be sign-extended and spoil the other
    // half.
    auto unit = [&body, little](qsizetype index) {
        const auto first = static_cast<unsigned char>(body[2 * index]);
        const auto second = static_cast<unsigned char>(body[2 * index + 1]);
        return little ? char16_t(first | second << 8) : char16_t(first << 8 | second);
    };
    Decoded decoded;
    decoded.encoding = encoding;
    // Rounds down, so a last odd byte stays out of the loop and is handled after it; the reserve
    // has room for its U+FFFD.
    const qsizetype units = body.size() / 2;
    decoded.text.reserve(units + 1);
    for (qsizetype index = 0; index < units; ++index) {
        const char16_t value = unit(index);
        // The bounds test must come before the look at the next unit. A high surrogate in last
        // place fails it and is treated as lone.
        if (QChar::isHighSurrogate(value) && index + 1 < units && QChar::isLowSurrogate(unit(index + 1))) {
            decoded.text += QChar(value);
            // Steps over the low half too, or the next round would take it for a lone surrogate.
            decoded.text += QChar(unit(++index));
        } else if (QChar::isSurrogate(value)) {
            // Only the first fault is kept. The leading 2 is the mark the caller cut off: a lone
            // surrogate at index 2 is reported at file byte 2 + 4 = 6.
            if (decoded.firstInvalidByte < 0)
                decoded.firstInvalidByte = 2 + 2 * index;
            decoded.text += QChar(QChar::ReplacementCharacter);
        } else {
            decoded.text += QChar(value);
        }
    }
    if (body.size() % 2) {
        if (decoded.firstInvalidByte < 0)
            decoded.firstInvalidByte = 2 + body.size() - 1;
        decoded.text += QChar(QChar::ReplacementCharacter);
    }
    return decoded;
}

} // namespace

QList<Encoding> all()
{
    return {Encoding::ShiftJis, Encoding::Utf8, Encoding::Utf8Bom, Encoding::Utf16Le, Encoding::Utf16Be};
}

QString displayName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf8Bom: return QStringLiteral("UTF-8 BOM");
    case Encoding::Utf16Le: return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16Be: return QStringLiteral("UTF-16 BE");
    case Encoding::ShiftJis: break;
    }
    return QStringLiteral("Shift-JIS");
}

// Checks one whole sequence at a time and reports the offset of its lead byte, even when a later
// byte is at fault: 41 E3 81 gives 1, as the sequence started there is cut short.
qsizetype firstInvalidUtf8Byte(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (at < size) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        int length = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // C0 and C1 could only begin overlong forms, so they fall through to the invalid
            // branch.
            length = 2, value = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07, smallest = 0x10000;
        } else {
            return at;
        }
        // Keeps the loop below from reading past the end.
        if (at + length > size)
            return at;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            if ((next & 0xC0) != 0x80)
                return at;
            // Each continuation byte adds six bits: E3 81 82 goes from 3 to 0xC1 to 0x3042.
            value = value << 6 | (next & 0x3F);
        }
        // Catches what the byte ranges let through: E0 80 80 is an overlong 0, ED A0 80 a
        // surrogate, F4 90 80 80 is 0x110000.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return at;
        at += length;
    }
    return -1;
}

Decoded decode(const QByteArray &bytes)
{
    if (bytes.startsWith(utf8Mark)) {
        const QByteArray body = bytes.mid(utf8Mark.size());
        const qsizetype invalid = firstInvalidUtf8Byte(body);
        // The check ran on the text after the mark, so its offset is moved back to count from the
        // start of the file: 0 becomes 3, while -1 stays -1.
        return {QString::fromUtf8(body), Encoding::Utf8Bom, invalid < 0 ? -1 : invalid + utf8Mark.size()};
    }
    if (bytes.startsWith(utf16LeMark))
        return decodeUtf16(bytes.mid(2), Encoding::Utf16Le);
    if (bytes.startsWith(utf16BeMark))
        return decodeUtf16(bytes.mid(2), Encoding::Utf16Be);
    // Tried before UTF-8, so bytes valid in both stay Shift-JIS. Text valid in neither also ends
    // up here, with the offset cp932 reported.
    const cp932::Decoded shiftJis = cp932::decode(bytes);
    if (!shiftJis.ok() && hasNonAscii(bytes) && firstInvalidUtf8Byte(bytes) < 0)
        return {QString::fromUtf8(bytes), Encoding::Utf8, -1};
    return {shiftJis.text, Encoding::ShiftJis, shiftJis.firstInvalidByte};
}

QByteArray encode(const QString &text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Utf8Bom: return utf8Mark + text.toUtf8();
    // The encoder writes no mark unless told to, so it is put in front here.
    case Encoding::Utf16Le: return utf16LeMark + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    case Encoding::Utf16Be: return utf16BeMark + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    case Encoding::ShiftJis: break;
    }
    return cp932::encode(text);
}

QString unencodable(const QString &text, Encoding encoding)
{
    return encoding == Encoding::ShiftJis ? cp932::unencodable(text) : QString();
}

Encoded encodeChecked(const QString &text, Encoding encoding)
{
    if (encoding != Encoding::ShiftJis)
        return {encode(text, encoding), QString()};
    return cp932::encodeChecked(text);
}

} // namespace core::encoding
