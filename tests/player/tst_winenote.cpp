// Tests of the first play of a Windows player whose Wine prefix does not exist yet: the note
// "Wine を準備しています…" with the program's icon and no buttons stands from the start until
// the player's window is there or two seconds after Wine has set the prefix up; a failure
// meanwhile is reported with Wine's last lines, and the player's own first seconds count
// from the end of the set-up. The processes, the clock and the window look-ups are fakes.
#include "app/ProgramIcon.h"
#include "player/MusePlayer.h"
#include "support/PlayerFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QtTest>

namespace {

// Plays a fake Windows player with WINEPREFIX pointing at a directory that does not exist, then
// steers the start through three fakes: the clock's ticks, the window look-ups and the process's
// printed lines and exit. The start goes on in the event loop after PlayInMuse returns, so a test
// changes a fake and then waits for the note to go, for more look-ups or for the process object to
// be deleted. The order matters: a change must have been seen before the clock is moved on.
const QString noteTitle = QStringLiteral("Wine を準備しています…");
const QString wineReady = QStringLiteral("wine: configuration in L\"/home/u/.wine\" has been updated.");

} // namespace

class tst_winenote : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noteStandsUntilPlayerWindow();
    void noteGoesTwoSecondsAfterSetUp();
    void setUpFailureIsReportedWithWineLines();
    void quickEndCountsFromEndOfSetUp_data();
    void quickEndCountsFromEndOfSetUp();
    void existingPrefixShowsNoNote();

private:
    QWidget *note() const;
    // Plays with the fake Windows player; the process it started.
    testing::FakeRunningProcess *play();
    // Waits until the start has looked at the set-up count more times.
    bool looked(int count);

    testing::PlayerFixture m_fixture;
    // Null when the variable was not set, which cleanup tells apart from an empty value.
    QByteArray m_savedPrefix;
    QString m_prefix;
};

void tst_winenote::initTestCase()
{
    // Set once for the whole run, as the note's icon is compared with the application's.
    QApplication::setWindowIcon(quill::programIcon());
}

void tst_winenote::init()
{
    m_fixture.setUp();
    platform::install(&m_fixture.platform->processes);
    m_fixture.platform->windowKeys.windowThere = false;
    m_savedPrefix = qgetenv("WINEPREFIX");
    // The directory is named but not created; its absence is what makes the play a first one.
    m_prefix = m_fixture.platform->root() + QStringLiteral("/prefix");
    qputenv("WINEPREFIX", QFile::encodeName(m_prefix));
    // The path contains a space, and the file holds just the two letters that open a Windows
    // program.
    appValues().playerPath = m_fixture.platform->writeFile(QStringLiteral("Muse Player/Muse.exe"), "MZ");
    m_fixture.buffer->setText(QStringLiteral("@A c"));
}

void tst_winenote::cleanup()
{
    // Whatever is still watched lets go, so no start outlives its test.
    for (const QPointer<testing::FakeRunningProcess> &process : m_fixture.platform->processes.running) {
        // The list holds guarded pointers, since a process object may already have been deleted by
        // its test.
        if (process && process->running)
            process->end(0);
    }
    // The note has to go before the environment and the fixture are taken down, as the start still
    // works with the fixture's fakes.
    QTRY_VERIFY_WITH_TIMEOUT(!note(), 30000);
    if (m_savedPrefix.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", m_savedPrefix);
    m_fixture.tearDown();
}

QWidget *tst_winenote::note() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Hidden widgets are passed over, so a note that is closed but not yet deleted counts as
        // gone.
        if (widget->objectName() == QLatin1String("WineNote") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

testing::FakeRunningProcess *tst_winenote::play()
{
    // The MusePlayer is a temporary, so the note and the watch on the process must outlive it.
    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).PlayInMuse();
    const auto &running = m_fixture.platform->processes.running;
    return running.isEmpty() ? nullptr : running.last().data();
}

bool tst_winenote::looked(int count)
{
    // Counts from the look-ups made so far, so earlier ones do not satisfy the wait. qWaitFor runs
    // the event loop meanwhile and gives false after 30 seconds.
    const qsizetype target = m_fixture.platform->windowKeys.titlesAskedFor.size() + count;
    return QTest::qWaitFor([&] { return m_fixture.platform->windowKeys.titlesAskedFor.size() >= target; }, 30000);
}

void tst_winenote::noteStandsUntilPlayerWindow()
{
    testing::FakeRunningProcess *player = play();
    QVERIFY(player);

    QWidget *shown = note();
    QVERIFY2(shown, "no note on the first play");
    QCOMPARE(shown->windowTitle(), noteTitle);
    QCOMPARE(shown->findChild<QLabel *>(QStringLiteral("lblNote"))->text(), noteTitle);
    const QPixmap icon = shown->findChild<QLabel *>(QStringLiteral("imgIcon"))->pixmap();
    QVERIFY(!icon.isNull());
    // The application icon is rendered at the size the note shows, so the images can be compared
    // pixel by pixel.
    QCOMPARE(icon.toImage(), QApplication::windowIcon().pixmap(icon.size()).toImage());
    QVERIFY(shown->findChildren<QAbstractButton *>().isEmpty());
    // The note must not take the keyboard focus from the editor.
    QVERIFY(shown->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // Two more look-ups without a window must leave the note standing.
    QVERIFY(looked(2));
    QVERIFY(note());

    m_fixture.platform->windowKeys.windowThere = true;
    QTRY_VERIFY_WITH_TIMEOUT(!note(), 30000);
    QVERIFY(m_fixture.platform->windowKeys.titlesAskedFor.contains(QStringLiteral(" musetemp")));
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_winenote::noteGoesTwoSecondsAfterSetUp()
{
    testing::FakeRunningProcess *player = play();
    QVERIFY(player);
    std::uint32_t &ticks = m_fixture.platform->clock.ticks;
    ticks += 3000;
    player->printed = {QStringLiteral("wine: created the configuration directory '/home/u/.wine'"), wineReady};
    // The start has to read the ready line while the clock stands still; otherwise the two seconds
    // would count from a later tick.
    QVERIFY(looked(2));
    ticks += 1999;
    QVERIFY(looked(2));
    QVERIFY2(note(), "gone before two seconds had passed");

    // 1999 + 1 makes exactly 2000 ticks since the set-up ended, which is enough for the note to
    // go. No window ever appears here, so time alone removes it.
    ticks += 1;
    QTRY_VERIFY_WITH_TIMEOUT(!note(), 30000);
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_winenote::setUpFailureIsReportedWithWineLines()
{
    testing::FakeRunningProcess *player = play();
    QVERIFY(player);
    // Far longer than a player's first seconds: Wine may take that long.
    m_fixture.platform->clock.ticks += 20000;
    player->printed = {QStringLiteral("wine: created the configuration directory '/home/u/.wine'"),
                       QStringLiteral("wine: could not load kernel32.dll, status c0000135")};
    m_fixture.platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    // The lines were printed without the ready line, so this end counts as a failed set-up and the
    // message speaks of Wine, not of the player.
    player->end(1);

    QTRY_VERIFY_WITH_TIMEOUT(!note(), 30000);
    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("Wine の準備ができませんでした（終了コード 1）。\r\n"
                                              "Wineが最後に出力した行:\r\n"
                                              "wine: created the configuration directory '/home/u/.wine'\r\n"
                                              "wine: could not load kernel32.dll, status c0000135"));
    QCOMPARE(messages[0].icon, platform::MessageIcon::Stop);
    // The message belongs to the editor's view, not to the note that is going away.
    QCOMPARE(m_fixture.platform->dialogs.calls()[0].owner, m_fixture.view.get());
}

void tst_winenote::quickEndCountsFromEndOfSetUp_data()
{
    QTest::addColumn<int>("endsAfterMs"); // after the player's window came
    QTest::addColumn<bool>("reported");

    // The limit is inclusive: 2000 ms after the window came is still reported, 2001 ms is not.
    QTest::newRow("at once") << 0 << true;
    QTest::newRow("within its first seconds") << 2000 << true;
    QTest::newRow("after them") << 2001 << false;
}

void tst_winenote::quickEndCountsFromEndOfSetUp()
{
    QFETCH(int, endsAfterMs);
    QFETCH(bool, reported);

    testing::FakeRunningProcess *player = play();
    QVERIFY(player);
    std::uint32_t &ticks = m_fixture.platform->clock.ticks;
    // These 8000 ticks pass during the set-up. Counted from the start of the process, even the row
    // that ends at once would be too late to report.
    ticks += 8000;
    m_fixture.platform->windowKeys.windowThere = true;
    QTRY_VERIFY_WITH_TIMEOUT(!note(), 30000);
    ticks += std::uint32_t(endsAfterMs);
    player->printed = {QStringLiteral("cannot open the song")};
    if (reported)
        m_fixture.platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    QPointer<testing::FakeRunningProcess> watched = player;
    player->end(2);

    // Waiting for the process object to be deleted shows that the start has dealt with its end;
    // without this, finding no message in the last row would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 30000);
    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(messages[0].text, QStringLiteral("Museが起動してすぐに終わりました（終了コード 2）。\r\n"
                                                  "Museが最後に出力した行:\r\ncannot open the song"));
}

void tst_winenote::existingPrefixShowsNoNote()
{
    // An existing directory is enough, even an empty one.
    QVERIFY(QDir().mkpath(m_prefix));
    QVERIFY(play());
    QVERIFY(!note());
    // Without a set-up to follow, the window is not looked for at all. The check needs the list to
    // be empty again after setUp.
    QVERIFY(m_fixture.platform->windowKeys.titlesAskedFor.isEmpty());
}

QTEST_MAIN(tst_winenote)
#include "tst_winenote.moc"
