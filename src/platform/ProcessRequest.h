// One outside program to start, resolved once from the command line the program builds:
// what runs, with which words, where, and which of those words name files or folders (so
// they can be translated for a program that sees the disk under other names).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct ProcessRequest {
    QString program;
    QStringList arguments;
    // Empty: the program's own folder for a Windows program, else the editor's folder.
    QString workingFolder;
    // Indexes into arguments, in increasing order.
    QList<qsizetype> fileArguments;
};

} // namespace platform
