// Tests of the recovery copy kept while the document has unsaved changes: what it holds,
// that it comes after a pause and during steady typing, that Save, "いいえ", New, Open and
// the normal end take it away, that nothing unsaved makes none, and that a copy that cannot
// be written is told once.
#include "editor/Document.h"
#include "editor/DocumentRecovery.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/Opening.h"
#include "platform/AppValues.h"
#include "support/FailingDisk.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using platform::MessageAnswer;
using core::encoding::Encoding;
using testing::TestPlatform;

namespace {

// Generous: the worker may wait on a loaded disk.
constexpr int copyWaitMs = 30000;

enum class Ending { Save, NoAtTheQuestion, NewOfUnchanged, OpenAnother, TextEmptied };

} // namespace

Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Encoding)

class tst_documentrecovery : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyHoldsTheDocument_data();
    void copyHoldsTheDocument();
    void copiedAfterAPause();
    void copiedDuringSteadyTyping();
    void copyGoes_data();
    void copyGoes();
    void noAnswerThenCancelledOpenCopiesAgainOnTheNextChange();
    void nothingUnsavedMakesNoCopy();
    void normalEndLeavesNothing();
    void failedCopyIsToldOnce();

private:
    Document &document() const { return m_text->document(); }
    EditBuffer &buffer() const { return m_text->buffer(); }
    QString folder() const { return m_platform->paths.state + QStringLiteral("/recovery"); }
    // This run's copy, read back; nothing when there is none.
    std::optional<recovery::Copy> readCopy() const;
    // Waits for the next copy to go out.
    bool copied();
    void type(const QString &text);

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    EditorText *m_text = nullptr; // owned by the view
    std::unique_ptr<Opening> m_opening;
    std::unique_ptr<DocumentRecovery> m_recovery;
};

void tst_documentrecovery::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues() = AppValues();
    m_view = std::make_unique<QPlainTextEdit>();
    m_text = new EditorText(m_view.get());
    m_opening = std::make_unique<Opening>(*m_text, nullptr, [](const QString &archive) {
        QFAIL(qPrintable(QStringLiteral("no archive expected: ") + archive));
    });
    m_recovery = std::make_unique<DocumentRecovery>(*m_text, nullptr);
}

void tst_documentrecovery::cleanup()
{
    const auto done = qScopeGuard([this] {
        m_recovery.reset();
        m_opening.reset();
        m_view.reset();
        m_platform.reset();
    });
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(QLatin1Char('\n'))));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
}

std::optional<recovery::Copy> tst_documentrecovery::readCopy() const
{
    QFile file(m_recovery->store().copyPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return recovery::decode(file.readAll()).copy;
}

bool tst_documentrecovery::copied()
{
    QSignalSpy written(m_recovery.get(), &DocumentRecovery::copyWritten);
    return written.wait(copyWaitMs) && written.first().first().toBool();
}

void tst_documentrecovery::type(const QString &text)
{
    buffer().setSelStart(buffer().length());
    buffer().setSelText(text);
}

void tst_documentrecovery::copyHoldsTheDocument_data()
{
    QTest::addColumn<QString>("fileText");   // the file opened first; none when empty
    QTest::addColumn<bool>("byRelativeName"); // opened from the command line by its name alone
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");      // after the prefix
    QTest::addColumn<Encoding>("encoding");
    QTest::newRow("untitled") << QString() << false << QStringLiteral("@A c2\r\n*HEAD\"春\"")
                              << QStringLiteral("無題") << Encoding::ShiftJis;
    QTest::newRow("Shift-JIS file") << QStringLiteral("*HEAD\"夏\"\r\n") << false << QStringLiteral("@A e4")
                                    << QStringLiteral("<file>") << Encoding::ShiftJis;
    QTest::newRow("UTF-8 file keeps its encoding") << QStringLiteral("\uFEFF@A ♪\r\n") << false
                                                   << QStringLiteral("\r\n@B 😀") << QStringLiteral("<file>")
                                                   << Encoding::Utf8Bom;
    // The run that puts the copy back may start in another folder, where a Save by the
    // name alone would write a new file beside the old one.
    QTest::newRow("command-line file by its name alone keeps its full path")
        << QStringLiteral("*HEAD\"秋\"\r\n") << true << QStringLiteral("@A g8") << QStringLiteral("<file>")
        << Encoding::ShiftJis;
}

void tst_documentrecovery::copyHoldsTheDocument()
{
    QFETCH(QString, fileText);
    QFETCH(bool, byRelativeName);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(Encoding, encoding);
    QString name = Document::untitledName();
    const QString startFolder = QDir::currentPath();
    const auto backToStart = qScopeGuard([&] { QDir::setCurrent(startFolder); });
    if (!fileText.isEmpty()) {
        const QByteArray bytes = encoding == Encoding::ShiftJis ? core::encoding::encode(fileText, encoding)
                                                                : fileText.toUtf8();
        name = m_platform->writeFile(QStringLiteral("songs/song.mus"), bytes);
        if (byRelativeName) {
            QVERIFY(QDir::setCurrent(QFileInfo(name).path()));
            QCOMPARE(m_opening->open({OpenSource::CommandLine, QStringLiteral("song.mus")}).result,
                     Opening::LoadResult::Loaded);
            QCOMPARE(m_text->document().name(), QStringLiteral("song.mus"));
        } else {
            QCOMPARE(m_opening->open({OpenSource::Browser, name}).result, Opening::LoadResult::Loaded);
        }
        title = name;
    }
    type(typed);
    m_recovery->copyNow();
    QVERIFY(copied());
    const std::optional<recovery::Copy> copy = readCopy();
    QVERIFY(copy);
    QCOMPARE(copy->name, name);
    QCOMPARE(copy->title, QStringLiteral("Quillnote --") + title);
    QCOMPARE(copy->encoding, encoding);
    QCOMPARE(copy->text, buffer().text());
    QVERIFY(qAbs(copy->copiedAt.secsTo(QDateTime::currentDateTimeUtc())) < 600);
}

void tst_documentrecovery::copiedAfterAPause()
{
    type(QStringLiteral("@A c"));
    QVERIFY(copied());
    QCOMPARE(readCopy().value_or(recovery::Copy()).text, QStringLiteral("@A c"));
}

// Changes that never pause still get copied once the longest wait has passed; the tick
// count moves faster than the test types.
void tst_documentrecovery::copiedDuringSteadyTyping()
{
    QSignalSpy written(m_recovery.get(), &DocumentRecovery::copyWritten);
    for (int change = 0; change < 100 && written.isEmpty(); ++change) {
        type(QStringLiteral("c"));
        m_platform->clock.ticks += 5000;
        QTest::qWait(20);
    }
    QVERIFY2(!written.isEmpty() || written.wait(copyWaitMs), "no copy while the changes went on");
    QVERIFY(written.first().first().toBool());
}

void tst_documentrecovery::copyGoes_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("Save") << Ending::Save;
    QTest::newRow("いいえ at the question") << Ending::NoAtTheQuestion;
    QTest::newRow("New of a document like its file") << Ending::NewOfUnchanged;
    QTest::newRow("Open of another file") << Ending::OpenAnother;
    QTest::newRow("untitled text emptied") << Ending::TextEmptied;
}

void tst_documentrecovery::copyGoes()
{
    QFETCH(Ending, ending);
    const QString song = m_platform->writeFile(QStringLiteral("songs/a.mus"), "@A c\r\n");
    const QString other = m_platform->writeFile(QStringLiteral("songs/b.mus"), "@B d\r\n");
    const bool named = ending == Ending::Save || ending == Ending::NewOfUnchanged || ending == Ending::OpenAnother;
    if (named)
        QCOMPARE(m_opening->open({OpenSource::Browser, song}).result, Opening::LoadResult::Loaded);
    // Typed and taken back again: still unsaved, but like the file for the question.
    type(QStringLiteral("e"));
    if (ending == Ending::NewOfUnchanged || ending == Ending::OpenAnother)
        buffer().setText(QStringLiteral("@A c\r\n"));
    m_recovery->copyNow();
    QVERIFY(copied());
    QVERIFY(readCopy());

    switch (ending) {
    case Ending::Save:
        QVERIFY(document().SaveDocument());
        break;
    case Ending::NoAtTheQuestion:
        m_platform->dialogs.answerMessage(MessageAnswer::No);
        document().NewDocument();
        break;
    case Ending::NewOfUnchanged:
        document().NewDocument();
        break;
    case Ending::OpenAnother:
        QCOMPARE(m_opening->open({OpenSource::Browser, other}).result, Opening::LoadResult::Loaded);
        break;
    case Ending::TextEmptied:
        buffer().setText(QString());
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(m_recovery->store().copyPath()), copyWaitMs);
    QVERIFY(!document().hasUnsavedChanges());
    // Nothing unsaved: nothing to copy until the next change.
    m_recovery->copyNow();
    QVERIFY(!QFileInfo::exists(m_recovery->store().copyPath()));
}

// "いいえ" takes the copy away even when the Open dialog is then cancelled and the text stays;
// the next change is copied again.
void tst_documentrecovery::noAnswerThenCancelledOpenCopiesAgainOnTheNextChange()
{
    type(QStringLiteral("@A c"));
    m_recovery->copyNow();
    QVERIFY(copied());
    m_platform->dialogs.answerMessage(MessageAnswer::No);
    m_platform->dialogs.answerOpenFile(std::nullopt);
    m_opening->open({OpenSource::Dialog});
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(m_recovery->store().copyPath()), copyWaitMs);
    QCOMPARE(buffer().text(), QStringLiteral("@A c"));

    type(QStringLiteral("d"));
    QVERIFY(copied());
    QCOMPARE(readCopy().value_or(recovery::Copy()).text, QStringLiteral("@A cd"));
}

void tst_documentrecovery::nothingUnsavedMakesNoCopy()
{
    QSignalSpy written(m_recovery.get(), &DocumentRecovery::copyWritten);
    // A new window, a single blank, a command-line file as it is on disk.
    document().setModified(true);
    m_recovery->copyNow();
    type(QStringLiteral(" "));
    m_recovery->copyNow();
    m_opening->open({OpenSource::CommandLine, m_platform->writeFile(QStringLiteral("songs/c.mus"), "@C g\r\n")});
    QVERIFY(document().isModified());
    m_recovery->copyNow();
    QVERIFY(!written.wait(500));
    QVERIFY(!QFileInfo::exists(m_recovery->store().copyPath()));
}

void tst_documentrecovery::normalEndLeavesNothing()
{
    type(QStringLiteral("@A c"));
    m_recovery->copyNow();
    QVERIFY(copied());
    type(QStringLiteral("d"));
    m_recovery->copyNow(); // still being written as the run ends
    m_recovery.reset();
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Told when it first fails, not at every later pause, and again after copies went out.
void tst_documentrecovery::failedCopyIsToldOnce()
{
    testing::FailingDisk disk;
    disk.writeLimit = 10;
    platform::install(&disk);
    const auto restore = qScopeGuard([] { platform::install(static_cast<platform::FileWriteCalls *>(nullptr)); });

    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    type(QStringLiteral("@A c"));
    m_recovery->copyNow();
    QVERIFY(!copied());
    type(QStringLiteral("d"));
    m_recovery->copyNow();
    QVERIFY(!copied());
    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    const platform::MessageRequest told = m_platform->dialogs.messages().first();
    QVERIFY2(told.text.contains(folder()) && told.text.contains(QStringLiteral("ディスクの空き容量が足りません")),
             qPrintable(told.text));
    QCOMPARE(told.icon, platform::MessageIcon::Warning);

    disk.writeLimit = -1;
    type(QStringLiteral("e"));
    m_recovery->copyNow();
    QVERIFY(copied());
    disk.writeLimit = 10;
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    type(QStringLiteral("f"));
    m_recovery->copyNow();
    QVERIFY(!copied());
    QCOMPARE(m_platform->dialogs.messages().size(), 2);
}

QTEST_MAIN(tst_documentrecovery)
#include "tst_documentrecovery.moc"
