// Speed of the search and jump commands on a full-size song: 256000 bytes of CP932 text
// with CR LF lines, tags and Japanese lyrics.
#include "BenchSupport.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/SearchJump.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

// Answers every question at once: input boxes with the queued text, messages with OK.
class QuietDialogs : public bench::YesDialogs {
public:
    // Stays set until replaced, so a benchmark that runs one command over and over sets it once.
    // An empty text still counts as an answer, not as a cancelled box.
    QString inputAnswer;
    // Only ever grows. The search loops compare it before and after a step to learn whether that
    // step showed a message.
    int messages = 0;

    platform::MessageAnswer message(QWidget *, const platform::MessageRequest &) override
    {
        ++messages;
        return platform::MessageAnswer::Ok;
    }
    std::optional<QString> input(QWidget *, const platform::InputRequest &) override
    {
        return inputAnswer;
    }
};

// Bytes of a character in CP932: one for ASCII, two for the full-width text used here.
int cp932Bytes(QChar c)
{
    return c.unicode() < 0x80 ? 1 : 2;
}

// A song of exactly 256000 bytes: header tags, then bars of notes, lyrics and tags.
QString generatedSong()
{
    const QStringList lines = {
        QStringLiteral("@A o4 l8 v100"),
        QStringLiteral("#A0 | o4c8d8e8f8 g4a4b4 o5c2 |"),
        QStringLiteral("*TEXT\"さくらさくら やよいのそらは\""),
        QStringLiteral("#A0 | [ceg]4 r4 (d8e8f8)4 g2 |"),
        QStringLiteral("*MARK\"サビ\" ;みわたすかぎり かすみかくもか"),
        QStringLiteral("#B0 | o3c4 g4 c4 g4 |"),
        QStringLiteral("*STOP\"\" *WAVE\"3\" *DRUM\"36\""),
        QStringLiteral("; 歌詞：においぞいずる いざやいざや みにゆかん"),
    };
    const int limit = 256000;
    // These two lines take 21 and 11 bytes, so the loop below starts from 32.
    QString song = QStringLiteral("*HEAD\"さくら変奏曲\"\r\n*FING\"x1\"\r\n");
    int bytes = 0;
    for (const QChar c : song)
        bytes += cp932Bytes(c);
    for (int i = 0;; ++i) {
        const QString line = lines.at(i % lines.size()) + QStringLiteral("\r\n");
        int lineBytes = 0;
        for (const QChar c : line)
            lineBytes += cp932Bytes(c);
        // Only whole lines go in. One round of the eight lines takes 258 bytes, so 992 rounds
        // bring the song to 255968; the 15-byte first line still fits, and the 32-byte second one
        // would pass the limit.
        if (bytes + lineBytes > limit)
            break;
        song += line;
        bytes += lineBytes;
    }
    // A semicolon is one byte, so the gap in bytes is also the number of characters to add, here
    // 17. BM_SearchTextNearEnd relies on at least four of them.
    song += QString(limit - bytes, QLatin1Char(';'));
    return song;
}

// Members are built in the order declared, each from the ones above it. The dialogs are installed
// for the whole program, not for this object, so only one Fixture may exist at a time; the
// destructor withdraws them while they are still alive.
struct Fixture {
    Fixture()
    {
        platform::install(&dialogs);
        buffer.setText(generatedSong());
    }
    ~Fixture() { platform::install(static_cast<platform::UserDialogs *>(nullptr)); }

    QuietDialogs dialogs;
    QPlainTextEdit view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
    SearchJump search{text, nullptr};
};

// Starts a search for word from the top, with no message shown.
void startSearch(Fixture &fixture, const QString &word)
{
    // The answer must be in place before SearchText runs, because the word reaches the search only
    // through the input box.
    fixture.dialogs.inputAnswer = word;
    fixture.buffer.setSelStart(0);
    fixture.search.SearchText();
}

// One SearchNext step; after the last match the walk starts again from the top.
void walkMatches(benchmark::State &state, const QString &word)
{
    Fixture fixture;
    // Counted before timing starts. Both words used here occur once in each round of lines, so 992
    // times.
    state.counters["matches"] = double(fixture.buffer.text().count(word));
    startSearch(fixture, word);
    for (auto _ : state) {
        // Read afresh in each pass, so messages from a restart are not taken for the end of the
        // walk.
        const int before = fixture.dialogs.messages;
        fixture.search.SearchNext();
        if (fixture.dialogs.messages != before) {
            state.PauseTiming();
            startSearch(fixture, word);
            state.ResumeTiming();
        }
    }
}

void BM_BufferText(benchmark::State &state)
{
    Fixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.buffer.text());
}
BENCHMARK(BM_BufferText)->Unit(benchmark::kMicrosecond);

void BM_SearchNextJapanese(benchmark::State &state)
{
    walkMatches(state, QStringLiteral("かすみ"));
}
BENCHMARK(BM_SearchNextJapanese)->Unit(benchmark::kMicrosecond);

void BM_SearchNextAcrossLines(benchmark::State &state)
{
    // The word spans a line end, matching only where a bar line is followed by a TEXT tag.
    walkMatches(state, QStringLiteral("|\r\n*TEXT"));
}
BENCHMARK(BM_SearchNextAcrossLines)->Unit(benchmark::kMicrosecond);

// The first step after an edit reads the changed text again.
void BM_SearchNextAfterEdit(benchmark::State &state)
{
    Fixture fixture;
    const QString word = QStringLiteral("かすみ");
    startSearch(fixture, word);
    // A cursor of its own makes the edit without using the view's caret, from which the search
    // goes on.
    QTextCursor end(fixture.view.document());
    end.movePosition(QTextCursor::End);
    for (auto _ : state) {
        state.PauseTiming();
        // The pair leaves the text as it was, so the matches stay the same, yet the document has
        // changed twice.
        end.insertText(QStringLiteral(";"));
        end.deletePreviousChar();
        const int before = fixture.dialogs.messages;
        state.ResumeTiming();
        fixture.search.SearchNext();
        if (fixture.dialogs.messages != before) {
            state.PauseTiming();
            startSearch(fixture, word);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SearchNextAfterEdit)->Unit(benchmark::kMicrosecond);

void BM_SearchTextNearEnd(benchmark::State &state)
{
    Fixture fixture;
    // Elsewhere semicolons stand singly, so only the padding at the very end matches.
    fixture.dialogs.inputAnswer = QStringLiteral(";;;;");
    for (auto _ : state) {
        fixture.buffer.setSelStart(0);
        fixture.search.SearchText();
    }
}
BENCHMARK(BM_SearchTextNearEnd)->Unit(benchmark::kMicrosecond);

void BM_SearchTextNotFound(benchmark::State &state)
{
    Fixture fixture;
    // The song's lyrics do not contain this word, so no part of the text can end the search early.
    fixture.dialogs.inputAnswer = QStringLiteral("ふじのやま");
    for (auto _ : state) {
        fixture.buffer.setSelStart(0);
        fixture.search.SearchText();
    }
}
BENCHMARK(BM_SearchTextNotFound)->Unit(benchmark::kMicrosecond);

void BM_JumpToHead(benchmark::State &state)
{
    Fixture fixture;
    for (auto _ : state)
        fixture.search.JumpToHead();
}
BENCHMARK(BM_JumpToHead)->Unit(benchmark::kMicrosecond);

void BM_JumpToLastLine(benchmark::State &state)
{
    Fixture fixture;
    // Lines count from one, so the block count is the last line's number: 7939 line ends and the
    // unended padding line give 7940.
    fixture.dialogs.inputAnswer = QString::number(fixture.view.document()->blockCount());
    for (auto _ : state)
        fixture.search.JumpToLine();
}
BENCHMARK(BM_JumpToLastLine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The clipboard can be reached only once the application exists, so this main repeats the
    // steps of runBenchmarks with the clearing in between.
    QGuiApplication::clipboard()->clear();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
