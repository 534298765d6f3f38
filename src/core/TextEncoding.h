// The encodings a document file may be in, how one is recognised on reading, and the bytes
// of a text in each. Shift-JIS (CP932) is the program's own; UTF-8 (with or without its
// byte-order mark) and UTF-16 with a mark are read and written back as they came.
#pragma once

#include "core/Cp932.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace core::encoding {

enum class Encoding { ShiftJis, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// Every encoding in the order a choice offers them.
QList<Encoding> all();
// "Shift-JIS", "UTF-8", "UTF-8 BOM", "UTF-16 LE", "UTF-16 BE".
QString displayName(Encoding encoding);

struct Decoded {
    QString text;
    Encoding encoding = Encoding::ShiftJis;
    // Offset of the first byte that does not belong to the encoding, or -1. Such bytes
    // read as U+FFFD.
    qsizetype firstInvalidByte = -1;
};

// A byte-order mark decides; without one, text that is valid UTF-8 with non-ASCII
// characters but not valid Shift-JIS is UTF-8; everything else (pure ASCII, text valid in
// both, text valid in neither) is Shift-JIS.
Decoded decode(const QByteArray &bytes);
// The file's bytes, byte-order mark included. Characters Shift-JIS cannot hold become "?".
QByteArray encode(const QString &text, Encoding encoding);
// The distinct characters the encoding cannot hold (only Shift-JIS lacks any).
QString unencodable(const QString &text, Encoding encoding);

// encode() and unencodable() from one conversion of the text, for a save that checks
// before it writes.
using Encoded = cp932::Encoded;
Encoded encodeChecked(const QString &text, Encoding encoding);

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points
// past U+10FFFF included), or -1.
qsizetype firstInvalidUtf8Byte(const QByteArray &bytes);

} // namespace core::encoding
