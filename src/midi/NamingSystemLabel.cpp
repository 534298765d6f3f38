// The naming-system label: see the header.
#include "midi/NamingSystemLabel.h"

namespace {

// Cycles a label through three captions and supplies the twelve pitch names belonging to each,
// using the caption's position here as the shared key.
const QStringList captions = {QStringLiteral(" x0"), QStringLiteral(" x1"), QStringLiteral(" x2")};

} // namespace

QString NamingSystemLabel::initialCaption(const QString &stored)
{
    const qsizetype nul = stored.indexOf(QChar(0));
    // Text ends at the first NUL or after 100 characters; if nothing is left, the first caption is
    // used.
    const QString caption = QLatin1Char(' ') + stored.left(nul < 0 ? 100 : qMin<qsizetype>(nul, 100));
    return caption == QLatin1String(" ") ? captions.first() : caption;
}

QString NamingSystemLabel::next(const QString &caption)
{
    const qsizetype index = captions.indexOf(caption);
    // The last caption wraps to the first: (2 + 1) % 3 = 0. An unknown one stays unchanged.
    return index < 0 ? caption : captions.at((index + 1) % captions.size());
}

std::optional<QStringList> NamingSystemLabel::pitchNames(const QString &caption)
{
    // Must keep the order of captions.
    static const QList<QStringList> names = {
        QStringList{"d", "d+", "r", "r+", "m", "f", "f+", "s", "s+", "l", "l+", "c"},
        QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"},
        QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "b", "h"},
    };
    const qsizetype index = captions.indexOf(caption);
    if (index < 0)
        return std::nullopt;
    return names.at(index);
}
