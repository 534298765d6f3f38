// The find and replace window from the main window: Ctrl+H opens it from anywhere with the
// selection to look for; F3 and Shift+F3 search in it while it is open and F3 is the old
// repeated search once it is closed; a replace all in a song colours the tags it makes,
// marks the song modified, shows its new size and goes back with one undo.
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/frmFindReplace.h"
#include "platform/Settings.h"
#include "support/Controls.h"
#include "support/DefaultColours.h"
#include "support/ShownColour.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using testing::control;
using testing::DialogKind;
using testing::TestPlatform;

namespace {

const QColor black(0, 0, 0);
const QColor headBlue(0, 0, 255);

} // namespace

class tst_form1findreplace : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlHOpensWithTheSelection_data();
    void ctrlHOpensWithTheSelection();
    void functionKeysSearchInTheOpenWindow();
    void replaceAllInASong();

private:
    QPlainTextEdit *text1() const { return control<QPlainTextEdit>(*m_form, "Text1"); }
    frmFindReplace *findWindow() const { return m_form->findChild<frmFindReplace *>(); }
    void showActive(QWidget *window);

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
};

void tst_form1findreplace::init()
{
    m_platform = std::make_unique<TestPlatform>();
    m_form = std::make_unique<Form1>();
    m_form->load(QString());
}

void tst_form1findreplace::cleanup()
{
    m_form.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

void tst_form1findreplace::showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, 30000));
}

void tst_form1findreplace::ctrlHOpensWithTheSelection_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("in the buffer") << "Text1";
    // Opening a window is no edit key: it is not kept to the buffer.
    QTest::newRow("in the name box") << "Text11";
}

void tst_form1findreplace::ctrlHOpensWithTheSelection()
{
    QFETCH(QString, focused);
    showActive(m_form.get());
    m_form->buffer().setText(QStringLiteral("*HEAD\"title\"\r\n"));
    m_form->buffer().setSelStart(6);
    m_form->buffer().setSelLength(5);
    auto *target = control<QWidget>(*m_form, focused);
    target->setFocus();

    QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_H));

    frmFindReplace *window = findWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(control<QLineEdit>(*window, "txtSearch")->text(), QStringLiteral("title"));
    QVERIFY(m_platform->dialogs.calls().isEmpty());
}

void tst_form1findreplace::functionKeysSearchInTheOpenWindow()
{
    showActive(m_form.get());
    m_form->buffer().setText(QStringLiteral("ab xy ab xy"));
    m_form->buffer().setSelStart(0);
    m_form->runCommand(Command::FindReplace);
    frmFindReplace *window = findWindow();
    QVERIFY(window);
    control<QLineEdit>(*window, "txtSearch")->setText(QStringLiteral("xy"));

    showActive(m_form.get());
    text1()->setFocus();
    QTest::keyClick(text1(), Qt::Key_F3);
    QCOMPARE(m_form->buffer().selStart(), 3);
    m_form->toolbarButton(QStringLiteral("NextSearch"))->trigger();
    QCOMPARE(m_form->buffer().selStart(), 9);
    QTest::keyClick(text1(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(m_form->buffer().selStart(), 3);
    QCOMPARE(m_form->buffer().selLength(), 2);
    QVERIFY(m_platform->dialogs.calls().isEmpty());

    // Closed, F3 is the repeated search again: with no word searched yet it asks for one
    // and searches from the character before the caret, then steps on; Shift+F3 is nothing.
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow(), 30000);
    showActive(m_form.get());
    text1()->setFocus();
    m_form->buffer().setSelStart(0);
    m_platform->dialogs.answerInput(QStringLiteral("ab"));
    QTest::keyClick(text1(), Qt::Key_F3);
    QCOMPARE(m_platform->dialogs.calls().size(), 1);
    QCOMPARE(m_platform->dialogs.calls()[0].kind, DialogKind::Input);
    QCOMPARE(m_form->buffer().selStart(), 0);
    QTest::keyClick(text1(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(m_form->buffer().selStart(), 0);
    QTest::keyClick(text1(), Qt::Key_F3);
    QCOMPARE(m_form->buffer().selStart(), 6);
    QCOMPARE(m_platform->dialogs.calls().size(), 1);
}

void tst_form1findreplace::replaceAllInASong()
{
    testing::writeDefaultColours();
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), QStringLiteral("No"));
    const QString song = m_platform->writeFile(QStringLiteral("song.mus"), "*HAED\"a\"\r\n@A c\r\n*HAED\"b\"\r\n");
    m_platform->dialogs.answerOpenFile(song);
    m_form->runCommand(Command::Open);
    const QString loaded = m_form->buffer().text();
    const QString sizeBefore = m_form->document().sizeText();
    QVERIFY(!m_form->document().isModified());

    m_form->runCommand(Command::FindReplace);
    frmFindReplace *window = findWindow();
    QVERIFY(window);
    control<QLineEdit>(*window, "txtSearch")->setText(QStringLiteral("*haed"));
    control<QLineEdit>(*window, "txtReplace")->setText(QStringLiteral("*HEAD "));
    control<QCheckBox>(*window, "chkMatchCase")->setChecked(false);
    QTest::mouseClick(control<QPushButton>(*window, "cmdReplaceAll"), Qt::LeftButton);

    QCOMPARE(m_form->buffer().text(), QStringLiteral("*HEAD \"a\"\r\n@A c\r\n*HEAD \"b\"\r\n"));
    QCOMPARE(window->note(), QStringLiteral("2 個置換しました。"));
    QVERIFY(m_form->document().isModified());
    QVERIFY(m_form->document().sizeText() != sizeBefore);
    QCOMPARE(testing::colourAt(m_form->buffer(), 0), headBlue);
    QCOMPARE(testing::colourAt(m_form->buffer(), 18), headBlue);
    QCOMPARE(testing::colourAt(m_form->buffer(), 12), black);

    // One undo from the main window takes the whole replace back.
    m_form->runCommand(Command::Undo);
    QTRY_COMPARE_WITH_TIMEOUT(m_form->buffer().text(), loaded, 30000);
    QCOMPARE(m_form->document().sizeText(), sizeBefore);
    QCOMPARE(testing::colourAt(m_form->buffer(), 0), black);
    QVERIFY(!text1()->document()->isUndoAvailable());
}

QTEST_MAIN(tst_form1findreplace)
#include "tst_form1findreplace.moc"
