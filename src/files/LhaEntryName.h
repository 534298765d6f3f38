// The path of one LHA archive entry, read from the raw header bytes. Names are CP932, whose
// second bytes include 0x5C and capital letters, so the separators and the case rule are
// applied character by character and never inside a double-byte character.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace lha {

struct EntryName {
    // The cleaned path inside the unpacking folder: no empty, "." or ".." parts, no drive.
    // A folder entry may have no parts at all (the folder itself).
    QStringList parts;
    bool isLink = false;
    // For a link: the target as stored, split at its separators (".." parts kept).
    QStringList linkTarget;
    // False when a name holds a NUL byte or the header is too short to hold its name.
    bool valid = true;
    // The separator to show between parts, as the archive writes them: "/" where it stores
    // "/" (or 0xFF on a Unix system), else the MS-DOS "\\".
    QChar separator = QLatin1Char('\\');
};

// rawHeader is the whole header as stored (extended headers included), headerLevel 0 to 3,
// osType the header's system byte (0 when it has none). directoryEntry is true for "-lhd-"
// entries, the only ones that can be links ("name|target").
EntryName entryName(const QByteArray &rawHeader, int headerLevel, char osType, bool directoryEntry);

// True when target, followed from a link whose folder is linkFolder (parts below the
// unpacking folder), stays inside the unpacking folder. Only leading ".." parts are allowed,
// and no more of them than linkFolder is deep, so other links on the way cannot lead out.
bool linkStaysInside(const QStringList &linkFolder, const QStringList &target);

} // namespace lha
