// The main window's panel 目次: off at first, toggled by Ctrl+Shift+O and the Tools menu and
// stored; a typed *MARK appears once typing pauses; a click or Enter on an entry puts the
// caret on its line; the buffer keeps its place beside the panel.
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/OutlinePanel.h"
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "support/Controls.h"
#include "support/ShownWindow.h"
#include "support/TestPlatform.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

using testing::control;

// Each test calls startWindow() itself instead of having init() do it, because the toggle test
// needs two windows, one after the other, on the same platform and its stored settings.
class tst_form1outline : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offAtFirstThenToggledAndStored();
    void typedMarkShownAfterThePause();
    void entryMovesTheCaret();

private:
    void startWindow();
    OutlinePanel *panel() const { return control<OutlinePanel>(*m_form, QStringLiteral("dockOutline")); }
    QListWidget *list() const { return control<QListWidget>(*m_form, QStringLiteral("lstOutline")); }
    QPlainTextEdit *text1() const { return control<QPlainTextEdit>(*m_form, QStringLiteral("Text1")); }

    // Declared before the window so that it is also destroyed after it. cleanup() keeps the same
    // order by hand, because it reads the dialogs' errors between the two steps.
    std::unique_ptr<testing::TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
};

void tst_form1outline::init()
{
    m_platform = std::make_unique<testing::TestPlatform>();
    // The application values are global and would otherwise carry over from the previous test.
    appValues() = AppValues();
}

void tst_form1outline::cleanup()
{
    m_form.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    m_platform.reset();
}

void tst_form1outline::startWindow()
{
    m_form = std::make_unique<Form1>();
    m_form->load(QString());
    QVERIFY(testing::showActive(*m_form));
    // Leaves nothing unsaved, so the close() in the toggle test has no changes to ask about.
    m_form->document().setModified(false);
}

void tst_form1outline::offAtFirstThenToggledAndStored()
{
    startWindow();
    QVERIFY(!panel()->isVisible());
    // The buffer's place without the panel, kept to show below that the panel takes its room from
    // the buffer's width.
    const QRect alone = text1()->geometry();
    QTest::keyClick(text1(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(panel()->isVisible(), 10000);
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("Outline")), QStringLiteral("Yes"));
    QVERIFY(control<QAction>(*m_form, QStringLiteral("mnuOutline"))->isChecked());
    // The buffer gives the panel room and stays inside the client area.
    QTRY_VERIFY_WITH_TIMEOUT(text1()->width() < alone.width(), 10000);
    QVERIFY(m_form->centralWidget()->rect().contains(text1()->geometry()));

    // The window goes but the platform stays, so the second window finds the stored Yes and must
    // show the panel without being told to.
    m_form->close();
    m_form.reset();
    startWindow();
    QVERIFY(panel()->isVisible());
    // The second toggle uses the menu action where the first used the keys, so both ways are
    // covered, one in each direction.
    control<QAction>(*m_form, QStringLiteral("mnuOutline"))->trigger();
    QVERIFY(!panel()->isVisible());
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("Outline")), QStringLiteral("No"));
    QVERIFY(!control<QAction>(*m_form, QStringLiteral("mnuOutline"))->isChecked());
}

void tst_form1outline::typedMarkShownAfterThePause()
{
    startWindow();
    // Three lines that give three entries. The mark typed later becomes the fourth, at index 3.
    m_form->buffer().setText(QStringLiteral("*HEAD\"t\"\r\n@A P001\r\n#A0 |c|\r\n"));
    control<QAction>(*m_form, QStringLiteral("mnuOutline"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(list()->count(), 3, 10000);
    // Puts the caret after the last \r\n, so the typed mark starts a line of its own.
    m_form->buffer().setSelStart(m_form->buffer().length());
    text1()->setFocus();
    QTest::keyClicks(text1(), QStringLiteral("*MARK\"B\""));
    // Still the old list while typing goes on: the panel waits for the pause.
    QCOMPARE(list()->count(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(list()->count(), 4, 10000);
    // The entry shows the tag and its text with a space in place of the quotes.
    QCOMPARE(list()->item(3)->text(), QStringLiteral("*MARK B"));
}

void tst_form1outline::entryMovesTheCaret()
{
    startWindow();
    QString song;
    for (int i = 0; i < 200; ++i)
        song += QStringLiteral("; filler\r\n");
    song += QStringLiteral("*MARK\"end\"\r\n");
    m_form->buffer().setText(song);
    m_form->buffer().setSelStart(0);
    control<QAction>(*m_form, QStringLiteral("mnuOutline"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(list()->count(), 1, 10000);

    QListWidgetItem *mark = list()->item(0);
    // visualItemRect() is in viewport coordinates, so the click must go to the viewport and not to
    // the list itself.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(mark).center());
    QCOMPARE(m_form->buffer().caretLine(), 200);
    // The caret's rectangle lies inside the viewport only if the view scrolled along with it.
    QVERIFY(text1()->viewport()->rect().contains(text1()->cursorRect()));

    // The caret goes back to the start, so that the Enter key has to move it again and cannot pass
    // on the result of the click.
    m_form->buffer().setSelStart(0);
    list()->setFocus();
    list()->setCurrentItem(mark);
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(m_form->buffer().caretLine(), 200);
    // Enter hands the focus back to the text, so the user can type on at the mark.
    QVERIFY(text1()->hasFocus());
}

QTEST_MAIN(tst_form1outline)
#include "tst_form1outline.moc"
