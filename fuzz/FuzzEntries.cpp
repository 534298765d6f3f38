// The properties each fuzz target checks. They are kept to what must hold for every input,
// so a report is always a fault and never a matter of taste.
#include "FuzzEntries.h"
#include "LiteralTagWalk.h"

#include "core/Cp932.h"
#include "editor/LiveTagSpans.h"
#include "editor/TagKinds.h"
#include "files/FolderTree.h"
#include "files/LhaUnpacker.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cstring>

namespace fuzzentry {
namespace {

// Runs one input through the settings-file code, the CP932 codec, the tag span search or the LHA
// unpacker, and returns a text naming the first broken property, or an empty one. The helpers in
// the unnamed namespace cut the input into arguments and hold the checks; the public functions
// call them and stop at the first failure. iniFile and lhaArchive work on real files below
// workFolder, which they write afresh at the start of a run, while cp932 and tagSpans stay in
// memory.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure too, so no check runs on a half-written file. The file is closed
// on return, before other code opens the path.
bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// ---- settings file ----

struct IniRequest {
    QString section = QStringLiteral("Quill");
    QString key = QStringLiteral("Key");
    QString value = QStringLiteral("value");
    QString otherKey = QStringLiteral("Other");
    QByteArray file;
};

// Splits the input at its first four NULs. With fewer than four, the whole input becomes the file
// and the names keep their defaults, so a plain settings file is a usable input as well.
IniRequest iniRequest(const QByteArray &input)
{
    IniRequest request;
    const QList<QByteArray> parts = input.split('\0');
    if (parts.size() < 5) {
        request.file = input;
        return request;
    }
    request.section = core::cp932::decode(parts[0]).text;
    request.key = core::cp932::decode(parts[1]).text;
    request.value = core::cp932::decode(parts[2]).text;
    request.otherKey = core::cp932::decode(parts[3]).text;
    // The file is taken by offset because split() also cuts at NULs inside it. For "A NUL B NUL C
    // NUL D NUL x NUL y" the offset is 1+1+1+1 plus 4 separators = 8, and the file is "x NUL y"
    // with its own NUL intact.
    const qsizetype fileStart = parts[0].size() + parts[1].size() + parts[2].size() + parts[3].size() + 4;
    request.file = input.mid(fileStart);
    return request;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Names are matched without the blanks at their ends.
QString withoutEndBlanks(const QString &name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isBlank(name[begin]))
        ++begin;
    while (end > begin && isBlank(name[end - 1]))
        --end;
    return name.mid(begin, end - begin);
}

// A value that reads back as written: no blanks at its ends, no enclosing quotes, no NUL.
bool readsBackAsWritten(const QString &value)
{
    if (value.contains(QChar(0)))
        return false;
    if (!value.isEmpty() && (isBlank(value.front()) || isBlank(value.back())))
        return false;
    return !(value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
             && value.back() == value.front());
}

// Holds for whatever bytes the file contains, so iniFile applies it to values the fuzzer put there
// and not only to those it wrote itself. The length is counted in CP932 bytes, not in characters.
QString checkReadValue(const QString &value)
{
    if (core::cp932::byteLength(value) > 99)
        return QStringLiteral("a value read is longer than 99 bytes");
    if (value.contains(QChar(0)) || value.contains(u'\r') || value.contains(u'\n'))
        return QStringLiteral("a value read holds NUL or a line break");
    return {};
}

// ---- CP932 ----

QString checkDecoding(const QByteArray &bytes)
{
    const core::cp932::Decoded decoded = core::cp932::decode(bytes);
    if (decoded.text.size() > bytes.size())
        return QStringLiteral("decoding made more characters than bytes");
    // -1 is the lowest value accepted and stands for no invalid byte. For empty input it is the
    // only one accepted, because 0 is already past the end. The range must be checked before
    // left() below uses the position.
    if (decoded.firstInvalidByte >= bytes.size() || decoded.firstInvalidByte < -1)
        return QStringLiteral("first invalid byte %1 outside the input").arg(decoded.firstInvalidByte);
    if (decoded.ok() && decoded.text.contains(QChar(0xFFFD)))
        return QStringLiteral("clean decoding produced U+FFFD");
    if (!decoded.ok()) {
        const core::cp932::Decoded head = core::cp932::decode(bytes.left(decoded.firstInvalidByte));
        if (!head.ok() || !decoded.text.startsWith(head.text))
            return QStringLiteral("the bytes before the first invalid one do not decode the same alone");
        // Damaged input ends here: the round trip below is asked only of text that decoded without
        // an invalid byte.
        return {};
    }
    // Text read from a file must save back and read the same.
    if (!core::cp932::unencodable(decoded.text).isEmpty())
        return QStringLiteral("decoded text holds characters CP932 cannot hold: ")
               + quoted(core::cp932::unencodable(decoded.text));
    const QByteArray encoded = core::cp932::encode(decoded.text);
    // Texts are compared, not bytes, because CP932 has characters with more than one byte code;
    // encoding may pick a different code from the one in the input.
    if (core::cp932::decode(encoded).text != decoded.text)
        return QStringLiteral("decoded text does not survive encoding");
    return {};
}

// Units of the character starting at index (a surrogate pair is one character).
qsizetype characterUnits(const QString &text, qsizetype index)
{
    if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return 2;
    return 1;
}

// Takes arbitrary UTF-16, including lone surrogates, and checks that byteLength, encode,
// unencodable and leftBytes agree with one another. byteLength is checked against encode first,
// since the later limits rely on it.
QString checkEncoding(const QString &text, qsizetype maxBytes)
{
    const QByteArray encoded = core::cp932::encode(text);
    if (core::cp932::byteLength(text) != encoded.size())
        return QStringLiteral("byteLength disagrees with the encoded size");
    const QString bad = core::cp932::unencodable(text);
    for (QChar c : bad) {
        if (!text.contains(c))
            return QStringLiteral("unencodable names a character the text does not hold");
    }
    if (!bad.isEmpty() && !encoded.contains('?'))
        return QStringLiteral("unencodable characters were written without \"?\"");

    const QString left = core::cp932::leftBytes(text, maxBytes);
    if (!text.startsWith(left))
        return QStringLiteral("leftBytes is not a start of the text");
    if (core::cp932::byteLength(left) > maxBytes)
        return QStringLiteral("leftBytes is longer than its limit");
    // leftBytes must also be as long as possible. With two 2-byte characters and a limit of 3, the
    // result is one character: adding the next gives 4 bytes, which is over. An empty result would
    // fail, as one character needs only 2 bytes.
    if (left.size() < text.size()) {
        const QString longer = text.left(left.size() + characterUnits(text, left.size()));
        if (core::cp932::byteLength(longer) <= maxBytes)
            return QStringLiteral("leftBytes stopped before a character that fits");
        if (left.size() > 0 && left.back().isHighSurrogate() && text.at(left.size()).isLowSurrogate())
            return QStringLiteral("leftBytes cut a surrogate pair");
    }
    return {};
}

// ---- LHA ----

// Every name below folder (links not followed), and whether a link leads outside it.
QString checkUnpackedTree(const QString &folder)
{
    // The targets below are canonical paths, so the root must be one too; otherwise a work folder
    // reached through a link would make inner links look like outer ones.
    const QString root = QFileInfo(folder).canonicalFilePath();
    // QDir::System makes the iterator list links whose target does not exist; Hidden brings in
    // names that start with a dot.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (QFile::encodeName(entry.fileName()).startsWith(LhaUnpacker::temporaryPrefix()))
            return QStringLiteral("a temporary file was left behind: ") + entry.filePath();
        if (!entry.isSymLink())
            continue;
        const QString target = entry.canonicalFilePath();
        // The slash keeps a sibling apart: "/w/out2" starts with "/w/out" but not with "/w/out/".
        // An empty target means the link resolves to nothing that exists, so there is no path to
        // compare.
        if (!target.isEmpty() && target != root && !target.startsWith(root + QLatin1Char('/')))
            return QStringLiteral("a link leads outside the folder: ") + entry.filePath();
    }
    return {};
}

} // namespace

QString iniFile(const QByteArray &input, const QString &workFolder)
{
    const IniRequest request = iniRequest(input);
    const QString path = workFolder + QStringLiteral("/fuzz.ini");
    if (!putFile(path, request.file))
        return QStringLiteral("cannot prepare the settings file in ") + workFolder;
    const platform::IniFile ini(path);

    if (QString failure = checkReadValue(ini.read(request.section, request.key)); !failure.isEmpty())
        return failure;
    // Has to be read before the write, as it is the reference for the check that the other key
    // kept its value.
    const QString otherBefore = ini.read(request.section, request.otherKey);
    if (QString failure = checkReadValue(otherBefore); !failure.isEmpty())
        return failure;

    const bool written = ini.write(request.section, request.key, request.value);
    const QByteArray after = fileBytes(path);
    // write may refuse a request, and that is no failure in itself; the file must then hold the
    // same bytes as before.
    if (!written) {
        if (after != request.file)
            return QStringLiteral("a refused write changed the file");
        return {};
    }
    if (readsBackAsWritten(request.value)) {
        const QString back = ini.read(request.section, request.key);
        // Reading stops at 99 bytes, so a longer value comes back cut at a whole character: 60
        // two-byte characters are 120 bytes, and 49 of them (98 bytes) are expected.
        if (back != core::cp932::leftBytes(request.value, 99))
            return QStringLiteral("wrote %1, read back %2").arg(quoted(request.value), quoted(back));
    }
    // Names such as "Key" and " KEY " mean the same entry, whose value is meant to change, so the
    // comparison is skipped for them.
    if (withoutEndBlanks(request.otherKey).compare(withoutEndBlanks(request.key), Qt::CaseInsensitive) != 0
        && ini.read(request.section, request.otherKey) != otherBefore)
        return QStringLiteral("writing %1 changed the key %2").arg(quoted(request.key), quoted(request.otherKey));
    // The second write must succeed and leave the bytes identical, so repeated saving cannot make
    // the file grow or shift.
    if (!ini.write(request.section, request.key, request.value) || fileBytes(path) != after)
        return QStringLiteral("writing the same value again changed the file");
    return {};
}

// Uses the same bytes twice, first as CP932 and then as raw UTF-16 units in the machine's byte
// order. An odd last byte is left out of the text: 5 bytes give 2 units.
QString cp932(const QByteArray &input)
{
    if (QString failure = checkDecoding(input); !failure.isEmpty())
        return failure;
    QString text(input.size() / 2, Qt::Uninitialized);
    // Copied rather than cast, because the input bytes need not be aligned for 16-bit access.
    std::memcpy(text.data(), input.constData(), size_t(text.size()) * 2);
    // The last byte picks a limit from 0 to 63, for example 65 gives 1. Empty input has no last
    // byte to read, hence the separate case.
    const qsizetype maxBytes = input.isEmpty() ? 0 : quint8(input.back()) % 64;
    return checkEncoding(text, maxBytes);
}

QString tagSpans(const QByteArray &input)
{
    // Latin-1 turns each byte into one character, so no input is rejected and span positions equal
    // byte offsets.
    const QString text = QString::fromLatin1(input);
    const LiveTagSpans spans(text);
    for (TagKind kind : TagKinds::paintOrder()) {
        const QList<TagSpan> found = spans.spans(kind);
        const QList<TagSpan> expected = literalTagWalk(text, kind);
        if (found != expected)
            return QStringLiteral("%1: %2 spans, the literal walk %3")
                .arg(TagKinds::colourKey(kind)).arg(found.size()).arg(expected.size());
    }
    return {};
}

QString lhaArchive(const QByteArray &input, const QString &workFolder)
{
    const QString base = workFolder + QStringLiteral("/lha");
    // Clears what the previous input left, since the listing below expects exactly two entries in
    // base.
    FolderTree::DeleteFolderTree(base, true);
    const QString folder = base + QStringLiteral("/out");
    const QString archive = base + QStringLiteral("/input.lzh");
    if (!QDir().mkpath(folder) || !putFile(archive, input))
        return QStringLiteral("cannot prepare the unpacking folder in ") + workFolder;

    // An input that expands to the limit would cost the run as much as a thousand small
    // ones: decoding is stopped after a few megabytes, and must then stop at once.
    constexpr qint64 budget = qint64(4) * 1024 * 1024;
    qint64 mostUnpacked = 0;
    // The result of unpack is ignored: a malformed archive may be refused, and only what is left
    // on disk and the amount decoded are judged. The callback returns false once the total passes
    // the budget.
    LhaUnpacker::unpack(archive, folder, [&mostUnpacked](qint64, qint64 unpacked) {
        mostUnpacked = qMax(mostUnpacked, unpacked);
        return unpacked <= budget;
    });
    // The total is already above the budget when the callback first says stop, so one overshoot of
    // up to 65536 bytes is allowed: 4194304 + 65536 = 4259840.
    if (mostUnpacked > budget + 65536)
        return QStringLiteral("decoding went on after it was told to stop: %1 bytes").arg(mostUnpacked);
    const QStringList beside = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot);
    // entryList sorts by name by default, so the two names come in this fixed order and the lists
    // can be compared directly.
    if (beside != QStringList{QStringLiteral("input.lzh"), QStringLiteral("out")})
        return QStringLiteral("unpacking wrote beside its folder: ") + beside.join(u' ');
    if (fileBytes(archive) != input)
        return QStringLiteral("unpacking changed the archive");
    if (QString failure = checkUnpackedTree(folder); !failure.isEmpty())
        return failure;
    // Whatever the unpacker makes, the picker must be able to delete.
    if (!FolderTree::DeleteFolderTree(folder, true))
        return QStringLiteral("the unpacked tree could not be deleted");
    return {};
}

} // namespace fuzzentry
