// Tests of the temporary file's text as playback builds it from the edited text: play and
// reload with and without a selection and the song's header, the commands from the caret
// wherever the caret stands, and parts left out, compared as the CP932 bytes written.
#include "core/Cp932.h"
#include "player/PlayText.h"
#include "player/SongLines.h"

#include <QtTest>

// Runs PlayText over rows of song text, caret line, selection and left-out parts, and compares the
// outcome, the start line and the CP932 bytes of the text it builds. Rows name their input and
// expected output by indexes into one shared song: file() turns indexes into expected bytes, at()
// turns them into selection offsets, so a change to the song shifts both together. A separate test
// checks the list of parts that songParts reads from a text. PlayText::Outcome is registered as a
// metatype because it travels as a test data column.
Q_DECLARE_METATYPE(PlayText::Outcome)

namespace {

using Outcome = PlayText::Outcome;

// A song of two blocks with Japanese text, a comment and a tag line between them.
const QStringList song = {
    QStringLiteral("*HEAD\"春の歌\""),                               // 0
    QStringLiteral("@A P001 S0 R40 W0 Q0 V100;グランドピアノ"),      // 1
    QStringLiteral("@B P033"),                                       // 2
    QStringLiteral("#A0 |c d e f"),                                  // 3
    QStringLiteral("#B0 |c2 e2"),                                    // 4
    QStringLiteral(";2小節目"),                                      // 5
    QStringLiteral("*FING\"x1\""),                                   // 6
    QStringLiteral("#A1 |g a b o5c"),                                // 7
    QStringLiteral("#B1 |g1"),                                       // 8
    QStringLiteral(";end"),                                          // 9
};

// The same lines as the file holds them.
const QList<QByteArray> songBytes = {
    "*HEAD\"\x8ft\x82\xcc\x89\xcc\"",
    "@A P001 S0 R40 W0 Q0 V100;\x83O\x83\x89\x83\x93\x83h\x83s\x83" "A\x83m",
    "@B P033",
    "#A0 |c d e f",
    "#B0 |c2 e2",
    ";2\x8f\xac\x90\xdf\x96\xda",
    "*FING\"x1\"",
    "#A1 |g a b o5c",
    "#B1 |g1",
    ";end",
};

// There is no CR LF after the last line, so rows that need an empty last line add one themselves.
// It is built from song at start-up and has to stay below it.
const QString songText = song.join(QStringLiteral("\r\n"));

// The lines of the song named, each ended by CR LF.
QByteArray file(std::initializer_list<int> lines)
{
    // The last line named gets its CR LF too, because the text built ends in one even where
    // songText does not.
    QByteArray bytes;
    for (int line : lines)
        bytes += songBytes.at(line) + "\r\n";
    return bytes;
}

// CR LF offset of a column in a line of the song.
int at(int line, int column = 0)
{
    // Columns count UTF-16 units, not CP932 bytes, since the offsets index a QString. The first
    // line has 10 units, so at(1, 3) is 10 + 2 + 3 = 15.
    int offset = column;
    for (int earlier = 0; earlier < line; ++earlier)
        offset += int(song.at(earlier).size()) + 2;
    return offset;
}

} // namespace

class tst_playtext : public QObject {
    Q_OBJECT

private slots:
    void temporaryFileText_data();
    void temporaryFileText();
    void partsInOrderWithTheirFirstMemberLine();
};

void tst_playtext::temporaryFileText_data()
{
    // QFETCH finds columns by name, but the rows fill them by position, so a new column must be
    // added at the same place in each row.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretLine"); // -1: play or reload
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<bool>("withHeader");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("startLine");

    const QByteArray whole = file({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const auto ready = Outcome::Ready;

    // From the caret.
    QTest::newRow("caret in the header")
        << songText << 1 << at(1, 3) << 0 << "" << true << ready << whole << 3;
    QTest::newRow("caret on a block's first line")
        << songText << 3 << at(3) << 0 << "" << true << ready << whole << 3;
    QTest::newRow("caret in the second block")
        << songText << 8 << at(8, 4) << 0 << "" << true << ready << file({0, 1, 2, 5, 6, 7, 8, 9}) << 7;
    // Between blocks the next block counts, so the start line lies below the caret.
    QTest::newRow("caret on a comment between blocks")
        << songText << 5 << at(5) << 0 << "" << true << ready << file({0, 1, 2, 5, 6, 7, 8, 9}) << 7;
    QTest::newRow("caret after the last block")
        << songText << 9 << at(9, 2) << 0 << "" << true << Outcome::NothingAfterCaret << QByteArray() << 0;
    QTest::newRow("caret ignores the selection")
        << songText << 8 << at(8) << at(9) - at(8) << "" << true << ready << file({0, 1, 2, 5, 6, 7, 8, 9}) << 7;
    QTest::newRow("text ending in CR LF keeps its empty last line")
        << songText + "\r\n" << 7 << at(7) << 0 << "" << true << ready
        << file({0, 1, 2, 5, 6, 7, 8, 9}) + "\r\n" << 7;
    QTest::newRow("caret on the empty last line")
        << songText + "\r\n" << 10 << at(10) << 0 << "" << true << Outcome::NothingAfterCaret << QByteArray() << 0;
    QTest::newRow("a part left out from the caret")
        << songText << 7 << at(7) << 0 << "A" << true << ready << file({0, 1, 2, 5, 6, 8, 9}) << 7;
    // Unlike NothingAfterCaret, this outcome still gives the block's start line.
    QTest::newRow("the only part heard after the caret left out")
        << songText << 8 << at(8) << 0 << "AB" << true << Outcome::NoPartHeard << QByteArray() << 7;

    // Play and reload.
    QTest::newRow("whole text, Japanese in CP932") << songText << -1 << at(4, 2) << 0 << "" << true << ready << whole << 0;
    // Empty text is no failure: it gives one empty line.
    QTest::newRow("empty text") << "" << -1 << 0 << 0 << "" << true << ready << QByteArray("\r\n") << 0;
    QTest::newRow("a part left out")
        << songText << -1 << 0 << 0 << "B" << true << ready << file({0, 1, 2, 3, 5, 6, 7, 9}) << 0;
    QTest::newRow("every part left out")
        << songText << -1 << 0 << 0 << "AB" << true << Outcome::NoPartHeard << QByteArray() << 0;
    // A solo is expressed as leaving out all the other parts, whether the song has them or not, so
    // the finger lines of B remain.
    QTest::newRow("solo")
        << songText << -1 << 0 << 0 << "ACDEFGHIJKLMNOZ" << true << ready << file({0, 1, 2, 4, 5, 6, 8, 9}) << 0;
    // Leaving out removes finger lines, not member lines. With no finger line to lose, the text
    // passes unchanged instead of ending as NoPartHeard.
    QTest::newRow("parts left out of a text without finger lines")
        << "@A o4c" << -1 << 0 << 0 << "A" << true << ready << QByteArray("@A o4c\r\n") << 0;
    QTest::newRow("selection of finger lines takes the header")
        << songText << -1 << at(7) << at(8, 7) - at(7) << "" << true << ready << file({0, 1, 2, 7, 8}) << 0;
    QTest::newRow("selection from inside a line")
        << songText << -1 << at(7, 7) << at(8, 6) - at(7, 7) << "" << true << ready
        << file({0, 1, 2}) + "a b o5c\r\n#B1 |g\r\n" << 0;
    QTest::newRow("selection ending at a line start")
        << songText << -1 << at(7) << at(9) - at(7) << "" << true << ready << file({0, 1, 2, 7, 8}) + "\r\n" << 0;
    // The selected "@B" line already sets up a part, so the header is not put in front, even
    // though finger lines are selected as well.
    QTest::newRow("selection with a member line stays bare")
        << songText << -1 << at(2) << at(4, 10) - at(2) << "" << true << ready << file({2, 3, 4}) << 0;
    QTest::newRow("selection without finger lines stays bare")
        << songText << -1 << at(5) << at(6, 9) - at(5) << "" << true << ready << file({5, 6}) << 0;
    QTest::newRow("PlayHeader off")
        << songText << -1 << at(7) << at(8, 7) - at(7) << "" << false << ready << file({7, 8}) << 0;
    QTest::newRow("selection with a part left out")
        << songText << -1 << at(7) << at(8, 7) - at(7) << "B" << true << ready << file({0, 1, 2, 7}) << 0;
    // The heard parts are judged within the selection: A has finger lines elsewhere in the song,
    // but that does not help here.
    QTest::newRow("selection whose parts are all left out")
        << songText << -1 << at(8) << at(8, 7) - at(8) << "B" << true << Outcome::NoPartHeard << QByteArray() << 0;
}

void tst_playtext::temporaryFileText()
{
    QFETCH(QString, text);
    QFETCH(int, caretLine);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, leftOut);
    QFETCH(bool, withHeader);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, bytes);
    QFETCH(int, startLine);

    const PlayText playText({text, selStart, selLength, leftOut, withHeader});
    // A negative caret line picks the play and reload path, which uses the selection; fromLine
    // must give the same result whatever is selected.
    const PlayText::Result result = caretLine < 0 ? playText.selectionOrWhole() : playText.fromLine(caretLine);

    QCOMPARE(result.outcome, outcome);
    // Comparing after encoding checks the Japanese text as bytes and keeps songBytes independent
    // of the encoder under test.
    QCOMPARE(core::cp932::encode(result.text), bytes);
    QCOMPARE(result.startLine, startLine);
}

void tst_playtext::partsInOrderWithTheirFirstMemberLine()
{
    // Z after O, a part named only by its finger lines, a later member line of A passed
    // over, and lines that name no part of a song.
    const QString text = QStringLiteral(
        "#Z0 |c\r\n@B P033\r\n#A0 |c\r\n@A P001;ピアノ\r\n@A V90\r\n#P0 |c\r\n@\r\n#\r\n; @C\r\n #D0\r\n#O0 |c");
    // The result is ordered by part, not by appearance. O and Z have no member line and get a bare
    // "@" plus letter. P is no part, and neither a lone sign, a comment nor a line with a leading
    // space names one.
    const QList<SongPart> expected = {{QLatin1Char('A'), QStringLiteral("@A P001;ピアノ")},
                                      {QLatin1Char('B'), QStringLiteral("@B P033")},
                                      {QLatin1Char('O'), QStringLiteral("@O")},
                                      {QLatin1Char('Z'), QStringLiteral("@Z")}};
    QCOMPARE(songParts(text), expected);
    QVERIFY(songParts(QString()).isEmpty());
}

// No application object is created, so nothing tested here may need widgets or an event loop.
QTEST_APPLESS_MAIN(tst_playtext)
#include "tst_playtext.moc"
