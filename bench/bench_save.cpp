// Speed of Save on a full-size song (256000 bytes, the largest the editor opens again) and
// on a 1 MB one, which asks first whether to save a file this large: the buffer's text
// in Shift-JIS checked for size and for characters it cannot hold, then written whole.
#include "BenchSupport.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "support/TestPlatform.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_SaveDocument(benchmark::State &state)
{
    testing::TestPlatform platform;
    QPlainTextEdit view;
    EditorText text(&view, &view);
    const QString song = bench::generatedSong(int(state.range(0)));
    text.buffer().setText(song);
    Document &document = text.document();
    document.setName(platform.writeFile(QStringLiteral("songs/song.mus"), QByteArray()));
    const bool asksAboutSize = state.range(0) > 256000;
    for (auto _ : state) {
        state.PauseTiming();
        platform.dialogs.clear();
        if (asksAboutSize)
            platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
        state.ResumeTiming();
        if (!document.SaveDocument())
            state.SkipWithError("the save failed");
    }
    if (!platform.dialogs.errors().isEmpty() || platform.dialogs.pendingAnswers() != 0)
        state.SkipWithError("the save asked other questions than the size question");
    state.counters["bytes"] = double(QFileInfo(document.name()).size());
}
BENCHMARK(BM_SaveDocument)->ArgName("bytes")->Arg(256000)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
