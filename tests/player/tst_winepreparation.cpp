// Tests of when a first start under Wine counts as set up: which starts need a new prefix,
// Wine's words that it has made one, and when the note goes.
#include "player/WinePreparation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Wine 8 quotes the prefix as a wide string, older Wine in single quotes.
const QString readyNow = QStringLiteral("wine: configuration in L\"/home/u/.wine\" has been updated.");
const QString readyOlder = QStringLiteral("wine: configuration in '/home/u/.wine' has been updated.");

} // namespace

class tst_winepreparation : public QObject {
    Q_OBJECT

private slots:
    void neededOnlyForWindowsProgramWithoutPrefix_data();
    void neededOnlyForWindowsProgramWithoutPrefix();
    void overWhenWindowShownOrAfterSetUp_data();
    void overWhenWindowShownOrAfterSetUp();
};

void tst_winepreparation::neededOnlyForWindowsProgramWithoutPrefix_data()
{
    QTest::addColumn<QString>("program"); // below the test folder
    QTest::addColumn<bool>("prefixMade");
    QTest::addColumn<bool>("needed");

    QTest::newRow("Windows program, no prefix") << "Muse Player/Muse.exe" << false << true;
    QTest::newRow("Windows program, prefix there") << "Muse Player/Muse.exe" << true << false;
    QTest::newRow("Windows program by its MZ") << "Muse Player/muse" << false << true;
    QTest::newRow("Linux program") << "bin/muse.sh" << false << false;
}

void tst_winepreparation::neededOnlyForWindowsProgramWithoutPrefix()
{
    QFETCH(QString, program);
    QFETCH(bool, prefixMade);
    QFETCH(bool, needed);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(program);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(program.endsWith(QLatin1String(".sh")) ? "#!/bin/sh\n" : "MZ");
    file.close();
    const QString prefix = folder.filePath(QStringLiteral("prefix"));
    if (prefixMade)
        QVERIFY(QDir().mkpath(prefix));
    const QByteArray saved = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", QFile::encodeName(prefix));

    const bool answer = WinePreparation::needed(path);
    if (saved.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", saved);
    QCOMPARE(answer, needed);
}

void tst_winepreparation::overWhenWindowShownOrAfterSetUp_data()
{
    // Looks at the start, each "tick lines window": the tick count, the last output lines
    // (| between them) and whether the window is there; the look that ends it, -1 for none.
    QTest::addColumn<QStringList>("looks");
    QTest::addColumn<int>("endingLook");

    QTest::newRow("window before Wine is done") << QStringList{"100 - no", "200 - yes"} << 1;
    QTest::newRow("two seconds after Wine is done")
        << QStringList{"100 - no", "900 " + readyNow + " no", "2899 " + readyNow + " no", "2900 " + readyNow + " no"} << 3;
    QTest::newRow("older Wine's words") << QStringList{"1000 " + readyOlder + " no", "3000 - no"} << 1;
    QTest::newRow("window within the two seconds")
        << QStringList{"1000 " + readyNow + " no", "1500 " + readyNow + " yes"} << 1;
    QTest::newRow("the words among others")
        << QStringList{"500 err:ole:marshal|" + readyNow + "|fixme:x no", "2499 - no", "2500 - no"} << 2;
    QTest::newRow("other words of Wine")
        << QStringList{"500 wine: created the configuration directory '/home/u/.wine' no", "10000 - no"} << -1;
    QTest::newRow("a minute at most") << QStringList{"59999 - no", "60000 - no"} << 1;
}

void tst_winepreparation::overWhenWindowShownOrAfterSetUp()
{
    QFETCH(QStringList, looks);
    QFETCH(int, endingLook);

    // Ticks wrap like GetTickCount: the start may lie just before the wrap.
    constexpr std::uint32_t start = 0xffffff00u;
    WinePreparation preparation(start);
    int ended = -1;
    for (int look = 0; look < looks.size() && ended < 0; ++look) {
        const QStringList parts = looks[look].split(QLatin1Char(' '));
        const std::uint32_t now = start + parts.first().toUInt();
        QStringList lines;
        const QString text = parts.mid(1, parts.size() - 2).join(QLatin1Char(' '));
        if (text != QLatin1String("-"))
            lines = text.split(QLatin1Char('|'));
        if (preparation.over(now, lines, parts.last() == QLatin1String("yes")))
            ended = look;
    }
    QCOMPARE(ended, endingLook);
}

QTEST_GUILESS_MAIN(tst_winepreparation)
#include "tst_winepreparation.moc"
