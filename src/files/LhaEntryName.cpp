// Entry paths from raw LHA headers. The base header holds the name at levels 0 and 1;
// extended headers (levels 1 to 3) may add a file name (type 1) and a folder (type 2).
#include "files/LhaEntryName.h"

#include "core/Cp932.h"

#include <QList>

namespace lha {

namespace {

constexpr char fileNameHeader = 0x01;
constexpr char folderHeader = 0x02;
// Folder parts in extended headers are separated by 0xFF.
constexpr char extendedSeparator = char(0xFF);

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isSeparator(char byte)
{
    return byte == '/' || byte == '\\' || byte == extendedSeparator;
}

quint32 readLittleEndian(const QByteArray &bytes, qsizetype offset, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// Splits at the single-byte characters for which split() is true; the second byte of a
// double-byte character never splits.
template<typename Predicate>
QList<QByteArray> splitCharacters(const QByteArray &bytes, Predicate split)
{
    QList<QByteArray> parts(1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes.at(i);
        if (isLeadByte(quint8(byte)) && i + 1 < bytes.size()) {
            parts.last() += bytes.mid(i, 2);
            ++i;
        } else if (split(byte)) {
            parts.append(QByteArray());
        } else {
            parts.last() += byte;
        }
    }
    return parts;
}

struct StoredPath {
    QByteArray folder;
    QByteArray name;
    bool complete = true;
};

// Reads the extended headers starting with the size field at offset; each header's size
// counts its type byte, its data and the size field of the next one.
void readExtendedHeaders(const QByteArray &raw, qsizetype offset, int sizeWidth, StoredPath *path)
{
    if (offset + sizeWidth > raw.size())
        return;
    quint32 size = readLittleEndian(raw, offset, sizeWidth);
    offset += sizeWidth;
    while (size != 0) {
        if (size < quint32(1 + sizeWidth) || offset + qsizetype(size) > raw.size())
            return;
        const QByteArray data = raw.mid(offset + 1, size - 1 - sizeWidth);
        if (raw.at(offset) == fileNameHeader)
            path->name = data;
        else if (raw.at(offset) == folderHeader)
            path->folder = data;
        offset += size;
        size = readLittleEndian(raw, offset - sizeWidth, sizeWidth);
    }
}

StoredPath storedPath(const QByteArray &raw, int headerLevel)
{
    StoredPath path;
    if (headerLevel <= 1) {
        if (raw.size() < 22 || raw.size() < 22 + quint8(raw.at(21))) {
            path.complete = false;
            return path;
        }
        const int nameLength = quint8(raw.at(21));
        path.name = raw.mid(22, nameLength);
        if (headerLevel == 1)
            readExtendedHeaders(raw, 22 + nameLength + 3, 2, &path); // after CRC and system byte
    } else if (headerLevel == 2) {
        readExtendedHeaders(raw, 24, 2, &path);
    } else {
        readExtendedHeaders(raw, 28, 4, &path);
    }
    return path;
}

// The first separator outside double-byte characters, or 0 when there is none.
char firstSeparator(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isLeadByte(quint8(bytes.at(i))))
            ++i;
        else if (isSeparator(bytes.at(i)))
            return bytes.at(i);
    }
    return 0;
}

bool isDrive(const QByteArray &part)
{
    if (part.size() != 2 || part.at(1) != ':')
        return false;
    const char letter = char(part.at(0) | 0x20);
    return letter >= 'a' && letter <= 'z';
}

bool decodeParts(const QList<QByteArray> &rawParts, QStringList *parts)
{
    for (const QByteArray &part : rawParts) {
        if (part.contains('\0'))
            return false;
        parts->append(core::cp932::decode(part).text);
    }
    return true;
}

// Resolves "." and ".." inside the path; ".." at the top is dropped, so nothing climbs out.
QStringList cleaned(const QStringList &parts)
{
    QStringList result;
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!result.isEmpty())
                result.removeLast();
            continue;
        }
        result.append(part);
    }
    return result;
}

bool hasLowerCaseLetter(const QStringList &parts)
{
    for (const QString &part : parts) {
        for (const QChar c : part) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                return true;
        }
    }
    return false;
}

// MS-DOS tools store names in capitals; like other unpackers, such names come out in lower
// case. Only ASCII letters change, never a character of a double-byte name.
void lowerDosCapitals(QStringList *parts)
{
    if (hasLowerCaseLetter(*parts))
        return;
    for (QString &part : *parts) {
        for (QChar &c : part) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
}

} // namespace

EntryName entryName(const QByteArray &rawHeader, int headerLevel, char osType, bool directoryEntry)
{
    EntryName entry;
    const StoredPath stored = storedPath(rawHeader, headerLevel);
    QByteArray full = stored.folder;
    if (!full.isEmpty())
        full += extendedSeparator;
    full += stored.name;

    QByteArray target;
    if (directoryEntry) {
        const QList<QByteArray> linkParts = splitCharacters(full, [](char c) { return c == '|'; });
        if (linkParts.size() > 1) {
            entry.isLink = true;
            full = linkParts.first();
            target = linkParts.mid(1).join('|');
        }
    }

    const char separator = firstSeparator(full);
    if (separator == '/' || (separator == extendedSeparator && osType == 'U'))
        entry.separator = QLatin1Char('/');
    QList<QByteArray> rawParts = splitCharacters(full, isSeparator);
    if (!rawParts.isEmpty() && isDrive(rawParts.first()))
        rawParts.removeFirst();
    QStringList parts;
    entry.valid = stored.complete && decodeParts(rawParts, &parts);
    entry.parts = cleaned(parts);
    if (headerLevel == 0 || osType == 'M' || osType == 0)
        lowerDosCapitals(&entry.parts);

    if (entry.isLink) {
        const QList<QByteArray> targetParts = splitCharacters(target, isSeparator);
        QStringList decoded;
        entry.valid = decodeParts(targetParts, &decoded) && entry.valid && !target.isEmpty();
        if (!target.isEmpty() && isSeparator(target.at(0)))
            entry.linkTarget.append(QStringLiteral("/"));
        for (const QString &part : decoded) {
            if (!part.isEmpty() && part != QLatin1String("."))
                entry.linkTarget.append(part);
        }
    }
    return entry;
}

bool linkStaysInside(const QStringList &linkFolder, const QStringList &target)
{
    qsizetype climbs = 0;
    while (climbs < target.size() && target.at(climbs) == QLatin1String(".."))
        ++climbs;
    if (climbs > linkFolder.size())
        return false;
    for (qsizetype i = climbs; i < target.size(); ++i) {
        const QString &part = target.at(i);
        if (part == QLatin1String("..") || part == QLatin1String("/") || part.isEmpty())
            return false;
    }
    return true;
}

} // namespace lha
