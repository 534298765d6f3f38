// What the MUSE file browser shows about a file, worked out without a window: the size
// display and whether the file may be loaded, the song title from the first *HEAD and the
// first lines as a preview, both read as the editor would open the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace browser {

struct SizeDisplay {
    QString text;
    // Files over the document size limit can be looked at and played, never loaded.
    bool editable = true;
};

// "1024Bytes", "1.001KB", "250.KB", "250.001KB ※このソフトでは開けません": the file's size,
// judged against the limit by the bytes that count for it (document::countedFileBytes).
SizeDisplay sizeDisplay(qint64 fileBytes, qint64 countedBytes);
// The number pattern "#.####": integer digits, the point, at most four rounded decimals
// with trailing zeros dropped.
QString fourDecimals(double value);

// The argument of the first *HEAD" when a closing quote follows within 100 characters and
// the argument is not empty.
std::optional<QString> findHeader(const QString &text);
QString noHeaderText();

constexpr int previewLines = 7;
// The first seven lines of a text, each followed by CR LF; CR, LF and CR LF end lines.
QString previewText(const QString &text);

// Header and preview of a file's bytes, decoded in the encoding the editor recognises.
struct FileView {
    std::optional<QString> header;
    QString preview;
};
FileView viewOf(const QByteArray &bytes);

} // namespace browser
