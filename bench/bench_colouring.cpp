// Speed of tag colouring on a full-size song: 256000 bytes of CP932 text with CR LF lines,
// Japanese lyrics and about 3000 tags of all seven kinds; also the load of such a file into
// the buffer and the CR LF offset mapping that colouring and every buffer command use.
#include "platform/Settings.h"
#include "editor/CrLfPositions.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/TagColouring.h"
#include "editor/TagSpans.h"
#include "platform/Cp932.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Answers every question with Yes.
class YesDialogs : public platform::UserDialogs {
public:
    platform::MessageAnswer message(QWidget *, const platform::MessageRequest &) override
    {
        return platform::MessageAnswer::Yes;
    }
    std::optional<QString> input(QWidget *, const platform::InputRequest &) override { return {}; }
    std::optional<QString> openFile(QWidget *, const platform::FileRequest &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const platform::FileRequest &) override { return {}; }
    std::optional<QColor> chooseColour(QWidget *, const QColor &) override { return {}; }
    std::optional<QFont> chooseFont(QWidget *, const QFont &) override { return {}; }
    std::optional<QString> chooseFolder(QWidget *, const platform::FolderRequest &) override { return {}; }
};

// A song of exactly 256000 CP932 bytes: a title, then verses of notes, lyrics and tags.
QString generatedSong()
{
    const QStringList verse = {
        QStringLiteral("@A o4 l8 v100 q90"),
        QStringLiteral("#A0 | o4c8d8e8f8 g4a4b4 o5c2 | [ceg]4 r4 (d8e8f8)4 g2 |"),
        QStringLiteral("*TEXT\"さくらさくら やよいのそらは みわたすかぎり\""),
        QStringLiteral("#A0 | o4e8f8g8a8 b4o5c4d4 e2 | [dfa]4 r4 (e8f8g8)4 a2 |"),
        QStringLiteral("; 歌詞：かすみかくもか においぞいずる いざやいざや みにゆかん"),
        QStringLiteral("*MARK\"サビ\" *WAVE\"3\" *DRUM\"36\""),
        QStringLiteral("#B0 | o3c4 g4 c4 g4 | o3f4 o4c4 o3f4 o4c4 | o3g4 o4d4 o3g4 o4d4 |"),
        QStringLiteral("; 伴奏：ひだりてはやさしく、みぎてはうたうように"),
        QStringLiteral("*STOP\"\" *FING\"x1\" *HEAD\"さくら変奏曲\""),
        QStringLiteral("#C0 | o5c16d16e16f16 g8a8 b4 | o6c1 |"),
        QStringLiteral("; 二番：はなざかり あさひににおう やまざくらばな"),
        QStringLiteral("#A0 | o4g8a8b8o5c8 d4e4f4 g2 | o5c1 |"),
    };
    const auto bytes = [](const QString &text) { return int(platform::cp932::byteLength(text)); };
    const int limit = 256000;
    QString song = QStringLiteral("*HEAD\"さくら変奏曲\"\r\n*FING\"x1\"\r\n");
    for (int i = 0;; ++i) {
        const QString line = verse.at(i % verse.size()) + QStringLiteral("\r\n");
        if (bytes(song) + bytes(line) > limit)
            break;
        song += line;
    }
    song += QString(limit - bytes(song), QLatin1Char(';'));
    return song;
}

const QString &song()
{
    static const QString text = generatedSong();
    return text;
}

int tagCount(const QString &text)
{
    const TagSpans spans(text);
    int count = 0;
    for (const TagKind kind : TagSpans::paintOrder())
        count += int(spans.spans(kind).size());
    return count;
}

void writeColours(bool automatic)
{
    const char *const colours[][2] = {{"TextBox", "16777215"}, {"TextString", "0"}, {"HEAD", "16711680"},
                                      {"TEXT", "16512"},       {"STOP", "255"},     {"MARK", "10174208"},
                                      {"WAVE", "16776960"},    {"DRUM", "33023"},   {"FING", "65280"}};
    for (const auto &entry : colours)
        WriteSetting(QStringLiteral("QUILL-Color"), QLatin1String(entry[0]), QLatin1String(entry[1]));
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"),
                 automatic ? QStringLiteral("Yes") : QStringLiteral("No"));
}

struct Fixture {
    explicit Fixture(bool automatic = true)
    {
        platform::install(&dialogs);
        writeColours(automatic);
        view.resize(800, 600);
        view.show();
        buffer.setText(song());
    }

    testing::TestPlatform platform;
    YesDialogs dialogs;
    QPlainTextEdit view;
    EditBuffer buffer{&view};
};

void BM_ColourTags(benchmark::State &state)
{
    Fixture fixture;
    for (auto _ : state)
        colouring::ColourTags(fixture.buffer, &fixture.view);
    state.counters["tags"] = tagCount(song());
}
BENCHMARK(BM_ColourTags)->Unit(benchmark::kMillisecond);

// The first colouring of a freshly loaded text, which has no colours to take away.
void BM_ColourTagsAfterLoad(benchmark::State &state)
{
    Fixture fixture;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.buffer.setText(song());
        state.ResumeTiming();
        colouring::ColourTags(fixture.buffer, &fixture.view);
    }
}
BENCHMARK(BM_ColourTagsAfterLoad)->Unit(benchmark::kMillisecond);

void BM_ApplyDisplayColoursBaseOnly(benchmark::State &state)
{
    Fixture fixture(false);
    colouring::ColourTags(fixture.buffer, &fixture.view);
    Document document(fixture.buffer, &fixture.view);
    for (auto _ : state)
        colouring::ApplyDisplayColours(fixture.buffer, document, &fixture.view);
}
BENCHMARK(BM_ApplyDisplayColoursBaseOnly)->Unit(benchmark::kMillisecond);

void BM_TagSpansScan(benchmark::State &state)
{
    const QString text = song();
    for (auto _ : state) {
        const TagSpans spans(text);
        for (const TagKind kind : TagSpans::paintOrder())
            benchmark::DoNotOptimize(spans.spans(kind));
    }
}
BENCHMARK(BM_TagSpansScan)->Unit(benchmark::kMillisecond);

// A 256000-byte file's bytes decoded from CP932 and put into the buffer.
void BM_LoadIntoBuffer(benchmark::State &state)
{
    Fixture fixture;
    const QByteArray bytes = platform::cp932::encode(song());
    for (auto _ : state)
        fixture.buffer.setText(platform::cp932::decode(bytes).text);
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
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
