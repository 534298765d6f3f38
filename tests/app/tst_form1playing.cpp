// Tests of the main window's playback commands as a user reaches them: the keys of the
// commands from the caret write the song from the caret's block and say on the status line,
// for a few seconds, where it starts; parts left out in the parts window are left out of what
// Ctrl+E writes, and the status line names them while they are.
#include "app/Form1.h"
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "platform/SettingsKeys.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using testing::TestPlatform;

// Nothing is really played here. The platform records started processes and sent keys, and the
// tests compare those records with the temporary song file and the status line.
class tst_form1playing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fromCaretKeysSayWhereTheyStart_data();
    void fromCaretKeysSayWhereTheyStart();
    void partsLeftOutAreNamedAndNotPlayed();

private:
    QPlainTextEdit *text1() const { return m_form->findChild<QPlainTextEdit *>(QStringLiteral("Text1")); }
    QString statusLine() const { return m_form->findChild<QLineEdit *>(QStringLiteral("Text10"))->text(); }
    // The file the playback commands write the song to. Its exact bytes show which blocks were
    // sent to the player.
    QString tempFile() const { return m_platform->paths.windows + QStringLiteral("/temp/musetemp.mus"); }

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
};

// The player path and reload key are set after load(), and applyEnablingRules() runs after both,
// so the commands are enabled by these values and not by those present while loading.
void tst_form1playing::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues() = AppValues();
    m_form = std::make_unique<Form1>();
    m_form->load(QString());
    appValues().playerPath = QStringLiteral("/opt/Muse/Muse.exe");
    appValues().reloadKey = settings::ReloadKey::Down;
    m_form->applyEnablingRules();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), 30000));
}

// The window goes first because it works on the platform. An answer still queued means that an
// expected dialog did not come up, so that fails the test too. The global values are put back
// last, for whatever runs next.
void tst_form1playing::cleanup()
{
    m_form.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
    appValues() = AppValues();
}

void tst_form1playing::fromCaretKeysSayWhereTheyStart_data()
{
    // The two keys write the same file and differ in how the player hears of it: one starts a
    // process, the other sends a key press to a running player. Hence 1 and 0 in one row, 0 and 1
    // in the other.
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("keysSent");
    QTest::newRow("Ctrl+Shift+E") << QKeySequence(QStringLiteral("Ctrl+Shift+E")) << 1 << 0;
    QTest::newRow("Ctrl+Shift+R") << QKeySequence(QStringLiteral("Ctrl+Shift+R")) << 0 << 1;
}

void tst_form1playing::fromCaretKeysSayWhereTheyStart()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, starts);
    QFETCH(int, keysSent);
    // Whatever the line says before playing. The start message must give way to this same text
    // again.
    const QString standing = statusLine();
    m_form->buffer().setText(QStringLiteral("@A o4\r\n#A0 |c\r\n;2\r\n#A1 |d"));
    m_form->buffer().setSelStart(16); // on ";2", before the second block
    text1()->setFocus();

    QTest::keySequence(text1(), keys);

    // Only the #A0 block before the caret is dropped. The @A line stays because the later block
    // needs its settings, and the last line gains the \r\n it lacked.
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A o4\r\n;2\r\n#A1 |d\r\n"));
    QCOMPARE(m_platform->processes.started.size(), starts);
    QCOMPARE(m_platform->windowKeys.presses.size(), keysSent);
    QCOMPARE(statusLine(), QStringLiteral("4 行目から再生"));
    // The message clears itself after some seconds, so the wait is generous and ends as soon as
    // the old text is back.
    QTRY_COMPARE_WITH_TIMEOUT(statusLine(), standing, 30000);
    QVERIFY(m_platform->dialogs.calls().isEmpty());
}

void tst_form1playing::partsLeftOutAreNamedAndNotPlayed()
{
    const QString standing = statusLine();
    // Part C has a block but no @C line, so the parts window must offer it on the strength of the
    // block alone.
    m_form->buffer().setText(QStringLiteral("@A o4\r\n@B o3\r\n#A0 |c\r\n#B0 |e\r\n#C0 |g"));
    text1()->setFocus();

    QTest::keySequence(text1(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QDialog *window = m_form->findChild<QDialog *>(QStringLiteral("frmPart"));
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 10000);
    QCheckBox *partB = window->findChild<QCheckBox *>(QStringLiteral("chkPartB"));
    QCheckBox *partC = window->findChild<QCheckBox *>(QStringLiteral("chkPartC"));
    QVERIFY(partB && partC);
    partB->setChecked(false);
    // Compared at once, without waiting: the line changes with the check box while the parts
    // window is still open.
    QCOMPARE(statusLine(), QStringLiteral("ミュート: B"));
    partC->setChecked(false);
    QCOMPARE(statusLine(), QStringLiteral("ミュート: B, C"));
    window->close();

    QTest::keySequence(text1(), QKeySequence(QStringLiteral("Ctrl+E")));
    // The blocks of B and C are gone but the @B line stays, so leaving a part out removes its
    // music and not its definition.
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A o4\r\n@B o3\r\n#A0 |c\r\n"));
    // Unlike the start message above, this text stands for as long as parts are left out, even
    // with the parts window closed.
    QCOMPARE(statusLine(), QStringLiteral("ミュート: B, C"));

    QTest::keySequence(text1(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // Looked up again rather than reusing the old pointer, which may not have outlived the close.
    // The wait tests the pointer before using it.
    window = m_form->findChild<QDialog *>(QStringLiteral("frmPart"));
    QTRY_VERIFY_WITH_TIMEOUT(window && window->isVisible(), 10000);
    window->findChild<QPushButton *>(QStringLiteral("cmdAll"))->click();
    // With all parts back in, the line returns to its first text.
    QCOMPARE(statusLine(), standing);
    QVERIFY(m_platform->dialogs.calls().isEmpty());
}

QTEST_MAIN(tst_form1playing)
#include "tst_form1playing.moc"
