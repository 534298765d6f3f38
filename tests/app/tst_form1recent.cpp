// The main window's recent documents: what the sub-menu lists after opening and saving,
// choosing an entry (the guard, a vanished file or one that can never open), archives and
// their temporary documents, and emptying the list.
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/Opening.h"
#include "editor/RecentFiles.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QtTest>

#include <sys/stat.h>

using platform::MessageAnswer;
using testing::DialogKind;
using testing::TestPlatform;

// The tests work on the menu of a window that is not shown and on RecentFiles objects made on the
// spot. A new RecentFiles sees what the window stored and the window sees what it adds, so the
// list lives in the platform's settings and not in either object.
class tst_form1recent : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openedAndSavedFilesListed();
    void choosingRunsTheGuard_data();
    void choosingRunsTheGuard();
    void unopenableEntryReportedAndDropped_data();
    void unopenableEntryReportedAndDropped();
    void archivesListedTheirDocumentsNot();
    void clearEmptiesTheList();

private:
    QMenu *recentMenu() const;
    // The sub-menu as it opens: its captions, separators as "-".
    QStringList shownEntries() const;
    QAction *shownEntry(const char *name) const;
    QString song(const QString &name, const QByteArray &text = "o4c4\r\n") const;

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
};

void tst_form1recent::init()
{
    m_platform = std::make_unique<TestPlatform>();
    m_form = std::make_unique<Form1>();
}

// A leftover answer means a question that was expected did not come, so it counts as a failure
// just as a dialog error does.
void tst_form1recent::cleanup()
{
    m_form.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

// Ends the test run instead of returning null, because the callers use the result unchecked.
QMenu *tst_form1recent::recentMenu() const
{
    auto *menu = m_form->findChild<QMenu *>(QStringLiteral("mnuRecent"));
    if (!menu)
        qFatal("no recent-documents menu");
    return menu;
}

// The entries are made when the menu is about to open. Emitting the signal by hand fills it
// without showing a popup, and reading the actions without it could return an outdated list.
QStringList tst_form1recent::shownEntries() const
{
    QMenu *menu = recentMenu();
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Refreshes the menu in the same way, then finds the entry by object name, so the result does not
// depend on the caption. The action belongs to the menu and may be replaced the next time it
// opens, so use it at once and do not keep it.
QAction *tst_form1recent::shownEntry(const char *name) const
{
    emit recentMenu()->aboutToShow();
    auto *action = recentMenu()->findChild<QAction *>(QLatin1String(name));
    if (!action)
        qFatal("no recent entry %s", name);
    return action;
}

// Writes a real file below the test root and returns its full path, which is the form the list
// stores.
QString tst_form1recent::song(const QString &name, const QByteArray &text) const
{
    return m_platform->writeFile(QStringLiteral("songs/") + name, text);
}

void tst_form1recent::openedAndSavedFilesListed()
{
    QCOMPARE(recentMenu()->title(), QStringLiteral("最近使ったファイル(&F)"));
    // An empty list still shows the separator and the clear entry, and that entry is disabled.
    QCOMPARE(shownEntries(), (QStringList{"-", "履歴を消去"}));
    QVERIFY(!shownEntry("mnuRecentClear")->isEnabled());

    const QString first = song(QStringLiteral("first.mus"));
    const QString second = song(QStringLiteral("R&B.mus"));
    const QString saved = m_platform->root() + QStringLiteral("/songs/saved.mus");
    // Nothing is unsaved, so the first Open goes straight to the file picker. A guard question
    // here would find no answer queued.
    m_form->document().setModified(false);
    m_platform->dialogs.answerOpenFile(first);
    m_form->runCommand(Command::Open);
    m_platform->dialogs.answerOpenFile(second);
    m_form->runCommand(Command::Open);
    m_platform->dialogs.answerSaveFile(saved);
    m_form->runCommand(Command::SaveAs);
    // Saving a changed document again under its own name must not list it twice: the expected list
    // below has it once, at the top.
    m_form->buffer().setText(QStringLiteral("o4d4"));
    m_form->runCommand(Command::Save);

    // A single ampersand in a menu caption marks the shortcut letter and is not drawn, so one in a
    // file name must be doubled. The stored path keeps the single one, as the last comparison
    // shows.
    QString escapedSecond = second;
    escapedSecond.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The newest use comes first. The digits after the ampersand are the shortcut keys of the
    // entries.
    QCOMPARE(shownEntries(), (QStringList{"&1 " + saved, "&2 " + escapedSecond, "&3 " + first, "-", "履歴を消去"}));
    QVERIFY(shownEntry("mnuRecentClear")->isEnabled());
    QCOMPARE(RecentFiles().paths(), (QStringList{saved, second, first}));
}

void tst_form1recent::choosingRunsTheGuard_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("No: opened") << MessageAnswer::No << true;
    QTest::newRow("Cancel: nothing changes") << MessageAnswer::Cancel << false;
}

// Setting the text makes the document count as changed, so choosing an entry must first ask about
// saving. No goes on to load the file and leaves an unchanged document under its path; Cancel
// keeps text, name and changed state as they were.
void tst_form1recent::choosingRunsTheGuard()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, loaded);
    const QString path = song(QStringLiteral("a.mus"), "*HEAD\"a\"\r\n");
    RecentFiles().add(path);
    m_form->buffer().setText(QStringLiteral("unsaved"));
    m_platform->dialogs.answerMessage(answer);

    shownEntry("mnuRecent1")->trigger();

    // Exactly one call: the guard's question and neither a save dialog nor a report.
    QCOMPARE(m_platform->dialogs.calls().size(), 1);
    QCOMPARE(m_platform->dialogs.calls()[0].message.text,
             QStringLiteral("ファイル 無題 の内容は変更されています。変更を保存しますか？"));
    QCOMPARE(m_form->buffer().text(), loaded ? QStringLiteral("*HEAD\"a\"\r\n") : QStringLiteral("unsaved"));
    QCOMPARE(m_form->document().name(), loaded ? path : Document::untitledName());
    QCOMPARE(m_form->document().isModified(), !loaded);
}

void tst_form1recent::unopenableEntryReportedAndDropped_data()
{
    // The kind is either a word for something the test makes itself or, when it starts with a
    // slash, the path of an existing device. The other column is the message after the path.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("vanished file") << "gone" << " が見つかりません。一覧から外します。";
    QTest::newRow("folder") << "folder" << " を開けません。\r\nフォルダです。\r\n一覧から外します。";
    QTest::newRow("named pipe") << "fifo"
                                << " を開けません。\r\n普通のファイルではありません（パイプや装置など）。\r\n一覧から外します。";
    QTest::newRow("device") << "/dev/zero"
                            << " を開けません。\r\n普通のファイルではありません（パイプや装置など）。\r\n一覧から外します。";
}

// An entry that can never open, however often it is chosen, leaves the list as a vanished
// file does.
void tst_form1recent::unopenableEntryReportedAndDropped()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString kept = song(QStringLiteral("kept.mus"));
    // Written and removed again to get a full path whose folder exists but where nothing is left.
    // That is already the vanished case, and the folder or pipe can then be made in its place.
    QString path = song(QStringLiteral("bad.mus"));
    QVERIFY(QFile::remove(path));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind.startsWith(QLatin1Char('/')))
        path = kind;
    RecentFiles().add(kept);
    // Added after the good file, so the bad entry is the newest and becomes mnuRecent1.
    RecentFiles().add(path);
    // An unsaved text would bring up the guard if the file were going to be opened. The single
    // message checked below shows that the entry is tested before the guard runs.
    m_form->buffer().setText(QStringLiteral("unsaved"));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    shownEntry("mnuRecent1")->trigger();

    // Reported without the guard's question, and the document is left alone.
    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("ファイル ") + path + said);
    QCOMPARE(messages[0].icon, platform::MessageIcon::Warning);
    QCOMPARE(m_form->buffer().text(), QStringLiteral("unsaved"));
    QCOMPARE(m_form->document().name(), Document::untitledName());
    // Only the chosen entry leaves the list, and the menu moves the remaining file up to number 1.
    QCOMPARE(RecentFiles().paths(), QStringList{kept});
    QCOMPARE(shownEntries(), (QStringList{"&1 " + kept, "-", "履歴を消去"}));
}

void tst_form1recent::archivesListedTheirDocumentsNot()
{
    // The content is no real archive, so unpacking is bound to fail. The file is listed all the
    // same, and open() still reports an archive.
    const QString archive = song(QStringLiteral("songs.lzh"), "not unpacked here");
    const QString member = song(QStringLiteral("unpacked/a.mus"));

    // The picker cannot unpack it and says so.
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    QCOMPARE(m_form->opening().open({OpenSource::Drop, archive}).result, Opening::LoadResult::Archive);
    QVERIFY(m_platform->dialogs.messages().last().text.startsWith(QStringLiteral("解凍に失敗しました。")));
    // A document out of an archive loads under the shared archive name and not its own path. That
    // path is only a temporary file, so it stays off the list.
    QCOMPARE(m_form->opening().open({OpenSource::ArchiveMember, member}).result, Opening::LoadResult::Loaded);
    QCOMPARE(m_form->document().name(), Document::archiveName());

    QCOMPARE(RecentFiles().paths(), QStringList{archive});
}

void tst_form1recent::clearEmptiesTheList()
{
    // Two entries, so that clearing must remove more than the newest.
    RecentFiles().add(song(QStringLiteral("a.mus")));
    RecentFiles().add(song(QStringLiteral("b.mus")));

    shownEntry("mnuRecentClear")->trigger();

    // Both the stored list and the menu built from it are checked, because either could keep
    // entries without the other.
    QCOMPARE(RecentFiles().paths(), QStringList());
    QCOMPARE(shownEntries(), (QStringList{"-", "履歴を消去"}));
}

QTEST_MAIN(tst_form1recent)
#include "tst_form1recent.moc"
