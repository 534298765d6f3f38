// ReadSetting and WriteSetting: "quill.ini" in the settings folder, read afresh every time.
#include "platform/Settings.h"

#include "support/FailingDisk.h"
#include "support/NonRegularFiles.h"
#include "support/ReturnsWithin.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

// Checks that settings go through to the file at each call, and what happens when the file cannot
// take them. Each test builds its own TestPlatform, whose folders hold the settings file and whose
// dialogs record the messages shown. The first tests compare written values with the file's bytes
// or with later reads. The last two block the file or limit the disk, and expect a failed write to
// return false, to be told in one message and to keep its value for reads during the run.
class tst_settings : public QObject {
    Q_OBJECT

private slots:
    void livesInSettingsFolder();
    void readsWhatWasWritten();
    void readsFileChangedBehindItsBack();
    void missingReadsAsEmpty();
    void unstorableFileIsToldOnce_data();
    void unstorableFileIsToldOnce();
    void fullDiskKeepsTheFileAndTellsWhy();
};

void tst_settings::livesInSettingsFolder()
{
    testing::TestPlatform platform;
    // The name is joined without a separator, so paths.settings has to end with one.
    QCOMPARE(settingsFilePath(), platform.paths.settings + QStringLiteral("quill.ini"));

    WriteSetting(QStringLiteral("Muse"), QStringLiteral("Muse-Reload"), QStringLiteral("↓"));
    // The arrow is stored as the two bytes 81 AB, its Shift-JIS form, where UTF-8 would take
    // three. Lines end in CR LF.
    QCOMPARE(testing::TestPlatform::readFile(platform.settingsFile()),
             QByteArray("[Muse]\r\nMuse-Reload=\x81\xAB\r\n"));
}

void tst_settings::readsWhatWasWritten()
{
    testing::TestPlatform platform;
    WriteSetting(QStringLiteral("QUILL-Color"), QStringLiteral("TextString"), QStringLiteral("0"));
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1"), QStringLiteral("*i "));
    // Goes back to the first section after another was written, so the value must land under its
    // own heading and disturb neither earlier entry.
    WriteSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD"), QStringLiteral("16711680"));

    // The key was written as TextString; names match whatever their case.
    QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("TEXTString")), QStringLiteral("0"));
    // The blank at the end of "*i " does not survive the round trip.
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1")), QStringLiteral("*i"));
    QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD")), QStringLiteral("16711680"));

    // Writing an empty value clears the setting. The comparison treats null and empty strings
    // alike, so either may come back.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1"), QString());
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1")), QString());
}

void tst_settings::readsFileChangedBehindItsBack()
{
    testing::TestPlatform platform;
    // writeFile takes a path relative to the platform's root, while settingsFile() gives the full
    // one.
    const QString file = QDir(platform.root()).relativeFilePath(platform.settingsFile());
    platform.writeFile(file, "[Muse]\r\nmuse=/a/Muse.exe\r\n");
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("/a/Muse.exe"));

    // Changed without WriteSetting, so a value remembered from the first read would still say /a/.
    platform.writeFile(file, "[Muse]\r\nmuse=/b/Muse.exe\r\n");
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("/b/Muse.exe"));
}

void tst_settings::missingReadsAsEmpty()
{
    testing::TestPlatform platform;
    QVERIFY(!QFile::exists(platform.settingsFile()));
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QString());

    // Now the file exists but holds only midmus under Muse: another key of that section and the
    // same key in another section must both read as empty.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("midmus"), QStringLiteral("/m/mid2mus.exe"));
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QString());
    QCOMPARE(ReadSetting(QStringLiteral("Window"), QStringLiteral("midmus")), QString());
}

void tst_settings::unstorableFileIsToldOnce_data()
{
    using testing::SpecialFile;
    // With special set, that kind of file is made at blocker and bytes is unused; otherwise a
    // plain file with these bytes is written there.
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<std::optional<SpecialFile>>("special");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Where the file should be: what can be neither read nor replaced, or only by waiting for
    // good (a pipe), filling the memory (an endless device) or dropping most of it.
    const QString file = QStringLiteral("program/quill.ini");
    QTest::newRow("quill.ini is a folder") << file << std::optional(SpecialFile::Folder) << QByteArray()
                                           << QStringLiteral("フォルダです");
    QTest::newRow("quill.ini is a named pipe") << file << std::optional(SpecialFile::Pipe) << QByteArray()
                                               << QStringLiteral("普通のファイルではありません");
    QTest::newRow("quill.ini links to /dev/zero") << file << std::optional(SpecialFile::DeviceLink) << QByteArray()
                                                  << QStringLiteral("普通のファイルではありません");
    // The 26 bytes of valid text and 1048576 of filler make 1048602, just over the limit. The muse
    // entry at the start is readable, yet the test expects an empty value, so the file must be
    // refused whole and not read in part.
    QTest::newRow("quill.ini over 1 MB") << file << std::optional<SpecialFile>()
                                         << "[Muse]\r\nmuse=/z/Muse.exe\r\n" + QByteArray(1024 * 1024, ';')
                                         << QStringLiteral("1MB を超えています");
    // A plain file where the settings folder should be: nothing can be stored below it.
    QTest::newRow("settings folder is a file") << QStringLiteral("program") << std::optional<SpecialFile>()
                                               << QByteArray("not a folder") << QStringLiteral("を作成できません");
}

void tst_settings::unstorableFileIsToldOnce()
{
    QFETCH(QString, blocker);
    QFETCH(std::optional<testing::SpecialFile>, special);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    testing::TestPlatform platform;
    // Clears the way for the blocker, which in the last row takes the name of this very folder.
    QDir(platform.paths.program).removeRecursively();
    const QString blockerPath = platform.root() + QLatin1Char('/') + blocker;
    if (special) {
        QVERIFY(QDir().mkpath(QFileInfo(blockerPath).path()));
        QVERIFY(testing::makeSpecialFile(*special, blockerPath));
    } else {
        platform.writeFile(blocker, bytes);
    }
    platform.dialogs.answerMessage(platform::MessageAnswer::Ok);

    // Opening a pipe that has no writer can wait for good, so the read runs under a time limit and
    // the test fails instead of hanging.
    const auto read = testing::returnsWithin<QString>(
        [] { return ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")); });
    QVERIFY2(read, "the read did not return");
    QCOMPARE(*read, QString());
    // The blanks around the value are deliberate: the read further down expects them gone, as they
    // would be after a trip through the file.
    QVERIFY(!WriteSetting(QStringLiteral("Muse"), QStringLiteral("muse"), QStringLiteral(" /a/Muse.exe ")));
    QVERIFY(!WriteSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD"), QStringLiteral("16711680")));

    const QList<platform::MessageRequest> told = platform.dialogs.messages();
    // One read and two writes have met the blocked file by now, and together they may give only
    // one message.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().text.contains(settingsFilePath()), qPrintable(told.first().text));
    QVERIFY2(told.first().text.contains(reason, Qt::CaseInsensitive), qPrintable(told.first().text));
    QCOMPARE(told.first().icon, platform::MessageIcon::Warning);
    QVERIFY(platform.dialogs.errors().isEmpty());

    // What the file did not take holds for the rest of the run, read as the file would read it.
    QCOMPARE(ReadSetting(QStringLiteral("muse"), QStringLiteral("MUSE")), QStringLiteral("/a/Muse.exe"));
    QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD")), QStringLiteral("16711680"));
    QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("TEXT")), QString());

    // Once the file can be written again it holds the values, and a read sees the file.
    QVERIFY(special == testing::SpecialFile::Folder ? QDir(blockerPath).removeRecursively()
                                                     : QFile::remove(blockerPath));
    // In the row where a file stood in place of the folder, that folder is gone now, so this write
    // has to create it again.
    QVERIFY(WriteSetting(QStringLiteral("Muse"), QStringLiteral("muse"), QStringLiteral("/b/Muse.exe")));
    // A third value put in from outside: reading /a/ or /b/ here would mean that a held value
    // still hides the file.
    platform.writeFile(QStringLiteral("program/quill.ini"), "[Muse]\r\nmuse=/c/Muse.exe\r\n");
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("/c/Muse.exe"));
    QCOMPARE(platform.dialogs.messages().size(), 1);
}

void tst_settings::fullDiskKeepsTheFileAndTellsWhy()
{
    testing::TestPlatform platform;
    const QByteArray before = "[Muse]\r\nmuse=/a/Muse.exe\r\n";
    platform.writeFile(QStringLiteral("program/quill.ini"), before);
    testing::FailingDisk disk;
    // The limit is the size of the old content, 26 bytes. The new content also needs the midmus
    // line, so it cannot be written in full.
    disk.writeLimit = before.size();
    platform::install(&disk);
    // Declared after disk, so it runs before disk is destroyed, also when a failed check leaves
    // the test early. No pointer to the dead object stays installed for later writes.
    const auto realDisk = qScopeGuard([] { platform::install(static_cast<platform::FileWriteCalls *>(nullptr)); });
    platform.dialogs.answerMessage(platform::MessageAnswer::Ok);

    QVERIFY(!WriteSetting(QStringLiteral("Muse"), QStringLiteral("midmus"), QStringLiteral("/m/mid2mus.exe")));

    QCOMPARE(platform.dialogs.messages().size(), 1);
    QCOMPARE(platform.dialogs.messages().first().text,
             QStringLiteral("設定ファイル ") + settingsFilePath()
                 + QStringLiteral(" に保存できません（ディスクの空き容量が足りません）。\r\n"
                                  "設定は保存されず、終了するまでの間だけ使われます。"));
    // The failed save must leave the old file byte for byte, neither cut short nor partly
    // replaced.
    QCOMPARE(testing::TestPlatform::readFile(settingsFilePath()), before);
    // The value is not in the file, so it can only come from what is held for this run.
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("midmus")), QStringLiteral("/m/mid2mus.exe"));
}

QTEST_GUILESS_MAIN(tst_settings)
#include "tst_settings.moc"
