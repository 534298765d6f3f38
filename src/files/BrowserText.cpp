// Texts of the MUSE file browser.
#include "files/BrowserText.h"

#include "core/TextEncoding.h"
#include "editor/DocumentText.h"

namespace browser {
namespace {

// The opening quote is part of the search text, so a *HEAD without one is passed over.
const QString headTag = QStringLiteral("*HEAD\"");
// Characters after the opening quote in which the closing quote must lie.
constexpr int headerWindow = 100;

} // namespace

QString fourDecimals(double value)
{
    QString number = QString::number(value, 'f', 4);
    // Four decimals are always written, so the loop stops at the point at the latest: 250.0000
    // becomes "250." and 1.5000 becomes "1.5".
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    return number;
}

SizeDisplay sizeDisplay(qint64 bytes, qint64 countedBytes)
{
    if (countedBytes > document::maxFileBytes)
        return {fourDecimals(double(bytes) / 1024.0) + QStringLiteral("KB ※このソフトでは開けません"), false};
    // Exactly 1024 is still shown in bytes; 1025 gives "1.001KB".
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
    // Covers both no closing quote in the window (-1) and an empty argument (0). Only the first
    // tag counts; later ones are not tried.
    if (closing < 1)
        return std::nullopt;
    return window.left(closing);
}

QString noHeaderText()
{
    return QStringLiteral("ヘッダはありません。");
}

QString previewText(const QString &text)
{
    QString lines;
    qsizetype start = 0;
    for (int line = 0; line < previewLines && start < text.size(); ++line) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        lines += text.mid(start, end - start);
        lines += QStringLiteral("\r\n");
        // CR LF is passed as one break; otherwise its LF would count as an empty line. In "a", CR,
        // LF, "b" the first line ends at 1 and the next starts at 3.
        if (end + 1 < text.size() && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return lines;
}

FileView viewOf(const QByteArray &bytes)
{
    // Decoded once, so header and preview come from the same text.
    const QString text = core::encoding::decode(bytes).text;
    return {findHeader(text), previewText(text)};
}

} // namespace browser
