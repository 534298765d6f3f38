// CP932 conversion over glibc iconv. "CP932" is Microsoft's table (0x8160 is U+FF5E),
// unlike glibc's "SHIFT_JIS", which maps the JIS way.
#include "core/Cp932.h"

#include <QSet>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace core::cp932 {
namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char kUtf16[] = "UTF-16LE";
#else
constexpr const char kUtf16[] = "UTF-16BE";
#endif
constexpr const char kCp932[] = "CP932";
constexpr char16_t kReplacement = 0xFFFD;

// One iconv descriptor per thread and direction: descriptors carry state and must not be
// shared between threads.
class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            qFatal("The C library cannot convert between %s and %s", from, to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // The descriptor in its initial state.
    iconv_t fresh()
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

iconv_t decoder()
{
    thread_local Converter converter(kUtf16, kCp932);
    return converter.fresh();
}

iconv_t encoder()
{
    thread_local Converter converter(kCp932, kUtf16);
    return converter.fresh();
}

bool isLeadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Bytes that make up one bad character: a well-formed but unassigned pair counts as one.
size_t badSequenceLength(const char *in, size_t left)
{
    if (left >= 2 && isLeadByte(uchar(in[0])) && isTrailByte(uchar(in[1])))
        return 2;
    return 1;
}

// Converts text into bytes, at most maxBytes of them, writing "?" for each character
// CP932 cannot hold and telling onBad about it. Stops before a character that would not
// fit whole; returns the number of UTF-16 units consumed. CP932 keeps every ASCII
// character as its own byte, so only the runs between ASCII go through iconv: songs are
// mostly ASCII, and iconv takes each unit through two conversions.
template <typename OnBad>
qsizetype encodeInto(QStringView text, QByteArray &bytes, qsizetype maxBytes, OnBad onBad)
{
    // A UTF-16 unit never needs more than two bytes.
    bytes.resize(qMin(maxBytes, text.size() * 2));
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
    char *out = bytes.data();
    size_t outLeft = size_t(bytes.size());
    iconv_t cd = encoder();
    bool full = false;
    while (at < size && !full) {
        for (; at < size && units[at] < 0x80 && outLeft > 0; ++at, --outLeft)
            *out++ = char(units[at]);
        if (at == size || outLeft == 0)
            break;
        qsizetype runEnd = at;
        while (runEnd < size && units[runEnd] >= 0x80)
            ++runEnd;
        char *in = reinterpret_cast<char *>(const_cast<char16_t *>(units + at));
        size_t inLeft = size_t(runEnd - at) * 2;
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
                break;
            if (errno == E2BIG || outLeft == 0) {
                full = true;
                break;
            }
            // EILSEQ or EINVAL: the character at `in` has no CP932 form (or is a lone surrogate).
            const QChar *unit = reinterpret_cast<const QChar *>(in);
            qsizetype width = 1;
            if (unit[0].isHighSurrogate() && inLeft >= 4 && unit[1].isLowSurrogate())
                width = 2;
            onBad(QStringView(unit, width));
            *out++ = '?';
            --outLeft;
            in += width * 2;
            inLeft -= size_t(width) * 2;
        }
        at = reinterpret_cast<const char16_t *>(in) - units;
    }
    bytes.truncate(out - bytes.data());
    return at;
}

} // namespace

Decoded decode(const QByteArray &bytes)
{
    Decoded result;
    // Every byte gives at most one UTF-16 unit, bad bytes included.
    QString text(bytes.size(), Qt::Uninitialized);
    const char *start = bytes.constData();
    char *in = const_cast<char *>(start);
    size_t inLeft = size_t(bytes.size());
    char *out = reinterpret_cast<char *>(text.data());
    size_t outLeft = size_t(text.size()) * 2;
    iconv_t cd = decoder();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break;
        // EILSEQ: not CP932; EINVAL: a lead byte cut off at the end.
        if (result.firstInvalidByte < 0)
            result.firstInvalidByte = in - start;
        std::memcpy(out, &kReplacement, sizeof kReplacement);
        out += 2;
        outLeft -= 2;
        const size_t skip = badSequenceLength(in, inLeft);
        in += skip;
        inLeft -= skip;
    }
    text.truncate((out - reinterpret_cast<char *>(text.data())) / 2);
    result.text = text;
    return result;
}

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    encodeInto(text, bytes, text.size() * 2, [](QStringView) {});
    return bytes;
}

QString unencodable(const QString &text)
{
    return encodeChecked(text).unencodable;
}

Encoded encodeChecked(const QString &text)
{
    Encoded result;
    QSet<QString> seen;
    encodeInto(text, result.bytes, text.size() * 2, [&](QStringView character) {
        const QString key = character.toString();
        if (!seen.contains(key)) {
            seen.insert(key);
            result.unencodable += key;
        }
    });
    return result;
}

qsizetype byteLength(QStringView text)
{
    // ASCII is one byte each; only the runs between go through the converter.
    qsizetype bytes = 0;
    QByteArray run;
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size;) {
        if (text[at].unicode() < 0x80) {
            ++bytes;
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < size && text[end].unicode() >= 0x80)
            ++end;
        const QStringView part = text.mid(at, end - at);
        encodeInto(part, run, part.size() * 2, [](QStringView) {});
        bytes += run.size();
        at = end;
    }
    return bytes;
}

QString leftBytes(const QString &text, qsizetype maxBytes)
{
    QByteArray bytes;
    const qsizetype units = encodeInto(text, bytes, qMax<qsizetype>(maxBytes, 0), [](QStringView) {});
    return text.left(units);
}

} // namespace core::cp932
