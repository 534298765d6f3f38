// The colour preview sample: see the header.
#include "settings/ColourPreview.h"

#include <QStringList>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

QStringList previewLines()
{
    QStringList lines{QStringLiteral("普通の文字")};
    const char *const tags[] = {"HEAD", "TEXT", "STOP", "MARK", "WAVE", "DRUM", "FING"};
    for (const char *tag : tags)
        lines.append(QLatin1Char('*') + QLatin1String(tag) + QStringLiteral("\"こんなかんじ\""));
    return lines;
}

} // namespace

QString ColourPreview::text()
{
    return previewLines().join(lineEnd);
}

QList<PreviewSpan> ColourPreview::spans()
{
    const QStringList lines = previewLines();
    const int textLength = int(text().size());
    QList<PreviewSpan> result;
    int start = 0;
    for (int line = 0; line < lines.size(); ++line) {
        // The plain line's colour stops after the CR, as the dialog has always painted it.
        const int wanted = int(lines.at(line).size()) + (line == 0 ? 1 : int(lineEnd.size()));
        result.append({start, qMin(wanted, textLength - start), line + 1});
        start += int(lines.at(line).size() + lineEnd.size());
    }
    return result;
}
