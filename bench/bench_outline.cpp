// The panel 目次 following a key typed in the 256000-byte song: the key itself with the
// panel shown and hidden (the panel's share is the difference; it only restarts its timer),
// and the update after the pause, once with the entries unchanged (a key in a lyric) and once
// with a changed entry (a key in a *MARK argument), which also refills the list.
#include "BenchSupport.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/OutlinePanel.h"
#include "support/TestPlatform.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int loadLimit = 256000;

struct Fixture {
    explicit Fixture(bool panelShown)
    {
        view.resize(800, 600);
        view.show();
        buffer.setText(bench::generatedSong(loadLimit));
        const QString song = buffer.text();
        lyric = int(song.indexOf(QStringLiteral("*TEXT\""), song.size() / 2)) + 8;
        mark = int(song.indexOf(QStringLiteral("*MARK\""), song.size() / 2)) + 7;
        view.document()->clearUndoRedoStacks();
        panel.resize(300, 600);
        panel.setVisible(panelShown);
        panel.refresh();
    }

    testing::TestPlatform platform;
    QPlainTextEdit view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
    OutlinePanel panel{text};
    int lyric = 0;
    int mark = 0;
};

void BM_KeyWithOutline(benchmark::State &state)
{
    Fixture fixture(state.range(0) != 0);
    for (auto _ : state) {
        fixture.buffer.setSelStart(fixture.lyric);
        fixture.buffer.setSelText(QStringLiteral("a"));
        state.PauseTiming();
        fixture.view.undo();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(fixture.panel.entries().size());
}
BENCHMARK(BM_KeyWithOutline)
    ->ArgName("panel")
    ->Arg(1)->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OutlineAfterPause(benchmark::State &state)
{
    Fixture fixture(true);
    const int at = state.range(0) != 0 ? fixture.mark : fixture.lyric;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.buffer.setSelStart(at);
        fixture.buffer.setSelText(QStringLiteral("a"));
        state.ResumeTiming();
        fixture.panel.refresh();
        state.PauseTiming();
        fixture.view.undo();
        fixture.panel.refresh();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(fixture.panel.entries().size());
}
BENCHMARK(BM_OutlineAfterPause)
    ->ArgName("entryChanged")
    ->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
