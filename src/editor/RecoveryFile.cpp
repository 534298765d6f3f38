// Layout, one header line each, then the text in UTF-8 (readable by any editor should the
// program itself ever fail to read it back):
//   Quillnote recovery 1
//   name <percent-encoded UTF-8>
//   title <percent-encoded UTF-8>
//   encoding <shift-jis | utf-8 | utf-8-bom | utf-16le | utf-16be>
//   copied <UTC time, ISO 8601 with milliseconds>
//   text <byte count of the text>
//   sha256 <hex digest of every byte above this line and of the text>
#include "editor/RecoveryFile.h"

#include <QCryptographicHash>
#include <QList>
#include <QUrl>
#include <utility>

using core::encoding::Encoding;

namespace recovery {
namespace {

const QByteArray magic = QByteArrayLiteral("Quillnote recovery ");
constexpr int version = 1;
constexpr int headerLines = 7;

const std::pair<Encoding, const char *> encodingIds[] = {
    {Encoding::ShiftJis, "shift-jis"}, {Encoding::Utf8, "utf-8"},       {Encoding::Utf8Bom, "utf-8-bom"},
    {Encoding::Utf16Le, "utf-16le"},   {Encoding::Utf16Be, "utf-16be"},
};

QByteArray encodingId(Encoding encoding)
{
    for (const auto &[known, id] : encodingIds) {
        if (known == encoding)
            return id;
    }
    return encodingIds[0].second;
}

std::optional<Encoding> encodingOf(const QByteArray &id)
{
    for (const auto &[known, knownId] : encodingIds) {
        if (id == knownId)
            return known;
    }
    return std::nullopt;
}

QByteArray digest(const QByteArray &header, const QByteArray &text)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(header);
    hash.addData(text);
    return hash.result().toHex();
}

Decoded damaged(const QString &problem)
{
    return {std::nullopt, problem};
}

} // namespace

QByteArray encode(const Copy &copy)
{
    const QByteArray text = copy.text.toUtf8();
    QByteArray header = magic + QByteArray::number(version) + '\n';
    header += "name " + QUrl::toPercentEncoding(copy.name) + '\n';
    header += "title " + QUrl::toPercentEncoding(copy.title) + '\n';
    header += "encoding " + encodingId(copy.encoding) + '\n';
    header += "copied " + copy.copiedAt.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    header += "text " + QByteArray::number(text.size()) + '\n';
    return header + "sha256 " + digest(header, text) + '\n' + text;
}

Decoded decode(const QByteArray &bytes)
{
    if (!bytes.startsWith(magic))
        return damaged(QStringLiteral("復元用のファイルではありません。"));
    // Each line is found from the one before, so a stray line break in a field cannot shift
    // the text's start.
    QList<QByteArray> lines;
    qsizetype position = 0;
    while (lines.size() < headerLines) {
        const qsizetype end = bytes.indexOf('\n', position);
        if (end < 0)
            return damaged(QStringLiteral("見出しの途中で切れています。"));
        lines.append(bytes.mid(position, end - position));
        position = end + 1;
    }
    bool number = false;
    const int fileVersion = lines[0].mid(magic.size()).toInt(&number);
    if (!number || fileVersion != version)
        return damaged(QStringLiteral("このバージョンでは読めない形式です（%1）。").arg(QString::fromLatin1(lines[0])));
    const char *const keys[] = {"name ", "title ", "encoding ", "copied ", "text ", "sha256 "};
    QList<QByteArray> values;
    for (int index = 0; index < headerLines - 1; ++index) {
        if (!lines[index + 1].startsWith(keys[index]))
            return damaged(QStringLiteral("見出しが壊れています。"));
        values.append(lines[index + 1].mid(qstrlen(keys[index])));
    }
    const qsizetype textStart = position;
    const qsizetype digestLine = textStart - lines[headerLines - 1].size() - 1;
    const qint64 textBytes = values[4].toLongLong(&number);
    if (!number || textBytes < 0)
        return damaged(QStringLiteral("見出しが壊れています。"));
    if (bytes.size() - textStart != textBytes)
        return damaged(QStringLiteral("文書の長さが合いません（%1 バイトのはずが %2 バイト）。")
                           .arg(textBytes)
                           .arg(bytes.size() - textStart));
    const QByteArray text = bytes.mid(textStart);
    if (digest(bytes.left(digestLine), text) != values[5])
        return damaged(QStringLiteral("中身が書き込まれたときと違います（検査値が合いません）。"));

    const std::optional<Encoding> encoding = encodingOf(values[2]);
    const QDateTime copiedAt = QDateTime::fromString(QString::fromLatin1(values[3]), Qt::ISODateWithMs);
    if (!encoding || !copiedAt.isValid())
        return damaged(QStringLiteral("見出しが壊れています。"));
    Copy copy;
    copy.name = QUrl::fromPercentEncoding(values[0]);
    copy.title = QUrl::fromPercentEncoding(values[1]);
    copy.encoding = *encoding;
    copy.copiedAt = copiedAt;
    copy.text = QString::fromUtf8(text);
    return {copy, QString()};
}

} // namespace recovery
