// What the help window may show: the help pages shipped in the program folder and the images
// below that folder, each a regular file of bounded size. Anything else a page links to is
// refused, so a link cannot show a private file or hang or exhaust the editor on a device.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace helpFiles {

// The pages as shipped beside the program.
extern const QStringList shippedPages;
// Larger files are refused: the shipped ones are a small part of it.
constexpr qint64 maxFileBytes = 4 * 1024 * 1024;

// Kinds of what a page asks for, as the text browser loads it.
enum class Use { Page, Image, Other };

// An http or https address, for the desktop's browser.
bool isWebAddress(const QUrl &url);
// Why url may not be shown for that use (a sentence in Japanese); empty when it may.
QString refusal(const QUrl &url, Use use);
// The file's bytes, or nothing with *reason filled.
std::optional<QByteArray> read(const QUrl &url, Use use, QString *reason);

} // namespace helpFiles
