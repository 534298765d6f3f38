// Unpacks a whole LHA archive into a folder, in-process with the lhasa decoders. Nothing is
// written outside the folder: paths are cleaned, links may only point inside it, no file or
// folder is ever reached through a link, and a file appears under its name only after its
// CRC has been checked.
#pragma once

#include <QString>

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
    };

    // Unpacks every entry of the archive into folder, which must exist. Returns Success or the
    // code of the first failure; what was unpacked before a failure stays in the folder.
    static quint32 unpack(const QString &archivePath, const QString &folder);

    // A file is written under a name with this start before it takes its own name. The start
    // holds a random part chosen once per run, so no archive can name a file of its own so.
    static QByteArray temporaryPrefix();
};
