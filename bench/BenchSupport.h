// What the editor benchmarks share: songs of an exact size in bytes (CP932 text with CR LF
// lines, Japanese lyrics and tags of all seven kinds, about 3000 in 256000 bytes) and
// dialogs that answer every question with Yes, and the main the editor benchmarks run with.
#pragma once

#include "core/Cp932.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace bench {

class YesDialogs : public platform::UserDialogs {
public:
    platform::MessageAnswer message(QWidget *, const platform::MessageRequest &) override
    {
        return platform::MessageAnswer::Yes;
    }
    std::optional<QString> input(QWidget *, const platform::InputRequest &) override { return {}; }
    std::optional<QString> openFile(QWidget *, const platform::FileRequest &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const platform::FileRequest &) override { return {}; }
    std::optional<platform::SavedChoice> saveFileWithChoice(QWidget *, const platform::FileRequest &,
                                                            const platform::ChoiceRequest &) override
    {
        return {};
    }
    std::optional<QColor> chooseColour(QWidget *, const QColor &) override { return {}; }
    std::optional<QFont> chooseFont(QWidget *, const QFont &) override { return {}; }
    std::optional<QString> chooseFolder(QWidget *, const platform::FolderRequest &) override { return {}; }
};

inline QString generatedSong(int bytes)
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
    const auto length = [](const QString &text) { return int(core::cp932::byteLength(text)); };
    QString song = QStringLiteral("*HEAD\"さくら変奏曲\"\r\n*FING\"x1\"\r\n");
    int songBytes = length(song);
    for (int i = 0;; ++i) {
        const QString line = verse.at(i % verse.size()) + QStringLiteral("\r\n");
        const int lineBytes = length(line);
        if (songBytes + lineBytes > bytes)
            break;
        song += line;
        songBytes += lineBytes;
    }
    song += QString(bytes - songBytes, QLatin1Char(';'));
    return song;
}

// The buffer's widgets need an application object before any benchmark runs.
inline int runBenchmarks(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
