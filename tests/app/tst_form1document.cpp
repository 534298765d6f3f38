// Tests of the main window around its document: the name box, the save entry, the size
// display and the title show the document's state; files dropped on the name box or the
// edit buffer open, text dropped on the buffer is inserted;
// an archive chosen in Open goes to the archive picker; the command line names a file.
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/Opening.h"
#include "platform/AppValues.h"
#include "support/Controls.h"
#include "support/TestPlatform.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>
#include <QtTest>

#include <memory>

using platform::MessageAnswer;
using platform::MessageIcon;
using platform::MessageRequest;
using testing::control;
using testing::DialogKind;
using testing::TestPlatform;

namespace {

const QString untitled = QStringLiteral("無題");
const QString titlePrefix = QStringLiteral("Quillnote --");

} // namespace

class tst_form1document : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowShowsTheDocument();
    void dropLoadsWithoutAskingForAFile_data();
    void dropLoadsWithoutAskingForAFile();
    void dropOfOtherData_data();
    void dropOfOtherData();
    void cancelledGuardClearsTheDroppedFile_data();
    void cancelledGuardClearsTheDroppedFile();
    void archiveGoesToThePicker_data();
    void archiveGoesToThePicker();
    void commandLineNamesTheFile_data();
    void commandLineNamesTheFile();

private:
    Document &document() const { return m_window->document(); }
    EditBuffer &buffer() const { return m_window->buffer(); }
    testing::FakeDialogs &dialogs() const { return m_platform->dialogs; }
    QString writeSong(const QString &name, const QByteArray &bytes) const
    {
        return m_platform->writeFile(QStringLiteral("songs/") + name, bytes);
    }
    void setDocument(const QString &name, const QString &text, bool modified);
    // What the window shows: name box, title, save entry.
    // marked: the title ends with the unsaved-changes mark.
    void verifyShown(const QString &name, const QString &text, bool modified, bool marked);
    // target: "Text11" or "Text1"
    void drop(const QString &target, QMimeData *data);
    void dropFile(const QString &target, const QString &path);
    // No drop is left to open: the next Open asks for a file, which is cancelled.
    void verifyNextOpenAsksForAFile();
    static void addTargets();

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_window;
};

void tst_form1document::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues() = AppValues();
    appValues().startFolder = m_platform->root() + QStringLiteral("/songs");
    QDir().mkpath(appValues().startFolder);
    m_window = std::make_unique<Form1>();
}

void tst_form1document::cleanup()
{
    const auto done = qScopeGuard([this] {
        m_window.reset();
        m_platform.reset();
    });
    QVERIFY2(dialogs().errors().isEmpty(), qPrintable(dialogs().errors().join(QLatin1Char('\n'))));
    QCOMPARE(dialogs().pendingAnswers(), 0);
}

void tst_form1document::setDocument(const QString &name, const QString &text, bool modified)
{
    buffer().setText(text);
    document().setName(name);
    document().setModified(modified);
}

void tst_form1document::verifyShown(const QString &name, const QString &text, bool modified, bool marked)
{
    QCOMPARE(buffer().text(), text);
    QCOMPARE(control<QLineEdit>(*m_window, QStringLiteral("Text11"))->text(), name);
    QCOMPARE(m_window->windowTitle(), titlePrefix + name + (marked ? QStringLiteral(" *") : QString()));
    QCOMPARE(m_window->findChild<QAction *>(QStringLiteral("mnuUwagaki"))->isEnabled(), modified);
    QCOMPARE(document().isModified(), modified);
}

// A drag onto the control and a drop, as the window system delivers them: the drop reaches
// only a widget that accepted the drag, and the edit buffer's events go to its viewport.
void tst_form1document::drop(const QString &target, QMimeData *data)
{
    QWidget *widget = control<QWidget>(*m_window, target);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        widget = area->viewport();
    const QPointF at(3, 3);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return;
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    if (!move.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
}

void tst_form1document::verifyNextOpenAsksForAFile()
{
    const QString text = buffer().text();
    const int calls = dialogs().calls().size();
    document().setModified(false);
    dialogs().answerOpenFile(std::nullopt);
    m_window->runCommand(Command::Open);
    QCOMPARE(dialogs().calls().size(), calls + 1);
    QCOMPARE(dialogs().calls().last().kind, DialogKind::OpenFile);
    QCOMPARE(buffer().text(), text);
}

void tst_form1document::dropFile(const QString &target, const QString &path)
{
    QMimeData data;
    // As file managers drag files: the list of addresses, and the same as text.
    data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path + QStringLiteral(".second"))});
    data.setText(QUrl::fromLocalFile(path).toString());
    drop(target, &data);
}

void tst_form1document::addTargets()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("name box") << QStringLiteral("Text11");
    QTest::newRow("edit buffer") << QStringLiteral("Text1");
}

void tst_form1document::windowShowsTheDocument()
{
    auto *sizeLabel = control<QLabel>(*m_window, QStringLiteral("Label2"));
    // The window opens untitled and modified, with nothing unsaved.
    verifyShown(untitled, QString(), true, false);
    QCOMPARE(sizeLabel->text(), QString());

    document().setModified(false);
    buffer().setText(QString(768, QChar(0x3042))); // 1536 bytes
    QCOMPARE(sizeLabel->text(), QStringLiteral(" 1.5KB"));
    QCOMPARE(sizeLabel->text(), document().sizeText());
    verifyShown(untitled, QString(768, QChar(0x3042)), true, true);

    document().setName(QStringLiteral("/songs/a.mus"));
    document().setModified(false);
    verifyShown(QStringLiteral("/songs/a.mus"), QString(768, QChar(0x3042)), false, false);

    const QString member = writeSong(QStringLiteral("inner.mus"), "x");
    QVERIFY(m_window->opening().open({OpenSource::ArchiveMember, member}).result == Opening::LoadResult::Loaded);
    QCOMPARE(control<QLineEdit>(*m_window, QStringLiteral("Text11"))->text(), QStringLiteral("テンポラリファイル"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillnote --テンポラリファイル- inner.mus"));
    QCOMPARE(sizeLabel->text(), QStringLiteral(" 1Bytes"));

    dialogs().answerMessage(MessageAnswer::No);
    m_window->runCommand(Command::New);
    QCOMPARE(sizeLabel->text(), QString());
}

void tst_form1document::dropLoadsWithoutAskingForAFile_data()
{
    addTargets();
}

void tst_form1document::dropLoadsWithoutAskingForAFile()
{
    QFETCH(QString, target);
    setDocument(untitled, QString(), false);
    const QString path = writeSong(QStringLiteral("dropped.mus"), "@A\r\no4c4\r\n");

    dropFile(target, path);

    verifyShown(path, QStringLiteral("@A\r\no4c4\r\n"), false, false);
    QVERIFY(dialogs().calls().isEmpty());
    verifyNextOpenAsksForAFile();
}

void tst_form1document::dropOfOtherData_data()
{
    addTargets();
}

// Text is no file to open: the name box ignores it, the buffer takes it as text.
void tst_form1document::dropOfOtherData()
{
    QFETCH(QString, target);
    setDocument(untitled, QString(), false);
    const QString text = m_platform->root() + QStringLiteral("/songs/dropped.mus");
    QMimeData data;
    data.setText(text);
    drop(target, &data);

    const bool inserted = target == QLatin1String("Text1");
    verifyShown(untitled, inserted ? text : QString(), inserted, inserted);
    QVERIFY(dialogs().calls().isEmpty());
    verifyNextOpenAsksForAFile();
}

void tst_form1document::cancelledGuardClearsTheDroppedFile_data()
{
    addTargets();
}

void tst_form1document::cancelledGuardClearsTheDroppedFile()
{
    QFETCH(QString, target);
    setDocument(untitled, QStringLiteral("mine"), true);
    const QString path = writeSong(QStringLiteral("dropped.mus"), "dropped");
    dialogs().answerMessage(MessageAnswer::Cancel);
    dropFile(target, path);
    QCOMPARE(dialogs().messages().size(), 1);
    verifyShown(untitled, QStringLiteral("mine"), true, true);

    verifyNextOpenAsksForAFile();
    QCOMPARE(buffer().text(), QStringLiteral("mine"));
}

// Open hands a ".lzh" path to the picker, which tells a broken archive and leaves the
// document as it was, whether the guard asked first or not.
void tst_form1document::archiveGoesToThePicker_data()
{
    QTest::addColumn<bool>("modified");
    QTest::newRow("saved document") << false;
    QTest::newRow("after the guard's No") << true;
}

void tst_form1document::archiveGoesToThePicker()
{
    QFETCH(bool, modified);
    const QString old = writeSong(QStringLiteral("old.mus"), "old");
    setDocument(old, QStringLiteral("mine"), modified);
    const QString path = writeSong(QStringLiteral("song.lzh"), "-lh5-");
    if (modified)
        dialogs().answerMessage(MessageAnswer::No);
    dialogs().answerOpenFile(path);
    dialogs().answerMessage(MessageAnswer::Ok);

    m_window->runCommand(Command::Open);

    verifyShown(old, QStringLiteral("mine"), modified, modified);
    const MessageRequest told = dialogs().messages().last();
    QCOMPARE(told.text, QStringLiteral("解凍に失敗しました。Error Code:0x8019"));
    QCOMPARE(told.title, QStringLiteral("Failed"));
    QCOMPARE(told.icon, MessageIcon::Stop);
}

void tst_form1document::commandLineNamesTheFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("before"); // around the path on the command line
    QTest::addColumn<QString>("after");
    QTest::newRow("bare") << QStringLiteral("other.mus") << QString() << QString();
    QTest::newRow("in quotes") << QStringLiteral("other.mus") << QStringLiteral("\"") << QStringLiteral("\"");
    QTest::newRow("blanks in quotes") << QStringLiteral("my song.mus") << QStringLiteral("\"") << QStringLiteral("\"");
    // As a file manager hands a file over: its name whole, quotes and all.
    QTest::newRow("quotes in the name") << QStringLiteral("say \"hi\" now.mus") << QString() << QString();
}

// The command line's quotes are dropped, unless they belong to the name of an existing
// file; the loaded file names the document, which stays modified as the window opened.
void tst_form1document::commandLineNamesTheFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString path = writeSong(fileName, ";Edited by someone\r\n@A\r\no4c4\r\n");

    m_window->load(before + path + after);

    QVERIFY2(dialogs().messages().isEmpty(), qPrintable(dialogs().messages().value(0).text));
    // Loaded as it is on disk: nothing unsaved to mark.
    verifyShown(path, QStringLiteral("@A\r\no4c4\r\n"), true, false);
}

QTEST_MAIN(tst_form1document)
#include "tst_form1document.moc"
