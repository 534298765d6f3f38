// ReadSetting and WriteSetting: "quill.ini" in the settings folder, read afresh every time.
#include "platform/Settings.h"

#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_settings : public QObject {
    Q_OBJECT

private slots:
    void livesInSettingsFolder();
    void readsWhatWasWritten();
    void readsFileChangedBehindItsBack();
    void missingReadsAsEmpty();
    void failedWriteIsQuiet();
};

void tst_settings::livesInSettingsFolder()
{
    testing::TestPlatform platform;
    QCOMPARE(settingsFilePath(), platform.paths.settings + QStringLiteral("quill.ini"));

    WriteSetting(QStringLiteral("Muse"), QStringLiteral("Muse-Reload"), QStringLiteral("↓"));
    QCOMPARE(testing::TestPlatform::readFile(platform.settingsFile()),
             QByteArray("[Muse]\r\nMuse-Reload=\x81\xAB\r\n"));
}

void tst_settings::readsWhatWasWritten()
{
    testing::TestPlatform platform;
    WriteSetting(QStringLiteral("QUILL-Color"), QStringLiteral("TextString"), QStringLiteral("0"));
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1"), QStringLiteral("*i "));
    WriteSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD"), QStringLiteral("16711680"));

    QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("TEXTString")), QStringLiteral("0"));
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1")), QStringLiteral("*i"));
    QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD")), QStringLiteral("16711680"));

    WriteSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1"), QString());
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("Muse-PlayOption_1")), QString());
}

void tst_settings::readsFileChangedBehindItsBack()
{
    testing::TestPlatform platform;
    const QString file = QDir(platform.root()).relativeFilePath(platform.settingsFile());
    platform.writeFile(file, "[Muse]\r\nmuse=/a/Muse.exe\r\n");
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("/a/Muse.exe"));

    platform.writeFile(file, "[Muse]\r\nmuse=/b/Muse.exe\r\n");
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("/b/Muse.exe"));
}

void tst_settings::missingReadsAsEmpty()
{
    testing::TestPlatform platform;
    QVERIFY(!QFile::exists(platform.settingsFile()));
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QString());

    WriteSetting(QStringLiteral("Muse"), QStringLiteral("midmus"), QStringLiteral("/m/mid2mus.exe"));
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QString());
    QCOMPARE(ReadSetting(QStringLiteral("Window"), QStringLiteral("midmus")), QString());
}

void tst_settings::failedWriteIsQuiet()
{
    testing::TestPlatform platform;
    // A plain file where the settings folder should be: nothing can be stored below it.
    const QString blocker = platform.writeFile(QStringLiteral("blocked"), "not a folder");
    platform.paths.settings = blocker + QStringLiteral("/");

    WriteSetting(QStringLiteral("Muse"), QStringLiteral("muse"), QStringLiteral("/a/Muse.exe"));
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QString());
    QCOMPARE(testing::TestPlatform::readFile(blocker), QByteArray("not a folder"));
}

QTEST_GUILESS_MAIN(tst_settings)
#include "tst_settings.moc"
