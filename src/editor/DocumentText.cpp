// Signature line and size display texts.
#include "editor/DocumentText.h"

#include "core/Cp932.h"
#include "core/Version.h"
#include "editor/CrLfPositions.h"

namespace document {

// Converts between the text in the edit buffer and the content of a file, and works out sizes for
// the limit and the display. fileText wraps the text in a signature line and a closing CR LF;
// loadedText undoes this, and countedBytes leaves the same extra bytes out of the count. All of
// them build on SignatureLine, so a change to it changes what is recognised as an own file.
QString SignatureLine()
{
    return QStringLiteral(";Edited by \"Quillnote\u3000Ver") + quill::versionText()
           + QStringLiteral("\". Author\u2192Quillnote developers");
}

QString withoutSignatureLine(const QString &text)
{
    if (!text.startsWith(QLatin1String(";Edited")))
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            return text.mid(i + 1);
        if (text.at(i) == QLatin1Char('\r'))
            return text.mid(i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? i + 2 : i + 1);
    }
    // A signature line without any line break is the whole file, so no text remains.
    return QString();
}

QString loadedText(const QString &fileText)
{
    QString text = withoutSignatureLine(fileText);
    // The signature, CR LF, "abc", CR LF gives "abc". In a file with a foreign signature line, the
    // last line end belongs to the text and stays.
    if (fileText.startsWith(SignatureLine() + QLatin1String("\r\n")) && text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

namespace {

QByteArray ownSignatureBytes()
{
    return core::cp932::encode(SignatureLine()) + "\r\n";
}

} // namespace

qint64 ownFileExtraBytes()
{
    return ownSignatureBytes().size() + 2;
}

qint64 countedBytes(qint64 fileSize, const QByteArray &firstBytes, const QByteArray &lastBytes)
{
    // The size test keeps a lone signature line from having its one CR LF counted twice. The
    // signature is compared in CP932 bytes, so UTF-8 and UTF-16 files count in full.
    if (fileSize >= ownFileExtraBytes() && firstBytes.startsWith(ownSignatureBytes())
        && lastBytes.endsWith("\r\n"))
        return fileSize - ownFileExtraBytes();
    return fileSize;
}

qint64 countedBytes(const QByteArray &fileBytes)
{
    // The whole content can serve as both ends, since only its start and its end are compared.
    return countedBytes(fileBytes.size(), fileBytes, fileBytes);
}

QString asBufferText(const QString &text)
{
    return crlf::fromDocumentText(crlf::toDocumentText(text));
}

QString fileText(const QString &bufferText)
{
    const QString signature = SignatureLine();
    QString text;
    text.reserve(signature.size() + bufferText.size() + 4);
    text.append(signature).append(QLatin1String("\r\n")).append(bufferText).append(QLatin1String("\r\n"));
    return text;
}

QString sizeDisplayText(qsizetype bytes)
{
    if (bytes < 1024)
        return QStringLiteral(" %1Bytes").arg(bytes);
    QString number = QString::number(double(bytes) / 1024.0, 'f', 4);
    // The point stops the loop, so 10240 bytes go from "10.0000" to "10." and keep the zero before
    // it.
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    return QLatin1Char(' ') + number + QLatin1String("KB");
}

} // namespace document
