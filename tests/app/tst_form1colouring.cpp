// The main window's colouring: the menu and colour dialog, colouring after the document
// commands, and the colours of the empty buffer at start-up.
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/Opening.h"
#include "editor/TagColouring.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/ShownColour.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using platform::MessageAnswer;
using testing::TestPlatform;

namespace {

const QString colourSection = QStringLiteral("QUILL-Color");

// Runs after the TestPlatform is made and before the Form1, so the window finds the colours
// already stored. A test that needs another value writes it after this call, or this loop could
// overwrite it.
void writeFirstRunColours()
{
    for (const settings::ColourKey &colour : settings::keys::colours)
        WriteSetting(colourSection, QLatin1String(colour.name), QLatin1String(colour.firstRunValue));
}

// Runs action on the modal window named objectName as soon as it is open.
void whenModalOpens(const QString &objectName, std::function<void(QWidget *)> action)
{
    // A timer is needed because the command that opens the dialog does not return until the dialog
    // closes. The dialog's own event loop still delivers the timeouts, so the action runs from
    // inside it. Call this before the command that opens the dialog.
    auto *poll = new QTimer;
    poll->setInterval(10);
    // The lambda outlives this function, so it holds its own copies of the name and the action.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, objectName, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != objectName)
            return;
        // Stopped before the action runs, so a further timeout cannot run it twice. The timer is
        // deleted later rather than at once because this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

// Gives count lines numbered from 0: quotedTexts(2) is *TEXT"0" and *TEXT"1", each ended by CR LF.
QString quotedTexts(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("*TEXT\"%1\"\r\n").arg(i);
    return text;
}

} // namespace

// Each test makes a fresh TestPlatform, writes the settings it needs, and only then creates a
// Form1, drives one command or entry, and reads the colours back by character position. Answers to
// dialogs are queued before the command that asks for them. The closing check on errors() catches
// any error the fake dialogs recorded on the way.
class tst_form1colouring : public QObject {
    Q_OBJECT

private slots:
    void startUpColoursTheEmptyBuffer();
    void menuColoursTags();
    void colourDialogOkWritesAndColoursWithoutAQuestion();
    void colouringKeepsThePlaceInALongSong_data();
    void colouringKeepsThePlaceInALongSong();
    void openColoursWhenAutomaticAndKeepsDocumentState_data();
    void openColoursWhenAutomaticAndKeepsDocumentState();
    void dropColours();
    void wizardFromToolbarColoursButFromMenuDoesNot_data();
    void wizardFromToolbarColoursButFromMenuDoesNot();
};

void tst_form1colouring::startUpColoursTheEmptyBuffer()
{
    TestPlatform platform;
    writeFirstRunColours();
    // The stored number carries red in its lowest byte: 255 is expected back as QColor(255, 0, 0),
    // not as blue.
    WriteSetting(colourSection, QStringLiteral("TextBox"), QStringLiteral("255"));
    Form1 window;
    window.load(QString());
    QCOMPARE(window.buffer().backColour(), QColor(255, 0, 0));
    QVERIFY(platform.dialogs.errors().isEmpty());
}

void tst_form1colouring::menuColoursTags()
{
    TestPlatform platform;
    writeFirstRunColours();
    Form1 window;
    window.buffer().setText(QStringLiteral("abc *STOP\"x\""));
    // The text before the tag is four characters long, so position 0 is plain text and must stay
    // black, while position 4 is the tag's asterisk and turns red.
    window.findChild<QAction *>(QStringLiteral("mnuTagIrowake"))->trigger();
    QCOMPARE(testing::colourAt(window.buffer(), 0), QColor(0, 0, 0));
    QCOMPARE(testing::colourAt(window.buffer(), 4), QColor(255, 0, 0));
    QVERIFY(platform.dialogs.errors().isEmpty());
}

void tst_form1colouring::colourDialogOkWritesAndColoursWithoutAQuestion()
{
    TestPlatform platform;
    writeFirstRunColours();
    Form1 window;
    window.buffer().setText(quotedTexts(11));
    bool opened = false;
    whenModalOpens(QStringLiteral("frmColor"), [&opened](QWidget *dialog) {
        opened = true;
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    window.runCommand(Command::Colour);

    QVERIFY(opened);
    // Eleven TEXT tags are coloured at once, without asking.
    QVERIFY(platform.dialogs.messages().isEmpty());
    QCOMPARE(testing::colourAt(window.buffer(), 0), QColor(128, 64, 0));
    // OK was pressed without changing a colour, so each key must hold exactly the text it started
    // with. This also covers the dialog's conversion from text to colour and back.
    for (const settings::ColourKey &colour : settings::keys::colours)
        QCOMPARE(ReadSetting(colourSection, QLatin1String(colour.name)), QLatin1String(colour.firstRunValue));
    QVERIFY(platform.dialogs.errors().isEmpty());
}

void tst_form1colouring::colouringKeepsThePlaceInALongSong_data()
{
    QTest::addColumn<bool>("fromColourDialog");
    QTest::newRow("Ctrl+D") << false;
    QTest::newRow("colour dialog OK") << true;
}

// A user colouring in the middle of a song goes on where they were: caret, selection and
// the part of the song in view stay.
void tst_form1colouring::colouringKeepsThePlaceInALongSong()
{
    QFETCH(bool, fromColourDialog);
    TestPlatform platform;
    writeFirstRunColours();
    Form1 window;
    // The window must be shown and active before the keys are sent: the shortcut is matched
    // against the active window, and the scroll bar needs a laid-out view.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 30000));
    QString song;
    for (int bar = 0; bar < 600; ++bar)
        song += QStringLiteral("*FING\"%1\"\r\n@A o4c4d4e4\r\n").arg(bar);
    EditBuffer &buffer = window.buffer();
    buffer.setText(song);
    auto *view = window.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    // The search starts halfway through the song and stops at the next note line. The selection
    // set below starts three characters on, after "@A ", and covers "o4c4d4".
    const int middle = int(song.indexOf(QStringLiteral("@A o4c4d4e4"), song.size() / 2));
    buffer.setSelStart(middle + 3);
    buffer.setSelLength(6);
    // The caret below the top line of the view, so a scroll to the caret shows as a change.
    QScrollBar *scroll = view->verticalScrollBar();
    scroll->setValue(scroll->value() - 5);
    const int scrolled = scroll->value();
    // Guards the later comparison: in a view still at the top, an unchanged scroll value would
    // prove little.
    QVERIFY(scrolled > 100);

    view->setFocus();
    if (fromColourDialog) {
        bool opened = false;
        whenModalOpens(QStringLiteral("frmColor"), [&opened](QWidget *dialog) {
            opened = true;
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        window.runCommand(Command::Colour);
        QVERIFY(opened);
    } else {
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    }

    // The tag line before the caret's line has a three-digit number and is twelve characters with
    // its CR LF, so nine back from the note line is the N of *FING.
    QCOMPARE(testing::colourAt(buffer, middle - 9), QColor(0, 255, 0));
    QCOMPARE(buffer.selStart(), middle + 3);
    QCOMPARE(buffer.selLength(), 6);
    QCOMPARE(scroll->value(), scrolled);
    // What is typed next lands at the caret.
    QTest::keyClicks(view, QStringLiteral("x"));
    // The typed x replaces the six selected characters, so "@A o4c4d4e4" becomes "@A xe4". A lost
    // selection would leave the o in place.
    QCOMPARE(buffer.text().mid(middle, 4), QStringLiteral("@A x"));
    QVERIFY(platform.dialogs.errors().isEmpty());
}

void tst_form1colouring::openColoursWhenAutomaticAndKeepsDocumentState_data()
{
    QTest::addColumn<QString>("automatic");
    QTest::addColumn<QColor>("tagColour");
    QTest::newRow("Yes") << QStringLiteral("Yes") << QColor(0, 0, 255);
    QTest::newRow("No") << QStringLiteral("No") << QColor(0, 0, 0);
}

void tst_form1colouring::openColoursWhenAutomaticAndKeepsDocumentState()
{
    QFETCH(QString, automatic);
    QFETCH(QColor, tagColour);
    TestPlatform platform;
    writeFirstRunColours();
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), automatic);
    const QString song = platform.writeFile(QStringLiteral("song.mus"), "*HEAD\"t\"\r\n@A c\r\n");
    Form1 window;
    // Starts from false so that the check after opening shows that neither loading nor colouring
    // marks the document modified.
    window.document().setModified(false);
    platform.dialogs.answerOpenFile(song);
    window.runCommand(Command::Open);

    QCOMPARE(window.buffer().text(), QStringLiteral("*HEAD\"t\"\r\n@A c\r\n"));
    QCOMPARE(testing::colourAt(window.buffer(), 1), tagColour);
    // The first line is ten characters with its CR LF, so position 10 is the @ of the second line,
    // which stays black in both rows. The whole file is 10 + 6 = 16 bytes, the size the label
    // shows.
    QCOMPARE(testing::colourAt(window.buffer(), 10), QColor(0, 0, 0));
    QVERIFY(!window.document().isModified());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral(" 16Bytes"));
    QVERIFY(platform.dialogs.errors().isEmpty());
}

void tst_form1colouring::dropColours()
{
    TestPlatform platform;
    writeFirstRunColours();
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), QStringLiteral("Yes"));
    const QString song = platform.writeFile(QStringLiteral("drop.mus"), "*WAVE\"w\"");
    Form1 window;
    window.document().setModified(false);
    // Opens through Opening directly with the drop source, so no file dialog answer is queued.
    window.opening().open({OpenSource::Drop, song});
    QCOMPARE(window.document().name(), song);
    QCOMPARE(testing::colourAt(window.buffer(), 0), QColor(0, 255, 255));
    QVERIFY(platform.dialogs.errors().isEmpty());
}

void tst_form1colouring::wizardFromToolbarColoursButFromMenuDoesNot_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QColor>("tagColour");
    QTest::newRow("toolbar") << QStringLiteral("TempNew") << QColor(255, 0, 0);
    QTest::newRow("menu") << QStringLiteral("mnuTemplate") << QColor(0, 0, 0);
}

void tst_form1colouring::wizardFromToolbarColoursButFromMenuDoesNot()
{
    QFETCH(QString, entry);
    QFETCH(QColor, tagColour);
    TestPlatform platform;
    writeFirstRunColours();
    // Automatic colouring is on in both rows, so the black tag in the menu row comes from the
    // entry used and not from the setting.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("AutoIrowake"), QStringLiteral("Yes"));
    Form1 window;
    window.buffer().setText(QStringLiteral("*STOP\"s\""));
    platform.dialogs.answerMessage(MessageAnswer::No); // the wizard's start question
    window.findChild<QAction *>(entry)->trigger();
    QCOMPARE(platform.dialogs.messages().first().title, QStringLiteral("Songseedの起動"));
    // The wizard was answered No, yet the toolbar entry still colours the text already in the
    // buffer.
    QCOMPARE(testing::colourAt(window.buffer(), 0), tagColour);
    QVERIFY(platform.dialogs.errors().isEmpty());
}

QTEST_MAIN(tst_form1colouring)
#include "tst_form1colouring.moc"
