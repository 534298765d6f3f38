// Unpacks a whole LHA archive into a folder, in-process with the lhasa decoders. Nothing is
// written outside the folder: paths are cleaned, links may only point inside it, no file or
// folder is ever reached through a link, and a file appears under its name only after its
// CRC has been checked (or, for the fork of a Mac entry whose rest would pass the limit,
// once the fork is complete). It runs on any thread; it touches no window.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class LhaUnpacker {
public:
    // Failure codes, shown to the user in hexadecimal.
    enum Code : quint32 {
        Success = 0,
        DataBroken = 0x800C,     // data cut short, in an unknown method or with a wrong CRC
        MakeDirectory = 0x8012,  // a folder could not be made (or a file stands in the way)
        CannotWrite = 0x8013,    // a file or link could not be written
        HeaderBroken = 0x8017,   // a header cut short, unreadable or with an unusable name
        ArchiveOpen = 0x8018,    // the archive could not be opened or read
        NotArchive = 0x8019,     // not a single entry found
        UnsafeLink = 0x801B,     // a link pointing outside, or a path leading through a link
        TooMuchData = 0x8005,    // the data decoded would pass unpackLimit
        Cancelled = 0x8020,      // the progress function asked to stop
        TooDeep = 0x8026,        // a path inside more than depthLimit folders
    };

    // Folders inside one another that an entry may name. Songs are kept a few folders deep;
    // a path much deeper only serves to make trees that are hard to walk and delete.
    static constexpr int depthLimit = 64;

    // The bytes decoded in all, kept or not. Far above any collection of songs, and low
    // enough that an archive packed to expand without end neither fills a disk nor keeps
    // the unpacking busy for long.
    static constexpr qint64 unpackLimit = qint64(64) * 1024 * 1024;

    // A file written, in archive order (a file stored twice is listed once, where it came last).
    struct File {
        QString path;       // below the folder, "/" between its parts
        QString shownName;  // as the archive writes it: "/" or "\" between the parts
        qint64 size = 0;
    };

    // Told, on the unpacking thread, after every entry and every block decoded: the bytes of
    // the archive read and the bytes decoded so far. Returning false stops with Cancelled.
    using Progress = std::function<bool(qint64 archiveRead, qint64 unpacked)>;

    struct Outcome {
        QList<File> files;
        // The errno of the system call whose failure gave MakeDirectory or CannotWrite, else 0.
        int systemError = 0;
    };

    // Unpacks every entry of the archive into folder, which must exist, decoding no more than
    // unpackLimit bytes in all. Returns Success or the code of the first failure; what was
    // unpacked before a failure stays in the folder. outcome, when given, receives the files
    // written and the reason of a failed system call.
    static quint32 unpack(const QString &archivePath, const QString &folder, const Progress &progress = {},
                          Outcome *outcome = nullptr);

    // A file is written under a name with this start before it takes its own name. The start
    // holds a random part chosen once per run, so no archive can name a file of its own so.
    static QByteArray temporaryPrefix();
};
