// The conversion table and its one-pass application: see the header.
#include "aids/FingConversion.h"

#include <array>

namespace {

// Converts text by looking up each character in a per-direction map and copying whatever has no
// entry. The table of ordered replace steps is the source; on first use letterMaps runs those
// steps on the ASCII characters one by one and keeps the results for the life of the program.
// Table rows, maps and FingDirection share one index, so their orders must agree.
constexpr int asciiCount = 128;
constexpr int directionCount = 6;

// What each ASCII character becomes under one direction; a null entry means unchanged.
using LetterMap = std::array<QString, asciiCount>;

FingStep step(char letter, const char *replacement)
{
    return {QLatin1Char(letter), QString::fromLatin1(replacement)};
}

// Step order matters within a row. In X2ToX1, b becomes "b-" before h becomes "b"; the other way
// round, h would end as "b-". Rows must stay in enum order because row() picks them by position.
QList<FingRow> buildTable()
{
    return {
        {FingDirection::X0ToX1, QStringLiteral("x0（伊）→x1（英米）"),
         {step('m', "e"), step('s', "g"), step('l', "a"), step('c', "b"), step('d', "c"), step('r', "d")},
         QStringLiteral("*FING\"x1\"")},
        {FingDirection::X0ToX2, QStringLiteral("x0（伊）→x2（独）"),
         {step('m', "e"), step('s', "g"), step('l', "a"), step('c', "h"), step('d', "c"), step('r', "d")},
         QStringLiteral("*FING\"x2\"")},
        {FingDirection::X1ToX0, QStringLiteral("x1（英米）→x0（伊）"),
         {step('d', "r"), step('e', "m"), step('g', "s"), step('a', "l"), step('c', "d"), step('b', "c")},
         QStringLiteral("*FING\"x0\"")},
        {FingDirection::X1ToX2, QStringLiteral("x1（英米）→x2（独）"),
         {step('b', "h")},
         QStringLiteral("*FING\"x2\"")},
        {FingDirection::X2ToX0, QStringLiteral("x2（独）→x0（伊）"),
         {step('d', "r"), step('e', "m"), step('g', "s"), step('a', "l"), step('c', "d"), step('h', "c"),
          step('b', "c-")},
         QStringLiteral("*FING\"x0\"")},
        {FingDirection::X2ToX1, QStringLiteral("x2（独）→x1（英米）"),
         {step('b', "b-"), step('h', "b")},
         QStringLiteral("*FING\"x1\"")},
    };
}

// Runs the steps on each character alone. Since every step searches for one letter,
// converting a text is converting each of its characters and joining the results.
LetterMap buildMap(const FingRow &row)
{
    LetterMap map;
    for (int c = 0; c < asciiCount; ++c) {
        const QString original = QChar(char16_t(c));
        QString converted = original;
        // Later steps see the result of earlier ones. For X0ToX1 the letter r passes the c and d
        // steps untouched and turns into "d" last, so it stays "d" and does not go on to "c".
        for (const FingStep &step : row.steps)
            converted.replace(step.letter, step.replacement);
        // Unchanged characters keep the null string that convert() tests for.
        if (converted != original)
            map[c] = converted;
    }
    return map;
}

const std::array<LetterMap, directionCount> &letterMaps()
{
    static const std::array<LetterMap, directionCount> maps = [] {
        std::array<LetterMap, directionCount> built;
        for (const FingRow &row : FingConversion::table())
            built[int(row.direction)] = buildMap(row);
        return built;
    }();
    return maps;
}

} // namespace

const QList<FingRow> &FingConversion::table()
{
    static const QList<FingRow> rows = buildTable();
    return rows;
}

const FingRow &FingConversion::row(FingDirection direction)
{
    return table().at(int(direction));
}

QString FingConversion::convert(FingDirection direction, const QString &text)
{
    const LetterMap &map = letterMaps()[int(direction)];
    const QString &tag = row(direction).tag;
    QString result;
    // The extra eighth leaves room for replacements of two characters, such as "b-"; a longer
    // result still works, with another allocation.
    result.reserve(tag.size() + text.size() + text.size() / 8);
    result += tag;

    // Unchanged characters are copied a run at a time.
    const QChar *run = text.constData();
    const QChar *const end = run + text.size();
    for (const QChar *at = run; at != end; ++at) {
        const char16_t c = at->unicode();
        // The range test comes first, as it keeps the map index below 128 for Japanese and other
        // non-ASCII text.
        if (c >= asciiCount || map[c].isNull())
            continue;
        // Flushes the unchanged run before the replacement. With X2ToX1, "abh" gives "a", then
        // "b-", then an empty run and "b": "ab-b" after the tag.
        result.append(run, at - run);
        result += map[c];
        run = at + 1;
    }
    result.append(run, end - run);
    return result;
}
