// Speed of the text transformations of the composition aids on a whole-document text of
// 256000 characters: replace-all of a one-character word that occurs 100000 times, and each
// note-name conversion direction.
#include "aids/FingConversion.h"
#include "aids/ReplaceRule.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int textLength = 256000;

// 4000 blocks of 64 characters, each holding 25 evenly spread "a": 100000 in all.
QString textWithSearchWord()
{
    const int blockLength = 64;
    const int perBlock = 25;
    const QString filler = QStringLiteral("bcdefg");
    QString block;
    for (int i = 0; i < blockLength; ++i)
        block += (i * perBlock) / blockLength != ((i + 1) * perBlock) / blockLength ? QLatin1Char('a')
                                                                                   : filler.at(i % filler.size());
    return block.repeated(textLength / blockLength);
}

// Song lines with notes, chords, tags and lyrics in every naming system's letters.
QString songText()
{
    const QString lines = QStringLiteral(
        "#A0 | o4c8d8e8f8 g4a4b4 o5c2 | o4d8r8m8f8 s4l4c4 |\r\n"
        "#B0 | [ceg]4 r4 (d8e8f8)4 g2 h4 b-4 |\r\n"
        "*TEXT\"さくらさくら\" *MARK\"mode\" ;comment with letters\r\n");
    QString text;
    text.reserve(textLength + lines.size());
    while (text.size() < textLength)
        text += lines;
    text.truncate(textLength);
    return text;
}

void replaceAllOneCharacter(benchmark::State &state)
{
    static const QStringList replacements = {QString(), QStringLiteral("x"), QStringLiteral("aa")};
    const QString text = textWithSearchWord();
    if (text.size() != textLength || text.count(QLatin1Char('a')) != 100000) {
        state.SkipWithError("the text does not hold the search word 100000 times");
        return;
    }
    const ReplaceRule rule(QStringLiteral("a"), replacements.at(int(state.range(0))));
    for (auto _ : state) {
        QString result = rule.apply(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(QStringLiteral("a -> \"%1\"").arg(replacements.at(int(state.range(0)))).toStdString());
}
BENCHMARK(replaceAllOneCharacter)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void fingConversion(benchmark::State &state)
{
    const FingDirection direction = FingDirection(state.range(0));
    const QString text = songText();
    for (auto _ : state) {
        QString result = FingConversion::convert(direction, text);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(FingConversion::row(direction).caption.toStdString());
}
BENCHMARK(fingConversion)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
