// The texts of a document file that need no window: the signature line every saved file
// starts with, and the size display.
#pragma once

#include <QString>

namespace document {

// The size limit: larger files are never loaded.
constexpr qint64 maxFileBytes = 256000;
// What a file of ours holds beyond the text: the signature line with its CR LF, and the
// CR LF after the text.
qint64 ownFileExtraBytes();

// ";Edited by "Quillnote　Ver2.10". Author→" and our credit.
QString SignatureLine();
// Removes a first line that begins with ";Edited", with its line break.
QString withoutSignatureLine(const QString &text);
// The text a file gives the edit buffer: without a first line that begins with ";Edited",
// and for a file this program saved (its own signature line, a CR LF at the end) also
// without the CR LF the save put after the text, so each save writes the same file again.
QString loadedText(const QString &fileText);
// The text as the edit buffer holds it: every kind of line break becomes CR LF.
QString asBufferText(const QString &text);
// The bytes of a file that count against the size limit: the text this program wrote,
// without its own signature line and the line end it added; every byte of any other file.
// The rule needs only the file's size, its first bytes (the signature line's length will
// do) and its last two bytes.
qint64 countedBytes(qint64 fileSize, const QByteArray &firstBytes, const QByteArray &lastBytes);
qint64 countedBytes(const QByteArray &fileBytes);
// What a saved file holds: the signature line, CR LF, the text, CR LF.
QString fileText(const QString &bufferText);
// " 1023Bytes", " 1.KB", " 1.5KB", " 1.1719KB".
QString sizeDisplayText(qsizetype bytes);

} // namespace document
