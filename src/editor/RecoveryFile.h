// The recovery file's content: a copy of an unsaved document (its name, title, encoding and
// text) with the time it was taken. A version line opens it and a length and checksum close
// its header, so a file cut short or changed anywhere is known as damaged, never read half.
#pragma once

#include "core/TextEncoding.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace recovery {

struct Copy {
    QString name;  // the document name as the file-name box shows it
    QString title; // the window title without the unsaved-changes mark
    core::encoding::Encoding encoding = core::encoding::Encoding::ShiftJis;
    QDateTime copiedAt;
    QString text; // the buffer's text, CR LF between lines
};

QByteArray encode(const Copy &copy);

struct Decoded {
    std::optional<Copy> copy;
    QString problem; // why there is none, in Japanese
};
Decoded decode(const QByteArray &bytes);

} // namespace recovery
