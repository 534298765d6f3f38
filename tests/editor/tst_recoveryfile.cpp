// Tests of the recovery file's content: every kind of document comes back whole, and a file
// cut short, lengthened or changed anywhere is refused with its reason instead of being read
// half.
#include "editor/RecoveryFile.h"

#include <QtTest>

using core::encoding::Encoding;
using recovery::Copy;

// Checks recovery::encode and recovery::decode against each other: roundTrip compares every field
// of a copy that went through both, and damagedIsRefused alters one good encoding in a different
// way per row and expects a refusal with a reason. The samples come from makeCopy, so they share
// one fixed time. Registering Copy with Qt's meta types lets whole copies travel through the test
// table, by addColumn and QFETCH.
Q_DECLARE_METATYPE(Copy)

namespace {

Copy makeCopy(const QString &name, const QString &title, Encoding encoding, const QString &text)
{
    Copy copy;
    copy.name = name;
    copy.title = title;
    copy.encoding = encoding;
    // A fixed UTC time keeps the encoded bytes the same from run to run. The 432 milliseconds
    // would show up a format that stores whole seconds.
    copy.copiedAt = QDateTime(QDate(2024, 3, 9), QTime(21, 7, 5, 432), Qt::UTC);
    copy.text = text;
    return copy;
}

// Shared by both tables. The damage rows count on its text starting with *HEAD and on its encoding
// being Shift-JIS, so changing it means checking their offsets and replacements.
const Copy sample = makeCopy(QStringLiteral("/songs/春.mus"), QStringLiteral("Quillnote --/songs/春.mus"),
                             Encoding::ShiftJis, QStringLiteral("*HEAD\"春\"\r\n@A o4c4\r\n"));

} // namespace

class tst_recoveryfile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void damagedIsRefused_data();
    void damagedIsRefused();
};

void tst_recoveryfile::roundTrip_data()
{
    QTest::addColumn<Copy>("copy");
    const QString crlf = QStringLiteral("\r\n");
    QTest::newRow("named Shift-JIS song") << sample;
    QTest::newRow("untitled") << makeCopy(QStringLiteral("無題"), QStringLiteral("Quillnote --無題"), Encoding::ShiftJis,
                                          QStringLiteral("@A c2") + crlf);
    // The name is empty while the title is not, so an empty field must be told apart from a
    // missing one.
    QTest::newRow("untitled after the question") << makeCopy(QString(), QStringLiteral("Quillnote --"),
                                                             Encoding::Utf8, QStringLiteral("x"));
    QTest::newRow("archive member") << makeCopy(QStringLiteral("テンポラリファイル"),
                                                QStringLiteral("Quillnote --テンポラリファイル- a.mus"),
                                                Encoding::Utf16Be, QStringLiteral("#A0 |"));
    // With no text the encoded copy ends right after its header, and that must still count as
    // complete.
    QTest::newRow("empty text") << makeCopy(QStringLiteral("/a.mus"), QStringLiteral("Quillnote --/a.mus"),
                                            Encoding::Utf8Bom, QString());
    // A file name may hold line breaks and percent signs; the text any character.
    QTest::newRow("awkward name") << makeCopy(QStringLiteral("/a\nname %41\r.mus"), QStringLiteral("t\nx"),
                                              Encoding::Utf16Le, QStringLiteral("😀 \t") + crlf + crlf);
    // Once the text has begun, lines such as "name x" or "sha256 00" are content. A decoder that
    // searched the whole file for its fields would be misled here.
    QTest::newRow("text looks like a header")
        << makeCopy(QStringLiteral("/b.mus"), QStringLiteral("Quillnote --/b.mus"), Encoding::ShiftJis,
                    QStringLiteral("Quillnote recovery 1\nname x\nsha256 00\n"));
    // U+3042 takes three bytes in UTF-8, so the text alone comes to 128000 * 3 = 384000 bytes.
    QTest::newRow("large song") << makeCopy(QStringLiteral("/big.mus"), QStringLiteral("Quillnote --/big.mus"),
                                            Encoding::ShiftJis, QString(128000, QChar(0x3042)));
}

void tst_recoveryfile::roundTrip()
{
    QFETCH(Copy, copy);
    const recovery::Decoded decoded = recovery::decode(recovery::encode(copy));
    // Must come before the comparisons, which look inside the copy. On failure it returns and
    // prints the decoder's own reason.
    QVERIFY2(decoded.copy, qPrintable(decoded.problem));
    QCOMPARE(decoded.copy->name, copy.name);
    QCOMPARE(decoded.copy->title, copy.title);
    QCOMPARE(decoded.copy->encoding, copy.encoding);
    QCOMPARE(decoded.copy->copiedAt, copy.copiedAt);
    QCOMPARE(decoded.copy->text, copy.text);
}

void tst_recoveryfile::damagedIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = recovery::encode(sample);
    // Works because the text is the last part of the file and is stored as UTF-8, whatever
    // encoding the copy names for the song.
    const qsizetype textStart = good.size() - sample.text.toUtf8().size();

    // Flipping the lowest bit always gives a different byte and keeps the length, so a check of
    // the size alone would not notice.
    auto flipped = [&good](qsizetype at) {
        QByteArray bytes = good;
        bytes[at] = char(bytes[at] ^ 0x01);
        return bytes;
    };
    // If the word is not found the bytes come back unchanged and decode would accept them. These
    // rows therefore depend on the words encode writes into the header.
    auto replaced = [&good](const char *from, const char *to) {
        QByteArray bytes = good;
        return bytes.replace(from, to);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not ours") << QByteArray("*HEAD\"x\"\r\n");
    QTest::newRow("header cut short") << good.left(30);
    QTest::newRow("text cut short") << good.left(good.size() - 1);
    // The header is whole and the text entirely gone, which must not pass for a copy with empty
    // text.
    QTest::newRow("text cut at its start") << good.left(textStart);
    QTest::newRow("bytes added") << good + "x";
    // Offset 3 of the text is the A of *HEAD, which turns from 0x41 into 0x40, an "@".
    QTest::newRow("a text byte changed") << flipped(textStart + 3);
    // Lands on the third byte after "name ", inside the value, so the field itself can still be
    // found.
    QTest::newRow("the name changed") << flipped(good.indexOf("name ") + 7);
    // Neither the text nor its length changes, so the refusal has to come from a check that covers
    // the header too.
    QTest::newRow("the encoding changed") << replaced("shift-jis", "utf-8");
    QTest::newRow("a later version") << replaced("recovery 1", "recovery 2");
    QTest::newRow("unknown encoding") << replaced("encoding shift-jis", "encoding ebcdic");
    // The misspelt name has the same length, so nothing after it moves and just the title field is
    // lost.
    QTest::newRow("a field missing") << replaced("title ", "tilte ");
    QTest::newRow("zeros from a lost write") << QByteArray(good.size(), '\0');
}

// The wording of the reason is not compared, so messages can be reworded without touching this
// test; an empty one fails.
void tst_recoveryfile::damagedIsRefused()
{
    QFETCH(QByteArray, bytes);
    const recovery::Decoded decoded = recovery::decode(bytes);
    QVERIFY(!decoded.copy);
    QVERIFY(!decoded.problem.isEmpty());
}

// Nothing here needs a window, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(tst_recoveryfile)
#include "tst_recoveryfile.moc"
