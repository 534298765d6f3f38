// Speed of colouring while typing on songs of 32 KB, 128 KB, 256000 bytes and 1 MB (the
// largest pasted past the load limit): one character typed into a lyric in the middle,
// the paste of a 2 KB block with tags, and the undo of that paste, each with the live
// colouring and, for comparison, switched off (the difference is the repainting work), and
// the tag spans alone following such edits.
// Also the whole path of a key typed in the main window (buffer, size display, line
// display, live colouring), and the store of painted runs filled as a full colouring
// fills it, up to 4 MB, which must grow with the text and no faster.
#include "BenchSupport.h"
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/LiveTagSpans.h"
#include "editor/TagColouring.h"
#include "editor/TagColouringRuns.h"
#include "editor/TagKinds.h"
#include "platform/Settings.h"
#include "support/DefaultColours.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int loadLimit = 256000;

// A song of the size in KB (256 stands for the load limit itself), coloured in full, with
// the live colouring switched on or off.
struct Fixture {
    Fixture(int kilobytes, bool live)
    {
        testing::writeDefaultColours();
        WriteSetting(QStringLiteral("Muse"), QStringLiteral("LiveColour"), live ? QStringLiteral("Yes") : QStringLiteral("No"));
        view.resize(800, 600);
        view.show();
        const int bytes = kilobytes == 256 ? loadLimit : kilobytes * 1024;
        if (bytes <= loadLimit) {
            buffer.setText(bench::generatedSong(bytes));
        } else {
            buffer.setText(bench::generatedSong(loadLimit));
            buffer.setSelStart(buffer.length());
            buffer.setSelText(bench::generatedSong(bytes - loadLimit));
        }
        colouring::ColourTags(text);
        // Inside the lyric of the TEXT tag nearest the middle.
        const QString text = buffer.text();
        lyric = int(text.indexOf(QStringLiteral("*TEXT\""), text.size() / 2)) + 8;
        pasted = text.mid(int(text.indexOf(QStringLiteral("\r\n"), text.size() / 3)) + 2, 2048);
        view.document()->clearUndoRedoStacks();
    }

    testing::TestPlatform platform;
    QPlainTextEdit view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
    int lyric = 0;
    QString pasted;
};

void sizes(benchmark::internal::Benchmark *benchmark)
{
    for (const int kilobytes : {32, 128, 256, 1024})
        for (const int live : {1, 0})
            benchmark->Args({kilobytes, live});
    benchmark->ArgNames({"KB", "live"})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void BM_TypeCharacter(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        fixture.buffer.setSelStart(fixture.lyric);
        fixture.buffer.setSelText(QStringLiteral("あ"));
        state.PauseTiming();
        fixture.view.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeCharacter)->Apply(sizes);

void BM_PasteBlock(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        fixture.buffer.setSelStart(fixture.lyric);
        fixture.buffer.setSelText(fixture.pasted);
        state.PauseTiming();
        fixture.view.undo();
        state.ResumeTiming();
    }
    state.counters["pasted"] = double(fixture.pasted.size());
}
BENCHMARK(BM_PasteBlock)->Apply(sizes);

void BM_UndoPaste(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        fixture.buffer.setSelStart(fixture.lyric);
        fixture.buffer.setSelText(fixture.pasted);
        state.ResumeTiming();
        fixture.view.undo();
    }
}
BENCHMARK(BM_UndoPaste)->Apply(sizes);

// The tag spans alone following an edit and its reversal: a character typed into the lyric
// and taken back, or the 2 KB block pasted there and taken back.
void BM_SpansFollowEdit(benchmark::State &state)
{
    const int bytes = state.range(0) == 256 ? loadLimit : int(state.range(0)) * 1024;
    const QString text = bench::generatedSong(std::min(bytes, loadLimit))
                         + (bytes > loadLimit ? bench::generatedSong(bytes - loadLimit) : QString());
    const int lyric = int(text.indexOf(QStringLiteral("*TEXT\""), text.size() / 2)) + 8;
    const QString added = state.range(1) != 0 ? text.mid(int(text.indexOf(QStringLiteral("\r\n"), text.size() / 3)) + 2, 2048)
                                              : QStringLiteral("あ");
    const int addedLength = int(added.size());
    const QString withAdded = text.mid(lyric - 5, 5) + added + text.mid(lyric, 5);
    const QString without = text.mid(lyric - 5, 10);
    LiveTagSpans spans(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(spans.edit(lyric, 0, addedLength, withAdded, lyric - 5));
        benchmark::DoNotOptimize(spans.edit(lyric, addedLength, 0, without, lyric - 5));
    }
}
BENCHMARK(BM_SpansFollowEdit)
    ->ArgNames({"KB", "paste"})
    ->ArgsProduct({{32, 128, 256, 1024}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A key typed into a lyric of the main window's song, with the size display it updates
// and the line display read afterwards, as its timer reads it.
void BM_KeyInMainWindow(benchmark::State &state)
{
    const Fixture song(int(state.range(0)), false);
    testing::TestPlatform platform;
    testing::writeDefaultColours();
    Form1 window;
    window.load(QString());
    window.show();
    EditBuffer &buffer = window.buffer();
    buffer.setText(song.buffer.text());
    colouring::ColourTags(window.editorText());
    auto *view = window.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    view->document()->clearUndoRedoStacks();
    buffer.setSelStart(song.lyric);
    for (auto _ : state) {
        QTest::keyClick(view, Qt::Key_A);
        window.updateLineDisplay();
        state.PauseTiming();
        view->undo();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(window.editorText().byteLength());
    state.SetLabel(window.document().sizeText().toStdString());
}
BENCHMARK(BM_KeyInMainWindow)
    ->ArgName("KB")
    ->Arg(32)->Arg(128)->Arg(256)->Arg(1024)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The runs of a full colouring painted kind by kind, as ColourTags paints them.
void BM_PaintRunsOfFullColouring(benchmark::State &state)
{
    const int bytes = int(state.range(0)) * 1024;
    const LiveTagSpans spans(bench::generatedSong(bytes));
    int runs = 0;
    for (auto _ : state) {
        TagColouringRuns store;
        for (const TagKind kind : TagKinds::paintOrder())
            for (const TagSpan &span : spans.spans(kind))
                store.paint(span.start, span.end(), QColor(Qt::blue));
        runs = int(store.runs().size());
    }
    state.counters["runs"] = runs;
}
BENCHMARK(BM_PaintRunsOfFullColouring)->ArgName("KB")->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
