// Tests of the start-up question about documents that crashed runs left unsaved: what it says,
// what Yes puts back (text, name, title, encoding, unsaved changes) and No deletes, a damaged
// copy told and kept aside, copies of a program that still runs or a start beside another copy
// left alone, and the file named on the command line opening after the question.
#include "app/Form1.h"
#include "app/StartProgram.h"
#include "editor/Document.h"
#include "editor/DocumentRecovery.h"
#include "editor/DocumentText.h"
#include "editor/EditBuffer.h"
#include "editor/RecoveryFile.h"
#include "platform/FileLock.h"
#include "support/IniText.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using core::encoding::Encoding;
using recovery::Copy;

namespace {

// The fixed first line of the question. The document and the time of its copy follow it, see
// expectedQuestion().
const QString question = QStringLiteral("前回、保存されずに終わった文書があります。復元しますか？");
// A fixed moment in UTC. The question shows local time, so shownTime() converts it and the tests
// hold in any time zone.
const QDateTime copiedAt(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);

QString shownTime(const QDateTime &at)
{
    return at.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

} // namespace

Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(Encoding)

class tst_form1recovery : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void yesPutsTheDocumentBack_data();
    void yesPutsTheDocumentBack();
    void noDeletesTheCopy();
    void newestFirstOthersWait();
    void damagedCopyIsToldAndKeptAside();
    void copyOfARunningProgramIsLeftAlone();
    void startBesideAnotherCopyAsksNothing();
    void commandLineFileOpensAfterTheQuestion_data();
    void commandLineFileOpensAfterTheQuestion();

private:
    // The same folder as the state/quillnote/recovery path in leaveCopy(), seen from the
    // platform's paths. The two must agree, since a test locks through this one a file written
    // through the other.
    QString folder() const { return m_platform->paths.state + QStringLiteral("/recovery"); }
    // A copy as a killed run leaves it: the copy and a lock file nobody holds.
    QString leaveCopy(const QString &stem, const Copy &copy);
    Copy songCopy(const QString &name, const QString &text) const;
    QString expectedQuestion(const QString &shown, const QDateTime &at = copiedAt) const;

    std::unique_ptr<testing::TestPlatform> m_platform;
};

// Each test prepares its copies first and then starts the program itself, so no window is made
// here. The settings file must be there before that start, which reads it.
void tst_form1recovery::init()
{
    m_platform = std::make_unique<testing::TestPlatform>();
    m_platform->writeFile(QStringLiteral("program/quill.ini"),
                          testing::iniText({QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"),
                                            QStringLiteral("Startup-Logo=NotShow")}));
}

// The windows are locals of the tests and are gone by now, so the platform can be taken down
// without an explicit order.
void tst_form1recovery::cleanup()
{
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(QLatin1Char('\n'))));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

// The stem ties the two files together: the lock with the same stem says whether the program that
// wrote the copy still runs. The file is written empty and nothing locks it, so the start takes
// the copy for an abandoned one. Returns the path of the copy.
QString tst_form1recovery::leaveCopy(const QString &stem, const Copy &copy)
{
    const QString path = m_platform->writeFile(QStringLiteral("state/quillnote/recovery/") + stem + QStringLiteral(".recovery"),
                                               recovery::encode(copy));
    m_platform->writeFile(QStringLiteral("state/quillnote/recovery/") + stem + QStringLiteral(".lock"), QByteArray());
    return path;
}

// Name and title are separate fields because they can differ, as they do for a document from an
// archive. The encoding keeps its default unless the test sets it.
Copy tst_form1recovery::songCopy(const QString &name, const QString &text) const
{
    Copy copy;
    copy.name = name;
    copy.title = QStringLiteral("Quillnote --") + name;
    copy.copiedAt = copiedAt;
    copy.text = text;
    return copy;
}

// Builds the whole message, so the tests compare it exactly, line ends included. The time defaults
// to the one songCopy() uses.
QString tst_form1recovery::expectedQuestion(const QString &shown, const QDateTime &at) const
{
    return question + QStringLiteral("\r\n\r\n文書: ") + shown + QStringLiteral("\r\nコピーした時刻: ") + shownTime(at);
}

void tst_form1recovery::yesPutsTheDocumentBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title"); // after "Quillnote --"
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("shown"); // in the question

    // <song> stands for the path of the real file. Qt Test runs this function before init(), so
    // there is no platform yet and the path is not known; the test fills it in.
    QTest::newRow("named song") << QStringLiteral("<song>") << QStringLiteral("<song>") << Encoding::ShiftJis
                                << QStringLiteral("<song>");
    QTest::newRow("UTF-8 song") << QStringLiteral("<song>") << QStringLiteral("<song>") << Encoding::Utf8
                                << QStringLiteral("<song>");
    QTest::newRow("untitled") << QStringLiteral("無題") << QStringLiteral("無題") << Encoding::ShiftJis
                              << QStringLiteral("無題");
    // A document can have neither name nor title. The question must still call it something, and
    // uses the untitled name.
    QTest::newRow("untitled after a question") << QString() << QString() << Encoding::ShiftJis
                                               << QStringLiteral("無題");
    // The name is the same for all documents from archives, so the question shows the fuller text
    // from the title, which also names the member.
    QTest::newRow("from an archive") << QStringLiteral("テンポラリファイル") << QStringLiteral("テンポラリファイル- a.mus")
                                     << Encoding::ShiftJis << QStringLiteral("テンポラリファイル- a.mus");
}

void tst_form1recovery::yesPutsTheDocumentBack()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(Encoding, encoding);
    QFETCH(QString, shown);
    // The file on disk holds other text than the copy, so a restore that read the file would be
    // noticed.
    const QString song = m_platform->writeFile(QStringLiteral("songs/春.mus"), "old\r\n");
    // Fills in the path in all three fields. The rows without the marker pass through unchanged.
    for (QString *field : {&name, &title, &shown})
        field->replace(QStringLiteral("<song>"), song);
    // Japanese text, an empty line and a last line without a line end: each must come back exactly
    // as it was, as the comparison with copy.text requires.
    Copy copy = songCopy(name, QStringLiteral("*HEAD\"春の歌\"\r\n@A o4c4 d4\r\n\r\n#A0 |"));
    copy.title = QStringLiteral("Quillnote --") + title;
    copy.encoding = encoding;
    const QString left = leaveCopy(QStringLiteral("4242-1000"), copy);
    // Answers have to be queued before the start, because the question is asked inside
    // StartProgram().
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    const platform::MessageRequest asked = m_platform->dialogs.messages().first();
    QCOMPARE(asked.text, expectedQuestion(shown));
    QCOMPARE(asked.title, QStringLiteral("Quillnote"));
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QCOMPARE(asked.defaultButton, MessageAnswer::Yes);

    Document &document = window->document();
    QCOMPARE(window->buffer().text(), copy.text);
    QCOMPARE(document.name(), name);
    // The title comes from the copy, and the star for unsaved changes is added to it.
    QCOMPARE(window->windowTitle(), copy.title + QStringLiteral(" *"));
    QCOMPARE(document.encoding(), encoding);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblEncoding"))->text(), core::encoding::displayName(encoding));
    QVERIFY(document.isModified());
    // The restored text is in no file of the user's yet, so it must count as unsaved and be
    // guarded like typed text.
    QVERIFY(document.hasUnsavedChanges());
    // The copy is now this run's own: still there should this run crash too.
    QVERIFY(!QFileInfo::exists(left));
    QFile own(window->recovery()->store().copyPath());
    QVERIFY(own.open(QIODevice::ReadOnly));
    // A copy that cannot be decoded falls back to an empty one, so the failure shows as a text
    // mismatch and not as access to a missing value.
    QCOMPARE(recovery::decode(own.readAll()).copy.value_or(Copy()).text, copy.text);

    // Only the two rows with a real path can go on to Save without a file dialog.
    if (name == song) {
        // Save writes to the document's own file, in its encoding, without asking.
        window->runCommand(Command::Save);
        QFile saved(song);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file is the signature line, then the text, with a line end added after its
        // unfinished last line, all in the restored encoding. The two song rows therefore expect
        // different bytes for the same text.
        QCOMPARE(saved.readAll(), core::encoding::encode(document::SignatureLine() + QStringLiteral("\r\n") + copy.text
                                                                 + QStringLiteral("\r\n"),
                                                             encoding));
        QCOMPARE(window->windowTitle(), copy.title);
        // Once the text is in its file the copy is no longer needed. It may go a little after the
        // save, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(window->recovery()->store().copyPath()), 30000);
    }
}

// After No the program starts as if there had been no copy: empty text and the untitled title
// without a star.
void tst_form1recovery::noDeletesTheCopy()
{
    const QString left = leaveCopy(QStringLiteral("4242-1000"), songCopy(QStringLiteral("無題"), QStringLiteral("lost")));
    m_platform->dialogs.answerMessage(MessageAnswer::No);

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    QVERIFY(!QFileInfo::exists(left));
    QCOMPARE(window->buffer().text(), QString());
    QCOMPARE(window->windowTitle(), QStringLiteral("Quillnote --無題"));
    // Looks at the whole folder, so it also shows that the new run has not written a copy for its
    // empty document.
    QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files), QStringList());
}

// One document at a time: the newest copy is asked about first; once one is taken, the others
// wait for the next start.
void tst_form1recovery::newestFirstOthersWait()
{
    Copy older = songCopy(QStringLiteral("無題"), QStringLiteral("older"));
    // One hour before the other copy. Its stem, 1-1, also sorts first by name, so asking in plain
    // name order would fail the test.
    older.copiedAt = copiedAt.addSecs(-3600);
    const QString olderPath = leaveCopy(QStringLiteral("1-1"), older);
    const QString newerPath = leaveCopy(QStringLiteral("2-2"), songCopy(QStringLiteral("無題"), QStringLiteral("newer")));
    // Answers are used in the order they are queued: No goes to the newer copy and deletes it, Yes
    // to the older one and restores it.
    m_platform->dialogs.answerMessage(MessageAnswer::No);
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);

    {
        // The block ends this window before the second part, so that the next start follows a
        // finished run.
        const std::unique_ptr<Form1> window = StartProgram(QString());
        QCOMPARE(m_platform->dialogs.messages().size(), 2);
        QCOMPARE(m_platform->dialogs.messages().at(0).text, expectedQuestion(QStringLiteral("無題")));
        // The same document name as in the first question. Only the time tells the two copies
        // apart for the user.
        QCOMPARE(m_platform->dialogs.messages().at(1).text,
                 expectedQuestion(QStringLiteral("無題"), older.copiedAt));
        QCOMPARE(window->buffer().text(), QStringLiteral("older"));
        QVERIFY(!QFileInfo::exists(newerPath));
        // Both are gone for different reasons: the newer was refused, the older was taken over.
        QVERIFY(!QFileInfo::exists(olderPath));
    }

    // Leaves the same two copies again under the same paths, so olderPath below still names the
    // older one.
    leaveCopy(QStringLiteral("1-1"), older);
    leaveCopy(QStringLiteral("2-2"), songCopy(QStringLiteral("無題"), QStringLiteral("newer")));
    // Empties the record of the first start, so the count below is that of the second start alone.
    m_platform->dialogs.clear();
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);
    const std::unique_ptr<Form1> window = StartProgram(QString());
    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    QCOMPARE(window->buffer().text(), QStringLiteral("newer"));
    // Yes to the first question ends the asking, and a copy not asked about must stay on disk for
    // a later start.
    QVERIFY(QFileInfo::exists(olderPath));
}

void tst_form1recovery::damagedCopyIsToldAndKeptAside()
{
    const QByteArray whole = recovery::encode(songCopy(QStringLiteral("無題"), QStringLiteral("half of a song")));
    // Cutting off the last five bytes gives a copy broken off while it was being written. There is
    // no lock file beside it, and it must still be found.
    const QString left = m_platform->writeFile(QStringLiteral("state/quillnote/recovery/4242-1000.recovery"),
                                               whole.left(whole.size() - 5));
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    const platform::MessageRequest told = m_platform->dialogs.messages().first();
    // The message names the new place too, so the user can find the damaged copy.
    QVERIFY2(told.text.contains(left) && told.text.contains(left + QStringLiteral(".damaged")), qPrintable(told.text));
    QCOMPARE(told.icon, MessageIcon::Warning);
    QCOMPARE(told.title, QStringLiteral("Quillnote"));
    QCOMPARE(window->buffer().text(), QString());
    // Nothing was restored, so the empty window must not count as holding unsaved work.
    QVERIFY(!window->document().hasUnsavedChanges());
    QFile aside(left + QStringLiteral(".damaged"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The bytes are kept just as they were found, in case something can still be rescued from them
    // by hand.
    QCOMPARE(aside.readAll(), whole.left(whole.size() - 5));
    QVERIFY(!QFileInfo::exists(left));

    // Told once: the next start has nothing to say.
    m_platform->dialogs.clear();
    const std::unique_ptr<Form1> next = StartProgram(QString());
    QVERIFY(m_platform->dialogs.messages().isEmpty());
}

// Its editor holds the lock, whatever the instance lock says.
void tst_form1recovery::copyOfARunningProgramIsLeftAlone()
{
    // leaveCopy() has written the lock file that goes with this stem. Taking the lock on it is
    // what turns an abandoned copy into one in use.
    const QString left = leaveCopy(QStringLiteral("4242-1000"), songCopy(QStringLiteral("無題"), QStringLiteral("mine")));
    // Held by this variable until the test ends, so it covers the whole start. Dropping it early
    // would make the copy look abandoned again.
    const auto running = platform::FileLock::take(folder() + QStringLiteral("/4242-1000.lock"));
    QVERIFY(running);

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(m_platform->dialogs.messages().isEmpty());
    // No answer is queued, so a question would already fail the test. This check makes sure the
    // copy was not removed silently either.
    QVERIFY(QFileInfo::exists(left));
    QCOMPARE(window->buffer().text(), QString());
}

void tst_form1recovery::startBesideAnotherCopyAsksNothing()
{
    const QString left = leaveCopy(QStringLiteral("4242-1000"), songCopy(QStringLiteral("無題"), QStringLiteral("mine")));
    // The opposite of the test before: the copy's own lock is free, and only the other running
    // program keeps this start from asking.
    m_platform->lock.otherCopyRunning = true;

    const std::unique_ptr<Form1> window = StartProgram(QString());

    QVERIFY(window);
    QVERIFY(m_platform->dialogs.messages().isEmpty());
    QVERIFY(QFileInfo::exists(left));
    // This run keeps its own copies all the same.
    QVERIFY(window->recovery()->store().isOpen());
}

void tst_form1recovery::commandLineFileOpensAfterTheQuestion_data()
{
    // The second column is used only where the first is Yes, because after No nothing is unsaved
    // and the file opens without a save question. Ok is no answer to that question and so can mark
    // this case.
    QTest::addColumn<MessageAnswer>("recover");
    QTest::addColumn<MessageAnswer>("saveQuestion"); // Ok: not asked
    QTest::addColumn<QString>("text");

    QTest::newRow("No: the file opens") << MessageAnswer::No << MessageAnswer::Ok << QStringLiteral("file");
    QTest::newRow("Yes, then not saved: the file opens") << MessageAnswer::Yes << MessageAnswer::No
                                                         << QStringLiteral("file");
    // Cancel stops the opening of the given file and not the recovery, so the restored text is
    // still there.
    QTest::newRow("Yes, then cancelled: the copy stays") << MessageAnswer::Yes << MessageAnswer::Cancel
                                                         << QStringLiteral("copy");
}

void tst_form1recovery::commandLineFileOpensAfterTheQuestion()
{
    QFETCH(MessageAnswer, recover);
    QFETCH(MessageAnswer, saveQuestion);
    QFETCH(QString, text);
    leaveCopy(QStringLiteral("4242-1000"), songCopy(QStringLiteral("無題"), QStringLiteral("copy")));
    const QString file = m_platform->writeFile(QStringLiteral("songs/given.mus"), "file");
    // Queued in the order in which they are asked: first about the copy, then about saving it
    // before the file replaces it.
    m_platform->dialogs.answerMessage(recover);
    // The marker must not be queued as an answer, since cleanup() fails on any that is left over.
    if (saveQuestion != MessageAnswer::Ok)
        m_platform->dialogs.answerMessage(saveQuestion);

    const std::unique_ptr<Form1> window = StartProgram(file);

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    // One message for No, two for Yes. This also shows that opening the file brings no message of
    // its own.
    QCOMPARE(messages.size(), saveQuestion == MessageAnswer::Ok ? 1 : 2);
    QVERIFY(messages.first().text.startsWith(question));
    if (messages.size() == 2)
        QCOMPARE(messages.at(1).text, QStringLiteral("ファイル 無題 の内容は変更されています。変更を保存しますか？"));
    QCOMPARE(window->buffer().text(), text);
    // The name must go with the text: the path of the given file if it was opened, or the untitled
    // name the copy carried.
    QCOMPARE(window->document().name(), text == QLatin1String("file") ? file : QStringLiteral("無題"));
}

QTEST_MAIN(tst_form1recovery)
#include "tst_form1recovery.moc"
