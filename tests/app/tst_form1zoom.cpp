// The main window's zoom and line numbers: the zoom keys from the buffer and from the other
// controls, the entries of the Tools menu, Ctrl with the wheel over the buffer, the size a
// close stores and the next start returns to; the line-number switch of the detailed
// settings, at start and at once after OK, inside the buffer's designed place.
#include "app/Form1.h"
#include "editor/BufferView.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/LineNumberMargin.h"
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "settings/frmOption.h"
#include "support/Controls.h"
#include "support/ShownWindow.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

using testing::control;

namespace {

const QString fontSection = QStringLiteral("Font");

// Must run before startWindow, because the window takes its font from the settings as it starts.
// It also needs the TestPlatform that init makes.
void storeFont(const QString &name, const QString &size)
{
    WriteSetting(fontSection, QStringLiteral("Name"), name);
    WriteSetting(fontSection, QStringLiteral("Size"), size);
}

} // namespace

// Each test stores the settings it needs, then calls startWindow and zooms by key, menu entry or
// wheel. The result is read from the buffer's font, so the three ways in are measured at the same
// place.
class tst_form1zoom : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysZoomFromAnyControl_data();
    void keysZoomFromAnyControl();
    void entriesZoomToTheEnds();
    void ctrlWheelOverTheBuffer();
    void backToTheFontDialogsSize();
    void zoomedSizeStoredAtClose();
    void lineNumbersAsStored_data();
    void lineNumbersAsStored();
    void lineNumbersFollowTheSettingsDialog();

private:
    // Separate from init so that a test can write settings first, and can start a second window on
    // the settings the first one left behind.
    void startWindow();
    BufferView *text1() const { return control<BufferView>(*m_form, QStringLiteral("Text1")); }
    // In points and as a double, since a size picked in the font dialog may be fractional, such as
    // 14.5.
    double size() const { return m_form->buffer().font().pointSizeF(); }
    void trigger(const char *entry) const { control<QAction>(*m_form, QLatin1String(entry))->trigger(); }

    std::unique_ptr<testing::TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
};

void tst_form1zoom::init()
{
    m_platform = std::make_unique<testing::TestPlatform>();
    appValues() = AppValues();
}

void tst_form1zoom::cleanup()
{
    // The window goes before the checks, so errors reported while it is torn down are counted too,
    // and before the platform it runs on. The check for pending answers fails a test that queued a
    // dialog answer which no dialog took.
    m_form.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

void tst_form1zoom::startWindow()
{
    // On a second call the new window is built before the old one is destroyed, since the
    // assignment releases the old object last. A test that depends on what the first window stores
    // has to close it before calling again.
    m_form = std::make_unique<Form1>();
    m_form->load(QString());
    QVERIFY(testing::showActive(*m_form));
    // Starts the test with a document that counts as unchanged, so unsaved text plays no part when
    // the window is closed.
    m_form->document().setModified(false);
}

void tst_form1zoom::keysZoomFromAnyControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeyCombination>("key");
    // The point size expected after the key, counted from the stored 9: one step up gives 10, one
    // step down gives 8, and Ctrl+0 gives 9 again.
    QTest::addColumn<double>("size");
    // The plus typed with Shift, as most keyboards give it, is the X key map's to read: the
    // end-to-end test presses it.
    for (const char *focus : {"Text1", "Text11"}) {
        QTest::addRow("Ctrl+plus in %s", focus) << focus << (Qt::CTRL | Qt::Key_Plus) << 10.0;
        QTest::addRow("Ctrl+= in %s", focus) << focus << (Qt::CTRL | Qt::Key_Equal) << 10.0;
        QTest::addRow("Ctrl+minus in %s", focus) << focus << (Qt::CTRL | Qt::Key_Minus) << 8.0;
        QTest::addRow("Ctrl+0 in %s", focus) << focus << (Qt::CTRL | Qt::Key_0) << 9.0;
    }
}

void tst_form1zoom::keysZoomFromAnyControl()
{
    QFETCH(QString, focus);
    QFETCH(QKeyCombination, key);
    QFETCH(double, size);
    storeFont(QStringLiteral("DejaVu Sans Mono"), QStringLiteral("9"));
    startWindow();
    // The reset rows go up to 10 first. Without this the size would already be 9, and the row
    // would pass even if the key did nothing.
    if (key.key() == Qt::Key_0)
        trigger("mnuZoomIn");
    const QString before = m_form->buffer().text();
    QWidget *focused = control<QWidget>(*m_form, focus);
    focused->setFocus();

    QTest::keyClick(focused, key.key(), key.keyboardModifiers());

    // The fetched size hides the member function of the same name, hence this->.
    QCOMPARE(this->size(), size);
    // The key must act as a zoom command and leave no character behind in the song.
    QCOMPARE(m_form->buffer().text(), before);
}

// Runs into both limits. Thirty steps are more than enough each way, and the surplus ones must
// leave the size at 72 or 6. Getting from 72 to 6 within thirty steps also shows that a step is
// more than one point at the larger sizes.
void tst_form1zoom::entriesZoomToTheEnds()
{
    storeFont(QStringLiteral("DejaVu Sans Mono"), QStringLiteral("9"));
    startWindow();
    const int marginWidth = text1()->lineNumberMargin()->width();
    for (int step = 0; step < 30; ++step)
        trigger("mnuZoomIn");
    QCOMPARE(size(), 72.0);
    // The numbers grow with the text.
    QVERIFY(text1()->lineNumberMargin()->width() > marginWidth * 4);
    for (int step = 0; step < 30; ++step)
        trigger("mnuZoomOut");
    QCOMPARE(size(), 6.0);
    // Reset goes to the size the window started with, whatever lies between, and the margin must
    // come back to exactly its first width.
    trigger("mnuZoomReset");
    QCOMPARE(size(), 9.0);
    QCOMPARE(text1()->lineNumberMargin()->width(), marginWidth);
    QCOMPARE(m_form->buffer().font().family(), QStringLiteral("DejaVu Sans Mono"));
}

void tst_form1zoom::ctrlWheelOverTheBuffer()
{
    storeFont(QStringLiteral("DejaVu Sans Mono"), QStringLiteral("9"));
    startWindow();
    QWidget *viewport = text1()->viewport();
    const QPointF at(viewport->rect().center());
    // An angle of 120 is one notch of a usual wheel. Two notches up and one down take the size
    // from 9 through 10 and 11 to 10, so both directions are covered.
    for (const int angle : {120, 120, -120}) {
        QWheelEvent turn(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        // Sent to the viewport, where a scroll area gets its wheel events. Delivery is
        // synchronous, so the event may live on the stack.
        QApplication::sendEvent(viewport, &turn);
    }
    QCOMPARE(size(), 10.0);
}

void tst_form1zoom::backToTheFontDialogsSize()
{
    startWindow();
    QFont picked(QStringLiteral("DejaVu Serif"));
    picked.setPointSizeF(14.5);
    // The answer has to be queued before the entry is triggered, because the font dialog asks for
    // it at once.
    m_platform->dialogs.answerFont(picked);
    trigger("mnuFont");
    trigger("mnuZoomIn");
    trigger("mnuZoomIn");
    // Two steps lead from 14.5 to 18, so a step is not simply one point. The reset below must
    // still find the exact 14.5, not a rounded size.
    QCOMPARE(size(), 18.0);
    QTest::keyClick(text1(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(size(), 14.5);
    QCOMPARE(m_form->buffer().font().family(), QStringLiteral("DejaVu Serif"));
}

void tst_form1zoom::zoomedSizeStoredAtClose()
{
    storeFont(QStringLiteral("DejaVu Sans Mono"), QStringLiteral("9"));
    // Bold is stored only to show that a close which writes the zoomed size leaves the rest of the
    // font as it was.
    WriteSetting(fontSection, QStringLiteral("Bold"), QStringLiteral("True"));
    startWindow();
    for (int step = 0; step < 3; ++step)
        trigger("mnuZoomIn");
    QVERIFY(m_form->close());
    QCOMPARE(ReadSetting(fontSection, QStringLiteral("Size")), QStringLiteral("12"));
    QCOMPARE(ReadSetting(fontSection, QStringLiteral("Name")), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(ReadSetting(fontSection, QStringLiteral("Bold")), QStringLiteral("True"));

    // The next start opens at that size, and it is the size to go back to.
    startWindow();
    QCOMPARE(size(), 12.0);
    // One step away from 12, so that the reset has something to undo. It must return to 12 and not
    // to the 9 stored at the very beginning.
    trigger("mnuZoomOut");
    trigger("mnuZoomReset");
    QCOMPARE(size(), 12.0);
}

void tst_form1zoom::lineNumbersAsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shown");
    QTest::newRow("missing") << "" << true;
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("No") << "No" << false;
    // The comparison is case-sensitive: anything but the exact "No" leaves the numbers on.
    QTest::newRow("only No hides") << "no" << true;
}

void tst_form1zoom::lineNumbersAsStored()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    if (!stored.isEmpty())
        WriteSetting(QStringLiteral("Muse"), QStringLiteral("LineNumbers"), stored);
    startWindow();
    QCOMPARE(text1()->lineNumberMargin()->isVisible(), shown);
    // A visible margin pushes the text area to the right of the frame's inner edge. With the
    // margin hidden the text area has to start at that edge, so no empty strip remains.
    QCOMPARE(text1()->viewport()->geometry().left() > text1()->contentsRect().left(), shown);
}

void tst_form1zoom::lineNumbersFollowTheSettingsDialog()
{
    startWindow();
    const QRect designed = text1()->geometry();
    // Nothing is stored at the start, which means numbers are shown, so the first round switches
    // them off and the second on again. Each round opens a new dialog, whose box must show the
    // state left by the round before.
    for (const bool shown : {false, true}) {
        frmOption dialog(m_form.get());
        QCheckBox *box = control<QCheckBox>(dialog, QStringLiteral("Check9"));
        QCOMPARE(box->isChecked(), !shown);
        box->setChecked(shown);
        // Clicking the button brings up a message, so its answer is queued first; cleanup would
        // report it if it were left over.
        m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
        control<QPushButton>(dialog, QStringLiteral("Command1"))->click();

        QCOMPARE(text1()->lineNumberMargin()->isVisible(), shown);
        QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("LineNumbers")),
                 shown ? QStringLiteral("Yes") : QStringLiteral("No"));
        // The margin is inside the buffer: the window's layout is the same either way.
        QCOMPARE(text1()->geometry(), designed);
    }
}

QTEST_MAIN(tst_form1zoom)
#include "tst_form1zoom.moc"
