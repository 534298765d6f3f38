// Profile files on disk: what reads see, and which bytes a write changes.
#include "core/Cp932.h"
#include "platform/IniFile.h"
#include "support/NonRegularFiles.h"
#include "support/ReturnsWithin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using platform::IniFile;

namespace {

// Puts exact bytes on disk, lets IniFile read or write one section and key, and compares the value
// or the whole file byte for byte. The data tables fix the format: how lines, names, quotes and
// duplicates are understood, and that a write leaves the rest of the file alone. Other tests cover
// refused text, files that cannot be used and the size limit, with the reason given through the
// error pointer. Each test starts with init, which sets m_path to a file that does not exist yet
// in a new folder.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here marks the test as failed but returns from this helper alone; the calling
// test goes on.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_inifile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void roundTrips_data();
    void roundTrips();
    void storesJapaneseAsCp932();
    void createsFolder();
    void refusesWhatWouldNotReadBack_data();
    void refusesWhatWouldNotReadBack();
    void writesSeveralKeysAtOnceOrNone();
    void leavesUnreadableFileAlone();
    void tellsWhyFileFails();
    void refusesAtOnceWhatIsNoSettingsFile_data();
    void refusesAtOnceWhatIsNoSettingsFile();
    void keepsWithinOneMegabyte();
    void survivesMalformedFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// The file itself is not made, so a test that does not call putFile begins with a missing one.
void tst_inifile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("quill.ini"));
}

// The file column is raw CP932 bytes and the value is decoded text. A key that is not found and a
// key with an empty value both read as an empty string.
void tst_inifile::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QByteArray colours("[QUILL-Color]\r\nTextBox=16777215\r\nTextString=0\r\n");
    QTest::newRow("key name in another case") << colours << "QUILL-Color" << "TEXTString" << "0";
    QTest::newRow("section name in another case") << colours << "quill-color" << "textbox" << "16777215";
    // Blanks and tabs go from around the header, from inside its brackets and from both sides of
    // the equals sign.
    QTest::newRow("blanks around names and value")
        << QByteArray(" \t[ Muse ]\t \r\n  muse \t=\t /opt/Muse.exe  \r\n") << "Muse" << "muse"
        << "/opt/Muse.exe";
    QTest::newRow("blanks inside a value stay")
        << QByteArray("[Font]\r\nName= MS  Gothic \r\n") << "Font" << "Name" << "MS  Gothic";
    QTest::newRow("written with a trailing blank")
        << QByteArray("[Muse]\r\nMuse-PlayOption_1=*i \r\n") << "Muse" << "Muse-PlayOption_1" << "*i";
    // The blanks around the value are trimmed first and one matching outer pair of quotes goes
    // after that, so quoting is the way to keep blanks at the ends.
    QTest::newRow("double quotes stripped")
        << QByteArray("[A]\r\nk=\" a b \"\r\n") << "A" << "k" << " a b ";
    QTest::newRow("single quotes stripped") << QByteArray("[A]\r\nk='x'\r\n") << "A" << "k" << "x";
    QTest::newRow("unmatched quotes stay") << QByteArray("[A]\r\nk=\"x'\r\n") << "A" << "k" << "\"x'";
    // A single character cannot be both the opening and the closing quote.
    QTest::newRow("lone quote stays") << QByteArray("[A]\r\nk=\"\r\n") << "A" << "k" << "\"";
    QTest::newRow("no inline comments") << QByteArray("[A]\r\nk=v ;x\r\n") << "A" << "k" << "v ;x";
    QTest::newRow("equals sign inside the value")
        << QByteArray("[A]\r\nk=a=b\r\n") << "A" << "k" << "a=b";
    QTest::newRow("empty value") << QByteArray("[A]\r\nk=\r\nj=1\r\n") << "A" << "k" << "";
    QTest::newRow("first duplicate key wins")
        << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A" << "k" << "1";
    QTest::newRow("first duplicate section wins")
        << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n") << "A" << "k" << "1";
    // The search ends with the first section of that name: j exists in the second one and still is
    // not found.
    QTest::newRow("keys of a later duplicate section are not read")
        << QByteArray("[A]\r\nk=1\r\n[a]\r\nj=3\r\n") << "A" << "j" << "";
    QTest::newRow("last bracket closes the section name")
        << QByteArray("[a]b]\r\nk=1\r\n") << "a]b" << "k" << "1";
    QTest::newRow("key of another section")
        << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=2\r\n") << "A" << "j" << "";
    QTest::newRow("key before any section") << QByteArray("k=1\r\n[A]\r\n") << "A" << "k" << "";
    QTest::newRow("commented-out key") << QByteArray("[A]\r\n;k=1\r\n") << "A" << "k" << "";
    QTest::newRow("missing section") << colours << "Muse" << "TextBox" << "";
    QTest::newRow("missing key") << colours << "QUILL-Color" << "HEAD" << "";
    QTest::newRow("CR-only lines") << QByteArray("[A]\rk=1\rj=2\r") << "A" << "j" << "2";
    QTest::newRow("LF-only lines") << QByteArray("[A]\nk=1\nj=2") << "A" << "j" << "2";
    // CR and LF each end a line by themselves, so mixed ends merely make empty lines, which are
    // skipped.
    QTest::newRow("mixed line ends") << QByteArray("[A]\r\n\rk=1\n\n\rj=2\r\n") << "A" << "j" << "2";
    // The length is given because the constructor would otherwise stop at the NUL and the bytes
    // after it would never reach the file.
    QTest::newRow("value ends at NUL") << QByteArray("[A]\r\nk=ab\0cd\r\n", 15) << "A" << "k" << "ab";
    QTest::newRow("99 bytes read whole")
        << QByteArray("[A]\r\nk=" + QByteArray(99, 'x') + "\r\n") << "A" << "k"
        << QString(99, u'x');
    QTest::newRow("cut to 99 bytes")
        << QByteArray("[A]\r\nk=" + QByteArray(120, 'x') + "\r\n") << "A" << "k"
        << QString(99, u'x');
    // The lead byte would be byte 99 and its second byte 100. Half a character is not returned, so
    // 98 bytes remain.
    QTest::newRow("cut before a double-byte character across byte 99")
        << QByteArray("[A]\r\nk=" + QByteArray(98, 'x') + "\x82\xA0\x82\xA2\r\n") << "A" << "k"
        << QString(98, u'x');
    // Each pair is 4 bytes: 24 pairs make 96 and one more character 98. The next would take bytes
    // 99 and 100 and is left out.
    QTest::newRow("Japanese path cut at a character boundary")
        << QByteArray("[Muse]\r\ndirectory=" + QByteArray("\x89\xB9\x8A\x79").repeated(30) + "\r\n")
        << "Muse" << "directory" << QStringLiteral("音楽").repeated(24) + QStringLiteral("音");
    QTest::newRow("Japanese section name")
        << QByteArray("[QUILL\x8F\x90\x96\xBC]\r\nTitle=\x8B\xC8\r\n") << QStringLiteral("QUILL署名")
        << "Title" << QStringLiteral("曲");
    // The second byte, 0x5D, is also the ASCII closing bracket and must be taken as part of the
    // character.
    QTest::newRow("bracket as second byte of a section name")
        << QByteArray("[A\x81\x5D]\r\nk=1\r\n") << QStringLiteral("A‐") << "k" << "1";
    // The file holds 0x83 0x41 and the name asked for is 0x83 0x61. Folding case byte by byte
    // would turn 0x41 (A) into 0x61 (a) and match two different letters.
    QTest::newRow("Japanese letters are not folded like ASCII")
        << QByteArray("[\x83\x41]\r\nk=1\r\n") << QStringLiteral("ヂ") << "k" << "";
}

void tst_inifile::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    putFile(m_path, file);
    QCOMPARE(IniFile(m_path).read(section, key), value);
}

// The exists column tells a missing file from an empty one, as both have no bytes before the
// write.
void tst_inifile::writes_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("creates the file")
        << false << QByteArray() << "Muse" << "muse" << "/opt/Muse.exe"
        << QByteArray("[Muse]\r\nmuse=/opt/Muse.exe\r\n");
    QTest::newRow("fills an empty file")
        << true << QByteArray() << "Tab" << "Guitar" << "x1" << QByteArray("[Tab]\r\nGuitar=x1\r\n");
    QTest::newRow("appends a section at the end")
        << true << QByteArray("[A]\r\na=1\r\n\r\n") << "B" << "b" << "2"
        << QByteArray("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n");
    // Without the added line end the header would be joined to the last value, as a=1[B].
    QTest::newRow("ends an unfinished last line first")
        << true << QByteArray("[A]\r\na=1") << "B" << "b" << "2"
        << QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\n");
    // The new line goes directly after a=1, so the blank line still separates the two sections.
    QTest::newRow("appends a key after the last key of its section")
        << true << QByteArray("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n") << "A" << "c" << "3"
        << QByteArray("[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=2\r\n");
    QTest::newRow("appends a key to a section without keys")
        << true << QByteArray("[A]\r\n[B]\r\n") << "a" << "c" << "3"
        << QByteArray("[A]\r\nc=3\r\n[B]\r\n");
    QTest::newRow("appends a key to the last section")
        << true << QByteArray("[A]\r\na=1") << "A" << "c" << "3"
        << QByteArray("[A]\r\na=1\r\nc=3\r\n");
    // Everything up to the equals sign stays, so the key keeps its lower case and the blank before
    // the sign. The blank after it belongs to the old value and goes. The line keeps its LF.
    QTest::newRow("replaces in place, keeps comments and line ends")
        << true << QByteArray("; top\n[A]\nx = 1\n; note\ny=2\njunk line\r") << "A" << "X" << "9"
        << QByteArray("; top\n[A]\nx =9\n; note\ny=2\njunk line\r");
    QTest::newRow("replaces a quoted value")
        << true << QByteArray("[A]\r\nk=\"old\"\r\n") << "A" << "k" << "new"
        << QByteArray("[A]\r\nk=new\r\n");
    QTest::newRow("empty value on an existing key")
        << true << QByteArray("[A]\r\nk=old\r\nj=1\r\n") << "A" << "k" << ""
        << QByteArray("[A]\r\nk=\r\nj=1\r\n");
    QTest::newRow("empty value on a new key")
        << true << QByteArray("[A]\r\n") << "A" << "n" << "" << QByteArray("[A]\r\nn=\r\n");
    QTest::newRow("first duplicate key is written")
        << true << QByteArray("[A]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\n") << "A" << "K" << "5"
        << QByteArray("[A]\r\nk=5\r\nk=2\r\n[a]\r\nk=3\r\n");
    // The second section has the key already, but reads stop at the first, so a value changed
    // there would never be read back.
    QTest::newRow("new key goes to the first duplicate section")
        << true << QByteArray("[A]\r\nx=1\r\n[A]\r\nk=3\r\n") << "A" << "k" << "5"
        << QByteArray("[A]\r\nx=1\r\nk=5\r\n[A]\r\nk=3\r\n");
    // An added line ends in CR LF whatever the other lines use; those keep their own ends.
    QTest::newRow("CR-only file keeps its lines")
        << true << QByteArray("[A]\rx=1\r[B]\ry=2\r") << "A" << "z" << "3"
        << QByteArray("[A]\rx=1\rz=3\r\n[B]\ry=2\r");
    QTest::newRow("LF-only file keeps its lines")
        << true << QByteArray("[A]\nx=1\n[B]\ny=2\n") << "B" << "y" << "4"
        << QByteArray("[A]\nx=1\n[B]\ny=4\n");
    QTest::newRow("blank-trimmed value written as given")
        << false << QByteArray() << "Muse" << "Muse-PlayOption_1" << "*i "
        << QByteArray("[Muse]\r\nMuse-PlayOption_1=*i \r\n");
}

void tst_inifile::writes()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    if (exists)
        putFile(m_path, before);
    QVERIFY(IniFile(m_path).write(section, key, value));
    QCOMPARE(fileBytes(m_path), after);
}

// The readBack column differs from the value where reading trims blanks or cuts at 99 bytes.
void tst_inifile::roundTrips_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("play option") << "Muse" << "Muse-PlayOption_1" << "*i " << "*i";
    QTest::newRow("reload down") << "Muse" << "Muse-Reload" << "↓" << "↓";
    QTest::newRow("reload up") << "Muse" << "Muse-Reload" << "↑" << "↑";
    // The last two characters are ones that CP932 and other Shift_JIS tables map to different code
    // points, so they show that both directions use the same table.
    QTest::newRow("signature") << QStringLiteral("QUILL署名") << "Artist" << QStringLiteral("作者～－")
                               << QStringLiteral("作者～－");
    // One repeat is 5 bytes: 19 repeats make 95, the slash and one character 98, and the next
    // character would cross byte 99.
    QTest::newRow("long value") << "Muse" << "directory" << QStringLiteral("/楽譜").repeated(40)
                                << QStringLiteral("/楽譜").repeated(19) + QStringLiteral("/楽");
}

void tst_inifile::roundTrips()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, readBack);

    const IniFile ini(m_path);
    // The other section stands before the tested one and must still read the same after both
    // writes. Writing "old" first makes the last write a replacement.
    QVERIFY(ini.write(QStringLiteral("Other"), QStringLiteral("k"), QStringLiteral("1")));
    QVERIFY(ini.write(section, key, QStringLiteral("old")));
    QVERIFY(ini.write(section, key, value));
    QCOMPARE(ini.read(section, key), readBack);
    QCOMPARE(ini.read(QStringLiteral("Other"), QStringLiteral("k")), QStringLiteral("1"));
}

// Compares raw bytes, since a read would also succeed if both directions used the same wrong
// encoding. The second write must replace the two bytes and not add a second key.
void tst_inifile::storesJapaneseAsCp932()
{
    const IniFile ini(m_path);
    QVERIFY(ini.write(QStringLiteral("Muse"), QStringLiteral("Muse-Reload"), QStringLiteral("↓")));
    QCOMPARE(fileBytes(m_path), QByteArray("[Muse]\r\nMuse-Reload=\x81\xAB\r\n"));
    QVERIFY(ini.write(QStringLiteral("Muse"), QStringLiteral("Muse-Reload"), QStringLiteral("↑")));
    QCOMPARE(fileBytes(m_path), QByteArray("[Muse]\r\nMuse-Reload=\x81\xAA\r\n"));
    QVERIFY(ini.write(QStringLiteral("QUILL署名"), QStringLiteral("Title"), QStringLiteral("曲")));
    QCOMPARE(fileBytes(m_path),
             QByteArray("[Muse]\r\nMuse-Reload=\x81\xAA\r\n[QUILL\x8F\x90\x96\xBC]\r\nTitle=\x8B\xC8\r\n"));
}

void tst_inifile::createsFolder()
{
    const QString path = m_dir->filePath(QStringLiteral("a/b/quill.ini"));
    // Two separate objects are used, so the value must have come from the disk. The read also asks
    // in lower case.
    QVERIFY(IniFile(path).write(QStringLiteral("Tab"), QStringLiteral("Guitar"), QStringLiteral("x2")));
    QCOMPARE(IniFile(path).read(QStringLiteral("tab"), QStringLiteral("guitar")), QStringLiteral("x2"));
}

// Written as they stand, these would read back as something else: the line break would open a
// section [B], "k=j" would be split into key k and value "j=v", and ";k" would be a comment. The
// last two rows hold characters that CP932 lacks.
void tst_inifile::refusesWhatWouldNotReadBack_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("line break in the value") << "A" << "k" << "a\r\n[B]";
    QTest::newRow("line break in the section") << "A\nB" << "k" << "v";
    QTest::newRow("equals sign in the key") << "A" << "k=j" << "v";
    QTest::newRow("comment as key") << "A" << ";k" << "v";
    QTest::newRow("empty key") << "A" << "" << "v";
    QTest::newRow("empty section") << "" << "k" << "v";
    QTest::newRow("value not in CP932") << "Muse" << "muse" << QStringLiteral("/home/josé/Muse.exe");
    QTest::newRow("section not in CP932") << QStringLiteral("😀") << "k" << "v";
}

void tst_inifile::refusesWhatWouldNotReadBack()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    const QByteArray before("[A]\r\nk=1\r\n");
    putFile(m_path, before);
    QString error;
    QVERIFY(!IniFile(m_path).write(section, key, value, &error));
    QCOMPARE(fileBytes(m_path), before);
    // Refused text is the caller's matter, not a fault of the file.
    QCOMPARE(error, QString());
}

void tst_inifile::writesSeveralKeysAtOnceOrNone()
{
    putFile(m_path, "[A]\r\nk=1\r\n");
    const IniFile file(m_path);
    // One key exists and one is new, so a single call both replaces a line and adds one.
    QVERIFY(file.write(QStringLiteral("A"), {{QStringLiteral("k"), QStringLiteral("2")},
                                             {QStringLiteral("new"), QStringLiteral("x")}}));
    QCOMPARE(fileBytes(m_path), QByteArray("[A]\r\nk=2\r\nnew=x\r\n"));

    // The second value would break the file's lines: the first is not written either.
    QVERIFY(!file.write(QStringLiteral("A"), {{QStringLiteral("k"), QStringLiteral("3")},
                                              {QStringLiteral("new"), QStringLiteral("a\nb")}}));
    QCOMPARE(fileBytes(m_path), QByteArray("[A]\r\nk=2\r\nnew=x\r\n"));
}

void tst_inifile::leavesUnreadableFileAlone()
{
    const QByteArray before("[A]\r\nk=1\r\n");
    putFile(m_path, before);
    // The file can be written but not read. A write has to know the old content, or it would
    // replace the other keys with the one it was given.
    QFile::setPermissions(m_path, QFile::WriteOwner);
    QFile probe(m_path);
    // Root reads the file whatever its mode says, and then there is no failure to test.
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("Permissions do not keep this user from reading");
    QString readError;
    QString writeError;
    QCOMPARE(IniFile(m_path).read(QStringLiteral("A"), QStringLiteral("k"), &readError), QString());
    QVERIFY(!IniFile(m_path).write(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2"), &writeError));
    // Readable again before the comparison; fileBytes would give empty bytes otherwise.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(fileBytes(m_path), before);
    QVERIFY2(readError.contains(QStringLiteral("denied"), Qt::CaseInsensitive), qPrintable(readError));
    QVERIFY2(writeError.contains(QStringLiteral("denied"), Qt::CaseInsensitive), qPrintable(writeError));
}

// A missing file is no failure: the read gives an empty value with no reason, and the write
// creates the file.
void tst_inifile::tellsWhyFileFails()
{
    const IniFile missing(m_path);
    QString error;
    QCOMPARE(missing.read(QStringLiteral("A"), QStringLiteral("k"), &error), QString());
    QCOMPARE(error, QString());
    QVERIFY(missing.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"), &error));
    QCOMPARE(error, QString());
}

// What stands in the file's place: a named pipe would block an open for good, a link to an
// endless device would fill the memory.
void tst_inifile::refusesAtOnceWhatIsNoSettingsFile_data()
{
    QTest::addColumn<testing::SpecialFile>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << testing::SpecialFile::Pipe << QStringLiteral("普通のファイルではありません");
    QTest::newRow("link to /dev/zero") << testing::SpecialFile::DeviceLink
                                       << QStringLiteral("普通のファイルではありません");
    QTest::newRow("folder") << testing::SpecialFile::Folder << QStringLiteral("フォルダです");
}

void tst_inifile::refusesAtOnceWhatIsNoSettingsFile()
{
    QFETCH(testing::SpecialFile, kind);
    QFETCH(QString, reason);
    QVERIFY(testing::makeSpecialFile(kind, m_path));
    const IniFile ini(m_path);

    QString readError;
    // The call gets a time limit, so one that blocks becomes a failed check instead of a hung test
    // run. Whether a result came at all is checked before it is dereferenced.
    const auto read = testing::returnsWithin<QString>(
        [&] { return ini.read(QStringLiteral("A"), QStringLiteral("k"), &readError); });
    QVERIFY2(read, "the read did not return");
    QCOMPARE(*read, QString());
    QVERIFY2(readError.contains(reason), qPrintable(readError));

    QString writeError;
    const auto written = testing::returnsWithin<bool>(
        [&] { return ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"), &writeError); });
    QVERIFY2(written, "the write did not return");
    QVERIFY(!*written);
    QVERIFY2(writeError.contains(reason), qPrintable(writeError));
    // Left as it was, not replaced by a file holding the one key.
    QVERIFY(testing::isSpecialFile(kind, m_path));
}

// A file of exactly 1 MB is read and written; a larger one is neither read nor replaced, and a
// write that would take a file past 1 MB is refused, as the next read could not read it.
void tst_inifile::keepsWithinOneMegabyte()
{
    const QByteArray head = "[A]\r\nk=1\r\n";
    // The head is 10 bytes and the last line end 2, so 1048564 semicolons bring the file to
    // exactly 1048576 bytes. They form one comment line, which has no effect on the key.
    const QByteArray full = head + QByteArray(1024 * 1024 - head.size() - 2, ';') + "\r\n";
    putFile(m_path, full);
    const IniFile ini(m_path);
    QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    // The new value is as long as the old one, so the file stays exactly at the limit.
    QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")));
    QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2"));

    QString error;
    // One digit more would make 1048577 bytes. The refusal must leave the value 2 in place.
    QVERIFY(!ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("22"), &error));
    QVERIFY2(error.contains(QStringLiteral("1MB")), qPrintable(error));
    QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2"));

    // The same single byte too many, this time already in the file: the read fails as well, though
    // the key stands at its start.
    const QByteArray over = full + ";";
    putFile(m_path, over);
    error.clear();
    QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k"), &error), QString());
    QVERIFY2(error.contains(QStringLiteral("1MB を超えています")), qPrintable(error));
    error.clear();
    QVERIFY(!ini.write(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("3"), &error));
    QVERIFY2(error.contains(QStringLiteral("1MB を超えています")), qPrintable(error));
    QCOMPARE(fileBytes(m_path), over);
}

// Random bytes and a very long line come before a proper section. At 900014 bytes the file is
// under the size limit, so the content alone is being tested.
void tst_inifile::survivesMalformedFile()
{
    QByteArray junk(300000, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(932);
    for (char &byte : junk)
        byte = char(random.bounded(256));
    // 0x81 is the first byte of a two-byte character in CP932, so this is one line of 600000 bytes
    // with neither an equals sign nor a line end in it.
    const QByteArray hugeLine(600000, '\x81');
    const QByteArray before = junk + "\r\n" + hugeLine + "\r\n[A]\r\nk=v\r\n";
    putFile(m_path, before);

    const IniFile ini(m_path);
    QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("v"));
    QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("w")));
    // The added key is the one difference: bytes that make no sense as text must not be changed by
    // decoding and encoding them again.
    QCOMPARE(fileBytes(m_path), before + "j=w\r\n");
    QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("j")), QStringLiteral("w"));
}

QTEST_GUILESS_MAIN(tst_inifile)
#include "tst_inifile.moc"
