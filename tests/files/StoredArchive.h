// Small LHA archives made in tests with stored (-lh0-) data, so that a test can choose exact
// names (raw CP932 bytes included), contents, and for level-2 headers the system and time.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace testing {

inline quint16 lhaCrc16(const QByteArray &data)
{
    quint16 crc = 0;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

inline void appendLittleEndian(QByteArray *bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes->append(char((value >> (8 * i)) & 0xFF));
}

// One entry: its stored name (with "\" as separator, as MS-DOS tools write it) and its data.
using StoredEntry = QPair<QByteArray, QByteArray>;

// method replaces "-lh0-" in every header, for archives with a method nobody knows.
inline QByteArray storedArchive(const QList<StoredEntry> &entries, const QByteArray &method = "-lh0-")
{
    QByteArray archive;
    for (const StoredEntry &entry : entries) {
        QByteArray header = method;
        appendLittleEndian(&header, quint32(entry.second.size()), 4); // stored size
        appendLittleEndian(&header, quint32(entry.second.size()), 4); // original size
        appendLittleEndian(&header, 0x5D941EAF, 4);                   // MS-DOS date and time
        header += char(0x20);                                         // attribute: archive
        header += char(0);                                            // header level
        header += char(entry.first.size());
        header += entry.first;
        appendLittleEndian(&header, lhaCrc16(entry.second), 2);
        quint8 sum = 0;
        for (const char byte : header)
            sum = quint8(sum + quint8(byte));
        archive += char(header.size());
        archive += char(sum);
        archive += header;
        archive += entry.second;
    }
    return archive + QByteArray(1, '\0');
}

// Level-2 headers: the system byte (osId) and a Unix time of their own; names have no folder.
inline QByteArray levelTwoArchive(const QList<StoredEntry> &entries, char osId, quint32 time)
{
    QByteArray archive;
    for (const StoredEntry &entry : entries) {
        QByteArray header;
        appendLittleEndian(&header, 0, 2); // total size, set below
        header += "-lh0-";
        appendLittleEndian(&header, quint32(entry.second.size()), 4);
        appendLittleEndian(&header, quint32(entry.second.size()), 4);
        appendLittleEndian(&header, time, 4);
        header += char(0x20);
        header += char(2);
        appendLittleEndian(&header, lhaCrc16(entry.second), 2);
        header += osId;
        appendLittleEndian(&header, quint32(entry.first.size() + 3), 2);
        header += char(0x01); // extended header: file name
        header += entry.first;
        appendLittleEndian(&header, 0, 2); // no further extended header
        header[0] = char(header.size() & 0xFF);
        header[1] = char(header.size() >> 8);
        archive += header;
        archive += entry.second;
    }
    return archive + QByteArray(1, '\0');
}

} // namespace testing
