// Tests of the LHA unpacker against real archives made by other LHA programs (as their
// manifest lists them), archives with CP932 names at header levels 0, 1 and 2, broken
// archives, and links that must never lead a write out of the unpacking folder.
#include "StoredArchive.h"
#include "files/FolderTree.h"
#include "files/LhaUnpacker.h"
#include "support/WriteLimits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

QString fixture(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("fixtures/lha/") + name);
}

// A MacBinary header as the Macintosh LHA program writes it for name, dated macTime (seconds
// since 1904).
QByteArray macBinaryHeader(const QByteArray &name, quint32 dataFork, quint32 resourceFork, quint32 macTime)
{
    QByteArray header(128, '\0');
    header[1] = char(name.size());
    header.replace(2, name.size(), name);
    header.replace(0x41, 8, "TEXTttxt");
    qToBigEndian(dataFork, header.data() + 0x53);
    qToBigEndian(resourceFork, header.data() + 0x57);
    qToBigEndian(macTime, header.data() + 0x5B);
    qToBigEndian(macTime, header.data() + 0x5F);
    return header;
}

// The checksum of a test entry: right, wrong, or not worked out (for 4 GB that would take
// long; an unpacking that is right never gets that far).
enum class Checksum { Right, Wrong, NotWorkedOut };

// A compressed Mac entry as its MacBinary header declares it: a data fork of 16 bytes, then
// a resource fork of blanks: 112 of them, and restBlocks blocks of 16776960 more.
QByteArray compressedMacEntry(const QByteArray &name, int restBlocks, Checksum checksum, quint32 time)
{
    const QByteArray data = "@A\r\no4c4\r\nc4d4\r\n";
    const quint32 length = 256 + quint32(restBlocks) * testing::blanksPerBlock;
    const QByteArray literals = macBinaryHeader(name, quint32(data.size()), length - 128 - quint32(data.size()),
                                                time + 2082844800u)
                                + data + QByteArray(112, ' ');
    quint16 crc = testing::lhaCrc16(literals);
    if (checksum != Checksum::NotWorkedOut) {
        const QByteArray block(testing::blanksPerBlock, ' ');
        for (int b = 0; b < restBlocks; ++b)
            crc = testing::lhaCrc16(block, crc);
    }
    if (checksum == Checksum::Wrong)
        crc = quint16(crc + 1);
    return testing::levelTwoEntry(name, "-lh5-", testing::literalsThenRepeats(literals, restBlocks), length, crc,
                                  'm', time);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Everything below folder, links not followed, in the manifest's form: "path:size:first 12
// hex digits of the SHA-256" for files, "path->target" for links, "path/" for folders.
QStringList tree(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = QDir(folder).relativeFilePath(path);
        if (info.isSymLink()) {
            char target[4096];
            const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            entries << relative + QStringLiteral("->") + QString::fromUtf8(target, qMax<ssize_t>(length, 0));
        } else if (info.isDir()) {
            entries << relative + QLatin1Char('/');
        } else {
            const QByteArray bytes = readAll(path);
            entries << relative + QLatin1Char(':') + QString::number(bytes.size()) + QLatin1Char(':')
                           + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)
                                                     .toHex()
                                                     .left(12));
        }
    }
    entries.sort();
    return entries;
}

QStringList filesOnly(const QStringList &entries)
{
    QStringList files;
    for (const QString &entry : entries) {
        if (!entry.endsWith(QLatin1Char('/')))
            files << entry;
    }
    return files;
}

// A sandbox: the unpacking folder lies two levels down, beside a file that must stay as it
// is, so that anything climbing out of the folder shows up in the sandbox's tree.
class Sandbox {
public:
    Sandbox()
    {
        QDir().mkpath(out());
        writeAll(m_root.path() + QStringLiteral("/outer/keep.txt"), "keep");
    }
    QString root() const { return m_root.path(); }
    QString out() const { return m_root.path() + QStringLiteral("/outer/inner/out"); }
    QStringList outsideTree() const
    {
        QStringList outside;
        for (const QString &entry : tree(root())) {
            if (!entry.startsWith(QLatin1String("outer/inner/out/")) || entry == QLatin1String("outer/inner/out/"))
                outside << entry;
        }
        return outside;
    }
    QStringList untouchedOutside() const
    {
        return {QStringLiteral("outer/"), QStringLiteral("outer/inner/"), QStringLiteral("outer/inner/out/"),
                QStringLiteral("outer/keep.txt:4:") + keepHash()};
    }

private:
    static QString keepHash()
    {
        return QString::fromLatin1(QCryptographicHash::hash("keep", QCryptographicHash::Sha256).toHex().left(12));
    }
    QTemporaryDir m_root;
};

} // namespace

Q_DECLARE_METATYPE(Checksum)

class tst_lhaunpacker : public QObject {
    Q_OBJECT

    static constexpr quint32 entryTime = 1700000000;
    const QByteArray dataFork = "@A\r\no4c4\r\n";
    const QByteArray resourceFork = QByteArray(80, 'R');

private slots:
    void realArchives_data();
    void realArchives();
    void cp932Names_data();
    void cp932Names();
    void brokenArchives_data();
    void brokenArchives();
    void macBinary_data();
    void macBinary();
    void macRestIsCounted_data();
    void macRestIsCounted();
    void unpackLimit_data();
    void unpackLimit();
    void progressCanStop();
    void depthLimit_data();
    void depthLimit();
    void filesAreListed_data();
    void filesAreListed();
    void missingArchive();
    void systemErrorIsKept_data();
    void systemErrorIsKept();
    void folderOnTheWayIsALink();
    void fileNameIsALink();
};

// Every archive of the manifest. Those the lhasa tool unpacks give the same files; our own
// rules make the link that points outside and the truncated archive fail.
void tst_lhaunpacker::realArchives_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QStringList>("files");

    const QByteArray manifest = readAll(fixture(QStringLiteral("MANIFEST.tsv")));
    QVERIFY(!manifest.isEmpty());
    const QList<QByteArray> lines = manifest.split('\n');
    for (const QByteArray &line : lines.mid(1)) {
        const QStringList columns = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (columns.size() < 3)
            continue;
        const QString archive = columns.at(0);
        quint32 code = LhaUnpacker::Success;
        if (archive == QLatin1String("regression_symlink2.lzh"))
            code = LhaUnpacker::UnsafeLink;
        else if (archive == QLatin1String("regression_truncated.lzh"))
            code = LhaUnpacker::DataBroken;
        else
            QCOMPARE(columns.at(1), QStringLiteral("0"));
        QStringList files = columns.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        files.sort();
        QTest::newRow(qPrintable(archive)) << archive << code << files;
    }
}

void tst_lhaunpacker::realArchives()
{
    QFETCH(QString, archive);
    QFETCH(quint32, code);
    QFETCH(QStringList, files);
    const Sandbox sandbox;
    const QString absolute = QStringLiteral("/tmp/absolute_path.txt");
    const bool absoluteExisted = QFileInfo::exists(absolute);

    QCOMPARE(LhaUnpacker::unpack(fixture(archive), sandbox.out()), code);

    QCOMPARE(sandbox.outsideTree(), sandbox.untouchedOutside());
    QCOMPARE(QFileInfo::exists(absolute), absoluteExisted);
    if (code == LhaUnpacker::Success)
        QCOMPARE(filesOnly(tree(sandbox.out())), files);
}

// Made with jlha-utils: "ソング.mus" and "表.MUS" hold 0x5C as a second byte, "アイ.TXT" capital
// letters as second bytes, and "ソフト" is a folder. All-capital names come out in lower case.
void tst_lhaunpacker::cp932Names_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("level 0") << QStringLiteral("cp932_h0.lzh");
    QTest::newRow("level 1") << QStringLiteral("cp932_h1.lzh");
    QTest::newRow("level 2") << QStringLiteral("cp932_h2.lzh");
}

void tst_lhaunpacker::cp932Names()
{
    QFETCH(QString, archive);
    const Sandbox sandbox;

    QCOMPARE(LhaUnpacker::unpack(fixture(archive), sandbox.out()), quint32(LhaUnpacker::Success));

    QCOMPARE(tree(sandbox.out()), QStringList({QStringLiteral("アイ.txt:7:bdad15d7ef46"),
                                               QStringLiteral("ソフト/"),
                                               QStringLiteral("ソフト/アイ.txt:7:a610ae3f8344"),
                                               QStringLiteral("ソング.mus:25:a36bec6ff93a"),
                                               QStringLiteral("表.mus:11:d115d153833d")}));
    QCOMPARE(readAll(sandbox.out() + QStringLiteral("/ソング.mus")),
             QByteArray("*HEAD\"\x83\x5c\x83\x93\x83\x4f\"\r\n@A\r\no4c4\r\n"));
}

void tst_lhaunpacker::brokenArchives_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QStringList>("left");

    const QByteArray subdirs = readAll(fixture(QStringLiteral("explzh_723_h2_subdir.lzh")));
    const QStringList bothFolders = {QStringLiteral("subdir/"), QStringLiteral("subdir/subdir2/")};
    QByteArray changed = testing::storedArchive({{"hello.txt", "hello, world"}});
    changed[changed.size() - 3] = 'W';

    QTest::newRow("empty file") << QByteArray() << quint32(LhaUnpacker::NotArchive) << QStringList();
    QTest::newRow("text file") << QByteArray("@A\r\no4c4\r\n") << quint32(LhaUnpacker::NotArchive)
                               << QStringList();
    QTest::newRow("third header cut short") << subdirs.left(200) << quint32(LhaUnpacker::HeaderBroken)
                                            << bothFolders;
    QTest::newRow("data cut short") << subdirs.left(255) << quint32(LhaUnpacker::DataBroken)
                                    << bothFolders;
    QTest::newRow("data changed") << changed << quint32(LhaUnpacker::DataBroken) << QStringList();
    QByteArray unknownMethod = testing::storedArchive({{"a.txt", "a"}});
    unknownMethod.chop(1);
    unknownMethod += testing::storedArchive({{"b.txt", "b"}}, "-zz9-");
    QTest::newRow("unknown method") << unknownMethod << quint32(LhaUnpacker::DataBroken)
                                    << QStringList({QStringLiteral("a.txt:1:ca978112ca1b")});
    QTest::newRow("name with a NUL") << testing::storedArchive({{QByteArray("a\0b.txt", 7), "a"}})
                                     << quint32(LhaUnpacker::HeaderBroken) << QStringList();
}

// A broken archive fails with its code, and a file whose data failed leaves nothing behind.
void tst_lhaunpacker::brokenArchives()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, code);
    QFETCH(QStringList, left);
    const Sandbox sandbox;
    const QString archive = sandbox.root() + QStringLiteral("/broken.lzh");
    writeAll(archive, bytes);

    QCOMPARE(LhaUnpacker::unpack(archive, sandbox.out()), code);
    QCOMPARE(tree(sandbox.out()), left);
}

// An entry from a Mac whose data begins with a MacBinary header of its own unpacks as the
// fork that header names; any header that disagrees with the entry is data and stays.
void tst_lhaunpacker::macBinary_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<char>("osId");
    QTest::addColumn<int>("unpacked"); // 0: the data fork, 1: the resource fork, 2: everything

    const QByteArray name = "song.mus";
    // Mac time is local: 9 hours ahead of the entry's UTC time, as in Japan.
    const quint32 macTime = entryTime + 2082844800u + 9 * 3600;
    const QByteArray header = macBinaryHeader(name, dataFork.size(), resourceFork.size(), macTime);
    QTest::newRow("data fork") << header << 'm' << 0;
    QTest::newRow("only a resource fork")
        << macBinaryHeader(name, 0, dataFork.size() + resourceFork.size(), macTime) << 'm' << 1;
    QTest::newRow("made on another system") << header << 'U' << 2;
    QTest::newRow("another name") << macBinaryHeader("other.mus", dataFork.size(), resourceFork.size(), macTime)
                                  << 'm' << 2;
    QTest::newRow("forks longer than the data")
        << macBinaryHeader(name, dataFork.size() + 200, resourceFork.size(), macTime) << 'm' << 2;
    QTest::newRow("dated a day apart")
        << macBinaryHeader(name, dataFork.size(), resourceFork.size(), macTime + 86400) << 'm' << 2;
    QByteArray reserved = header;
    reserved[0x4A] = 1;
    QTest::newRow("reserved byte set") << reserved << 'm' << 2;
    QByteArray comment = header;
    comment[0x64] = 5;
    QTest::newRow("a comment length") << comment << 'm' << 2;
}

void tst_lhaunpacker::macBinary()
{
    QFETCH(QByteArray, header);
    QFETCH(char, osId);
    QFETCH(int, unpacked);
    QByteArray stored = header + dataFork + resourceFork;
    stored += QByteArray(int((128 - stored.size() % 128) % 128), '\0');
    const Sandbox sandbox;
    const QString archive = sandbox.root() + QStringLiteral("/mac.lzh");
    writeAll(archive, testing::levelTwoArchive({{"song.mus", stored}}, osId, entryTime));

    QCOMPARE(LhaUnpacker::unpack(archive, sandbox.out()), quint32(LhaUnpacker::Success));

    // The resource-fork-only header names both parts as its one fork.
    const QList<QByteArray> expected = {dataFork, dataFork + resourceFork, stored};
    QCOMPARE(readAll(sandbox.out() + QStringLiteral("/song.mus")), expected.at(unpacked));
}

void tst_lhaunpacker::macRestIsCounted_data()
{
    QTest::addColumn<int>("macEntries");
    QTest::addColumn<int>("restBlocks");
    QTest::addColumn<Checksum>("checksum");
    QTest::addColumn<int>("blankBlocksAfter"); // an entry of blanks after them, or 0 for none
    QTest::addColumn<quint32>("code");
    QTest::addColumn<qint64>("mostCounted");

    const qint64 limit = LhaUnpacker::unpackLimit;
    QTest::newRow("rest within the limit: checked") << 1 << 1 << Checksum::Right << 0 << quint32(LhaUnpacker::Success)
                                                    << 256 + qint64(testing::blanksPerBlock);
    QTest::newRow("rest within the limit: wrong checksum found")
        << 1 << 1 << Checksum::Wrong << 0 << quint32(LhaUnpacker::DataBroken) << limit;
    // 50 MB of rest and 33 MB of the next file pass the limit together.
    QTest::newRow("rest counts against the limit") << 1 << 3 << Checksum::Right << 2 << quint32(LhaUnpacker::TooMuchData)
                                                   << limit;
    // 4 GB of rest cannot be checked within the limit: the data fork is kept unchecked, and
    // nothing after the literal part is decoded.
    QTest::newRow("rest of 4 GB") << 1 << 256 << Checksum::NotWorkedOut << 0 << quint32(LhaUnpacker::Success) << qint64(256);
    QTest::newRow("40 entries with 4 GB of rest")
        << 40 << 256 << Checksum::NotWorkedOut << 0 << quint32(LhaUnpacker::Success) << qint64(40 * 256);
}

// The bytes of a Mac entry after the fork that is kept are decoded only to check the entry,
// and count against the limit as written ones do; when they would pass it, decoding stops
// at the end of the fork.
void tst_lhaunpacker::macRestIsCounted()
{
    QFETCH(int, macEntries);
    QFETCH(int, restBlocks);
    QFETCH(Checksum, checksum);
    QFETCH(int, blankBlocksAfter);
    QFETCH(quint32, code);
    QFETCH(qint64, mostCounted);
    QByteArray bytes;
    QStringList names;
    for (int i = 0; i < macEntries; ++i) {
        names << QStringLiteral("song%1.mus").arg(i);
        bytes += compressedMacEntry(names.last().toLatin1(), restBlocks, checksum, entryTime);
    }
    if (blankBlocksAfter > 0)
        bytes += testing::blankArchive({{"blanks.txt", blankBlocksAfter}});
    else
        bytes += '\0';
    QVERIFY(bytes.size() < 2000 * macEntries + 100);
    const Sandbox sandbox;
    const QString archive = sandbox.root() + QStringLiteral("/mac.lzh");
    writeAll(archive, bytes);

    qint64 counted = 0;
    const quint32 result = LhaUnpacker::unpack(archive, sandbox.out(), [&](qint64, qint64 unpacked) {
        counted = qMax(counted, unpacked);
        // Decoding the rest of 4 GB would end here, long before it is through.
        return unpacked <= mostCounted;
    });

    QCOMPARE(result, code);
    QVERIFY2(counted <= mostCounted, qPrintable(QString::number(counted)));
    if (code == LhaUnpacker::DataBroken)
        names.clear();
    names.sort();
    QCOMPARE(QDir(sandbox.out()).entryList(QDir::Files | QDir::Hidden), names);
    for (const QString &name : std::as_const(names))
        QCOMPARE(readAll(sandbox.out() + QLatin1Char('/') + name), QByteArray("@A\r\no4c4\r\nc4d4\r\n"));
}

void tst_lhaunpacker::unpackLimit_data()
{
    QTest::addColumn<QList<testing::BlankEntry>>("entries");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QStringList>("left");

    // Four blocks are 1 KB short of the limit, five pass it.
    QTest::newRow("just under the limit") << QList<testing::BlankEntry>{{"four.txt", 4}}
                                          << quint32(LhaUnpacker::Success) << QStringList{"four.txt"};
    QTest::newRow("one file over it") << QList<testing::BlankEntry>{{"five.txt", 5}}
                                      << quint32(LhaUnpacker::TooMuchData) << QStringList();
    QTest::newRow("two files over it together")
        << QList<testing::BlankEntry>{{"first.txt", 2}, {"second.txt", 3}}
        << quint32(LhaUnpacker::TooMuchData) << QStringList{"first.txt"};
}

// A tiny archive that unpacks to more than the limit stops there; the file that would pass
// it is not left behind.
void tst_lhaunpacker::unpackLimit()
{
    using BlankEntries = QList<testing::BlankEntry>;
    QFETCH(BlankEntries, entries);
    QFETCH(quint32, code);
    QFETCH(QStringList, left);
    const Sandbox sandbox;
    const QString archive = sandbox.root() + QStringLiteral("/blanks.lzh");
    const QByteArray bytes = testing::blankArchive(entries);
    QVERIFY(bytes.size() < 200);
    writeAll(archive, bytes);

    qint64 mostUnpacked = 0;
    const quint32 result = LhaUnpacker::unpack(archive, sandbox.out(), [&](qint64, qint64 unpacked) {
        mostUnpacked = qMax(mostUnpacked, unpacked);
        return true;
    });

    QCOMPARE(result, code);
    QVERIFY(mostUnpacked <= LhaUnpacker::unpackLimit);
    QCOMPARE(QDir(sandbox.out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);
    if (code == LhaUnpacker::Success)
        QCOMPARE(QFileInfo(sandbox.out() + QStringLiteral("/four.txt")).size(), 4 * qint64(testing::blanksPerBlock));
}

// The progress function is told about the archive read and the bytes decoded, and a false
// answer stops the unpacking with no half-written file left.
void tst_lhaunpacker::progressCanStop()
{
    const Sandbox sandbox;
    const QString archive = fixture(QStringLiteral("lha_unix114i_lh7_long.lzh"));
    QList<QPair<qint64, qint64>> told;
    const quint32 code = LhaUnpacker::unpack(archive, sandbox.out(), [&told](qint64 read, qint64 unpacked) {
        told.append({read, unpacked});
        return unpacked < 100000;
    });

    QCOMPARE(code, quint32(LhaUnpacker::Cancelled));
    QVERIFY(told.size() >= 2);
    QCOMPARE(told.first().second, 0);
    QVERIFY(told.last().first > 0 && told.last().first <= QFileInfo(archive).size());
    QVERIFY(told.last().second >= 100000 && told.last().second < 1241658);
    QCOMPARE(tree(sandbox.out()), QStringList());
}

void tst_lhaunpacker::depthLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("song"); // the file listed, or empty for none

    const QString deepest = QStringLiteral("a/").repeated(LhaUnpacker::depthLimit) + QStringLiteral("song.mus");
    QTest::newRow("64 folders deep") << testing::nestedSongArchive("a", 64) << quint32(LhaUnpacker::Success)
                                     << deepest;
    QTest::newRow("65 folders deep") << testing::nestedSongArchive("a", 65) << quint32(LhaUnpacker::TooDeep)
                                     << QString();
    QTest::newRow("3000 folders deep") << testing::nestedSongArchive("a", 3000) << quint32(LhaUnpacker::TooDeep)
                                       << QString();
    QTest::newRow("folder entry 65 deep") << testing::storedArchive({{QByteArray("a\\").repeated(65), ""}}, "-lhd-")
                                          << quint32(LhaUnpacker::TooDeep) << QString();
    const QString longName(200, QLatin1Char('b'));
    QTest::newRow("30 folders of 200-byte names")
        << testing::nestedSongArchive(QByteArray(200, 'b'), 30) << quint32(LhaUnpacker::Success)
        << (longName + QLatin1Char('/')).repeated(30) + QStringLiteral("song.mus");
}

// A path inside more folders than the limit is refused before any folder of it is made; up
// to the limit, and with paths far longer than PATH_MAX, the tree is made, and deleting it
// removes it all.
void tst_lhaunpacker::depthLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, code);
    QFETCH(QString, song);
    const Sandbox sandbox;
    // Should a check fail, a tree deeper than PATH_MAX must not stay behind.
    const auto removeTree = qScopeGuard([&sandbox] { FolderTree::DeleteFolderTree(sandbox.out(), true); });
    const QString archive = sandbox.root() + QStringLiteral("/deep.lzh");
    writeAll(archive, bytes);

    LhaUnpacker::Outcome outcome;
    QCOMPARE(LhaUnpacker::unpack(archive, sandbox.out(), {}, &outcome), code);

    QCOMPARE(outcome.files.size(), song.isEmpty() ? 0 : 1);
    if (!song.isEmpty())
        QCOMPARE(outcome.files.first().path, song);
    else
        QVERIFY(QDir(sandbox.out()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    QVERIFY(FolderTree::DeleteFolderTree(sandbox.out(), true));
    QVERIFY(!QFileInfo::exists(sandbox.out()));
}

void tst_lhaunpacker::filesAreListed_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QStringList>("files"); // path, then the name shown, then the size

    QTest::newRow("MS-DOS separators") << QStringLiteral("cp932_h0.lzh")
                                       << QStringList{"ソング.mus", "ソング.mus", "25", "表.mus", "表.mus", "11",
                                                      "アイ.txt", "アイ.txt", "7", "ソフト/アイ.txt",
                                                      "ソフト\\アイ.txt", "7"};
    QTest::newRow("Unix separators at level 0")
        << QStringLiteral("regression_unixsep.lzh")
        << QStringList{"subdir/subdir2/hello.txt", "subdir/subdir2/hello.txt", "12"};
    QTest::newRow("folder header from Windows")
        << QStringLiteral("explzh_723_h2_subdir.lzh")
        << QStringList{"subdir/subdir2/hello.txt", "subdir\\subdir2\\hello.txt", "12"};
    QTest::newRow("folder header from Unix")
        << QStringLiteral("lha_unix114i_lh7_long.lzh") << QStringList{"long.txt", "long.txt", "1241658"};
    QTest::newRow("link not listed") << QStringLiteral("lha_unix114i_h1_symlink.lzh") << QStringList();
}

// The files written, with their paths, the names as the archive writes them, and sizes.
void tst_lhaunpacker::filesAreListed()
{
    QFETCH(QString, archive);
    QFETCH(QStringList, files);
    const Sandbox sandbox;
    LhaUnpacker::Outcome outcome;
    QCOMPARE(LhaUnpacker::unpack(fixture(archive), sandbox.out(), {}, &outcome), quint32(LhaUnpacker::Success));

    QStringList got;
    for (const LhaUnpacker::File &file : std::as_const(outcome.files))
        got << file.path << file.shownName << QString::number(file.size);
    QCOMPARE(got, files);
}

void tst_lhaunpacker::missingArchive()
{
    const Sandbox sandbox;
    QCOMPARE(LhaUnpacker::unpack(sandbox.root() + QStringLiteral("/missing.lzh"), sandbox.out()),
             quint32(LhaUnpacker::ArchiveOpen));
}

void tst_lhaunpacker::systemErrorIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSizeLimit"); // -1 for none
    QTest::addColumn<quint32>("code");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("file stopped part way") << testing::storedArchive({{"big.mus", QByteArray(65536, 'c')}})
                                           << qint64(4096) << quint32(LhaUnpacker::CannotWrite) << EFBIG
                                           << QStringList();
    QTest::newRow("a file where a folder goes")
        << testing::storedArchive({{"a", "x"}, {"a\\b.mus", "y"}}) << qint64(-1)
        << quint32(LhaUnpacker::MakeDirectory) << ENOTDIR << QStringList({QStringLiteral("a:1:2d711642b726")});
    QByteArray changed = testing::storedArchive({{"a.mus", "a"}});
    changed[changed.size() - 2] = 'b';
    QTest::newRow("no system call failed") << changed << qint64(-1) << quint32(LhaUnpacker::DataBroken) << 0
                                           << QStringList();
}

// A file that cannot be written, or a folder that cannot be made, keeps the reason the
// system gave; a file stopped part way leaves nothing behind.
void tst_lhaunpacker::systemErrorIsKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(quint32, code);
    QFETCH(int, systemError);
    QFETCH(QStringList, left);
    const Sandbox sandbox;
    const QString archive = sandbox.root() + QStringLiteral("/failing.lzh");
    writeAll(archive, bytes);

    LhaUnpacker::Outcome outcome;
    quint32 result = 0;
    {
        std::optional<testing::FileSizeLimit> limit;
        if (fileSizeLimit >= 0) {
            limit.emplace(rlim_t(fileSizeLimit));
            QVERIFY(limit->isSet());
        }
        result = LhaUnpacker::unpack(archive, sandbox.out(), {}, &outcome);
    }

    QCOMPARE(result, code);
    QCOMPARE(outcome.systemError, systemError);
    QCOMPARE(tree(sandbox.out()), left);
}

// A link already in the folder where the archive has a folder is never walked through.
void tst_lhaunpacker::folderOnTheWayIsALink()
{
    const Sandbox sandbox;
    const QString outside = sandbox.root() + QStringLiteral("/outer/elsewhere");
    QDir().mkpath(outside);
    QVERIFY(QFile::link(outside, sandbox.out() + QStringLiteral("/subdir")));

    QCOMPARE(LhaUnpacker::unpack(fixture(QStringLiteral("regression_unixsep.lzh")), sandbox.out()),
             quint32(LhaUnpacker::UnsafeLink));
    QVERIFY(QDir(outside).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// A link where the archive has a file is replaced by the file; its target stays as it was.
void tst_lhaunpacker::fileNameIsALink()
{
    const Sandbox sandbox;
    const QString victim = sandbox.root() + QStringLiteral("/outer/keep.txt");
    QVERIFY(QFile::link(victim, sandbox.out() + QStringLiteral("/gpl-2")));

    QCOMPARE(LhaUnpacker::unpack(fixture(QStringLiteral("lha213_lh5.lzh")), sandbox.out()),
             quint32(LhaUnpacker::Success));
    QCOMPARE(readAll(victim), QByteArray("keep"));
    const QFileInfo unpacked(sandbox.out() + QStringLiteral("/gpl-2"));
    QVERIFY(!unpacked.isSymLink());
    QCOMPARE(unpacked.size(), 18092);
}

QTEST_GUILESS_MAIN(tst_lhaunpacker)
#include "tst_lhaunpacker.moc"
