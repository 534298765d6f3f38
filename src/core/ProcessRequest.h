// One outside program to start: what runs, with which words, where, and which of those
// words name files or folders (so they can be translated for a program that sees the disk
// under other names).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

struct ProcessRequest {
    QString program;
    QStringList arguments;
    // Empty: the program's own folder for a Windows program, else the editor's folder.
    QString workingFolder;
    // Indexes into arguments, in increasing order.
    QList<qsizetype> fileArguments;

    // A file or folder as an argument of its own: no command line is ever built from it, so
    // it reaches the program whole, whatever its name holds.
    void addFile(const QString &path)
    {
        fileArguments.append(arguments.size());
        arguments.append(path);
    }
};

} // namespace core
