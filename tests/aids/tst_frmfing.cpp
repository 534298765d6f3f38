// Tests of the note-name conversion window: its controls, the source box filled from the
// whole buffer once per opening, the confirmation and its hint, conversion into the result
// box and the copy to the clipboard.
#include "aids/frmFing.h"
#include "editor/EditBuffer.h"
#include "support/Controls.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Drives the conversion window as a user would, by clicking its controls, which are found by
// object name, and reading its text boxes. A fresh test platform stands in for the real one in
// each test: answers to message boxes are queued before the click that raises them, and the
// requests it recorded are compared afterwards. The end of each test also checks that no queued
// answer was left over, so a box that fails to appear is noticed even where the test itself does
// not count the boxes.
Q_DECLARE_METATYPE(FingDirection)

using testing::control;

namespace {

const QString confirmation = QStringLiteral("音符表記以外も変換するので、関係のないものも変換されます。続けますか？");
const QString hint = QStringLiteral("変換対象を変えるといいですよ。");

QPlainTextEdit *source(const QWidget &window)
{
    return control<QPlainTextEdit>(window, "Text1");
}

QPlainTextEdit *result(const QWidget &window)
{
    return control<QPlainTextEdit>(window, "Text2");
}

QRadioButton *option(const QWidget &window, FingDirection direction)
{
    // The option names count from 1 and the directions from 0, so value 0 is "Option1" and value 5
    // is "Option6".
    const QByteArray name = "Option" + QByteArray::number(int(direction) + 1);
    return control<QRadioButton>(window, name.constData());
}

// The controls that can take the focus, in focus-chain order from `first`, up to count of
// them. Qt lets Tab stop at one button of an option group and arrows move within it.
QList<QWidget *> focusChain(QWidget *first, int count)
{
    QList<QWidget *> stops;
    // The focus chain is a ring, so a count above the number of focusable widgets would come round
    // to the first one again and list it twice.
    for (QWidget *widget = first; stops.size() < count; widget = widget->nextInFocusChain()) {
        // Labels and other widgets that take no focus are linked into the same chain and have to
        // be passed over.
        if (widget->focusPolicy() != Qt::NoFocus)
            stops.append(widget);
    }
    return stops;
}

void clickConvert(const QWidget &window)
{
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
}

// A window that deletes itself on closing merely posts its deletion. Sending the posted
// DeferredDelete events here carries it out at once, so the next showModeless cannot come upon the
// old window. The pointer must not be used after this call.
void closeModeless(frmFing *window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_frmfing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsControlsInOrder();
    void convertsAfterConfirmation_data();
    void convertsAfterConfirmation();
    void declinedConfirmationKeepsResultAndHints();
    void noDirectionKeepsResult();
    void copiesResultToClipboard_data();
    void copiesResultToClipboard();
    void fillsSourceFromWholeBufferOncePerOpening();

private:
    // Made anew by init() and released by cleanup(), so requests and queued answers do not pass
    // from one test to the next.
    std::unique_ptr<testing::TestPlatform> m_platform;
};

void tst_frmfing::init()
{
    m_platform = std::make_unique<testing::TestPlatform>();
    // A known text on the clipboard makes a copy that does nothing visible: the row with an empty
    // result would find "before" instead of an empty text.
    QApplication::clipboard()->setText(QStringLiteral("before"));
}

void tst_frmfing::cleanup()
{
    // The checks must come before the reset, as they read the platform's records. An unused answer
    // means that a box the test expected was not shown.
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join('\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

void tst_frmfing::showsControlsInOrder()
{
    // The braces matter: with round brackets around QString() the line would declare a function
    // instead of making a window.
    frmFing window{QString()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
    QCOMPARE(window.windowTitle(), QStringLiteral("FING変換"));
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal minimum and maximum sizes are what makes the window's size fixed.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    QCOMPARE(control<QLabel>(window, "Label1")->text(),
             QStringLiteral("ここでは、音色タイプ（FING、x0～x2）を自動変換することが出来ます。"));
    const QStringList captions = {
        QStringLiteral("x0（伊）→x1（英米）"), QStringLiteral("x0（伊）→x2（独）"),
        QStringLiteral("x1（英米）→x0（伊）"), QStringLiteral("x1（英米）→x2（独）"),
        QStringLiteral("x2（独）→x0（伊）"),   QStringLiteral("x2（独）→x1（英米）"),
    };
    QList<QWidget *> focusOrder;
    for (int i = 0; i < captions.size(); ++i) {
        // Walks the directions by value, so the captions must be listed in the order of the
        // enumeration.
        auto *button = option(window, FingDirection(i));
        QCOMPARE(button->text(), captions.at(i));
        QVERIFY(!button->isChecked());
        focusOrder.append(button);
    }
    // No option is chosen at first, and direction() then holds no value; a default choice would
    // make this fail.
    QVERIFY(!window.direction());
    // Three rows of two.
    QCOMPARE(option(window, FingDirection::X0ToX1)->y(), option(window, FingDirection::X0ToX2)->y());
    QVERIFY(option(window, FingDirection::X1ToX0)->y() > option(window, FingDirection::X0ToX1)->y());
    QVERIFY(option(window, FingDirection::X2ToX0)->y() > option(window, FingDirection::X1ToX0)->y());

    QCOMPARE(control<QLabel>(window, "Label2")->text(), QStringLiteral("変換対象のテキスト：（変更しても良い）"));
    QCOMPARE(control<QLabel>(window, "Label2")->buddy(), source(window));
    QCOMPARE(control<QLabel>(window, "Label3")->text(), QStringLiteral("変換後のテキスト"));
    QCOMPARE(control<QLabel>(window, "Label3")->buddy(), result(window));
    QCOMPARE(control<QPushButton>(window, "Command2")->text(), QStringLiteral("クリップボードへコピー"));
    QCOMPARE(control<QPushButton>(window, "Command1")->text(), QStringLiteral("変換！"));
    QVERIFY(!source(window)->isReadOnly());
    QVERIFY(source(window)->y() < result(window)->y());
    QVERIFY(result(window)->geometry().bottom() < control<QPushButton>(window, "Command1")->y());

    // The first option has the focus at the start although it is not checked: focus alone chooses
    // no direction.
    QCOMPARE(window.focusWidget(), option(window, FingDirection::X0ToX1));
    // The copy button comes between the two text boxes in Tab order, and the convert button comes
    // last.
    focusOrder << source(window) << control<QPushButton>(window, "Command2") << result(window)
               << control<QPushButton>(window, "Command1");
    QCOMPARE(focusChain(focusOrder.first(), int(focusOrder.size())), focusOrder);
}

void tst_frmfing::convertsAfterConfirmation_data()
{
    QTest::addColumn<FingDirection>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("x0 to x1") << FingDirection::X0ToX1 << QStringLiteral("o4drmfslc")
                              << QStringLiteral("*FING\"x1\"o4cdefgab");
    QTest::newRow("x2 to x0") << FingDirection::X2ToX0 << QStringLiteral("cdefgahb")
                              << QStringLiteral("*FING\"x0\"drmfslcc-");
    QTest::newRow("x2 to x1") << FingDirection::X2ToX1 << QStringLiteral("o4cdefgahb")
                              << QStringLiteral("*FING\"x1\"o4cdefgabb-");
    // The sign after the second b stays, so "b-" becomes "h-".
    QTest::newRow("x1 to x2") << FingDirection::X1ToX2 << QStringLiteral("b4b-")
                              << QStringLiteral("*FING\"x2\"h4h-");
    QTest::newRow("mode") << FingDirection::X0ToX1 << QStringLiteral("mode") << QStringLiteral("*FING\"x1\"eoce");
    // The lines end in LF alone here, because the test compares the source box's text with this
    // one and the box gives its lines back with LF.
    QTest::newRow("upper case and an existing tag")
        << FingDirection::X1ToX0 << QStringLiteral("*FING\"x1\"\n*HEAD\"C D\"\no4c")
        << QStringLiteral("*FING\"x0\"*FING\"x1\"\n*HEAD\"C D\"\no4d");
    // An empty source is still confirmed and converted, and the result is the tag alone.
    QTest::newRow("empty source") << FingDirection::X2ToX0 << QString() << QStringLiteral("*FING\"x0\"");
}

void tst_frmfing::convertsAfterConfirmation()
{
    QFETCH(FingDirection, direction);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    frmFing window(text);
    // The old text in the result box must be gone afterwards, which shows that the conversion
    // replaces the box's text and does not add to it.
    result(window)->setPlainText(QStringLiteral("old result"));
    option(window, direction)->click();
    QCOMPARE(window.direction(), direction);

    // The confirmation is raised while the click is being handled, so the answer has to be waiting
    // before it.
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);
    clickConvert(window);

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().text, confirmation);
    QCOMPARE(messages.first().title, QStringLiteral("Quillnote"));
    QCOMPARE(messages.first().icon, MessageIcon::Question);
    QCOMPARE(messages.first().buttons, MessageButtons::YesNo);
    // No is the default, so pressing Enter at the confirmation does not convert.
    QCOMPARE(messages.first().defaultButton, std::optional<MessageAnswer>(MessageAnswer::No));
    QCOMPARE(result(window)->toPlainText(), expected);
    // The source box keeps its text, so another direction can be tried on the same source.
    QCOMPARE(source(window)->toPlainText(), text);
}

void tst_frmfing::declinedConfirmationKeepsResultAndHints()
{
    frmFing window(QStringLiteral("o4drm"));
    result(window)->setPlainText(QStringLiteral("old result"));
    option(window, FingDirection::X0ToX1)->click();

    // Two boxes follow one click, and each takes an answer in turn: No for the confirmation, then
    // OK for the hint.
    m_platform->dialogs.answerMessage(MessageAnswer::No);
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    clickConvert(window);

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).text, confirmation);
    QCOMPARE(messages.at(1).text, hint);
    QCOMPARE(messages.at(1).title, QStringLiteral("Quillnote"));
    QCOMPARE(messages.at(1).buttons, MessageButtons::Ok);
    QCOMPARE(result(window)->toPlainText(), QStringLiteral("old result"));
}

// The confirmation comes even when no direction is chosen. After Yes there is nothing to convert
// with, so neither a second box nor a new result follows.
void tst_frmfing::noDirectionKeepsResult()
{
    frmFing window(QStringLiteral("o4drm"));
    result(window)->setPlainText(QStringLiteral("old result"));
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);
    clickConvert(window);
    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    QCOMPARE(result(window)->toPlainText(), QStringLiteral("old result"));
}

void tst_frmfing::copiesResultToClipboard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The text box separates lines with LF, whereas the clipboard gets CR LF: "c\nd" is copied as
    // "c\r\nd".
    QTest::newRow("lines end in CR LF") << QStringLiteral("*FING\"x1\"c\nd") << QStringLiteral("*FING\"x1\"c\r\nd");
    QTest::newRow("empty result") << QString() << QString();
}

void tst_frmfing::copiesResultToClipboard()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    frmFing window{QString()};
    result(window)->setPlainText(text);
    QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void tst_frmfing::fillsSourceFromWholeBufferOncePerOpening()
{
    QWidget mainWindow;
    QPlainTextEdit view(&mainWindow);
    EditBuffer buffer(&view);
    buffer.setText(QStringLiteral("*FING\"x0\"\r\no4drm\r\n"));
    // Part of the text is selected, so a window that took just the selection would fail the
    // comparison with the whole text below.
    buffer.setSelStart(11);
    buffer.setSelLength(3);

    frmFing *window = frmFing::showModeless(&mainWindow, buffer);
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), &mainWindow);
    QCOMPARE(source(*window)->toPlainText(), QStringLiteral("*FING\"x0\"\no4drm\n"));

    // Both sides are changed while the window is open. The second call must return the same window
    // with the user's edit in it, and not fill it from the buffer again.
    source(*window)->setPlainText(QStringLiteral("edited"));
    buffer.setText(QStringLiteral("changed"));
    QCOMPARE(frmFing::showModeless(&mainWindow, buffer), window);
    QCOMPARE(source(*window)->toPlainText(), QStringLiteral("edited"));

    closeModeless(window);
    // A window opened after the close reads the buffer as it is now, so the edit made in the
    // former window is gone.
    frmFing *reopened = frmFing::showModeless(&mainWindow, buffer);
    QCOMPARE(source(*reopened)->toPlainText(), QStringLiteral("changed"));
    closeModeless(reopened);
}

QTEST_MAIN(tst_frmfing)
#include "tst_frmfing.moc"
