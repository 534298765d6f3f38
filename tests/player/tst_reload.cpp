// Tests of reload against a running player window on a private Xvfb, with and without a
// window manager: the temporary file is rewritten and the window receives the chosen key,
// or the user is told once that no player could be reached.
#include "platform/AppValues.h"
#include "editor/EditBuffer.h"
#include "platform/X11WindowKeys.h"
#include "player/MusePlayer.h"
#include "support/TestPlatform.h"

#include "support/XvfbSession.h"

#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using testing::TestPlatform;
using testing::XvfbSession;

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
    void reload(const QString &reloadKey, const QString &text);
    QString tempFile() const { return m_platform->paths.windows + QStringLiteral("/temp/musetemp.mus"); }
    QString keyLog() const { return m_platform->root() + QStringLiteral("/keys"); }

    std::unique_ptr<TestPlatform> m_platform;
    platform::X11WindowKeys m_windowKeys;
    std::unique_ptr<QPlainTextEdit> m_view;
    std::unique_ptr<EditBuffer> m_buffer;
};

void tst_reload::init()
{
    m_platform = std::make_unique<TestPlatform>();
    platform::install(&m_windowKeys);
    m_view = std::make_unique<QPlainTextEdit>();
    m_buffer = std::make_unique<EditBuffer>(m_view.get());
    appValues() = AppValues{};
}

void tst_reload::cleanup()
{
    const QStringList errors = m_platform->dialogs.errors();
    const int pending = m_platform->dialogs.pendingAnswers();
    m_buffer.reset();
    m_view.reset();
    m_platform.reset();
    appValues() = AppValues{};
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(pending, 0);
}

bool tst_reload::startSession(XvfbSession &session, bool windowManager)
{
    if (!XvfbSession::available() || (windowManager && !XvfbSession::windowManagerAvailable()))
        return false;
    QString why;
    if (!session.start(&why) || (windowManager && !session.startWindowManager(&why)))
        qWarning("%s", qPrintable(why));
    return why.isEmpty();
}

void tst_reload::reload(const QString &reloadKey, const QString &text)
{
    appValues().reloadKey = reloadKey;
    m_buffer->setText(text);
    MusePlayer(*m_buffer, m_view.get()).ReloadInMuse();
}

void tst_reload::playerWindowReceivesReloadKey_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QString>("reloadKey");
    QTest::addColumn<QString>("key");

    for (const bool windowManager : {false, true}) {
        const char *variant = windowManager ? "openbox" : "no window manager";
        QTest::addRow("%s, down", variant) << windowManager << "↓" << "Down";
        QTest::addRow("%s, up", variant) << windowManager << "↑" << "Up";
    }
}

void tst_reload::playerWindowReceivesReloadKey()
{
    QFETCH(bool, windowManager);
    QFETCH(QString, reloadKey);
    QFETCH(QString, key);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    QVERIFY(session.openWindow(QStringLiteral("MUSE - musetemp"), keyLog()));

    reload(reloadKey, QStringLiteral("@A o4c"));

    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A o4c\r\n"));
    QCOMPARE(XvfbSession::keysLogged(keyLog(), 1), QStringList{key});
    QVERIFY(m_platform->dialogs.calls().isEmpty());
}

void tst_reload::keyNoSendsNothing_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void tst_reload::keyNoSendsNothing()
{
    QFETCH(bool, windowManager);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    QVERIFY(session.openWindow(QStringLiteral("MUSE - musetemp"), keyLog()));

    reload(QStringLiteral("No"), QStringLiteral("@A e"));
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A e\r\n"));
    // A key sent now arrives after anything the first reload could have sent.
    reload(QStringLiteral("↓"), QStringLiteral("@A f"));

    QCOMPARE(XvfbSession::keysLogged(keyLog(), 1), QStringList{QStringLiteral("Down")});
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A f\r\n"));
    QVERIFY(m_platform->dialogs.calls().isEmpty());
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
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    reload(QStringLiteral("↑"), QStringLiteral("@A g"));

    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A g\r\n"));
    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("QUILL Error"));
    QVERIFY2(messages[0].text.startsWith(QStringLiteral("現在Museが起動していないため")), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, platform::MessageIcon::Stop);
}

void tst_reload::noDisplayIsReportedOnce()
{
    const QByteArray saved = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);

    reload(QStringLiteral("↓"), QStringLiteral("@A a"));
    if (!saved.isNull())
        qputenv("DISPLAY", saved);

    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A a\r\n"));
    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("QUILL Error"));
}

QTEST_MAIN(tst_reload)
#include "tst_reload.moc"
