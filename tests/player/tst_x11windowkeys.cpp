// Tests of key presses for another program's window on X11, each on a private Xvfb, with
// and without a window manager: which titles match, that the key reaches the window that
// matched and no other, that the focus comes back to a window named by its id, and the
// failures.
#include "platform/X11WindowKeys.h"

#include "support/XvfbSession.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using platform::WindowKeys;
using platform::X11WindowKeys;
using testing::XvfbSession;

class tst_x11windowkeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void matchesTitle_data();
    void matchesTitle();
    void keyGoesToTheMatchingWindowOnly_data();
    void keyGoesToTheMatchingWindowOnly();
    void focusComesBackToOwnWindow_data();
    void focusComesBackToOwnWindow();
    void failsWithoutDisplay();

private:
    // Starts the server (and openbox when asked); skips where the tools are missing.
    bool startSession(XvfbSession &session, bool windowManager);
    QString log(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QByteArray m_savedHome;
};

void tst_x11windowkeys::init()
{
    // openbox reads and writes its files below HOME.
    m_savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
}

void tst_x11windowkeys::cleanup()
{
    qputenv("HOME", m_savedHome);
}

bool tst_x11windowkeys::startSession(XvfbSession &session, bool windowManager)
{
    if (!XvfbSession::available())
        return false;
    if (windowManager && !XvfbSession::windowManagerAvailable())
        return false;
    QString why;
    if (!session.start(&why) || (windowManager && !session.startWindowManager(&why)))
        qWarning("%s", qPrintable(why));
    return why.isEmpty();
}

void tst_x11windowkeys::matchesTitle_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("wmNameOnly");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("matches");

    struct Row {
        const char *name;
        const char *title;
        bool wmNameOnly;
        const char *part;
        bool matches;
    };
    const Row rows[] = {
        {"ends with", "MUSE - musetemp", false, " musetemp", true},
        {"begins with", "musetemp - MUSE", false, "musetemp", true},
        {"equals, other case", "MuseTemp", false, "MUSETEMP", true},
        {"Japanese title in _NET_WM_NAME", "演奏中 - musetemp", false, " MuseTemp", true},
        {"Latin-1 WM_NAME only", "Mus\xc3\xa9 - musetemp", true, " musetemp", true},
        {"inside the title", "MUSE - musetemp.mus", false, " musetemp", false},
        {"blank missing", "MUSE -musetemp", false, " musetemp", false},
    };
    for (const bool windowManager : {false, true}) {
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", windowManager ? "openbox" : "no window manager", row.name)
                << windowManager << QString::fromUtf8(row.title) << row.wmNameOnly
                << QString::fromUtf8(row.part) << row.matches;
        }
    }
}

void tst_x11windowkeys::matchesTitle()
{
    QFETCH(bool, windowManager);
    QFETCH(QString, title);
    QFETCH(bool, wmNameOnly);
    QFETCH(QString, part);
    QFETCH(bool, matches);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    // The fake window sets WM_NAME from its argument's bytes, so Latin-1 goes in as Latin-1.
    const QString keys = log(QStringLiteral("keys"));
    QVERIFY(session.openWindow(wmNameOnly ? QString::fromLatin1(title.toLatin1()) : title, keys, wmNameOnly));

    QCOMPARE(X11WindowKeys().hasWindow(part), matches);
    QString error;
    const bool sent = X11WindowKeys().sendKey(part, WindowKeys::Key::Down, &error);
    QVERIFY2(sent == matches, qPrintable(error));

    if (matches)
        QCOMPARE(XvfbSession::keysLogged(keys, 1), QStringList{QStringLiteral("Down")});
    else
        QVERIFY2(error.contains(part), qPrintable(error));
}

void tst_x11windowkeys::keyGoesToTheMatchingWindowOnly_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void tst_x11windowkeys::keyGoesToTheMatchingWindowOnly()
{
    QFETCH(bool, windowManager);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    const QString playerKeys = log(QStringLiteral("player"));
    const QString editorKeys = log(QStringLiteral("editor"));
    QVERIFY(session.openWindow(QStringLiteral("MUSE - musetemp"), playerKeys));
    QVERIFY(session.openWindow(QStringLiteral("Quillnote -- song.mus"), editorKeys));

    X11WindowKeys keys;
    QString error;
    // The focus moves to each window in turn; each key lands only where it was sent.
    QVERIFY2(keys.sendKey(QStringLiteral("Quillnote --"), WindowKeys::Key::Up, &error), qPrintable(error));
    QVERIFY2(keys.sendKey(QStringLiteral(" musetemp"), WindowKeys::Key::Down, &error), qPrintable(error));
    QVERIFY2(keys.sendKey(QStringLiteral(" musetemp"), WindowKeys::Key::Up, &error), qPrintable(error));
    QVERIFY2(keys.sendKey(QStringLiteral("quillnote"), WindowKeys::Key::Down, &error), qPrintable(error));

    QCOMPARE(XvfbSession::keysLogged(playerKeys, 2), (QStringList{"Down", "Up"}));
    QCOMPARE(XvfbSession::keysLogged(editorKeys, 2), (QStringList{"Up", "Down"}));
}

void tst_x11windowkeys::focusComesBackToOwnWindow_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

// After the player took its key, the editor's window is given back the focus by its id: a
// key the user types then lands in the editor, not in the player.
void tst_x11windowkeys::focusComesBackToOwnWindow()
{
    QFETCH(bool, windowManager);

    XvfbSession session;
    if (!startSession(session, windowManager))
        QSKIP("no X server (or window manager) for this test");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed; scripts/install-deps installs it");
    const QString playerKeys = log(QStringLiteral("player"));
    const QString editorKeys = log(QStringLiteral("editor"));
    QVERIFY(session.openWindow(QStringLiteral("Quillnote -- song.mus"), editorKeys));
    QVERIFY(session.openWindow(QStringLiteral("MUSE - musetemp"), playerKeys));
    const std::optional<QString> editor = testing::runXTool(
        QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Quillnote -- song")});
    QVERIFY(editor);
    bool number = false;
    const quintptr editorId = editor->trimmed().toULongLong(&number);
    QVERIFY2(number, qPrintable(*editor));

    X11WindowKeys keys;
    QString error;
    QVERIFY2(keys.sendKey(QStringLiteral(" musetemp"), WindowKeys::Key::Down, &error), qPrintable(error));
    QVERIFY2(keys.activateOwnWindow(editorId, &error), qPrintable(error));
    // The user's next key, typed on the keyboard rather than sent to a window.
    QVERIFY(testing::pressXKeys({QStringLiteral("Up")}));

    QCOMPARE(XvfbSession::keysLogged(editorKeys, 1), QStringList{QStringLiteral("Up")});
    QCOMPARE(XvfbSession::keysLogged(playerKeys, 1), QStringList{QStringLiteral("Down")});
    // No window, or a number X reads as a focus mode: refused, and the focus stays.
    for (const quintptr notAWindow : {quintptr(0x7ffffff), quintptr(1), quintptr(0)})
        QVERIFY(!keys.activateOwnWindow(notAWindow, &error));
    QVERIFY(testing::pressXKeys({QStringLiteral("Down")}));
    QCOMPARE(XvfbSession::keysLogged(editorKeys, 2), (QStringList{QStringLiteral("Up"), QStringLiteral("Down")}));
}

void tst_x11windowkeys::failsWithoutDisplay()
{
    const QByteArray saved = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    QString error;
    const bool sent = X11WindowKeys().sendKey(QStringLiteral(" musetemp"), WindowKeys::Key::Down, &error);
    QString ownError;
    const bool activated = X11WindowKeys().activateOwnWindow(1, &ownError);
    const bool found = X11WindowKeys().hasWindow(QStringLiteral(" musetemp"));
    if (!saved.isNull())
        qputenv("DISPLAY", saved);

    QVERIFY(!sent);
    QVERIFY(!error.isEmpty());
    QVERIFY(!activated);
    QVERIFY(!ownError.isEmpty());
    QVERIFY(!found);
}

QTEST_GUILESS_MAIN(tst_x11windowkeys)
#include "tst_x11windowkeys.moc"
