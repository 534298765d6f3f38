// Tests of the wizard's parts page: its fields and rows at start, "調整設定", the audition
// panel on a recording device, "完了" appending to the edit buffer, and the close box.
#include "midi/AuditionTestSupport.h"

#include "aids/frmSGSD2.h"
#include "editor/EditBuffer.h"
#include "midi/InstrumentNames.h"
#include "platform/AppValues.h"
#include "support/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using testing::Messages;
using testing::RecordingMidiOutput;
using testing::TestPlatform;
using testing::control;

namespace {

QLineEdit *field(const QWidget &window, const QString &name)
{
    return control<QLineEdit>(window, name);
}

void click(const QWidget &window, const char *name)
{
    QTest::mouseClick(control<QPushButton>(window, QLatin1String(name)), Qt::LeftButton);
}

// The messages of one audition in sending order: all sound off (controller 120), program change,
// pan 64, reverb 40, modulation 0, chorus 0, then note-on at velocity 100. Each is packed with the
// status byte lowest, on channel 1. The shift binds tighter than the or, so program 2 gives 0x02C0
// and note 61 gives 0x643D90.
Messages audition(int program, int note)
{
    return {0x78B0, std::uint32_t(0xC0 | program << 8), 0x400AB0, 0x285BB0, 0x0001B0, 0x005DB0,
            std::uint32_t(0x640090 | note << 8)};
}

// Text put in the edit buffer before each test. It ends in a line break, so what the page appends
// starts on a fresh line, and a buffer still equal to it proves that nothing was appended.
const QString signature = QStringLiteral("signature\r\n");

} // namespace

// Each test builds its own page on a fresh recording platform, drives the controls by object name
// and reads back the buffer, the dialogs or the recorded MIDI events. Renaming a control in the
// page breaks these lookups.
class tst_frmsgsd2 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadShowsInitialValues();
    void rowsHaveCaptionsTicksAndTexts();
    void columnLabelsNameTheirColumns();
    void keyHelpShowsFiveLines();
    void finishAppendsTemplateOfWhatIsShown();
    void finishFollowsNameSwitch();
    void finishClosesPageAndChannel();
    void closeAfterAuditionStopsAndAppendsNothing();
    void panelAuditionsLikeTheInstrumentList();
    void panelNeverWritesIntoRows();
    void worksWithoutSoundWhenOpenFails();

private:
    std::unique_ptr<frmSGSD2> makePage(const QString &title = QStringLiteral("Song"),
                                       const QString &artist = QStringLiteral("Band"));

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    std::unique_ptr<EditBuffer> m_buffer;
    std::unique_ptr<QPlainTextEdit> m_scratch;
};

void tst_frmsgsd2::init()
{
    // The platform comes first because building a page already opens the MIDI device, which must
    // land on the recorder.
    m_platform = std::make_unique<TestPlatform>();
    // Both values are application-wide. Setting them here keeps a change made by one test, such as
    // finishFollowsNameSwitch, from reaching the next.
    appValues().midiDeviceNumber = QStringLiteral("0");
    appValues().wizardNamesHidden = false;
    m_view = std::make_unique<QPlainTextEdit>();
    m_buffer = std::make_unique<EditBuffer>(m_view.get());
    m_buffer->setText(signature);
    m_scratch = std::make_unique<QPlainTextEdit>(QStringLiteral("left over"));
}

// Runs after each test, also a failed one. The buffer goes before the view it points to. The pages
// are locals of the tests, so they are gone before the objects they were given by reference.
void tst_frmsgsd2::cleanup()
{
    m_buffer.reset();
    m_view.reset();
    m_scratch.reset();
    m_platform.reset();
}

std::unique_ptr<frmSGSD2> tst_frmsgsd2::makePage(const QString &title, const QString &artist)
{
    // The page opens its channel during construction, so a different open result or dialog answer
    // has to be arranged before this call.
    return std::make_unique<frmSGSD2>(*m_buffer, *m_scratch, title, artist);
}

void tst_frmsgsd2::loadShowsInitialValues()
{
    const auto page = makePage(QStringLiteral("Non-title"), QStringLiteral("?????"));
    QCOMPARE(page->windowTitle(), QStringLiteral("初期設定"));
    QCOMPARE(field(*page, "txtTitle")->text(), QStringLiteral("Non-title / ?????"));
    QCOMPARE(field(*page, "txtTempo")->text(), QStringLiteral("120"));
    QCOMPARE(field(*page, "txtKey")->text(), QStringLiteral("\\="));
    QCOMPARE(control<QPushButton>(*page, "cmdKeyHelp")->text(), QStringLiteral("調整設定"));
    QCOMPARE(control<QPushButton>(*page, "cmdFinish")->text(), QStringLiteral("完了"));
    const QStringList headerLabels = {"タイトル", "テンポ", "調性"};
    const QStringList headerFields = {"txtTitle", "txtTempo", "txtKey"};
    for (int i = 0; i < headerLabels.size(); ++i) {
        const auto labels = page->findChildren<QLabel *>();
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [&](QLabel *l) { return l->text() == headerLabels.at(i); });
        QVERIFY(label != labels.end());
        QCOMPARE((*label)->buddy(), field(*page, headerFields.at(i)));
    }
    auto *list = control<QListWidget>(*page, "List1");
    QCOMPARE(list->count(), 128);
    QCOMPARE(list->item(0)->text(), InstrumentNames().first());
    QCOMPARE(list->item(127)->text(), QStringLiteral("128:銃声"));
    QCOMPARE(field(*page, "Text6")->text(), QStringLiteral("1"));
    // Device number 0 from init() opens device -1: the stored number is one higher than the device
    // opened. Opening alone sends nothing.
    QCOMPARE(testing::openedDevices(m_platform->midi), QList<int>{-1});
    QVERIFY(testing::sentMessages(m_platform->midi).isEmpty());
    QCOMPARE(m_buffer->text(), signature);
}

void tst_frmsgsd2::rowsHaveCaptionsTicksAndTexts()
{
    const auto page = makePage();
    // Fifteen letters for the fifteen melody rows. The drum row is the sixteenth and takes the
    // other branch below, so letters.at(row) is not evaluated for it and stays in range.
    const QString letters = QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ");
    for (int row = 0; row < TemplateValues::rowCount; ++row) {
        const QString number = QString::number(row + 1);
        auto *tick = control<QCheckBox>(*page, QStringLiteral("chkPart") + number);
        const bool drum = row == TemplateValues::drumRow;
        QCOMPARE(tick->text(), drum ? QStringLiteral("ﾄﾞﾗﾑﾊﾟｰﾄ") : QStringLiteral("パート") + letters.at(row));
        QCOMPARE(tick->isChecked(), row == 0 || drum);
        // Rows count programs from 1 and pad to three digits: row index 4 shows P005. The drum row
        // starts at P001 instead of P016.
        const QString program = drum ? QStringLiteral("P001") : QStringLiteral("P%1").arg(row + 1, 3, 10, QLatin1Char('0'));
        QCOMPARE(field(*page, QStringLiteral("txtProgram") + number)->text(), program);
        QCOMPARE(field(*page, QStringLiteral("txtPan") + number)->text(), QStringLiteral("S0"));
        QCOMPARE(field(*page, QStringLiteral("txtReverb") + number)->text(), QStringLiteral("R40"));
        QCOMPARE(field(*page, QStringLiteral("txtModulation") + number)->text(), QStringLiteral("W0"));
        QCOMPARE(field(*page, QStringLiteral("txtChorus") + number)->text(), QStringLiteral("Q0"));
        QCOMPARE(field(*page, QStringLiteral("txtVolume") + number)->text(), QStringLiteral("V100"));
    }
}

void tst_frmsgsd2::columnLabelsNameTheirColumns()
{
    const auto page = makePage();
    const QList<QPair<QString, QString>> columns = {
        {"音色(&P)", "txtProgram1"}, {"パン(&S)", "txtPan1"}, {"残響(&R)", "txtReverb1"},
        {"揺らぎ(&W)", "txtModulation1"}, {"ｺｰﾗｽ(&Q)", "txtChorus1"}, {"音量(&V)", "txtVolume1"}};
    const auto labels = page->findChildren<QLabel *>();
    for (const auto &[caption, firstBox] : columns) {
        // Asking for a line edit as buddy as well as the caption passes over a label with the same
        // text that belongs to something else.
        const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) {
            return l->text() == caption && qobject_cast<QLineEdit *>(l->buddy());
        });
        QVERIFY2(label != labels.end(), qPrintable(caption));
        QCOMPARE((*label)->buddy(), field(*page, firstBox));
    }
}

void tst_frmsgsd2::keyHelpShowsFiveLines()
{
    const auto page = makePage();
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    click(*page, "cmdKeyHelp");
    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    const platform::MessageRequest request = m_platform->dialogs.messages().first();
    QCOMPARE(request.title, QStringLiteral("調整設定"));
    QCOMPARE(request.icon, platform::MessageIcon::None);
    QCOMPARE(request.buttons, platform::MessageButtons::Ok);
    QCOMPARE(request.text,
             QStringLiteral("\\=\u3000調整記号無し\r\n"
                            "\\+\u3000＃がひとつ。その後、＋がふえるたびに＃がひとつ増える。\r\n"
                            "\\-\u3000ｂがひとつ。その後、－がふえるたびにｂがひとつ増える。\r\n"
                            "例）＃が３つ→\\+++\r\n"
                            "例）ｂが５つ→\\-----\r\n"));
    QCOMPARE(m_buffer->text(), signature);
}

void tst_frmsgsd2::finishAppendsTemplateOfWhatIsShown()
{
    const auto page = makePage();
    field(*page, "txtTitle")->setText(QStringLiteral("My \"Song\""));
    field(*page, "txtTempo")->setText(QStringLiteral("96"));
    field(*page, "txtKey")->setText(QStringLiteral("\\+++"));
    // Ticks row 3 and unticks the drum row, so only the @A and @C lines, with the #A0 and #C0
    // lines that go with them, may appear; @Z must be missing.
    control<QCheckBox>(*page, "chkPart3")->setChecked(true);
    control<QCheckBox>(*page, "chkPart16")->setChecked(false);
    // The instrument name follows the number in the text, counted from 1 and with or without
    // padding: P25 gives ナイロンギター just as P001 gives グランドピアノ.
    field(*page, "txtProgram3")->setText(QStringLiteral("P25"));
    field(*page, "txtPan3")->setText(QStringLiteral("S-20"));
    // The space shows that the text is copied as typed, not parsed and formatted again.
    field(*page, "txtVolume1")->setText(QStringLiteral("V 90"));
    click(*page, "cmdFinish");
    QCOMPARE(m_buffer->text(),
             signature
                 + QStringLiteral("*HEAD\"My \"Song\"\"\r\n"
                                  "%%96 \\+++\r\n"
                                  "@A P001 S0 R40 W0 Q0 V 90;グランドピアノ\r\n"
                                  "@C P25 S-20 R40 W0 Q0 V100;ナイロンギター\r\n"
                                  ";このテンプレートをコピーして、曲を入力するとより簡単。\r\n"
                                  "#A0 |\r\n#C0 |\r\n"
                                  ";テンプレートここまで\r\n"
                                  "\r\n"
                                  "#A0 |\r\n#C0 |\r\n"));
    // Finishing empties the scratch editor, which init() filled with "left over"; closing the page
    // without finishing leaves that text alone.
    QVERIFY(m_scratch->toPlainText().isEmpty());
}

void tst_frmsgsd2::finishFollowsNameSwitch()
{
    appValues().wizardNamesHidden = true;
    const auto page = makePage();
    click(*page, "cmdFinish");
    const QStringList lines = m_buffer->text().split(QStringLiteral("\r\n"));
    // Index 0 is the signature, 1 the *HEAD line and 2 the tempo and key, so the part lines start
    // at 3. With names hidden the semicolon goes as well. The default ticks leave row 1 and the
    // drum row, written as @Z.
    QCOMPARE(lines.at(3), QStringLiteral("@A P001 S0 R40 W0 Q0 V100"));
    QCOMPARE(lines.at(4), QStringLiteral("@Z P001 S0 R40 W0 Q0 V100"));
}

void tst_frmsgsd2::finishClosesPageAndChannel()
{
    const auto page = makePage();
    // Shown first so that the isVisible() check after the click means something: a page not yet
    // shown is invisible anyway.
    page->show();
    QSignalSpy finished(page.get(), &QDialog::finished);
    click(*page, "cmdFinish");
    QVERIFY(!page->isVisible());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(page->result(), int(QDialog::Accepted));
    const auto &events = m_platform->midi.events;
    QCOMPARE(testing::sentMessages(m_platform->midi), Messages{0x78B0});
    QCOMPARE(events.last().kind, RecordingMidiOutput::Event::Close);
}

void tst_frmsgsd2::closeAfterAuditionStopsAndAppendsNothing()
{
    const auto page = makePage();
    page->show();
    click(*page, "Command1");
    // Marks the end of the audition's events, so the checks below see only what closing adds: one
    // sound off and one close, hence before + 2.
    const qsizetype before = m_platform->midi.events.size();
    QVERIFY(page->close());
    const auto &events = m_platform->midi.events;
    QCOMPARE(testing::sentMessages(m_platform->midi, before), Messages{0x78B0});
    QCOMPARE(events.size(), before + 2);
    QCOMPARE(events.last().kind, RecordingMidiOutput::Event::Close);
    QCOMPARE(events.last().handle, events.first().handle);
    QCOMPARE(m_buffer->text(), signature);
    QCOMPARE(m_scratch->toPlainText(), QStringLiteral("left over"));
}

void tst_frmsgsd2::panelAuditionsLikeTheInstrumentList()
{
    const auto page = makePage();
    page->show();
    click(*page, "Command1");
    // Text6 starts at 1, and that number goes out unchanged as the zero-based MIDI program, so the
    // first audition plays program 1, not 0. The starting note is 60.
    QCOMPARE(testing::sentMessages(m_platform->midi), audition(1, 60));

    auto *list = control<QListWidget>(*page, "List1");
    // Row index 2 gives 2 in Text6: the field holds the zero-based row, while the list captions
    // count from 1.
    QListWidgetItem *electricPiano = list->item(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(electricPiano).center());
    QCOMPARE(field(*page, "Text6")->text(), QStringLiteral("2"));
    qsizetype before = m_platform->midi.events.size();
    QVERIFY(testing::sentMessages(m_platform->midi, before).isEmpty());

    // One step takes the note from 60 to 61 and plays it with the whole sequence, without a click
    // on Command1.
    control<QScrollBar>(*page, "HScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(testing::sentMessages(m_platform->midi, before), audition(2, 61));

    before = m_platform->midi.events.size();
    // A reverb change sends just its controller: 100 is 0x64, for controller 91 (0x5B).
    control<QScrollBar>(*page, "HScroll3")->setValue(100);
    QCOMPARE(testing::sentMessages(m_platform->midi, before), Messages{0x645BB0});
    QCOMPARE(field(*page, "Text3")->text(), QStringLiteral("100"));

    before = m_platform->midi.events.size();
    // The pan bar is centred on 0 and the value sent is shifted by 64, so -64 becomes 0, and 0
    // becomes the 0x40 seen in audition().
    control<QScrollBar>(*page, "HScroll2")->setValue(-64);
    QCOMPARE(testing::sentMessages(m_platform->midi, before), Messages{0x000AB0});

    before = m_platform->midi.events.size();
    click(*page, "Command2");
    QCOMPARE(testing::sentMessages(m_platform->midi, before), Messages{0x78B0});
}

void tst_frmsgsd2::panelNeverWritesIntoRows()
{
    const auto page = makePage();
    page->show();
    const TemplateValues initial = page->values();
    auto *list = control<QListWidget>(*page, "List1");
    list->setCurrentRow(40);
    control<QScrollBar>(*page, "HScroll3")->setValue(90);
    control<QScrollBar>(*page, "HScroll2")->setValue(30);
    click(*page, "Command1");
    const TemplateValues after = page->values();
    for (int row = 0; row < TemplateValues::rowCount; ++row) {
        QCOMPARE(after.rows[row].program, initial.rows[row].program);
        QCOMPARE(after.rows[row].pan, initial.rows[row].pan);
        QCOMPARE(after.rows[row].reverb, initial.rows[row].reverb);
    }
    // and the rows never feed the audition
    field(*page, "txtProgram1")->setText(QStringLiteral("P099"));
    const qsizetype before = m_platform->midi.events.size();
    click(*page, "Command1");
    // Message 0 is the sound off and message 1 the program change. It carries 40 from the list
    // (0x28C0), not the 99 typed into row 1.
    QCOMPARE(testing::sentMessages(m_platform->midi, before).at(1), std::uint32_t(0xC0 | 40 << 8));
}

void tst_frmsgsd2::worksWithoutSoundWhenOpenFails()
{
    // Makes opening fail. The answers and the modal script have to be in place before makePage(),
    // because the failure is handled while the page is being built.
    m_platform->midi.openResult = 2;
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    m_platform->dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    testing::ModalScript closeSettings(&modals, "noSuchButton");
    const auto page = makePage();
    // One modal dialog and two message boxes have come and gone by the time the constructor
    // returns, and the page is still complete.
    QCOMPARE(modals.size(), 1);
    QCOMPARE(m_platform->dialogs.messages().size(), 2);
    QCOMPARE(m_platform->dialogs.messages().first().text, QStringLiteral("MIDIデバイスオープンに失敗しました"));
    QCOMPARE(control<QListWidget>(*page, "List1")->count(), 128);
    page->show();
    click(*page, "cmdFinish");
    QVERIFY(m_buffer->text().startsWith(signature + QStringLiteral("*HEAD\"Song / Band\"\r\n")));
}

QTEST_MAIN(tst_frmsgsd2)
#include "tst_frmsgsd2.moc"
