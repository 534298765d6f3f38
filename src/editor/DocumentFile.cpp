// Document files on disk.
#include "editor/DocumentFile.h"

#include "editor/DocumentText.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    const platform::encoding::Decoded decoded = platform::encoding::decode(bytes);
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

bool writeFile(const QString &path, const QString &text, platform::encoding::Encoding encoding,
               QString *error)
{
    QSaveFile file(path);
    // A writable file in a folder the user cannot write is written in place; everywhere
    // else a new file replaces the old one whole.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::encoding::encode(text, encoding)) < 0
        || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace document
