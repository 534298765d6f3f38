// Profile-file rules as the Windows profile functions apply them, over CP932 bytes. Lines are
// split on bytes (CR and LF never occur inside a CP932 character) and parsed decoded, since
// "[", "]" and ASCII letters can be the second byte of a double-byte character.
#include "platform/IniFile.h"

#include "core/Cp932.h"
#include "platform/FileWriting.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace platform {
namespace {

constexpr qsizetype kMaxValueBytes = 99;
// Far above any settings file the program writes; a larger one is not what it wrote.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
constexpr char kLineEnd[] = "\r\n";

struct Line {
    QByteArray text;   // without its line end
    QByteArray ending; // "\r\n", "\r", "\n", or empty on a last line without one
};

struct Entry {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QString name;
    QString value;
};

// Where a section and key stand in the file.
struct Location {
    qsizetype section = -1; // header of the first section of that name
    qsizetype key = -1;     // first line of the key within that section
    qsizetype last = -1;    // last key line of the section, else its header
    QString value;
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

QList<Line> splitLines(const QByteArray &bytes)
{
    QList<Line> lines;
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += (bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n') ? 2 : 1;
        lines.append({bytes.mid(start, end - start), bytes.mid(end, next - end)});
        start = next;
    }
    return lines;
}

Entry parse(const QByteArray &bytes)
{
    const QString decoded = core::cp932::decode(bytes).text;
    const QStringView line = trimBlanks(decoded);
    if (line.startsWith(u'[')) {
        const qsizetype close = line.lastIndexOf(u']');
        if (close > 0)
            return {Entry::Section, trimBlanks(line.mid(1, close - 1)).toString(), {}};
    }
    if (line.startsWith(u';'))
        return {};
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {};
    const QStringView name = trimBlanks(line.left(equals));
    if (name.isEmpty())
        return {};
    return {Entry::Key, name.toString(), trimBlanks(line.mid(equals + 1)).toString()};
}

// Names are matched without the blanks at their ends, on both sides, as the file's own
// names are read that way.
Location locate(const QList<Line> &lines, QStringView wantedSection, QStringView wantedKey)
{
    const QStringView section = trimBlanks(wantedSection);
    const QStringView key = trimBlanks(wantedKey);
    Location at;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Entry entry = parse(lines[i].text);
        if (entry.kind == Entry::Section) {
            if (at.section >= 0)
                break;
            if (sameName(entry.name, section))
                at.section = at.last = i;
        } else if (entry.kind == Entry::Key && at.section >= 0) {
            at.last = i;
            if (sameName(entry.name, key)) {
                at.key = i;
                at.value = entry.value;
                break;
            }
        }
    }
    return at;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Text that would read back as something else (or break the file's lines) is not written.
bool isWritable(const QString &section, const QString &key, const QString &value)
{
    const QStringView name = trimBlanks(key);
    if (trimBlanks(section).isEmpty() || name.isEmpty() || hasLineBreak(section)
        || hasLineBreak(key) || hasLineBreak(value) || key.contains(u'=') || name.startsWith(u'[')
        || name.startsWith(u';'))
        return false;
    return core::cp932::unencodable(section + key + value).isEmpty();
}

void endLine(Line &line)
{
    if (line.ending.isEmpty())
        line.ending = kLineEnd;
}

void setError(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
}

enum class FileRead { Missing, Read, Failed };

// The whole file, when it is a regular file of at most kMaxFileBytes: a pipe or a device in
// its place would block the program or fill its memory.
FileRead readWhole(const QString &path, QByteArray *bytes, QString *error)
{
    // A missing file is the normal state before the first write, not a failure.
    if (!QFileInfo::exists(path))
        return FileRead::Missing;
    QFile file;
    QString reason;
    if (openRegularFile(file, path, &reason)) {
        *bytes = file.read(kMaxFileBytes + 1);
        if (file.error() != QFileDevice::NoError)
            reason = file.errorString();
        else if (bytes->size() > kMaxFileBytes)
            reason = QStringLiteral("1MB を超えています");
        else
            return FileRead::Read;
    }
    // Said as the file errors are, without a full stop: callers put it in brackets.
    if (reason.endsWith(u'。'))
        reason.chop(1);
    bytes->clear();
    setError(error, reason);
    return FileRead::Failed;
}

QByteArray joined(const QList<Line> &lines)
{
    QByteArray bytes;
    for (const Line &line : lines)
        bytes += line.text + line.ending;
    return bytes;
}

// Replaces the key's value in place, or appends the key to its section, or the section
// with the key to the file.
void setValue(QList<Line> &lines, const QString &section, const QString &key, const QString &value)
{
    const Location at = locate(lines, section, key);
    const QByteArray encodedValue = core::cp932::encode(value);
    if (at.key >= 0) {
        QByteArray &text = lines[at.key].text;
        text = text.left(text.indexOf('=') + 1) + encodedValue;
    } else {
        const QByteArray keyLine = core::cp932::encode(key) + '=' + encodedValue;
        if (at.section >= 0) {
            endLine(lines[at.last]);
            lines.insert(at.last + 1, {keyLine, kLineEnd});
        } else {
            if (!lines.isEmpty())
                endLine(lines.last());
            lines.append({'[' + core::cp932::encode(section) + ']', kLineEnd});
            lines.append({keyLine, kLineEnd});
        }
    }
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::read(const QString &section, const QString &key, QString *error) const
{
    QByteArray bytes;
    if (readWhole(m_path, &bytes, error) != FileRead::Read)
        return {};
    const Location at = locate(splitLines(bytes), section, key);
    if (at.key < 0)
        return {};
    return asRead(at.value);
}

QString IniFile::asRead(const QString &written)
{
    QString value = unquoted(trimBlanks(written).toString());
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    return core::cp932::leftBytes(value, kMaxValueBytes);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value, QString *error) const
{
    return write(section, {{key, value}}, error);
}

bool IniFile::write(const QString &section, const QList<std::pair<QString, QString>> &values,
                    QString *error) const
{
    for (const auto &[key, value] : values) {
        if (!isWritable(section, key, value))
            return false;
    }
    QByteArray original;
    const FileRead found = readWhole(m_path, &original, error);
    // A file that cannot be read must not be replaced by one holding only this key.
    if (found == FileRead::Failed)
        return false;
    const bool exists = found == FileRead::Read;

    QList<Line> lines = splitLines(original);
    for (const auto &[key, value] : values)
        setValue(lines, section, key, value);

    const QByteArray bytes = joined(lines);
    if (exists && bytes == original)
        return true;
    if (bytes.size() > kMaxFileBytes) {
        setError(error, QStringLiteral("1MB を超えます"));
        return false;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("フォルダ %1 を作成できません").arg(folder));
        return false;
    }
    return writeWholeFile(m_path, bytes, error);
}

} // namespace platform
