// What the help window may show: see the header.
#include "app/HelpFiles.h"

#include "platform/Platform.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace helpFiles {

const QStringList shippedPages = {QStringLiteral("quillhelp.html"), QStringLiteral("taghelp.html"),
                                  QStringLiteral("Readme.txt")};

namespace {

const QString notHelp = QStringLiteral("ヘルプのファイルではないため開きません。");

// maxFileBytes divides evenly by 1024 * 1024, so the sentence names 4 MB; a limit that is not a
// whole number of megabytes would be rounded down in the text.
QString tooLarge()
{
    return QStringLiteral("大きすぎるため開きません（%1 MB まで）。").arg(maxFileBytes / (1024 * 1024));
}

// The path inside the program folder ("../" already resolved), or empty when it lies outside.
QString insideProgramFolder(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    // The closing slash makes the prefix test respect folder borders: with "/opt/quill/" a file in
    // "/opt/quill2" does not match. Both sides are cleaned first, as the comparison is purely
    // textual.
    const QString folder = QDir::cleanPath(platform::paths().programFolder()) + QLatin1Char('/');
    const QString path = QDir::cleanPath(url.toLocalFile());
    return path.startsWith(folder) ? path.mid(folder.size()) : QString();
}

bool isImageName(const QString &name)
{
    // Only the part after the last dot counts, in lower case as Qt lists its formats, so "a.b.PNG"
    // is tested as "png".
    const QByteArray suffix = QFileInfo(name).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

bool allowed(const QString &inside, Use use)
{
    switch (use) {
    case Use::Page:
        return shippedPages.contains(inside);
    case Use::Image:
        return isImageName(inside);
    case Use::Other:
        break;
    }
    return false;
}

// The name is judged before the disk is touched, so a path outside the list is never opened. A
// false return has to leave a sentence in *reason, because refusal() looks at nothing else.
bool open(QFile &file, const QUrl &url, Use use, QString *reason)
{
    const QString inside = insideProgramFolder(url);
    if (inside.isEmpty() || !allowed(inside, use)) {
        *reason = notHelp;
        return false;
    }
    if (!platform::openRegularFile(file, url.toLocalFile(), reason))
        return false;
    if (file.size() > maxFileBytes) {
        *reason = tooLarge();
        return false;
    }
    return true;
}

} // namespace

bool isWebAddress(const QUrl &url)
{
    return (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) && !url.host().isEmpty();
}

// Really opens the file, so the answer also covers its kind and size; the local QFile closes it
// again on return.
QString refusal(const QUrl &url, Use use)
{
    QFile file;
    QString reason;
    open(file, url, use, &reason);
    return reason;
}

std::optional<QByteArray> read(const QUrl &url, Use use, QString *reason)
{
    QFile file;
    if (!open(file, url, use, reason))
        return std::nullopt;
    // Read no further than the limit, should the file have grown since it was measured.
    QByteArray bytes = file.read(maxFileBytes + 1);
    // read() gives an empty array both for an empty file and for a failure; only error() tells
    // them apart. An empty file is returned as empty bytes, not as nothing.
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    // The one byte asked for beyond the limit decides here: exactly 4194304 bytes pass, 4194305
    // mean there is more.
    if (bytes.size() > maxFileBytes) {
        *reason = tooLarge();
        return std::nullopt;
    }
    return bytes;
}

} // namespace helpFiles
