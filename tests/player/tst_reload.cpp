// Tests of reload against a running player window on a private Xvfb, with and without a
// window manager: the temporary file is rewritten and the window receives the chosen key,
// or the user is told once that no player could be reached.
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "platform/X11WindowKeys.h"
#include "player/MusePlayer.h"
#include "support/PlayerFixture.h"
#include "support/TestPlatform.h"

#include "support/XvfbSession.h"

#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using testing::TestPlatform;
using testing::XvfbSession;

// Drives MusePlayer's reload with the X11 window keys while the dialogs are the fixture's fakes.
// Tests that need a window start a session, open a window with a chosen title, reload, then read
// back the temporary file, the keys the window logged and the messages asked for. The file is
// checked in each test, because it must be rewritten whether or not a key can be delivered. Tests
// skip where the X server or window manager cannot be had.
Q_DECLARE_METATYPE(settings::ReloadKey)

class tst_reload : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playerWindowReceivesReloadKey_data();
    void playerWindowReceivesReloadKey();
    void keyNoSendsNothing_data();
    void keyNoSendsNothing();
    void noPlayerWindowIsReportedOnce_data();
    void noPlayerWindowIsReportedOnce();
    void noDisplayIsReportedOnce();

private:
    bool startSession(XvfbSession &session, bool windowManager);
    void reload(settings::ReloadKey reloadKey, const QString &text);
    QString tempFile() const { return m_fixture.tempFile(); }
    // Lies under the fixture's root, so it is valid only between init and cleanup.
    QString keyLog() const { return m_fixture.platform->root() + QStringLiteral("/keys"); }

    testing::PlayerFixture m_fixture;
    // Installed by address, so it is a member that lives as long as the test object.
    platform::X11WindowKeys m_windowKeys;
};

void tst_reload::init()
{
    m_fixture.setUp();
    // Comes after setUp so that the X11 keys are the last ones installed.
    platform::install(&m_windowKeys);
}

void tst_reload::cleanup()
{
    m_fixture.tearDown();
}

// Returns false both when the programs are not there and when starting them fails; the latter
// leaves a warning. The window manager is started after the server, as it needs a display to
// connect to.
bool tst_reload::startSession(XvfbSession &session, bool windowManager)
{
    if (!XvfbSession::available() || (windowManager && !XvfbSession::windowManagerAvailable()))
        return false;
    QString why;
    if (!session.start(&why) || (windowManager && !session.startWindowManager(&why)))
        qWarning("%s", qPrintable(why));
    // The result rests on the reason alone, so a failing start has to fill it in.
    return why.isEmpty();
}

void tst_reload::reload(settings::ReloadKey reloadKey, const QString &text)
{
    // The key choice and the text must be in place first, as ReloadInMuse takes no arguments and
    // works from them.
    appValues().reloadKey = reloadKey;
    m_fixture.buffer->setText(text);
    // The player object is a temporary and is gone when this statement ends.
    MusePlayer(*m_fixture.buffer, m_fixture.view.get()).ReloadInMuse();
}

void tst_reload::playerWindowReceivesReloadKey_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<settings::ReloadKey>("reloadKey");
    QTest::addColumn<QString>("key");

    // Two variants times two keys give four rows, named for example "openbox, up".
    for (const bool windowManager : {false, true}) {
        const char *variant = windowManager ? "openbox" : "no window manager";
        QTest::addRow("%s, down", variant) << windowManager << settings::ReloadKey::Down << "Down";
        QTest::addRow("%s, up", variant) << windowManager << settings::ReloadKey::Up << "Up";
    }
}

void tst_reload::playerWindowReceivesReloadKey()
{
    QFETCH(bool, windowManager);
    QFETCH(settings::ReloadKey, reloadKey);
    QFETCH(QString, key);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    // The title ends in " musetemp", which is how the player's window is recognised.
    QVERIFY(session.openWindow(QStringLiteral("MUSE - musetemp"), keyLog()));

    reload(reloadKey, QStringLiteral("@A o4c"));

    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A o4c\r\n"));
    // The expected list has a single entry, as one reload stands for one key press.
    QCOMPARE(XvfbSession::keysLogged(keyLog(), 1), QStringList{key});
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_reload::keyNoSendsNothing_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

// That no key comes cannot be waited for, so the same window gets two reloads, first None and then
// Down, and its log is read after the second.
void tst_reload::keyNoSendsNothing()
{
    QFETCH(bool, windowManager);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    QVERIFY(session.openWindow(QStringLiteral("MUSE - musetemp"), keyLog()));

    reload(settings::ReloadKey::None, QStringLiteral("@A e"));
    // Choosing no key still rewrites the file. The two reloads use different texts so that each
    // check proves its own write.
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A e\r\n"));
    // A key sent now arrives after anything the first reload could have sent.
    reload(settings::ReloadKey::Down, QStringLiteral("@A f"));

    QCOMPARE(XvfbSession::keysLogged(keyLog(), 1), QStringList{QStringLiteral("Down")});
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A f\r\n"));
    QVERIFY(m_fixture.platform->dialogs.calls().isEmpty());
}

void tst_reload::noPlayerWindowIsReportedOnce_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void tst_reload::noPlayerWindowIsReportedOnce()
{
    QFETCH(bool, windowManager);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    // The player shows another file: its title does not end in " musetemp".
    QVERIFY(session.openWindow(QStringLiteral("MUSE - song"), keyLog()));
    // The answer is queued before the reload, because the message is asked for during it.
    m_fixture.platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    reload(settings::ReloadKey::Up, QStringLiteral("@A g"));

    // The file is written even though no window takes the key.
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A g\r\n"));
    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    // A failing QCOMPARE leaves the function, so messages[0] below is not reached with an empty
    // list.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("QUILL Error"));
    QVERIFY2(messages[0].text.startsWith(QStringLiteral("現在Museが起動していないため")), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, platform::MessageIcon::Stop);
}

// Needs no Xvfb and so never skips: with DISPLAY unset there is no server to connect to, and this
// must end in one message like a missing window does.
void tst_reload::noDisplayIsReportedOnce()
{
    const QByteArray saved = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    m_fixture.platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    reload(settings::ReloadKey::Down, QStringLiteral("@A a"));
    // Restored before the first comparison, since a failing one returns at once and would leave
    // later tests without a display. A null value means the variable was not set at all, and then
    // it stays unset.
    if (!saved.isNull())
        qputenv("DISPLAY", saved);

    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A a\r\n"));
    const QList<platform::MessageRequest> messages = m_fixture.platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("QUILL Error"));
}

// Creates an application object, which the fixture's editor view needs.
QTEST_MAIN(tst_reload)
#include "tst_reload.moc"
