// CP932 (Windows-31J) text: the encoding of documents, settings and signature files.
#pragma once

#include <QByteArray>
#include <QString>

namespace core::cp932 {

struct Decoded {
    QString text;
    // Offset of the first byte that is not CP932 (also a lead byte cut off at the end),
    // or -1 when every byte decoded. Bad bytes come out as U+FFFD.
    qsizetype firstInvalidByte = -1;
    bool ok() const { return firstInvalidByte < 0; }
};

Decoded decode(const QByteArray &bytes);
// Characters CP932 cannot hold are written as "?"; ask unencodable() first where that matters.
QByteArray encode(const QString &text);
// The distinct characters of text that CP932 cannot hold, in order of first appearance.
QString unencodable(const QString &text);

struct Encoded {
    QByteArray bytes;    // as encode() gives them
    QString unencodable; // as unencodable() gives them
};
// Both in one conversion, for a caller that checks the text and then writes the bytes.
Encoded encodeChecked(const QString &text);
// Byte length of text in CP932 (LenMbcs).
qsizetype byteLength(QStringView text);
// The longest start of text, in whole characters, whose CP932 form fits in maxBytes.
QString leftBytes(const QString &text, qsizetype maxBytes);

} // namespace core::cp932
