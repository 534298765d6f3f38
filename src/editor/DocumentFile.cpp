// Document files on disk.
#include "editor/DocumentFile.h"

#include "editor/DocumentText.h"
#include "platform/FileWriting.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace document {

ReadResult readFile(const QString &path)
{
    ReadResult result;
    QFile file;
    if (!platform::openRegularFile(file, path, &result.error))
        return result;
    // A file this program wrote may pass the limit by its signature line and last line end.
    const qint64 mostBytes = maxFileBytes + ownFileExtraBytes();
    if (file.size() > mostBytes) {
        result.status = ReadResult::TooLarge;
        return result;
    }
    const QByteArray bytes = file.read(mostBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (countedBytes(bytes) > maxFileBytes) {
        result.status = ReadResult::TooLarge;
        return result;
    }
    const core::encoding::Decoded decoded = core::encoding::decode(bytes);
    result.status = ReadResult::Read;
    result.text = decoded.text;
    result.encoding = decoded.encoding;
    result.firstInvalidByte = decoded.firstInvalidByte;
    return result;
}

qint64 countedFileBytes(QFile &file)
{
    const qint64 size = file.size();
    const qint64 signatureBytes = ownFileExtraBytes() - 2;
    file.seek(0);
    const QByteArray first = file.read(signatureBytes);
    file.seek(qMax<qint64>(0, size - 2));
    const QByteArray last = file.read(2);
    file.seek(0);
    return countedBytes(size, first, last);
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // A writable song in a folder the user cannot write is still saved, in place.
    platform::WriteOptions options;
    options.inPlaceWhenFolderLocked = true;
    return platform::writeWholeFile(path, bytes, error, options);
}

} // namespace document
