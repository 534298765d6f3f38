// CP932 conversion: Microsoft's table, bad bytes kept visible, "?" for what it cannot hold.
#include "core/Cp932.h"

#include <QtTest>

// Checks core::cp932 in both directions from tables of texts and their exact bytes, then on a
// document of about 256000 bytes. Decoding reports the offset of the first bad byte and puts
// U+FFFD in its place; encoding writes one question mark for each character it cannot hold. The
// helpers byteLength, unencodable, encodeChecked and leftBytes each have to agree with what encode
// would write, so the tests compare them with it or with counts that follow from it.
class tst_cp932 : public QObject {
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void encodes_data();
    void encodes();
    void listsUnencodable_data();
    void listsUnencodable();
    void cutsAtCharacterBoundary_data();
    void cutsAtCharacterBoundary();
    void convertsWholeDocument();
};

void tst_cp932::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // A byte offset into the input, not a character index, and -1 when every byte could be read.
    QTest::addColumn<int>("firstInvalid");

    QTest::newRow("empty") << QByteArray() << QString() << -1;
    QTest::newRow("ascii") << QByteArray("*HEAD\"x\"") << QStringLiteral("*HEAD\"x\"") << -1;
    QTest::newRow("wave dash is fullwidth tilde") << QByteArray("\x81\x60") << QStringLiteral("～") << -1;
    QTest::newRow("minus is fullwidth hyphen-minus") << QByteArray("\x81\x7C") << QStringLiteral("－") << -1;
    QTest::newRow("half-width katakana") << QByteArray("\xCC\xA7\xB2\xD9") << QStringLiteral("ﾌｧｲﾙ") << -1;
    QTest::newRow("NEC and IBM extensions") << QByteArray("\x87\x40\xFA\x40") << QStringLiteral("①ⅰ") << -1;
    QTest::newRow("arrows") << QByteArray("\x81\xAB\x81\xAA") << QStringLiteral("↓↑") << -1;
    QTest::newRow("invalid single byte") << QByteArray("a\x80z") << QStringLiteral("a\uFFFDz") << 1;
    QTest::newRow("0xFF") << QByteArray("ab\xFF") << QStringLiteral("ab\uFFFD") << 2;
    // 0x85 0x40 has the form of a double-byte character but no character assigned. Both bytes are
    // consumed together and give one U+FFFD, at offset 1.
    QTest::newRow("unassigned pair is one character")
        << QByteArray("x\x85\x40y") << QStringLiteral("x\uFFFDy") << 1;
    // 0x0D cannot be a second byte, so just the 0x82 is replaced. Consuming the pair would lose
    // the carriage return and damage the line structure.
    QTest::newRow("lead byte before a non-trail byte keeps it")
        << QByteArray("\x82\x0D\x0Az") << QStringLiteral("\uFFFD\r\nz") << 0;
    QTest::newRow("lead byte cut off at the end")
        << QByteArray("ab\x82") << QStringLiteral("ab\uFFFD") << 2;
    // a is byte 0 and あ bytes 1 and 2, so the first bad byte is at 3. The 0xFF at 6 is replaced
    // too but does not change the reported offset.
    QTest::newRow("first of several bad bytes")
        << QByteArray("a\x82\xA0\x80\x82\xA2\xFF") << QStringLiteral("aあ\uFFFDい\uFFFD") << 3;
}

void tst_cp932::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, firstInvalid);

    const core::cp932::Decoded decoded = core::cp932::decode(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.firstInvalidByte, qsizetype(firstInvalid));
    // ok() and firstInvalidByte must tell the same story, as callers may test either.
    QCOMPARE(decoded.ok(), firstInvalid < 0);
}

void tst_cp932::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("fullwidth tilde") << QStringLiteral("～") << QByteArray("\x81\x60");
    QTest::newRow("fullwidth hyphen-minus") << QStringLiteral("－") << QByteArray("\x81\x7C");
    QTest::newRow("half-width katakana are one byte each")
        << QStringLiteral("ﾌｧｲﾙ") << QByteArray("\xCC\xA7\xB2\xD9");
    QTest::newRow("full-width katakana are two bytes each")
        << QStringLiteral("ファイル") << QByteArray("\x83\x74\x83\x40\x83\x43\x83\x8B");
    QTest::newRow("NEC and IBM extensions") << QStringLiteral("①ⅰ") << QByteArray("\x87\x40\xFA\x40");
    QTest::newRow("section name") << QStringLiteral("QUILL署名") << QByteArray("QUILL\x8F\x90\x96\xBC");
    // The emoji is two UTF-16 units in the QString but one character, so it must give one question
    // mark, not two.
    QTest::newRow("emoji is one question mark") << QStringLiteral("a😀b") << QByteArray("a?b");
    QTest::newRow("accented letter") << QStringLiteral("é€") << QByteArray("??");
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD") << QByteArray("?");
    // A surrogate without its partner is replaced on its own, and the text next to it stays.
    QTest::newRow("lone low surrogate") << (QString(QChar(0xDC00)) + u'x') << QByteArray("?x");
    QTest::newRow("high surrogate at the end") << (u'x' + QString(QChar(0xD83D))) << QByteArray("x?");
    // The x after the high surrogate is not its second half and must not be swallowed with it.
    QTest::newRow("high surrogate before ASCII") << (QString(QChar(0xD83D)) + u'x') << QByteArray("?x");
    QString ascii;
    QByteArray asciiBytes;
    // Covers 0 to 0x7F. Appending one character at a time keeps the NUL at the start as data,
    // where a C string literal would end. Backslash and tilde are in the range and must keep their
    // own bytes.
    for (int c = 0; c < 0x80; ++c) {
        ascii += QChar(c);
        asciiBytes += char(c);
    }
    QTest::newRow("every ASCII character is its own byte") << ascii << asciiBytes;
    // The byte literal is split before a because a is a hex digit and would otherwise be read as
    // part of the \x60 escape.
    QTest::newRow("ASCII between double-byte and unencodable")
        << QStringLiteral("あ\\~é\r\n～a😀") << QByteArray("\x82\xA0\\~?\r\n\x81\x60" "a?");
}

void tst_cp932::encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(core::cp932::encode(text), bytes);
    // byteLength has to count the question marks as well, so it is compared with the bytes
    // expected from encode in each row.
    QCOMPARE(core::cp932::byteLength(text), bytes.size());
}

void tst_cp932::listsUnencodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unencodable");

    QTest::newRow("all in CP932") << QStringLiteral("①ⅰ～－ﾌｧｲﾙ署名\r\n") << QString();
    // 😀 occurs twice but is listed once, at the place of its first occurrence.
    QTest::newRow("distinct, in order")
        << QStringLiteral("a😀bé😀cé") << QStringLiteral("😀é");
    QTest::newRow("replacement character") << QStringLiteral("x\uFFFD") << QStringLiteral("\uFFFD");
    QTest::newRow("euro sign") << QStringLiteral("€10") << QStringLiteral("€");
}

void tst_cp932::listsUnencodable()
{
    QFETCH(QString, text);
    QFETCH(QString, unencodable);

    QCOMPARE(core::cp932::unencodable(text), unencodable);
    // encodeChecked gives bytes and missing characters in one call; both must match what the
    // separate functions return.
    const core::cp932::Encoded encoded = core::cp932::encodeChecked(text);
    QCOMPARE(encoded.unencodable, unencodable);
    QCOMPARE(encoded.bytes, core::cp932::encode(text));
}

void tst_cp932::cutsAtCharacterBoundary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("left");

    QTest::newRow("short enough") << QStringLiteral("abc") << 99 << QStringLiteral("abc");
    QTest::newRow("ascii") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
    QTest::newRow("double-byte fits") << QStringLiteral("あいう") << 4 << QStringLiteral("あい");
    // Two characters take four bytes; the fifth byte would be the first half of う, so it stays
    // unused.
    QTest::newRow("never half a double-byte character")
        << QStringLiteral("あいう") << 5 << QStringLiteral("あい");
    QTest::newRow("half-width katakana") << QStringLiteral("ﾌｧｲﾙ") << 3 << QStringLiteral("ﾌｧｲ");
    // a takes one byte and the emoji one as a question mark, which makes 2. The result keeps the
    // emoji itself with both its surrogates, since the text is cut but not converted.
    QTest::newRow("unencodable counts as its question mark")
        << QStringLiteral("a😀b") << 2 << QStringLiteral("a😀");
    QTest::newRow("nothing") << QStringLiteral("abc") << 0 << QString();
    // After ab one byte is left and あ needs two. The c behind it would fit, but the result must be
    // a prefix of the text, so the cut comes before あ.
    QTest::newRow("ASCII up to a double-byte that does not fit")
        << QStringLiteral("abあc") << 3 << QStringLiteral("ab");
    QTest::newRow("ASCII after a double-byte") << QStringLiteral("あbcd") << 4 << QStringLiteral("あbc");
}

void tst_cp932::cutsAtCharacterBoundary()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, left);

    QCOMPARE(core::cp932::leftBytes(text, maxBytes), left);
}

void tst_cp932::convertsWholeDocument()
{
    // One line is 27 bytes and mixes ASCII, double-byte and half-width characters, so a long input
    // changes between them over and over.
    const QByteArray line("#A0 |o4c4d4e4 ;\x82\xA0\x82\xA2 \xCC\xA7 \x81\x60\r\n");
    QByteArray document;
    // Adds whole lines as long as they fit: 9481 lines, 255987 bytes. The division for the line
    // count below is therefore exact.
    while (document.size() + line.size() <= 256000)
        document += line;
    const QString lineText = QStringLiteral("#A0 |o4c4d4e4 ;あい ﾌｧ ～\r\n");
    const qsizetype lines = document.size() / line.size();

    const core::cp932::Decoded decoded = core::cp932::decode(document);
    QVERIFY(decoded.ok());
    QCOMPARE(decoded.text, lineText.repeated(lines));
    QCOMPARE(core::cp932::encode(decoded.text), document);
    QCOMPARE(core::cp932::byteLength(decoded.text), document.size());

    // A damaged lead byte near the end: the rest of the document still decodes.
    QByteArray damaged = document;
    // The last four bytes are 81 60 0D 0A, so this is the lead byte of the final ～.
    const qsizetype badAt = document.size() - 4;
    damaged[badAt] = '\x80';
    const core::cp932::Decoded bad = core::cp932::decode(damaged);
    QCOMPARE(bad.firstInvalidByte, badAt);
    // chopped(3) takes off ～ and the line break. The 0x80 gives U+FFFD alone, so the 0x60 after it
    // is read as an ordinary backtick, and the line break follows unharmed.
    QCOMPARE(bad.text, decoded.text.chopped(3) + QStringLiteral("\uFFFD`\r\n"));
}

QTEST_GUILESS_MAIN(tst_cp932)
#include "tst_cp932.moc"
