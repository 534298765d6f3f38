// Recognising a document's encoding from its bytes, and writing a text back in it: every
// mark, UTF-8 without one, Shift-JIS that happens to be valid UTF-8, ASCII, bytes valid in
// neither, and what breaks UTF-8.
#include "core/Cp932.h"
#include "core/TextEncoding.h"

#include <QtTest>

using core::encoding::Encoding;

// Registers Encoding with Qt's type system, which lets the test tables hold it as a column. The
// tests decode byte sequences and check the encoding chosen, the text and the offset of the first
// bad byte, then encode the text again to see that the original bytes return. A mark at the start
// decides the encoding; without one Shift-JIS is preferred and UTF-8 taken when only that reads
// the bytes.
Q_DECLARE_METATYPE(Encoding)

class tst_textencoding : public QObject {
    Q_OBJECT

private slots:
    void recognised_data();
    void recognised();
    void utf8Breaks_data();
    void utf8Breaks();
    void onlyShiftJisLacksCharacters();
};

void tst_textencoding::recognised_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("firstInvalid");

    const QString song = QStringLiteral("*HEAD\"春の歌\"\r\no4c4\r\n");
    const QByteArray utf8 = song.toUtf8();
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    // Builds the UTF-16 bytes by hand after each mark, so the expected input does not depend on
    // the code under test. 春 is U+6625: 25 66 in little-endian order, 66 25 in big-endian.
    for (const QChar c : song) {
        const char16_t unit = c.unicode();
        le += char(unit & 0xFF), le += char(unit >> 8);
        be += char(unit >> 8), be += char(unit & 0xFF);
    }
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + utf8 << Encoding::Utf8Bom << song << qsizetype(-1);
    QTest::newRow("UTF-16 LE mark") << le << Encoding::Utf16Le << song << qsizetype(-1);
    QTest::newRow("UTF-16 BE mark") << be << Encoding::Utf16Be << song << qsizetype(-1);
    QTest::newRow("UTF-8 Japanese without mark") << utf8 << Encoding::Utf8 << song << qsizetype(-1);
    QTest::newRow("Shift-JIS Japanese") << core::cp932::encode(song) << Encoding::ShiftJis << song << qsizetype(-1);
    // Half-width katakana ﾃｽ is C3 BD, also the UTF-8 of "ý": Shift-JIS wins when both read.
    QTest::newRow("Shift-JIS valid as UTF-8") << QByteArray("*TEXT\"\xC3\xBD\"\r\n") << Encoding::ShiftJis
                                              << QStringLiteral("*TEXT\"ﾃｽ\"\r\n") << qsizetype(-1);
    // The same rule reads a short UTF-8 text that is valid Shift-JIS as Shift-JIS.
    QTest::newRow("UTF-8 valid as Shift-JIS") << QStringLiteral("ああ").toUtf8() << Encoding::ShiftJis
                                              << core::cp932::decode(QStringLiteral("ああ").toUtf8()).text
                                              << qsizetype(-1);
    // ASCII reads the same in both encodings, so the preference for Shift-JIS decides, as it does
    // for an empty input.
    QTest::newRow("ASCII") << QByteArray("*HEAD\"a\"\r\n") << Encoding::ShiftJis << QStringLiteral("*HEAD\"a\"\r\n")
                           << qsizetype(-1);
    QTest::newRow("empty") << QByteArray() << Encoding::ShiftJis << QString() << qsizetype(-1);
    // Shift-JIS is also the fallback when neither encoding fits; the bad byte is then shown as
    // U+FFFD and reported at 3.
    QTest::newRow("valid in neither") << QByteArray("o4c\xFF") << Encoding::ShiftJis << QStringLiteral("o4c\uFFFD")
                                      << qsizetype(3);
    // The mark settles the encoding even though a byte is bad. Offsets count from the start of the
    // file, mark included: 3 bytes of mark and 2 of text give 5.
    QTest::newRow("UTF-8 mark, then a bad byte") << QByteArray("\xEF\xBB\xBFo4\xC3") << Encoding::Utf8Bom
                                                 << QStringLiteral("o4\uFFFD") << qsizetype(5);
    // The length is passed because the data contains zero bytes, at which the literal would
    // otherwise end. The lone D800 starts at offset 4, after the mark and a.
    QTest::newRow("UTF-16 LE, lone surrogate") << QByteArray("\xFF\xFE" "a\0\x00\xD8", 6) << Encoding::Utf16Le
                                               << QStringLiteral("a\uFFFD") << qsizetype(4);
    // Five bytes leave a single one after the mark and a; it cannot form a unit and becomes U+FFFD
    // at offset 4.
    QTest::newRow("UTF-16 BE, odd last byte") << QByteArray("\xFE\xFF\0a\0", 5) << Encoding::Utf16Be
                                              << QStringLiteral("a\uFFFD") << qsizetype(4);
    // Only the first mark is taken off. Removing the second as well would lose a character and the
    // bytes could not be restored.
    QTest::newRow("UTF-16 LE, a second mark is text") << QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6)
                                                      << Encoding::Utf16Le << QStringLiteral("\uFEFFa")
                                                      << qsizetype(-1);
}

void tst_textencoding::recognised()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    QFETCH(qsizetype, firstInvalid);

    const core::encoding::Decoded decoded = core::encoding::decode(bytes);

    QCOMPARE(decoded.encoding, encoding);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.firstInvalidByte, firstInvalid);
    // Bytes come back only from a clean decode, as U+FFFD no longer tells which byte it replaced.
    // For marked input this also checks that the mark is written again.
    if (firstInvalid < 0)
        QCOMPARE(core::encoding::encode(decoded.text, decoded.encoding), bytes);
}

void tst_textencoding::utf8Breaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The offset where the broken sequence starts, not that of the byte at which the reader
    // notices it.
    QTest::addColumn<qsizetype>("firstInvalid");

    // Holds sequences of one, two, three and four bytes.
    QTest::newRow("valid") << QStringLiteral("aé春\U0001F3B5").toUtf8() << qsizetype(-1);
    QTest::newRow("lone continuation") << QByteArray("a\x80") << qsizetype(1);
    // C0 AF would spell a slash in two bytes. UTF-8 allows only the shortest form, so the sequence
    // is refused at its lead byte.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << qsizetype(0);
    QTest::newRow("overlong three bytes") << QByteArray("ab\xE0\x80\xAF") << qsizetype(2);
    // ED A0 80 would give U+D800, a surrogate, which has no valid form in UTF-8.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << qsizetype(0);
    // F4 90 80 80 would give U+110000, one past the last code point, although F4 itself is a valid
    // lead byte.
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << qsizetype(0);
    // The sequence starts at 1 and lacks its third byte, so 1 is reported and not the end of the
    // input.
    QTest::newRow("cut at the end") << QByteArray("a\xE6\x98") << qsizetype(1);
    QTest::newRow("ASCII inside a sequence") << QByteArray("\xE6" "a" "\xA5") << qsizetype(0);
}

void tst_textencoding::utf8Breaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, firstInvalid);
    QCOMPARE(core::encoding::firstInvalidUtf8Byte(bytes), firstInvalid);
}

void tst_textencoding::onlyShiftJisLacksCharacters()
{
    // Long enough not to be valid Shift-JIS as UTF-8.
    const QString text = QStringLiteral("♫é春の歌\r\n");
    QCOMPARE(core::encoding::unencodable(text, Encoding::ShiftJis), QStringLiteral("♫é"));
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf8Bom, Encoding::Utf16Le, Encoding::Utf16Be}) {
        QCOMPARE(core::encoding::unencodable(text, encoding), QString());
        // The plain UTF-8 round trip works only because these bytes are not valid Shift-JIS; a
        // shorter text could be recognised as that instead.
        QCOMPARE(core::encoding::decode(core::encoding::encode(text, encoding)).text, text);
    }
}

QTEST_MAIN(tst_textencoding)
#include "tst_textencoding.moc"
