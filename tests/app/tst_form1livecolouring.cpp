// Colouring while typing in the main window: keys typed into a song opened without
// automatic colouring colour the tag they touch and no other; the detailed settings switch
// it off at once.
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/TagColouring.h"
#include "platform/Settings.h"
#include "support/DefaultColours.h"
#include "support/ShownColour.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using testing::TestPlatform;

namespace {

// The three colours the tests compare against. Black marks text that has not been coloured; the
// other two are what a HEAD and a TEXT tag take once writeDefaultColours() has stored the default
// colours.
const QColor black(0, 0, 0);
const QColor headBlue(0, 0, 255);
const QColor textBrown(128, 64, 0);

// Input events go to this child rather than through buffer(), so the tests take the path a user's
// typing takes.
QPlainTextEdit *view(Form1 &window)
{
    return window.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
}

} // namespace

// The tests read colours at single buffer offsets. Each offset depends on the exact text before
// it, with every \r\n counting as two characters, so changing a sample text means recounting the
// offsets.
class tst_form1livecolouring : public QObject {
    Q_OBJECT

private slots:
    void typingColoursWhatItTouches();
    void detailedSettingsSwitchItOff();
};

void tst_form1livecolouring::typingColoursWhatItTouches()
{
    // The platform comes before the settings and the window, and as the first local it is
    // destroyed last, after the window that works on it.
    TestPlatform platform;
    testing::writeDefaultColours();
    // With this off, opening the song leaves its tags black, so a colour seen later can only come
    // from typing.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), QStringLiteral("No"));
    const QString song = platform.writeFile(QStringLiteral("song.mus"), "*HEAD\"a\"\r\n*TEXT\"b\"\r\n");
    Form1 window;
    window.load(QString());
    // The file answer is queued first because the Open command asks for it while it runs.
    platform.dialogs.answerOpenFile(song);
    window.runCommand(Command::Open);
    QCOMPARE(testing::colourAt(window.buffer(), 0), black);
    QCOMPARE(testing::colourAt(window.buffer(), 10), black);

    // Line one is ten characters long (0 to 9 with its \r\n), so *TEXT starts at 10, its quote is
    // at 15 and the b at 16. The caret stands just inside the quotes.
    window.buffer().setSelStart(16);
    // Japanese arrives from the input method as a committed string.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("さくら"));
    QApplication::sendEvent(view(window), &typed);

    QCOMPARE(window.buffer().text(), QStringLiteral("*HEAD\"a\"\r\n*TEXT\"さくらb\"\r\n"));
    // Offset 10 is the asterisk of the touched tag and 17 the second typed character, so the tag
    // is coloured as a whole and not just where the text went in.
    QCOMPARE(testing::colourAt(window.buffer(), 10), textBrown);
    QCOMPARE(testing::colourAt(window.buffer(), 17), textBrown);
    QCOMPARE(testing::colourAt(window.buffer(), 0), black);
    QVERIFY(window.document().isModified());

    window.buffer().setSelStart(window.buffer().length());
    QTest::keyClicks(view(window), QStringLiteral("*HEAD\"x\" "));
    // The three committed characters brought the text from 20 to 23 characters, so the asterisk of
    // the tag typed at the end is at offset 23.
    QCOMPARE(testing::colourAt(window.buffer(), 23), headBlue);
    // A quoted HEAD later in the text takes nothing from the first one, which stays as loaded.
    QCOMPARE(testing::colourAt(window.buffer(), 0), black);
    QVERIFY(platform.dialogs.errors().isEmpty());
}

void tst_form1livecolouring::detailedSettingsSwitchItOff()
{
    TestPlatform platform;
    testing::writeDefaultColours();
    Form1 window;
    window.load(QString());
    // This first tag proves that live colouring is on without any stored choice. It is nine
    // characters long with its trailing space, which puts the next typed tag at offset 9.
    QTest::keyClicks(view(window), QStringLiteral("*STOP\"s\" "));
    QCOMPARE(testing::colourAt(window.buffer(), 0), QColor(255, 0, 0));

    // Queued ahead for the message that comes up while the settings are being changed.
    platform.dialogs.answerMessage(platform::MessageAnswer::Ok);
    bool opened = false;
    // The Option command does not return while its dialog is open, so the dialog has to be worked
    // from a timer that fires inside the dialog's own event loop.
    auto *poll = new QTimer(&window);
    connect(poll, &QTimer::timeout, poll, [poll, &opened] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("frmOption"))
            return;
        // Stopped before the click, so that a later tick cannot work the dialog a second time.
        poll->stop();
        opened = true;
        modal->findChild<QCheckBox *>(QStringLiteral("Check7"))->setChecked(false);
        modal->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    poll->start(10);
    window.runCommand(Command::Option);
    // Without this check a dialog that did not appear would show only as a wrong setting further
    // down.
    QVERIFY(opened);
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("LiveColour")), QStringLiteral("No"));

    QTest::keyClicks(view(window), QStringLiteral("*HEAD\"h\" "));
    // The same kind of typing in the same window now stays black, so the change takes effect
    // without a restart.
    QCOMPARE(testing::colourAt(window.buffer(), 9), black);
    QVERIFY(platform.dialogs.errors().isEmpty());
}

QTEST_MAIN(tst_form1livecolouring)
#include "tst_form1livecolouring.moc"
