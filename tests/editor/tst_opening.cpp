// Tests of the one way to open a document: for each source (dialog, drop, command line,
// recent list, file browser, archive picker) the questions asked in their order, whether an
// archive reaches the picker, how the loaded text is named and whether the display colours
// follow, on a document whose unsaved changes make the guard ask.
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/Opening.h"
#include "platform/Settings.h"
#include "support/TestPlatform.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using platform::MessageAnswer;
using testing::DialogKind;
using testing::TestPlatform;

namespace {

// What the document is after the open.
enum class Named { Unchanged, AfterFile, Temporary };

// A colour the display does not have before the open, so finding it afterwards proves that the
// display colours were applied.
const QColor shownBackground(0, 255, 0);

} // namespace

// QtTest stores table cells as QVariant, which needs these declarations for the enum columns. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(OpenSource)
Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(Named)

class tst_opening : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each data row, so no row sees the document, the settings
    // or the queued answers of another.
    void init();
    void cleanup();

    void eachSourceTakesItsSteps_data();
    void eachSourceTakesItsSteps();
    void aFileThatCannotBeReadIsToldWhy_data();
    void aFileThatCannotBeReadIsToldWhy();

private:
    // The opening works on the text, and the text lives in the view, so they are built in this
    // order and released in reverse.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    EditorText *m_text = nullptr; // owned by the view
    std::unique_ptr<Opening> m_opening;
    QStringList m_archivesShown;
};

void tst_opening::init()
{
    m_platform = std::make_unique<TestPlatform>();
    m_view = std::make_unique<QPlainTextEdit>();
    m_text = new EditorText(m_view.get());
    // The test object outlives the rows, so archives recorded by an earlier row have to be
    // dropped.
    m_archivesShown.clear();
    // The callback stands in for the archive picker: it notes the path and shows nothing, which
    // lets a test see whether and how often an archive was passed on.
    m_opening = std::make_unique<Opening>(*m_text, nullptr, [this](const QString &archive) { m_archivesShown << archive; });
}

void tst_opening::cleanup()
{
    // The opening refers to the text, so it goes before the view, which deletes the text with it.
    // m_text dangles from then until the next init.
    m_opening.reset();
    m_view.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    // An answer left over means that a question the test expected was not asked.
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

// The columns after the answer are what must be seen once open has returned. An Unchanged row
// stays modified, because the user's unsaved text is still there.
void tst_opening::eachSourceTakesItsSteps_data()
{
    QTest::addColumn<OpenSource>("source");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<MessageAnswer>("answer"); // to the guard, when it asks
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("toPicker");
    QTest::addColumn<Named>("named");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("coloured");

    const auto no = MessageAnswer::No;
    const auto cancel = MessageAnswer::Cancel;
    const QString song = QStringLiteral("song.mus");
    const QString archive = QStringLiteral("song.lzh");
    using S = OpenSource;
    using N = Named;

    QTest::newRow("dialog") << S::Dialog << song << no << true << false << N::AfterFile << false << true;
    // The guard asks before the archive goes to the picker, yet the document keeps its text and
    // name: answering No gives up nothing until a member is really loaded.
    QTest::newRow("dialog, archive") << S::Dialog << archive << no << true << true << N::Unchanged << true << true;
    // The display colours are applied even though the open was cancelled. They depend on the
    // source, not on whether a file was loaded.
    QTest::newRow("dialog, cancelled") << S::Dialog << song << cancel << true << false << N::Unchanged << true << true;
    QTest::newRow("drop") << S::Drop << song << no << true << false << N::AfterFile << false << true;
    QTest::newRow("drop, archive") << S::Drop << archive << no << true << true << N::Unchanged << true << true;
    QTest::newRow("drop, cancelled") << S::Drop << song << cancel << true << false << N::Unchanged << true << true;
    QTest::newRow("recent") << S::Recent << song << no << true << false << N::AfterFile << false << true;
    QTest::newRow("recent, archive") << S::Recent << archive << no << true << true << N::Unchanged << true << true;
    QTest::newRow("recent, cancelled") << S::Recent << song << cancel << true << false << N::Unchanged << true << true;
    // The command line's file stays modified, and an archive's name is read as text.
    QTest::newRow("command line") << S::CommandLine << song << no << true << false << N::AfterFile << true << false;
    QTest::newRow("command line, archive")
        << S::CommandLine << archive << no << true << false << N::AfterFile << true << false;
    QTest::newRow("command line, cancelled")
        << S::CommandLine << song << cancel << true << false << N::Unchanged << true << false;
    // The browser's file counts as unmodified, like one from the dialog, but the display colours
    // do not follow.
    QTest::newRow("browser") << S::Browser << song << no << true << false << N::AfterFile << false << false;
    QTest::newRow("browser, cancelled") << S::Browser << song << cancel << true << false << N::Unchanged << true << false;
    // The Open that named the archive asked already and colours afterwards.
    QTest::newRow("archive member") << S::ArchiveMember << song << no << false << false << N::Temporary << true << false;
}

void tst_opening::eachSourceTakesItsSteps()
{
    QFETCH(OpenSource, source);
    QFETCH(QString, fileName);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, asks);
    QFETCH(bool, toPicker);
    QFETCH(Named, named);
    QFETCH(bool, modified);
    QFETCH(bool, coloured);
    // 65280 is 255 times 256, so just the middle byte is set. That is pure green, the same as
    // shownBackground.
    WriteSetting(QStringLiteral("QUILL-Color"), QStringLiteral("TextBox"), QStringLiteral("65280"));
    Document &document = m_text->document();
    EditBuffer &buffer = m_text->buffer();
    const QString old = m_platform->writeFile(QStringLiteral("songs/old.mus"), "old");
    buffer.setText(QStringLiteral("mine"));
    document.setName(old);
    // The guard asks because of this state. If setting the name cleared it, the rows that expect a
    // question would test nothing.
    QVERIFY(document.isModified());
    QVERIFY(buffer.backColour() != shownBackground);
    // The .lzh file holds the same plain text as the song, so the archive rows show that the name
    // decides and not the content.
    const QString path = m_platform->writeFile(QStringLiteral("songs/") + fileName, "@A c");
    if (asks)
        m_platform->dialogs.answerMessage(answer);
    // Cancel is the one answer that stops the open. Where the guard does not ask, the row's answer
    // is not used.
    const bool goesOn = !asks || answer != MessageAnswer::Cancel;
    // The file dialog's answer is queued only when the dialog will be reached. After a cancel it
    // would stay pending and fail cleanup.
    if (source == OpenSource::Dialog && goesOn)
        m_platform->dialogs.answerOpenFile(path);

    // Created after the preparations, so that naming the document above cannot add to the recorded
    // files.
    QSignalSpy used(&document, &Document::fileUsed);

    // The dialog source starts without a path and has to take it from the dialog's answer. The
    // others bring theirs along.
    const Opening::Result result =
        m_opening->open({source, source == OpenSource::Dialog ? QString() : path});

    // The guard's question comes first, then the dialog.
    QList<DialogKind> expectedCalls;
    if (asks)
        expectedCalls << DialogKind::Message;
    if (source == OpenSource::Dialog && goesOn)
        expectedCalls << DialogKind::OpenFile;
    QList<DialogKind> calls;
    for (const testing::DialogCall &call : m_platform->dialogs.calls())
        calls << call.kind;
    QCOMPARE(calls, expectedCalls);
    // The question names the document about to be lost, not the file about to be opened.
    if (asks)
        QVERIFY(m_platform->dialogs.messages().first().text.startsWith(QStringLiteral("ファイル ") + old));

    QCOMPARE(m_archivesShown, toPicker ? QStringList{path} : QStringList());
    // The picker is checked first because archive rows are Unchanged as well and would otherwise
    // count as NotLoaded.
    const Opening::LoadResult expectedResult = toPicker                      ? Opening::LoadResult::Archive
                                               : named == Named::Unchanged ? Opening::LoadResult::NotLoaded
                                                                             : Opening::LoadResult::Loaded;
    QVERIFY(result.result == expectedResult);
    // An archive's path is returned although nothing was loaded. Just a cancelled open gives an
    // empty one.
    QCOMPARE(result.path, goesOn ? path : QString());
    switch (named) {
    case Named::Unchanged:
        QCOMPARE(buffer.text(), QStringLiteral("mine"));
        QCOMPARE(document.name(), old);
        break;
    case Named::AfterFile:
        QCOMPARE(buffer.text(), QStringLiteral("@A c"));
        QCOMPARE(document.name(), path);
        QCOMPARE(document.title(), QStringLiteral("Quillnote --") + path);
        break;
    // A member of an archive gets the shared archive name instead of its path, and the title shows
    // the bare file name.
    case Named::Temporary:
        QCOMPARE(buffer.text(), QStringLiteral("@A c"));
        QCOMPARE(document.name(), Document::archiveName());
        QCOMPARE(document.title(), QStringLiteral("Quillnote --テンポラリファイル- ") + fileName);
        break;
    }
    QCOMPARE(document.isModified(), modified);
    // Files of their own, archives included, are listed as used; a temporary one is not.
    QStringList usedPaths;
    for (const QList<QVariant> &signal : used)
        usedPaths << signal.at(0).toString();
    QCOMPARE(usedPaths, goesOn && named != Named::Temporary ? QStringList{path} : QStringList());
    // Compared as a truth value, so that a row expecting no colours also fails if they are
    // applied.
    QCOMPARE(buffer.backColour() == shownBackground, coloured);
}

void tst_opening::aFileThatCannotBeReadIsToldWhy_data()
{
    QTest::addColumn<OpenSource>("source");
    QTest::addColumn<QString>("name"); // below the test's folder
    QTest::addColumn<QString>("reason");

    const QString missing = QStringLiteral("songs/gone.mus");
    // The test writes songs/old.mus as a file, so this path uses a file as if it were a folder.
    const QString belowFile = QStringLiteral("songs/old.mus/song.mus");
    // With its ending the name has 304 characters, more than the 255 that common file systems
    // allow for one name.
    const QString tooLong = QStringLiteral("songs/") + QString(300, u'a') + QStringLiteral(".mus");
    const QString notFound = QStringLiteral("ファイルまたはフォルダが見つかりません。");
    const QList<QPair<OpenSource, QByteArray>> sources = {
        {OpenSource::CommandLine, "command line"}, {OpenSource::Drop, "drop"}, {OpenSource::Browser, "browser"}};
    // Each source meets the three failures, nine rows in all, since the message has to be the same
    // whichever way the file came.
    for (const auto &[source, row] : sources) {
        QTest::newRow(row + ": missing") << source << missing << notFound;
        QTest::newRow(row + ": below a file")
            << source << belowFile << QStringLiteral("パスの途中にフォルダではないものがあります。");
        QTest::newRow(row + ": name too long") << source << tooLong << QStringLiteral("ファイル名が長すぎます。");
    }
}

// The reason is the user's language, as every other message of the program.
void tst_opening::aFileThatCannotBeReadIsToldWhy()
{
    QFETCH(OpenSource, source);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    m_platform->writeFile(QStringLiteral("songs/old.mus"), "old");
    const QString path = QDir(m_platform->root()).filePath(name);
    // The document is new and unmodified, so the guard stays silent and this answer goes to the
    // error message, the one message counted below.
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    const Opening::Result result = m_opening->open({source, path});

    QVERIFY(result.result == Opening::LoadResult::NotLoaded);
    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    QCOMPARE(m_platform->dialogs.messages().first().text,
             QStringLiteral("ファイル ") + path + QStringLiteral(" を開けませんでした。\r\n") + reason);
    // A failed open must not leave the document named after a file it never read.
    QCOMPARE(m_text->document().name(), Document::untitledName());
    QVERIFY(m_text->buffer().text().isEmpty());
}

QTEST_MAIN(tst_opening)
#include "tst_opening.moc"
