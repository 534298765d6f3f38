// Tests of the parts window: one check box per part of the song in part order, captioned
// with its first member line; the boxes follow the song as it is edited; unchecking, "すべて"
// and "ソロ" (by mouse and by keyboard) make the choice that playback reads, and the choice
// outlives the window and a part's absence from the text.
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "player/PartChoice.h"
#include "player/frmPart.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testing::TestPlatform;

namespace {

// Each box as "name: caption (checked)".
QStringList shown(const frmPart &window)
{
    QStringList boxes;
    for (const QCheckBox *box : window.boxes())
        boxes.append(QStringLiteral("%1: %2 (%3)").arg(box->objectName(), box->text(), box->isChecked() ? "on" : "off"));
    return boxes;
}

QCheckBox *box(const frmPart &window, QChar part)
{
    return window.findChild<QCheckBox *>(QStringLiteral("chkPart") + part);
}

QPushButton *button(const frmPart &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class tst_frmpart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boxesFollowTheSong();
    void uncheckedPartsAreLeftOut();
    void soloHearsTheFocusedPart_data();
    void soloHearsTheFocusedPart();
    void choiceOutlivesTheWindowAndThePart();

private:
    EditBuffer &buffer() const { return m_text->buffer(); }
    std::unique_ptr<frmPart> openWindow();

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    EditorText *m_text = nullptr; // lives as long as the view
    std::unique_ptr<PartChoice> m_choice;
};

void tst_frmpart::init()
{
    m_platform = std::make_unique<TestPlatform>();
    m_view = std::make_unique<QPlainTextEdit>();
    m_text = new EditorText(m_view.get());
    m_choice = std::make_unique<PartChoice>(*m_text);
    buffer().setText(QStringLiteral("*HEAD\"曲\"\r\n#Z0 |c\r\n@B P033\r\n#A0 |c\r\n@A P001 V100;グランドピアノ\r\n"
                                    "@A V90\r\n#B0 |c"));
}

void tst_frmpart::cleanup()
{
    m_choice.reset();
    m_view.reset();
    m_platform.reset();
}

std::unique_ptr<frmPart> tst_frmpart::openWindow()
{
    auto window = std::make_unique<frmPart>(*m_choice);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get(), 30000))
        qWarning("the parts window did not become active");
    return window;
}

void tst_frmpart::boxesFollowTheSong()
{
    const auto window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("パート"));
    QCOMPARE(button(*window, "cmdAll")->text(), QStringLiteral("すべて"));
    QCOMPARE(button(*window, "cmdSolo")->text(), QStringLiteral("ソロ"));
    QCOMPARE(shown(*window), (QStringList{QStringLiteral("chkPartA: @A P001 V100;グランドピアノ (on)"),
                                          QStringLiteral("chkPartB: @B P033 (on)"), QStringLiteral("chkPartZ: @Z (on)")}));
    QCOMPARE(window->focusWidget(), box(*window, 'A'));

    // A new part, a changed first member line with an "&" shown as itself, a part gone.
    buffer().setSelStart(0);
    buffer().setSelText(QStringLiteral("@C R&B\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(shown(*window).size(), 4, 10000);
    QCOMPARE(box(*window, 'C')->text(), QStringLiteral("@C R&&B"));
    QVERIFY(box(*window, 'C')->isChecked());
    const QString text = buffer().text();
    buffer().setText(QString(text).replace(QStringLiteral("#Z0 |c\r\n"), QString())
                         .replace(QStringLiteral("@B P033"), QStringLiteral("@B P034")));
    QTRY_COMPARE_WITH_TIMEOUT(shown(*window),
                              (QStringList{QStringLiteral("chkPartA: @A P001 V100;グランドピアノ (on)"),
                                           QStringLiteral("chkPartB: @B P034 (on)"), QStringLiteral("chkPartC: @C R&&B (on)")}),
                              10000);

    buffer().setText(QStringLiteral("; no parts yet"));
    QTRY_VERIFY_WITH_TIMEOUT(window->boxes().isEmpty(), 10000);
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("lblNoParts"))->isVisible());
}

void tst_frmpart::uncheckedPartsAreLeftOut()
{
    const auto window = openWindow();
    // On the box's square: the row may be wider than the box and its caption.
    QTest::mouseClick(box(*window, 'B'), Qt::LeftButton, {}, QPoint(6, box(*window, 'B')->height() / 2));
    QTest::keyClick(window.get(), Qt::Key_Tab); // from B to Z
    QCOMPARE(window->focusWidget(), box(*window, 'Z'));
    QTest::keyClick(box(*window, 'Z'), Qt::Key_Space);

    QCOMPARE(shown(*window), (QStringList{QStringLiteral("chkPartA: @A P001 V100;グランドピアノ (on)"),
                                          QStringLiteral("chkPartB: @B P033 (off)"), QStringLiteral("chkPartZ: @Z (off)")}));
    QCOMPARE(m_choice->leftOutOfSong(), (QStringList{QStringLiteral("B"), QStringLiteral("Z")}));
    QString leftOut = m_choice->leftOut();
    std::sort(leftOut.begin(), leftOut.end());
    QCOMPARE(leftOut, QStringLiteral("BZ"));

    QTest::mouseClick(button(*window, "cmdAll"), Qt::LeftButton);
    QVERIFY(m_choice->leftOut().isEmpty());
    for (const QCheckBox *each : window->boxes())
        QVERIFY2(each->isChecked(), qPrintable(each->objectName()));
}

void tst_frmpart::soloHearsTheFocusedPart_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

void tst_frmpart::soloHearsTheFocusedPart()
{
    QFETCH(bool, byKeyboard);
    const auto window = openWindow();
    // B left out before: the solo hears it.
    box(*window, 'B')->setChecked(false);
    if (byKeyboard) {
        QTest::keyClick(window.get(), Qt::Key_Tab); // A to B
        QCOMPARE(window->focusWidget(), box(*window, 'B'));
        QTest::keyClick(window.get(), Qt::Key_Tab); // to Z
        QTest::keyClick(window.get(), Qt::Key_Tab); // to すべて
        QTest::keyClick(window.get(), Qt::Key_Tab); // to ソロ
        QCOMPARE(window->focusWidget(), button(*window, "cmdSolo"));
        // Z had the focus last.
        QTest::keyClick(button(*window, "cmdSolo"), Qt::Key_Space);
        QCOMPARE(m_choice->leftOutOfSong(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        return;
    }
    box(*window, 'B')->setFocus();
    QTest::mouseClick(button(*window, "cmdSolo"), Qt::LeftButton);
    QCOMPARE(window->focusWidget(), box(*window, 'B'));
    QCOMPARE(shown(*window), (QStringList{QStringLiteral("chkPartA: @A P001 V100;グランドピアノ (off)"),
                                          QStringLiteral("chkPartB: @B P033 (on)"), QStringLiteral("chkPartZ: @Z (off)")}));
}

void tst_frmpart::choiceOutlivesTheWindowAndThePart()
{
    {
        const auto window = openWindow();
        box(*window, 'Z')->setChecked(false);
    }
    QCOMPARE(m_choice->leftOut(), QStringLiteral("Z"));

    // Z goes and comes back left out; a part new to the song is heard.
    const QString song = buffer().text();
    buffer().setText(QString(song).replace(QStringLiteral("#Z0 |c\r\n"), QString()));
    QTRY_COMPARE_WITH_TIMEOUT(m_choice->parts().size(), 2, 10000);
    QVERIFY(m_choice->leftOutOfSong().isEmpty());
    buffer().setText(song + QStringLiteral("\r\n#D0 |c"));
    QTRY_COMPARE_WITH_TIMEOUT(m_choice->parts().size(), 4, 10000);

    const auto window = openWindow();
    QCOMPARE(shown(*window), (QStringList{QStringLiteral("chkPartA: @A P001 V100;グランドピアノ (on)"),
                                          QStringLiteral("chkPartB: @B P033 (on)"), QStringLiteral("chkPartD: @D (on)"),
                                          QStringLiteral("chkPartZ: @Z (off)")}));
    QCOMPARE(m_choice->leftOutOfSong(), QStringList{QStringLiteral("Z")});
}

QTEST_MAIN(tst_frmpart)
#include "tst_frmpart.moc"
