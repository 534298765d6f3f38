// Reading and writing document files: CP932 bytes on disk, the size limit, atomic writes.
#pragma once

#include <QString>

namespace document {

struct ReadResult {
    enum Status { Read, TooLarge, Failed };
    Status status = Failed;
    QString text;
    QString error;
    // First byte that is not CP932, or -1; such bytes read as U+FFFD.
    qsizetype firstInvalidByte = -1;
};

ReadResult readFile(const QString &path);
// Writes the text as CP932 through a new file that then replaces the old one, or in place
// when the folder takes no new file.
bool writeFile(const QString &path, const QString &text, QString *error);

} // namespace document
