// Small LHA archives made in tests with stored (-lh0-) data, so that a test can choose exact
// names (raw CP932 bytes included), contents, and for level-2 headers the system and time.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace testing {

// CRC-16 as LHA stores it; crc carries on from an earlier part of the data.
inline quint16 lhaCrc16(const QByteArray &data, quint16 crc = 0)
{
    static const QList<quint16> table = [] {
        QList<quint16> t(256);
        for (int i = 0; i < 256; ++i) {
            quint16 value = quint16(i);
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? quint16((value >> 1) ^ 0xA001) : quint16(value >> 1);
            t[i] = value;
        }
        return t;
    }();
    for (const char byte : data)
        crc = quint16((crc >> 8) ^ table.at((crc ^ quint8(byte)) & 0xFF));
    return crc;
}

inline void appendLittleEndian(QByteArray *bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes->append(char((value >> (8 * i)) & 0xFF));
}

// One entry: its stored name (with "\" as separator, as MS-DOS tools write it) and its data.
using StoredEntry = QPair<QByteArray, QByteArray>;

// One level-0 entry: header, then the data as stored.
inline QByteArray levelZeroEntry(const QByteArray &name, const QByteArray &method, const QByteArray &stored,
                                 quint32 originalSize, quint16 crc)
{
    QByteArray header = method;
    appendLittleEndian(&header, quint32(stored.size()), 4);
    appendLittleEndian(&header, originalSize, 4);
    appendLittleEndian(&header, 0x5D941EAF, 4); // MS-DOS date and time
    header += char(0x20);                       // attribute: archive
    header += char(0);                          // header level
    header += char(name.size());
    header += name;
    appendLittleEndian(&header, crc, 2);
    quint8 sum = 0;
    for (const char byte : header)
        sum = quint8(sum + quint8(byte));
    return char(header.size()) + (char(sum) + header) + stored;
}

// method replaces "-lh0-" in every header, for archives with a method nobody knows.
inline QByteArray storedArchive(const QList<StoredEntry> &entries, const QByteArray &method = "-lh0-")
{
    QByteArray archive;
    for (const StoredEntry &entry : entries)
        archive += levelZeroEntry(entry.first, method, entry.second, quint32(entry.second.size()),
                                  lhaCrc16(entry.second));
    return archive + QByteArray(1, '\0');
}

// Bits written most significant first, as -lh5- streams hold them.
class BitWriter {
public:
    void put(quint32 value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            m_bits += char((value >> i) & 1);
    }
    QByteArray bytes() const
    {
        QByteArray bytes((m_bits.size() + 7) / 8, '\0');
        for (qsizetype i = 0; i < m_bits.size(); ++i)
            bytes[i / 8] = char(bytes.at(i / 8) | (m_bits.at(i) << (7 - i % 8)));
        return bytes;
    }

private:
    QByteArray m_bits;
};

// Each -lh5- block of this stream is 65535 copies of 256 times the byte before: its code
// tables hold one code each, which takes no bits, so 7 bytes of a block unpack to 16776960
// bytes. At the start of a stream the byte before is a blank.
constexpr quint32 blanksPerBlock = 65535u * 256u;

inline void putBlankBlocks(BitWriter *bits, int blocks)
{
    for (int b = 0; b < blocks; ++b) {
        bits->put(65535, 16);               // commands in the block
        bits->put(0, 5), bits->put(0, 5);   // length tree: one code
        bits->put(0, 9), bits->put(509, 9); // command tree: one code, copy 256 bytes
        bits->put(0, 4), bits->put(0, 4);   // offset tree: one code, distance 1
    }
}

inline QByteArray blankBlocks(int blocks)
{
    BitWriter bits;
    putBlankBlocks(&bits, blocks);
    return bits.bytes();
}

// An -lh5- stream of data (at most 65535 bytes) as literals, each byte its own 8-bit code,
// then that many blocks repeating its last byte.
inline QByteArray literalsThenRepeats(const QByteArray &data, int blocks)
{
    BitWriter bits;
    bits.put(quint32(data.size()), 16);
    bits.put(0, 5), bits.put(10, 5);  // length tree: one code, length 8 for every command
    bits.put(256, 9);                 // command tree: the 256 literals, 8 bits each
    bits.put(0, 4), bits.put(0, 4);   // offset tree: one code (no copies follow)
    for (const char byte : data)
        bits.put(quint8(byte), 8);
    putBlankBlocks(&bits, blocks);
    return bits.bytes();
}

// An entry's name and its number of blank blocks.
using BlankEntry = QPair<QByteArray, int>;

// Entries named as given, each of that many blank blocks, with the right sizes and CRCs.
inline QByteArray blankArchive(const QList<BlankEntry> &entries)
{
    QByteArray archive;
    for (const auto &[name, blocks] : entries) {
        const quint32 size = quint32(blocks) * blanksPerBlock;
        // A block's blanks, block after block.
        const QByteArray block(blanksPerBlock, ' ');
        quint16 crc = 0;
        for (int b = 0; b < blocks; ++b)
            crc = lhaCrc16(block, crc);
        archive += levelZeroEntry(name, "-lh5-", blankBlocks(blocks), size, crc);
    }
    return archive + QByteArray(1, '\0');
}

// One level-2 entry: the system byte (osId) and a Unix time of its own; its folder, when
// given, in an extended header of its own (parts separated by 0xFF).
inline QByteArray levelTwoEntry(const QByteArray &name, const QByteArray &method, const QByteArray &stored,
                                quint32 originalSize, quint16 crc, char osId, quint32 time,
                                const QByteArray &folder = {})
{
    QByteArray header;
    appendLittleEndian(&header, 0, 2); // total size, set below
    header += method;
    appendLittleEndian(&header, quint32(stored.size()), 4);
    appendLittleEndian(&header, originalSize, 4);
    appendLittleEndian(&header, time, 4);
    header += char(0x20);
    header += char(2);
    appendLittleEndian(&header, crc, 2);
    header += osId;
    appendLittleEndian(&header, quint32(name.size() + 3), 2);
    header += char(0x01); // extended header: file name
    header += name;
    if (!folder.isEmpty()) {
        appendLittleEndian(&header, quint32(folder.size() + 3), 2);
        header += char(0x02); // extended header: folder
        header += folder;
    }
    appendLittleEndian(&header, 0, 2); // no further extended header
    header[0] = char(header.size() & 0xFF);
    header[1] = char(header.size() >> 8);
    return header + stored;
}

// Stored entries with level-2 headers.
inline QByteArray levelTwoArchive(const QList<StoredEntry> &entries, char osId, quint32 time)
{
    QByteArray archive;
    for (const StoredEntry &entry : entries)
        archive += levelTwoEntry(entry.first, "-lh0-", entry.second, quint32(entry.second.size()),
                                 lhaCrc16(entry.second), osId, time);
    return archive + QByteArray(1, '\0');
}

// One song inside depth folders named part, one in the other; the path is held in an
// extended header, so it may be far longer than a level-0 name.
inline QByteArray nestedSongArchive(const QByteArray &part, int depth)
{
    QByteArray folder;
    for (int i = 0; i < depth; ++i)
        folder += part + char(0xFF);
    const QByteArray song = "@A\r\no4c4\r\n";
    return levelTwoEntry("song.mus", "-lh0-", song, quint32(song.size()), lhaCrc16(song), 'M', 1700000000, folder)
           + QByteArray(1, '\0');
}

} // namespace testing
