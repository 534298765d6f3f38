// Speed of tag colouring on songs of 256000 bytes (the load limit), 1 MB and 4 MB of CP932
// text with CR LF lines, Japanese lyrics and about 3000 tags of all seven kinds per 256 KB;
// also the load of such a file into the buffer and the CR LF offset mapping that colouring
// and every buffer command use.
#include "BenchSupport.h"
#include "core/Cp932.h"
#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/LiveTagSpans.h"
#include "editor/TagColouring.h"
#include "editor/TagKinds.h"
#include "platform/Settings.h"
#include "support/DefaultColours.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

const QString &song()
{
    static const QString text = bench::generatedSong(256000);
    return text;
}

int tagCount(const QString &text)
{
    const LiveTagSpans spans(text);
    int count = 0;
    for (const TagKind kind : TagKinds::paintOrder())
        count += int(spans.spans(kind).size());
    return count;
}

void writeColours(bool automatic)
{
    testing::writeDefaultColours();
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"),
                 automatic ? QStringLiteral("Yes") : QStringLiteral("No"));
}

struct Fixture {
    explicit Fixture(bool automatic = true)
    {
        writeColours(automatic);
        view.resize(800, 600);
        view.show();
        buffer.setText(song());
    }

    testing::TestPlatform platform;
    QPlainTextEdit view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
};

// The full colouring (Ctrl+D) of songs of 256 KB (the load limit), 1 MB and 4 MB (pasted
// past it), over the colours of an earlier one, and as the first colouring after a load,
// which has no colours to take away: the time must grow with the text and no faster.
void BM_ColourTagsBySize(benchmark::State &state)
{
    const int kilobytes = int(state.range(0));
    const bool afterLoad = state.range(1) != 0;
    const QString text = bench::generatedSong(kilobytes == 256 ? 256000 : kilobytes * 1024);
    Fixture fixture;
    fixture.buffer.setText(text);
    colouring::ColourTags(fixture.text);
    for (auto _ : state) {
        if (afterLoad) {
            state.PauseTiming();
            fixture.buffer.setText(text);
            state.ResumeTiming();
        }
        colouring::ColourTags(fixture.text);
    }
    state.counters["tags"] = tagCount(text);
}
BENCHMARK(BM_ColourTagsBySize)
    ->ArgNames({"KB", "afterLoad"})
    ->ArgsProduct({{256, 1024, 4096}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_ApplyDisplayColoursBaseOnly(benchmark::State &state)
{
    Fixture fixture(false);
    colouring::ColourTags(fixture.text);
    for (auto _ : state)
        colouring::ApplyDisplayColours(fixture.text);
}
BENCHMARK(BM_ApplyDisplayColoursBaseOnly)->Unit(benchmark::kMillisecond);

// The tag spans a load builds: one scan of the text, then each kind's spans.
void BM_TagSpansScan(benchmark::State &state)
{
    const QString text = song();
    for (auto _ : state) {
        const LiveTagSpans spans(text);
        for (const TagKind kind : TagKinds::paintOrder())
            benchmark::DoNotOptimize(spans.spans(kind));
    }
}
BENCHMARK(BM_TagSpansScan)->Unit(benchmark::kMillisecond);

// A 256000-byte file's bytes decoded from CP932 and put into the buffer.
void BM_LoadIntoBuffer(benchmark::State &state)
{
    Fixture fixture;
    const QByteArray bytes = core::cp932::encode(song());
    for (auto _ : state)
        fixture.buffer.setText(core::cp932::decode(bytes).text);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadIntoBuffer)->Unit(benchmark::kMillisecond);

// Positions spread over the whole text, the later ones needing the most lines counted.
QList<int> spreadPositions(int end)
{
    QList<int> positions;
    for (int i = 1; i <= 97; ++i)
        positions.append(int(qint64(end) * i / 97));
    return positions;
}

void BM_CrLfToOffset(benchmark::State &state)
{
    Fixture fixture;
    const QTextDocument &document = *fixture.buffer.document();
    const QList<int> positions = spreadPositions(document.characterCount() - 1);
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(crlf::toOffset(document, positions.at(next)));
        next = (next + 1) % int(positions.size());
    }
}
BENCHMARK(BM_CrLfToOffset)->Unit(benchmark::kMicrosecond);

void BM_CrLfToPosition(benchmark::State &state)
{
    Fixture fixture;
    const QTextDocument &document = *fixture.buffer.document();
    const QList<int> offsets = spreadPositions(crlf::length(document));
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(crlf::toPosition(document, offsets.at(next)));
        next = (next + 1) % int(offsets.size());
    }
}
BENCHMARK(BM_CrLfToPosition)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
