// ReadSetting and WriteSetting: "quill.ini" in the settings folder, read afresh every time.
#include "platform/Settings.h"

#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class tst_settings : public QObject {
    Q_OBJECT

private slots:
    void livesInSettingsFolder();
    void readsWhatWasWritten();
    void readsFileChangedBehindItsBack();
    void missingReadsAsEmpty();
    void unstorableFileIsToldOnce_data();
    void unstorableFileIsToldOnce();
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

void tst_settings::unstorableFileIsToldOnce_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("reason");
    // A folder where the file should be: it can be neither read nor replaced.
    QTest::newRow("quill.ini is a folder") << QStringLiteral("program/quill.ini/") << QStringLiteral("directory");
    // A plain file where the settings folder should be: nothing can be stored below it.
    QTest::newRow("settings folder is a file") << QStringLiteral("program") << QStringLiteral("を作成できません");
}

void tst_settings::unstorableFileIsToldOnce()
{
    QFETCH(QString, blocker);
    QFETCH(QString, reason);
    testing::TestPlatform platform;
    QDir(platform.paths.program).removeRecursively();
    if (blocker.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkpath(platform.root() + QLatin1Char('/') + blocker));
    else
        platform.writeFile(blocker, "not a folder");
    platform.dialogs.answerMessage(platform::MessageAnswer::Ok);

    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QString());
    QVERIFY(!WriteSetting(QStringLiteral("Muse"), QStringLiteral("muse"), QStringLiteral(" /a/Muse.exe ")));
    QVERIFY(!WriteSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD"), QStringLiteral("16711680")));

    const QList<platform::MessageRequest> told = platform.dialogs.messages();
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
    QVERIFY(QFileInfo(platform.root() + QLatin1Char('/') + blocker).isDir()
                ? QDir(platform.root() + QLatin1Char('/') + blocker).removeRecursively()
                : QFile::remove(platform.root() + QLatin1Char('/') + blocker));
    QVERIFY(WriteSetting(QStringLiteral("Muse"), QStringLiteral("muse"), QStringLiteral("/b/Muse.exe")));
    platform.writeFile(QStringLiteral("program/quill.ini"), "[Muse]\r\nmuse=/c/Muse.exe\r\n");
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("/c/Muse.exe"));
    QCOMPARE(platform.dialogs.messages().size(), 1);
}

QTEST_GUILESS_MAIN(tst_settings)
#include "tst_settings.moc"
