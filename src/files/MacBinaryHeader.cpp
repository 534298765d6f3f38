// Field offsets of the MacBinary header. Finder details (type, creator, flags, icon place,
// creation date) are not looked at; they vary from file to file.
#include "files/MacBinaryHeader.h"

#include <QtEndian>

#include <algorithm>

namespace lha {

namespace {

constexpr int nameLengthAt = 0x01;
constexpr int nameAt = 0x02;
constexpr int nameRoom = 63;
constexpr int dataForkAt = 0x53;
constexpr int resourceForkAt = 0x57;
constexpr int modifiedAt = 0x5F;
constexpr int commentLengthAt = 0x63;
// Seconds from 1904, where Mac time starts, to 1970.
constexpr quint32 macEpochOffset = 2082844800u;
// Mac time is local time: the stored date may differ from the entry's by a time zone.
constexpr quint32 widestTimeZone = 14 * 60 * 60;

bool allZero(const QByteArray &block, int from, int to)
{
    return std::all_of(block.constData() + from, block.constData() + to, [](char c) { return c == 0; });
}

quint32 bigEndianAt(const QByteArray &block, int at)
{
    return qFromBigEndian<quint32>(block.constData() + at);
}

} // namespace

qint64 MacBinaryHeader::forkLength(const QByteArray &block, const MacEntry &entry)
{
    if (block.size() < size)
        return -1;
    // Version byte, the two "must be zero" bytes, the comment length and the MacBinary II area.
    if (block.at(0) != 0 || block.at(0x4A) != 0 || block.at(0x52) != 0 || !allZero(block, commentLengthAt, size))
        return -1;

    const int nameLength = quint8(block.at(nameLengthAt));
    if (nameLength > nameRoom || nameLength != entry.fileName.size()
        || block.mid(nameAt, nameLength) != entry.fileName
        || !allZero(block, nameAt + nameLength, nameAt + nameRoom))
        return -1;

    // The header and both forks, padded to whole 128-byte blocks, make up the stored data.
    const quint64 dataFork = bigEndianAt(block, dataForkAt);
    const quint64 resourceFork = bigEndianAt(block, resourceForkAt);
    const quint64 padded = (dataFork + resourceFork + size + 127) & ~quint64(127);
    if (padded != entry.length)
        return -1;

    const quint32 macTime = bigEndianAt(block, modifiedAt);
    if (macTime < macEpochOffset)
        return -1;
    const quint32 modified = macTime - macEpochOffset;
    const quint32 apart = modified > entry.modified ? modified - entry.modified : entry.modified - modified;
    if (apart > widestTimeZone)
        return -1;

    return qint64(dataFork > 0 ? dataFork : resourceFork);
}

} // namespace lha
