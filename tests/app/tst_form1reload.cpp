// Tests of reload as the main window runs it: after the player took its key the keyboard
// comes back to the song from every entry that reloads, unless switched off; without a
// reload key the status line says so; a save reloads a player that shows the file when that
// is switched on.
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/TestPlatform.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using testing::TestPlatform;

Q_DECLARE_METATYPE(settings::ReloadKey)

namespace {

const QString muse = QStringLiteral("Muse");
const QString noKeyNote = QStringLiteral("リロードのキーが設定されていません（詳細設定）");

} // namespace

class tst_form1reload : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyReloadComesBack_data();
    void everyReloadComesBack();
    void noReloadKeyIsNoted_data();
    void noReloadKeyIsNoted();
    void saveReloads_data();
    void saveReloads();

private:
    QPlainTextEdit *text1() const { return m_form->findChild<QPlainTextEdit *>(QStringLiteral("Text1")); }
    QLineEdit *statusLine() const { return m_form->findChild<QLineEdit *>(QStringLiteral("Text10")); }
    QString tempFile() const { return m_platform->paths.windows + QStringLiteral("/temp/musetemp.mus"); }

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
};

void tst_form1reload::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues() = AppValues();
    m_form = std::make_unique<Form1>();
    m_form->load(QString());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), 30000));
}

void tst_form1reload::cleanup()
{
    m_form.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
    appValues() = AppValues();
}

void tst_form1reload::everyReloadComesBack_data()
{
    QTest::addColumn<QString>("stored"); // "ReloadReturn", none: missing
    QTest::addColumn<bool>("comesBack");

    QTest::newRow("missing means yes") << "" << true;
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("No") << "No" << false;
}

void tst_form1reload::everyReloadComesBack()
{
    QFETCH(QString, stored);
    QFETCH(bool, comesBack);
    if (!stored.isEmpty())
        WriteSetting(muse, QStringLiteral("ReloadReturn"), stored);
    appValues().reloadKey = settings::ReloadKey::Up;
    appValues().playerPath = QStringLiteral("/opt/Muse/Muse.exe");
    m_form->applyEnablingRules();

    QStringList lines;
    for (int line = 1; line <= 300; ++line)
        lines.append(QStringLiteral("#A0 | o4c ; 行 %1").arg(line));
    EditBuffer &buffer = m_form->buffer();
    buffer.setText(lines.join(QStringLiteral("\r\n")));
    buffer.setSelStart(4000);
    buffer.setSelLength(7);
    text1()->verticalScrollBar()->setValue(text1()->verticalScrollBar()->maximum() / 3);
    const int scroll = text1()->verticalScrollBar()->value();
    QVERIFY(scroll > 0);
    // The user was last in another control of the window.
    m_form->findChild<QLineEdit *>(QStringLiteral("Text11"))->setFocus();

    // From the caret first: the selection is what the last reload writes.
    const QList<QAction *> reloads =
        m_form->commands().actions(Command::MuseReloadFromCaret) + m_form->commands().actions(Command::MuseReload);
    QCOMPARE(reloads.size(), 5); // menu entries, toolbar button, pop-up entries
    for (QAction *reload : reloads) {
        m_platform->windowKeys.calls.clear();
        reload->trigger();

        QStringList expected{QStringLiteral("key  musetemp")};
        if (comesBack)
            expected.append(QStringLiteral("own %1").arg(m_form->winId()));
        QCOMPARE(m_platform->windowKeys.calls, expected);
        QCOMPARE(buffer.selStart(), 4000);
        QCOMPARE(buffer.selLength(), 7);
        QCOMPARE(text1()->verticalScrollBar()->value(), scroll);
        if (comesBack)
            QCOMPARE(m_form->focusWidget(), text1());
    }
    // The selection went to the player, and is still the selection.
    QCOMPARE(TestPlatform::readFile(tempFile()), (buffer.selText() + QStringLiteral("\r\n")).toLatin1());
    QVERIFY(m_platform->dialogs.calls().isEmpty());
}

void tst_form1reload::noReloadKeyIsNoted_data()
{
    QTest::addColumn<settings::ReloadKey>("reloadKey");
    QTest::addColumn<bool>("noted");

    QTest::newRow("none") << settings::ReloadKey::None << true;
    QTest::newRow("down") << settings::ReloadKey::Down << false;
}

void tst_form1reload::noReloadKeyIsNoted()
{
    QFETCH(settings::ReloadKey, reloadKey);
    QFETCH(bool, noted);
    appValues().reloadKey = reloadKey;
    const QString resting = statusLine()->text();
    m_form->buffer().setText(QStringLiteral("@A e"));

    m_form->runCommand(Command::MuseReload);

    // The file is rewritten either way, and no box comes up.
    QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A e\r\n"));
    QVERIFY(m_platform->dialogs.calls().isEmpty());
    QCOMPARE(m_platform->windowKeys.presses.size(), noted ? 0 : 1);
    // How long a note stands is the status line's own matter.
    QCOMPARE(statusLine()->text(), noted ? noKeyNote : resting);
}

void tst_form1reload::saveReloads_data()
{
    QTest::addColumn<QString>("stored"); // "SaveReload", none: missing
    QTest::addColumn<bool>("playerShown");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("reloads");

    QTest::newRow("missing means no") << "" << true << true << false;
    QTest::newRow("No") << "No" << true << true << false;
    QTest::newRow("Yes") << "Yes" << true << true << true;
    QTest::newRow("Yes, no player window") << "Yes" << false << true << false;
    QTest::newRow("Yes, save cancelled") << "Yes" << true << false << false;
}

void tst_form1reload::saveReloads()
{
    QFETCH(QString, stored);
    QFETCH(bool, playerShown);
    QFETCH(bool, saved);
    QFETCH(bool, reloads);
    if (!stored.isEmpty())
        WriteSetting(muse, QStringLiteral("SaveReload"), stored);
    appValues().reloadKey = settings::ReloadKey::Down;
    m_platform->windowKeys.windowThere = playerShown;
    const QString song = m_platform->root() + QStringLiteral("/haru.mus");
    m_platform->dialogs.answerSaveFile(saved ? std::optional<QString>(song) : std::nullopt);
    m_form->buffer().setText(QStringLiteral("@A g"));

    m_form->runCommand(Command::Save);

    QCOMPARE(QFileInfo::exists(song), saved);
    QCOMPARE(m_platform->dialogs.calls().size(), 1); // the save dialog alone
    QCOMPARE(QFileInfo::exists(tempFile()), reloads);
    if (reloads)
        QCOMPARE(TestPlatform::readFile(tempFile()), QByteArray("@A g\r\n"));
    QStringList expected;
    if (reloads)
        expected = QStringList{QStringLiteral("key  musetemp"), QStringLiteral("own %1").arg(m_form->winId())};
    QCOMPARE(m_platform->windowKeys.calls, expected);
    // Only a switched-on save that went through looks for the player.
    QCOMPARE(m_platform->windowKeys.titlesAskedFor,
             stored == QLatin1String("Yes") && saved ? QStringList{QStringLiteral(" musetemp")} : QStringList());
}

QTEST_MAIN(tst_form1reload)
#include "tst_form1reload.moc"
