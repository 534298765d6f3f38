// What a recovery copy of the 256000-byte song costs: the window thread's share (taking the
// text and handing it over, the only part typing waits for), and for comparison the work the
// worker does with it (line ends, encoding, checksum) and the whole write to disk.
#include "BenchSupport.h"
#include "editor/CrLfPositions.h"
#include "editor/Document.h"
#include "editor/DocumentRecovery.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/RecoveryFile.h"
#include "support/TestPlatform.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int songBytes = 256000;

struct Fixture {
    Fixture()
    {
        buffer.setText(bench::generatedSong(songBytes));
        buffer.setSelStart(buffer.length());
        buffer.setSelText(QStringLiteral("c"));
    }

    testing::TestPlatform platform;
    QPlainTextEdit view;
    EditorText *text = new EditorText(&view); // owned by the view
    EditBuffer &buffer = text->buffer();
    DocumentRecovery recovery{*text, nullptr};
};

void BM_CopyOnWindowThread(benchmark::State &state)
{
    Fixture fixture;
    QSignalSpy written(&fixture.recovery, &DocumentRecovery::copyWritten);
    for (auto _ : state) {
        fixture.recovery.copyNow();
        state.PauseTiming();
        // One copy at a time, as the schedule takes them.
        if (!written.wait(30000) || !written.takeFirst().first().toBool())
            state.SkipWithError("the copy was not written");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyOnWindowThread)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CopyEncoding(benchmark::State &state)
{
    Fixture fixture;
    const QString raw = fixture.buffer.document()->toRawText();
    recovery::Copy copy;
    copy.copiedAt = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        copy.text = crlf::fromDocumentText(raw);
        benchmark::DoNotOptimize(recovery::encode(copy));
    }
}
BENCHMARK(BM_CopyEncoding)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CopyWrittenToDisk(benchmark::State &state)
{
    Fixture fixture;
    QSignalSpy written(&fixture.recovery, &DocumentRecovery::copyWritten);
    for (auto _ : state) {
        fixture.recovery.copyNow();
        if (!written.wait(30000) || !written.takeFirst().first().toBool())
            state.SkipWithError("the copy was not written");
    }
}
BENCHMARK(BM_CopyWrittenToDisk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
