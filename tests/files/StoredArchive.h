// Small LHA archives made in tests: level-0 headers with stored (-lh0-) data, so that a
// test can choose exact names (raw CP932 bytes included) and contents.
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

} // namespace testing
