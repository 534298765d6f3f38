// Opening a file for reading only when it is a regular file: a named pipe or a device given
// as a song would otherwise block the program, or do worse, on open or read.
#pragma once

#include <QString>

class QFile;

namespace platform {

// Why path is no regular file to read (missing, a folder, a pipe, a device); empty when it
// is one. Symbolic links are followed.
QString notRegularFileReason(const QString &path);
// Opens file on path for reading when it is a regular file, without ever waiting on it;
// false with the reason otherwise.
bool openRegularFile(QFile &file, const QString &path, QString *error);

} // namespace platform
