// The MacBinary wrapping that the Macintosh LHA program puts around a file's data: 128 bytes
// of Finder details, then the data fork and the resource fork. MacBinary has no magic number,
// so a block counts as such a header only when every field that program leaves zero is zero
// and its name, sizes and date agree with the LHA entry; anything else is the file's own data.
#pragma once

#include <QByteArray>

namespace lha {

struct MacEntry {
    QByteArray fileName;     // the entry's name without folders, as stored
    quint64 length = 0;      // the entry's unpacked length, header included
    quint32 modified = 0;    // the entry's time, seconds since 1970 (UTC)
};

class MacBinaryHeader {
public:
    static constexpr int size = 128;

    // The number of bytes after the header that are the file itself (the data fork, or the
    // resource fork when there is no data fork), or -1 when block is no MacBinary header of
    // this entry.
    static qint64 forkLength(const QByteArray &block, const MacEntry &entry);
};

} // namespace lha
