// Unpacking with lhasa for the decoding and our own code for every file-system step. Folders
// are walked with descriptors opened without following links, so a link made by the
// archive (or left in the folder) can never redirect a later write.
#include "files/LhaUnpacker.h"

#include "files/Descriptor.h"
#include "files/LhaEntryName.h"
#include "files/MacBinaryHeader.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <lha_reader.h>

namespace {

// CRC-16 as LHA stores it (polynomial 0xA001, reflected, starting at 0).
class Crc16 {
public:
    void add(const char *data, size_t length)
    {
        static const std::array<quint16, 256> table = [] {
            std::array<quint16, 256> t{};
            for (quint16 i = 0; i < 256; ++i) {
                quint16 value = i;
                for (int bit = 0; bit < 8; ++bit)
                    value = (value & 1) ? quint16((value >> 1) ^ 0xA001) : quint16(value >> 1);
                t[i] = value;
            }
            return t;
        }();
        for (size_t i = 0; i < length; ++i)
            m_value = quint16((m_value >> 8) ^ table[(m_value ^ quint8(data[i])) & 0xFF]);
    }
    quint16 value() const { return m_value; }

private:
    quint16 m_value = 0;
};

// The archive as lhasa reads it. It notes where each header read begins, so that the end
// of the entries can be told apart from a header that is cut short or unreadable: lhasa
// answers both with "no more entries".
struct ArchiveStream {
    QFile file;
    qint64 position = 0;
    qint64 headerStart = 0;
    qint64 lastReadStart = -1;
    qint64 lastReadLength = 0;
    char lastReadFirstByte = 0;
    bool readFailed = false;

    // The last read began a header and found the end of the file or the end mark (0).
    bool endedCleanly() const
    {
        return !readFailed && lastReadStart == headerStart
               && (lastReadLength == 0 || lastReadFirstByte == 0);
    }

    static int read(void *handle, void *buffer, size_t length)
    {
        auto *stream = static_cast<ArchiveStream *>(handle);
        // lhasa takes a short read for the end; a pipe may hand over less than is coming.
        qint64 got = 0;
        while (got < qint64(length)) {
            const qint64 n = stream->file.read(static_cast<char *>(buffer) + got, qint64(length) - got);
            if (n <= 0) {
                if (n < 0 && got == 0)
                    got = -1;
                break;
            }
            got += n;
        }
        stream->lastReadStart = stream->position;
        if (got < 0) {
            stream->readFailed = true;
            return -1;
        }
        stream->lastReadLength = got;
        stream->lastReadFirstByte = got > 0 ? static_cast<char *>(buffer)[0] : 0;
        stream->position += got;
        return int(got);
    }

    static int skip(void *handle, size_t bytes)
    {
        auto *stream = static_cast<ArchiveStream *>(handle);
        const qint64 target = stream->position + qint64(bytes);
        if (stream->file.isSequential()) {
            // A pipe cannot seek: what is skipped is read and dropped.
            if (stream->file.skip(qint64(bytes)) != qint64(bytes))
                return 0;
        } else if (target > stream->file.size() || !stream->file.seek(target)) {
            return 0;
        }
        stream->position = target;
        stream->headerStart = target;
        return 1;
    }

    static void close(void *) {}
};

const LHAInputStreamType streamType = {&ArchiveStream::read, &ArchiveStream::skip,
                                       &ArchiveStream::close};

class Unpacking {
public:
    Unpacking(LHAReader *reader, Descriptor root, const ArchiveStream &archive,
              const LhaUnpacker::Progress &progress)
        : m_reader(reader), m_root(std::move(root)), m_archive(archive), m_progress(progress)
    {
    }

    const QList<LhaUnpacker::File> &files() const { return m_files; }
    int systemError() const { return m_systemError; }

    quint32 entry(LHAFileHeader *header)
    {
        if (!carryOn())
            return LhaUnpacker::Cancelled;
        const bool directory = std::strcmp(header->compress_method, LHA_COMPRESS_TYPE_DIR) == 0;
        const QByteArray raw(reinterpret_cast<const char *>(header->raw_data),
                             qsizetype(header->raw_data_len));
        const lha::EntryName name =
            lha::entryName(raw, header->header_level, char(header->os_type), directory);
        // A link that our reading of the name missed must not turn into a folder.
        if (!name.valid || (header->symlink_target != nullptr) != name.isLink)
            return LhaUnpacker::HeaderBroken;
        if (!directory)
            return file(header, name);
        if (name.isLink)
            return link(name);
        quint32 code = LhaUnpacker::Success;
        openFolder(name.parts, &code);
        return code;
    }

private:
    static bool isLink(const Descriptor &folder, const QByteArray &name)
    {
        struct stat info;
        return ::fstatat(folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
               && S_ISLNK(info.st_mode);
    }

    // Opens (making where missing) the folder below the root, never through a link.
    Descriptor openFolder(const QStringList &parts, quint32 *code)
    {
        if (parts.size() > LhaUnpacker::depthLimit) {
            *code = LhaUnpacker::TooDeep;
            return Descriptor();
        }
        Descriptor folder(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
        if (!folder.isOpen()) {
            *code = failedCall(LhaUnpacker::MakeDirectory, errno);
            return folder;
        }
        for (const QString &part : parts) {
            const QByteArray name = QFile::encodeName(part);
            if (::mkdirat(folder.get(), name.constData(), 0777) != 0 && errno != EEXIST) {
                *code = failedCall(LhaUnpacker::MakeDirectory, errno);
                return Descriptor();
            }
            Descriptor next(::openat(folder.get(), name.constData(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!next.isOpen()) {
                const int error = errno;
                *code = isLink(folder, name) ? LhaUnpacker::UnsafeLink
                                             : failedCall(LhaUnpacker::MakeDirectory, error);
                return Descriptor();
            }
            folder = std::move(next);
        }
        return folder;
    }

    // The failure of a system call, whose reason the user is told.
    quint32 failedCall(quint32 code, int error)
    {
        m_systemError = error;
        return code;
    }

    bool carryOn() const { return !m_progress || m_progress(m_archive.position, m_unpacked); }

    void listFile(const lha::EntryName &name, qint64 size)
    {
        LhaUnpacker::File file{name.parts.join(QLatin1Char('/')), name.parts.join(name.separator), size};
        m_files.removeIf([&file](const LhaUnpacker::File &listed) { return listed.path == file.path; });
        m_files.append(file);
    }

    quint32 file(LHAFileHeader *header, const lha::EntryName &name)
    {
        const QStringList &parts = name.parts;
        if (parts.isEmpty())
            return LhaUnpacker::HeaderBroken;
        quint32 code = LhaUnpacker::Success;
        const Descriptor folder = openFolder(parts.mid(0, parts.size() - 1), &code);
        if (code != LhaUnpacker::Success)
            return code;

        QByteArray temporaryName;
        Descriptor out;
        for (int attempt = 0; !out.isOpen(); ++attempt) {
            temporaryName = LhaUnpacker::temporaryPrefix() + QByteArray::number(attempt);
            out = Descriptor(::openat(folder.get(), temporaryName.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (!out.isOpen() && errno != EEXIST)
                return failedCall(LhaUnpacker::CannotWrite, errno);
        }

        qint64 written = 0;
        code = copyData(header, out, &written);
        if (!out.close() && code == LhaUnpacker::Success)
            code = failedCall(LhaUnpacker::CannotWrite, errno);
        const QByteArray finalName = QFile::encodeName(parts.last());
        if (code == LhaUnpacker::Success
            && ::renameat(folder.get(), temporaryName.constData(), folder.get(), finalName.constData()) != 0)
            code = failedCall(LhaUnpacker::CannotWrite, errno);
        if (code != LhaUnpacker::Success)
            ::unlinkat(folder.get(), temporaryName.constData(), 0);
        else
            listFile(name, written);
        return code;
    }

    quint32 write(const Descriptor &out, const char *data, size_t length, qint64 *written)
    {
        for (size_t done = 0; done < length;) {
            const ssize_t n = ::write(out.get(), data + done, length - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return failedCall(LhaUnpacker::CannotWrite, n < 0 ? errno : EIO);
            done += size_t(n);
        }
        *written += qint64(length);
        return LhaUnpacker::Success;
    }

    // Decodes the next bytes of the entry's stream, at most length of them (fewer only at
    // its end). Every byte decoded counts against the limit, whether it is kept or not.
    quint32 decode(char *buffer, size_t length, size_t *got, Crc16 *crc)
    {
        *got = lha_reader_read(m_reader, buffer, length);
        crc->add(buffer, *got);
        m_unpacked += qint64(*got);
        if (m_unpacked > LhaUnpacker::unpackLimit)
            return LhaUnpacker::TooMuchData;
        return carryOn() ? LhaUnpacker::Success : LhaUnpacker::Cancelled;
    }

    // The stored stream is decoded so that its length and CRC can be checked. Of an entry
    // from a Mac, only the fork its MacBinary header names is written; what follows that
    // fork is decoded for the check only while it fits within the limit. When it does not,
    // decoding stops at the end of the fork, which is kept unchecked: the rest could only
    // make the unpacking fail for its size.
    quint32 copyData(LHAFileHeader *header, const Descriptor &out, qint64 *written)
    {
        const bool fromMac = header->os_type == LHA_OS_TYPE_MACOS;
        // lhasa's reader would strip the MacBinary header itself, but then the stream's length
        // and CRC could no longer be checked here.
        header->os_type = LHA_OS_TYPE_UNKNOWN;
        std::array<char, 65536> buffer;
        Crc16 crc;
        size_t total = 0;
        size_t got = 0;
        qint64 toKeep = -1; // bytes of the fork still to write, or -1 for the whole stream

        if (fromMac && header->length >= size_t(lha::MacBinaryHeader::size)) {
            if (const quint32 code = decode(buffer.data(), lha::MacBinaryHeader::size, &got, &crc))
                return code;
            total += got;
            const QByteArray block(buffer.data(), qsizetype(got));
            toKeep = lha::MacBinaryHeader::forkLength(block, macEntry(header));
            if (toKeep < 0) {
                if (const quint32 code = write(out, block.constData(), got, written))
                    return code;
            }
        }
        for (;;) {
            const qint64 rest = total < header->length ? qint64(header->length - total) : 0;
            if (toKeep == 0 && m_unpacked + rest > LhaUnpacker::unpackLimit)
                return LhaUnpacker::Success;
            const size_t wanted = toKeep > 0 ? size_t(std::min<qint64>(toKeep, qint64(buffer.size())))
                                             : buffer.size();
            if (const quint32 code = decode(buffer.data(), wanted, &got, &crc))
                return code;
            if (got == 0)
                break;
            total += got;
            const size_t kept = toKeep >= 0 ? size_t(std::min<qint64>(toKeep, qint64(got))) : got;
            if (toKeep >= 0)
                toKeep -= qint64(kept);
            if (const quint32 code = write(out, buffer.data(), kept, written))
                return code;
        }
        if (total != header->length || crc.value() != header->crc)
            return LhaUnpacker::DataBroken;
        return LhaUnpacker::Success;
    }

    static lha::MacEntry macEntry(const LHAFileHeader *header)
    {
        lha::MacEntry entry;
        if (header->filename)
            entry.fileName = QByteArray(header->filename);
        entry.length = header->length;
        entry.modified = header->timestamp;
        return entry;
    }

    quint32 link(const lha::EntryName &name)
    {
        if (name.parts.isEmpty())
            return LhaUnpacker::HeaderBroken;
        const QStringList folderParts = name.parts.mid(0, name.parts.size() - 1);
        if (!lha::linkStaysInside(folderParts, name.linkTarget))
            return LhaUnpacker::UnsafeLink;
        quint32 code = LhaUnpacker::Success;
        const Descriptor folder = openFolder(folderParts, &code);
        if (code != LhaUnpacker::Success)
            return code;
        const QByteArray linkName = QFile::encodeName(name.parts.last());
        struct stat existing;
        if (::fstatat(folder.get(), linkName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(existing.st_mode))
                return failedCall(LhaUnpacker::CannotWrite, EISDIR);
            if (::unlinkat(folder.get(), linkName.constData(), 0) != 0)
                return failedCall(LhaUnpacker::CannotWrite, errno);
        }
        const QString target = name.linkTarget.isEmpty() ? QStringLiteral(".")
                                                         : name.linkTarget.join(QLatin1Char('/'));
        if (::symlinkat(QFile::encodeName(target).constData(), folder.get(), linkName.constData()) != 0)
            return failedCall(LhaUnpacker::CannotWrite, errno);
        return LhaUnpacker::Success;
    }

    LHAReader *m_reader;
    Descriptor m_root;
    const ArchiveStream &m_archive;
    const LhaUnpacker::Progress &m_progress;
    qint64 m_unpacked = 0; // bytes decoded, kept or not
    QList<LhaUnpacker::File> m_files;
    int m_systemError = 0; // errno of the failed system call that ended the unpacking
};

} // namespace

QByteArray LhaUnpacker::temporaryPrefix()
{
    static const QByteArray prefix = ".quill-unpack-"
                                     + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '-';
    return prefix;
}

quint32 LhaUnpacker::unpack(const QString &archivePath, const QString &folder, const Progress &progress,
                            Outcome *outcome)
{
    if (outcome)
        *outcome = Outcome();
    ArchiveStream archive;
    archive.file.setFileName(archivePath);
    if (!archive.file.open(QIODevice::ReadOnly))
        return ArchiveOpen;
    Descriptor root(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.isOpen()) {
        if (outcome)
            outcome->systemError = errno;
        return MakeDirectory;
    }

    LHAInputStream *stream = lha_input_stream_new(&streamType, &archive);
    if (!stream)
        return ArchiveOpen;
    LHAReader *reader = lha_reader_new(stream);
    if (!reader) {
        lha_input_stream_free(stream);
        return ArchiveOpen;
    }
    // Folders are made when they appear; nothing is revisited at the end.
    lha_reader_set_dir_policy(reader, LHA_READER_DIR_PLAIN);

    Unpacking unpacking(reader, std::move(root), archive, progress);
    quint32 code = Success;
    int entries = 0;
    while (code == Success) {
        LHAFileHeader *header = lha_reader_next_file(reader);
        if (!header)
            break;
        ++entries;
        code = unpacking.entry(header);
    }
    if (code == Success && archive.readFailed)
        code = ArchiveOpen;
    else if (code == Success && entries == 0)
        code = NotArchive;
    else if (code == Success && !archive.endedCleanly())
        code = HeaderBroken;

    lha_reader_free(reader);
    lha_input_stream_free(stream);
    if (outcome) {
        outcome->files = unpacking.files();
        outcome->systemError = unpacking.systemError();
    }
    return code;
}
