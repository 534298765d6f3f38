// Speed of the line-number margin in the 256000-byte song. The margin's repaint after one
// character typed into a lyric in the middle: the numbers beside the stretch the view asked
// to repaint for it, painted alone (coloured, the song's painted runs make the view ask for
// all of itself; uncoloured, for the typed line). And the whole keystroke with every paint
// it causes, with the margin shown and, for comparison, hidden.
#include "BenchSupport.h"
#include "editor/BufferView.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/LineNumberMargin.h"
#include "editor/TagColouring.h"
#include "support/DefaultColours.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int songBytes = 256000;

// The song, coloured in full or not, the caret inside the lyric nearest the middle, the view
// on screen and painted.
struct Fixture {
    Fixture(bool coloured, bool numbersShown)
    {
        testing::writeDefaultColours();
        view.resize(800, 600);
        view.setLineNumbersShown(numbersShown);
        view.show();
        buffer.setText(bench::generatedSong(songBytes));
        if (coloured)
            colouring::ColourTags(text);
        const QString song = buffer.text();
        buffer.setSelStart(int(song.indexOf(QStringLiteral("*TEXT\""), song.size() / 2)) + 8);
        view.centerCursor();
        view.document()->clearUndoRedoStacks();
        QApplication::processEvents();
    }

    // Types a character; what the view asked to repaint for it is returned, not yet painted.
    QRect type()
    {
        QRect asked;
        const auto watch = QObject::connect(&view, &QPlainTextEdit::updateRequest, &view,
                                            [&asked](const QRect &rect, int) { asked |= rect; });
        QTest::keyClick(&view, Qt::Key_A);
        QObject::disconnect(watch);
        return asked;
    }

    void takeBack()
    {
        QApplication::processEvents();
        view.undo();
        QApplication::processEvents();
    }

    testing::TestPlatform platform;
    BufferView view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
};

void BM_MarginRepaintAfterTypedCharacter(benchmark::State &state)
{
    Fixture fixture(state.range(0) != 0, true);
    LineNumberMargin *margin = fixture.view.lineNumberMargin();
    QImage painted(margin->size(), QImage::Format_ARGB32_Premultiplied);
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QRect asked = fixture.type();
        const QRect strip(0, asked.y(), margin->width(), asked.height());
        state.ResumeTiming();
        margin->render(&painted, strip.topLeft(), QRegion(strip));
        state.PauseTiming();
        lines = int(fixture.view.visibleLines(asked.top(), asked.bottom()).size());
        fixture.takeBack();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_MarginRepaintAfterTypedCharacter)
    ->ArgName("coloured")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The key with the view's and the margin's paints.
void BM_TypedCharacterPainted(benchmark::State &state)
{
    Fixture fixture(true, state.range(0) != 0);
    for (auto _ : state) {
        fixture.type();
        QApplication::processEvents();
        state.PauseTiming();
        fixture.takeBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypedCharacterPainted)
    ->ArgName("numbers")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
