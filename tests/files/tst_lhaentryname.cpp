// Tests of entry paths read from raw LHA headers: separators and capitals never taken from
// inside a CP932 double-byte character, cleaned paths, links, and the link target rule.
#include "files/LhaEntryName.h"

#include <QtTest>

namespace {

// The length byte sits at offset 21, right after the zeroed fixed fields, and the two bytes after
// the name stand for the CRC. The length must fit one byte, so names stay under 256 bytes.
QByteArray level0(const QByteArray &name)
{
    return QByteArray(21, '\0') + char(name.size()) + name + QByteArray(2, '\0');
}

// Extended headers as stored: the size of the first, then each header followed by the size
// of the next one (0 after the last).
QByteArray extended(const QList<QPair<char, QByteArray>> &headers, int sizeWidth)
{
    // Writes the value lowest byte first: 7 at width 2 becomes 07 00.
    auto size = [sizeWidth](quint32 value) {
        QByteArray bytes;
        for (int i = 0; i < sizeWidth; ++i)
            bytes += char((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    QByteArray bytes;
    for (const auto &header : headers) {
        // A header's length counts its type byte, its data and the size field that follows it. The
        // folder "SUB\xff" at width 2 gives 1 + 4 + 2 = 7.
        const quint32 length = quint32(1 + header.second.size() + sizeWidth);
        bytes += size(length) + header.first + header.second;
    }
    // The closing 0 is the size field already counted in the last header's length; with no headers
    // it is the whole chain.
    return bytes + size(0);
}

QByteArray level1(const QByteArray &name, char os, const QByteArray &folder = QByteArray())
{
    QList<QPair<char, QByteArray>> headers;
    if (!folder.isEmpty())
        headers.append({char(0x02), folder});
    // The system byte comes after the CRC and before the first extended size.
    return QByteArray(21, '\0') + char(name.size()) + name + QByteArray(2, '\0') + os
           + extended(headers, 2);
}

QByteArray level2(const QByteArray &name, const QByteArray &folder = QByteArray())
{
    // A level 2 base header has no name field, so the name travels as header 0x01, behind a 0x00
    // header that the reader has to step over. An empty name still gets its 0x01 header, with
    // length 3.
    QList<QPair<char, QByteArray>> headers = {{char(0x00), QByteArray(2, '\0')}, {char(0x01), name}};
    if (!folder.isEmpty())
        headers.append({char(0x02), folder});
    return QByteArray(24, '\0') + extended(headers, 2);
}

QByteArray level3(const QByteArray &name, const QByteArray &folder)
{
    // Sizes are four bytes wide at this level. The name is stored before the folder, so the reader
    // cannot simply join headers in stored order.
    return QByteArray(28, '\0') + extended({{char(0x01), name}, {char(0x02), folder}}, 4);
}

} // namespace

// Qt Test runs each slot once per row of the table that its _data slot fills.
class tst_lhaentryname : public QObject {
    Q_OBJECT

private slots:
    void parts_data();
    void parts();
    void links_data();
    void links();
    void unusableNames_data();
    void unusableNames();
    void linkStaysInside_data();
    void linkStaysInside();
};

void tst_lhaentryname::parts_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("level");
    QTest::addColumn<char>("os");
    QTest::addColumn<QStringList>("parts");

    // ソ is 83 5C, 表 is 95 5C, ア is 83 41.
    QTest::newRow("0x5C as second byte at level 0")
        << level0("\x83\x5c\\\x95\x5c.mus") << 0 << char(0) << QStringList({"ソ", "表.mus"});
    // Lowering byte by byte would turn 83 41 into 83 61, a different character; only ".MUS" may
    // change.
    QTest::newRow("capitals as second bytes stay")
        << level0("\x83\x41.MUS") << 0 << char(0) << QStringList({"ア.mus"});
    // One small letter anywhere keeps the whole name as written.
    QTest::newRow("capitals stay beside small letters")
        << level0("Song.MUS") << 0 << char(0) << QStringList({"Song.MUS"});
    QTest::newRow("Unix names keep their capitals")
        << level1("README", 'U') << 1 << 'U' << QStringList({"README"});
    QTest::newRow("MS-DOS names come out small")
        << level1("SONG.MUS", 'M', "SUB\xff") << 1 << 'M' << QStringList({"sub", "song.mus"});
    QTest::newRow("drive and leading separator dropped")
        << level0("C:\\songs\\a.mus") << 0 << char(0) << QStringList({"songs", "a.mus"});
    // The first ".." removes "foo"; the second finds nothing left to remove and is ignored.
    QTest::newRow("climbing out is cut at the top")
        << level1("evil.txt", 'U', "foo\xff..\xff..\xff") << 1 << 'U' << QStringList({"evil.txt"});
    QTest::newRow("dot parts resolve inside")
        << level0("a/./b/../c.txt") << 0 << char(0) << QStringList({"a", "c.txt"});
    QTest::newRow("level 2 folder and name")
        << level2("\x83\x5c\x83\x93\x83\x4f.mus", "\xff\x8b\xc8\xff") << 2 << 'M'
        << QStringList({"曲", "ソング.mus"});
    // The literal is split because "\xffb" would be read as one longer hex escape.
    QTest::newRow("level 3 folder and name")
        << level3("x.mus", "a\xff" "b") << 3 << 'U' << QStringList({"a", "b", "x.mus"});
    // An empty list of parts is still a valid entry, distinct from an unusable name.
    QTest::newRow("folder entry of the top folder")
        << level2(QByteArray(), "\xff") << 2 << 'M' << QStringList();
}

void tst_lhaentryname::parts()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, level);
    QFETCH(char, os);
    QFETCH(QStringList, parts);
    const lha::EntryName entry = lha::entryName(raw, level, os, false);
    QVERIFY(entry.valid);
    QVERIFY(!entry.isLink);
    QCOMPARE(entry.parts, parts);
}

void tst_lhaentryname::links_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("directoryEntry");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("target");

    QTest::newRow("link in the name") << level1("symlink|target", 'U') << true
                                      << QStringList({"symlink"}) << QStringList({"target"});
    // Folder and name are joined to "etc|../../etc" before the split at "|". Unlike the entry's
    // own parts, the target keeps its "..".
    QTest::newRow("link split over folder and name")
        << level1("etc", 'U', "etc|..\xff..\xff") << true << QStringList({"etc"})
        << QStringList({"..", "..", "etc"});
    // A leading "/" part is what marks a target as absolute.
    QTest::newRow("absolute target") << level1("l|/etc/passwd", 'U') << true << QStringList({"l"})
                                     << QStringList({"/", "etc", "passwd"});
    // 怖 is 95 7C: its second byte is "|", yet it is one character and no link.
    QTest::newRow("second byte 0x7C is no link")
        << level1("\x95\x7c", 'U') << true << QStringList({"怖"}) << QStringList();
    QTest::newRow("files are never links") << level1("a|b", 'U') << false << QStringList({"a|b"})
                                           << QStringList();
}

void tst_lhaentryname::links()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, directoryEntry);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, target);
    const lha::EntryName entry = lha::entryName(raw, 1, 'U', directoryEntry);
    QVERIFY(entry.valid);
    // An empty target in a row means that no link is expected.
    QCOMPARE(entry.isLink, !target.isEmpty());
    QCOMPARE(entry.linkTarget, target);
    QCOMPARE(entry.parts, parts);
}

void tst_lhaentryname::unusableNames_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("directoryEntry");
    // The explicit length 3 keeps the bytes after the NUL, where a plain literal would end at it.
    QTest::newRow("NUL in a name") << level0(QByteArray("a\0b", 3)) << 0 << false;
    // 21 fixed bytes, the length byte and "a" make 23, while the length byte still promises 3.
    QTest::newRow("name longer than the header") << level0("abc").left(23) << 0 << false;
    QTest::newRow("header too short") << QByteArray(10, '\0') << 1 << false;
    QTest::newRow("link without target") << level1("l|", 'U') << 1 << true;
}

void tst_lhaentryname::unusableNames()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, level);
    QFETCH(bool, directoryEntry);
    QVERIFY(!lha::entryName(raw, level, 'U', directoryEntry).valid);
}

// The folder column is the one holding the link, and targets are resolved from there.
void tst_lhaentryname::linkStaysInside_data()
{
    QTest::addColumn<QStringList>("folder");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<bool>("inside");
    QTest::newRow("beside the link") << QStringList() << QStringList({"target"}) << true;
    QTest::newRow("own folder") << QStringList({"a"}) << QStringList() << true;
    // From depth 1, one ".." reaches the top, which still counts as inside; the next row's second
    // ".." goes above it.
    QTest::newRow("up to a sibling") << QStringList({"a"}) << QStringList({"..", "b"}) << true;
    QTest::newRow("up past the top") << QStringList({"a"}) << QStringList({"..", "..", "b"}) << false;
    QTest::newRow("out from the top") << QStringList() << QStringList({"..", "etc"}) << false;
    // Through other links a later ".." could lead anywhere, so it is refused.
    QTest::newRow("down and up again") << QStringList() << QStringList({"a", "..", "b"}) << false;
    QTest::newRow("absolute") << QStringList({"a"}) << QStringList({"/", "etc"}) << false;
}

void tst_lhaentryname::linkStaysInside()
{
    QFETCH(QStringList, folder);
    QFETCH(QStringList, target);
    QFETCH(bool, inside);
    QCOMPARE(lha::linkStaysInside(folder, target), inside);
}

QTEST_GUILESS_MAIN(tst_lhaentryname)
#include "tst_lhaentryname.moc"
