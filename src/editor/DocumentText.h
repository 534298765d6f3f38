// The texts of a document file that need no window: the signature line every saved file
// starts with, and the size display.
#pragma once

#include <QString>

namespace document {

// The size limit: larger files are never loaded.
constexpr qint64 maxFileBytes = 256000;

// ";Edited by "Quillnote　Ver2.10". Author→" and our credit.
QString SignatureLine();
// Removes a first line that begins with ";Edited", with its line break.
QString withoutSignatureLine(const QString &text);
// The text as the edit buffer holds it: every kind of line break becomes CR LF.
QString asBufferText(const QString &text);
// What a saved file holds: the signature line, CR LF, the text, CR LF.
QString fileText(const QString &bufferText);
// " 1023Bytes", " 1.KB", " 1.5KB", " 1.1719KB".
QString sizeDisplayText(qsizetype bytes);

} // namespace document
