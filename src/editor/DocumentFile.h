// Reading and writing document files: the encoding recognised on reading and kept for
// writing, the size limit, atomic writes.
#pragma once

#include "core/TextEncoding.h"

#include <QString>

class QFile;

namespace document {

struct ReadResult {
    enum Status { Read, TooLarge, Failed };
    Status status = Failed;
    QString text;
    QString error;
    core::encoding::Encoding encoding = core::encoding::Encoding::ShiftJis;
    // First byte that does not belong to the encoding, or -1; such bytes read as U+FFFD.
    qsizetype firstInvalidByte = -1;
};

ReadResult readFile(const QString &path);
// The bytes of an open file that count against the size limit, as readFile counts them,
// from the file's two ends only; the file is left at its start.
qint64 countedFileBytes(QFile &file);
// Writes the bytes of a text (core::encoding::encode) through a new file that then
// replaces the old one, or in place when the folder takes no new file; the old file stays
// whole when that fails.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace document
