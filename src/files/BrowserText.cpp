// Texts of the MUSE file browser.
#include "files/BrowserText.h"

#include "editor/DocumentText.h"
#include "platform/Cp932.h"

namespace browser {
namespace {

const QString headTag = QStringLiteral("*HEAD\"");
// Characters after the opening quote in which the closing quote must lie.
constexpr int headerWindow = 100;

} // namespace

QString fourDecimals(double value)
{
    QString number = QString::number(value, 'f', 4);
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    return number;
}

SizeDisplay sizeDisplay(qint64 bytes, qint64 countedBytes)
{
    if (countedBytes > document::maxFileBytes)
        return {fourDecimals(double(bytes) / 1024.0) + QStringLiteral("KB ※このソフトでは開けません"), false};
    if (bytes > 1024)
        return {fourDecimals(double(bytes) / 1024.0) + QStringLiteral("KB"), true};
    return {QString::number(bytes) + QStringLiteral("Bytes"), true};
}

std::optional<QString> findHeader(const QString &text)
{
    const qsizetype tag = text.indexOf(headTag);
    if (tag < 0)
        return std::nullopt;
    const QString window = text.mid(tag + headTag.size(), headerWindow);
    const qsizetype closing = window.indexOf(QLatin1Char('"'));
    if (closing < 1)
        return std::nullopt;
    return window.left(closing);
}

QString noHeaderText()
{
    return QStringLiteral("ヘッダはありません。");
}

QString previewText(const QByteArray &bytes)
{
    // CR and LF are never the second byte of a CP932 character, so lines can be cut as bytes.
    QByteArray lines;
    qsizetype start = 0;
    for (int line = 0; line < previewLines && start < bytes.size(); ++line) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        lines += bytes.mid(start, end - start) + "\r\n";
        if (end < bytes.size() && bytes.at(end) == '\r' && end + 1 < bytes.size() && bytes.at(end + 1) == '\n')
            ++end;
        start = end + 1;
    }
    return platform::cp932::decode(lines).text;
}

QString quotedArgument(const QString &argument)
{
    QString quoted(QLatin1Char('"'));
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted += QString(backslashes * 2 + 1, QLatin1Char('\\'));
        else
            quoted += QString(backslashes, QLatin1Char('\\'));
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote would escape it unless doubled.
    quoted += QString(backslashes * 2, QLatin1Char('\\'));
    return quoted + QLatin1Char('"');
}

QString playCommandLine(const QString &playerPath, const QString &filePath)
{
    return playerPath + QLatin1Char(' ') + quotedArgument(filePath);
}

} // namespace browser
