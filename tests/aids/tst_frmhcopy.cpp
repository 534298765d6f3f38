// Tests of the tag copy builder: its pages and keys, what every copy button puts on the
// clipboard from given field texts, the lists in their order, the command hint and octave
// refreshes running only while their page is shown, the modal instrument list and closing.
#include "midi/AuditionTestSupport.h"

#include "aids/frmHCopy.h"
#include "midi/frmNeiro.h"
#include "platform/AppValues.h"
#include "support/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using testing::TestPlatform;
using testing::control;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Puts `text` into a field as the user would: picks the list entry when there is one,
// else types it; "checked" clicks an option.
void fill(const QWidget &window, const QString &name, const QString &text)
{
    // Fetched as a plain QWidget first, because the rows name fields of several kinds; the casts
    // below then choose how to fill it.
    QWidget *widget = control<QWidget>(window, name);
    if (auto *list = qobject_cast<QComboBox *>(widget)) {
        // Gives -1 when the text is no entry, and the first one when it occurs more than once, as
        // "------" does in the list of qualities. The exact match keeps "c" from picking "c-".
        const int entry = list->findText(text, Qt::MatchExactly);
        if (entry >= 0)
            list->setCurrentIndex(entry);
        else
            list->setEditText(text);
    } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        // Replaces the whole content at once. Qt signals this as a change of text but not as an
        // edit by the user.
        box->setText(text);
    } else if (auto *option = qobject_cast<QRadioButton *>(widget)) {
        // The text is not looked at for an option: naming it in a row is enough to have it
        // clicked.
        QTest::mouseClick(option, Qt::LeftButton);
    }
}

QTabWidget *tabs(const QWidget &window)
{
    return control<QTabWidget>(window, QStringLiteral("TabStrip1"));
}

QString clickCopy(const QWidget &window, const QString &button)
{
    // A known text goes in first, so a button that copies nothing returns "before" and cannot pass
    // for one that copied an empty text.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    return QApplication::clipboard()->text();
}

void tick(QTimer *timer)
{
    // Invoked by name because the timeout signal of QTimer cannot be emitted directly from outside
    // the class. It reaches the connected slots at once, whether or not the timer runs, so the
    // tests need not wait for its interval. A failure here leaves this helper but not the test
    // that called it.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

QString parameter(const QWidget &window)
{
    return control<QLineEdit>(window, QStringLiteral("txtParameter"))->text();
}

} // namespace

// Covers the builder page by page. The data-driven tests make a new window for each row, so a
// field filled for one row cannot reach the next; a row that names no fields therefore tests the
// initial texts. The timers are read and fired directly, and changing the page, or hiding the
// window, is what should start and stop them. Tests of modeless windows hold them in a QPointer,
// which turns null when the window has deleted itself.
class tst_frmhcopy : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnFirstOfSevenPages();
    void copiesConcatenation_data();
    void copiesConcatenation();
    void copyCaptionsByPage_data();
    void copyCaptionsByPage();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void listsInGivenOrder_data();
    void listsInGivenOrder();
    void listsKeepTypedText();
    void fieldsSurviveTabChanges();
    void hintRefreshesOnlyOnCommandPage();
    void typedParameterSurvivesRefresh();
    void octaveRuleOnlyOnFingerPage();
    void instrumentListOpensModally();
    void instrumentListAlreadyOpenComesToFront();
    void closeDiscardsFields();

private:
    std::unique_ptr<TestPlatform> m_platform;
};

void tst_frmhcopy::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // Set again for each test, as the value lives outside the window. The two tests of the
    // instrument list then expect exactly one device to have been opened.
    appValues().midiDeviceNumber = QStringLiteral("0");
}

void tst_frmhcopy::cleanup()
{
    m_platform.reset();
}

void tst_frmhcopy::opensOnFirstOfSevenPages()
{
    frmHCopy window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("タグコピー"));
    QTabWidget *strip = tabs(window);
    const QStringList captions{"全域属性", "メンバー属性", "フィンガー属性", "音符記述", "群記述", "コマンド記述", "マクロ記述"};
    const QStringList keys{"tabZeniki", "tabMenber", "tabFinger", "tabOnpu", "tabGunkijutu", "tabCommand", "tabMacro"};
    // Compared before the loop, which would otherwise read past the lists of captions and keys if
    // there were an extra page.
    QCOMPARE(strip->count(), int(captions.size()));
    for (int tab = 0; tab < strip->count(); ++tab) {
        QCOMPARE(strip->tabText(tab), captions.at(tab));
        QCOMPARE(strip->widget(tab)->objectName(), keys.at(tab));
        // Visibility needs the window to be shown, hence the show() above; a page of a hidden
        // window would report false even when it is the current one.
        QCOMPARE(strip->widget(tab)->isVisible(), tab == 0);
    }
    // Both timers belong to later pages, so they must be idle while the first page is open.
    QVERIFY(!control<QTimer>(window, QStringLiteral("tmrHint"))->isActive());
    QVERIFY(!control<QTimer>(window, QStringLiteral("tmrOctave"))->isActive());
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void tst_frmhcopy::copiesConcatenation_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("expected");

    // Turns plain literals into the column types, so that a row reads as name, page, button,
    // fields and expected text. The page counts from 1 here.
    auto row = [](const char *name, int tab, const char *button, Fields fields, const QString &expected) {
        QTest::newRow(name) << tab << QString::fromLatin1(button) << fields << expected;
    };
    row("tempo", 1, "cmdTempo", {}, "%%120");
    row("timing", 1, "cmdTiming", {}, "%ABCDEFGHIJKLMNO");
    row("adjustment", 1, "cmdAdjust", {}, "\\=");
    // An empty field does not suppress its tag: the fixed part "%%" is copied alone.
    row("empty tempo", 1, "cmdTempo", {{"txtTempo", ""}}, "%%");
    // The field's text is copied as it stands: the leading space is not trimmed and the x is not
    // refused as part of a number.
    row("tempo kept unchanged", 1, "cmdTempo", {{"txtTempo", " 96x"}}, "%% 96x");

    row("member declaration", 2, "cmdMember", {}, "@A P001");
    // The space and the program part stay when the member is empty, giving "@ P001".
    row("empty member", 2, "cmdMember", {{"txtMember", ""}}, "@ P001");
    // The fields go in without padding: 25 gives "P25", although the initial text is "001".
    row("other member and program", 2, "cmdMember", {{"txtMember", "B"}, {"txtProgram", "25"}}, "@B P25");
    row("volume", 2, "cmdVolume", {}, "V100");
    row("stereo", 2, "cmdStereo", {}, "S0");
    row("reverb", 2, "cmdReverb", {}, "R40");
    row("modulation", 2, "cmdModulation", {}, "W0");
    row("chorus", 2, "cmdChorus", {}, "Q0");
    row("pitch", 2, "cmdPitch", {}, "U0");
    row("pedal", 2, "cmdPedal", {}, "Y0");
    row("transposition", 2, "cmdTranspose", {}, "T0");
    row("negative transposition", 2, "cmdTranspose", {{"txtTranspose", "-2"}}, "T-2");

    row("finger declaration", 3, "cmdFinger", {}, "#A0");
    row("naming system", 3, "cmdNaming", {}, "x0");
    row("dynamics", 3, "cmdDynamics", {}, "v100");
    row("absolute octave", 3, "cmdOctave", {}, "o4");
    row("relative octave", 3, "cmdRelativeOctave", {}, "<");
    row("other relative octave", 3, "cmdRelativeOctave", {{"optOctave2", "checked"}}, ">");
    // The fields are filled in the listed order, so the second option is chosen and then the first
    // again; the last click decides.
    row("relative octave back", 3, "cmdRelativeOctave", {{"optOctave2", "checked"}, {"optOctave1", "checked"}}, "<");
    row("clef", 3, "cmdClef", {}, "?0");
    row("empty clef", 3, "cmdClef", {{"txtClef", ""}}, "?");

    row("note", 4, "cmdNote", {}, "c1");
    // The parts are joined in order with nothing between them: "f+", "4.", "^", the empty length
    // and "/" make "f+4.^/".
    row("note with every part", 4, "cmdNote",
        {{"cboNote", "f+"}, {"cboLength", "4."}, {"cboOption", "^"}, {"txtLengthSpec", ""}, {"cboStaccato", "/"}},
        "f+4.^/");
    // The length typed belongs behind the option sign: "c", "1", "~" and "96" make "c1~96".
    row("note with an exact length", 4, "cmdNote", {{"cboOption", "~"}, {"txtLengthSpec", "96"}}, "c1~96");
    // With no fixed part in this tag the copy is an empty text, and the clipboard must then be
    // empty instead of still holding "before".
    row("note all empty", 4, "cmdNote", {{"cboNote", ""}, {"cboLength", ""}}, "");

    row("chord", 5, "cmdGroup", {}, "[ceg]4");
    // Opening and closing are separate lists that do not follow each other. Only the opening is
    // changed here, so the "]" stays and the result is "(cde]8".
    row("mismatched group", 5, "cmdGroup", {{"cboOpening", "("}, {"txtNotes", "cde"}, {"txtGroupLength", "8"}},
        "(cde]8");
    // The quotes and round brackets are fixed parts of the tag, so they appear even with no
    // tension between the brackets.
    row("chord name", 5, "cmdChord", {}, "'C()'4");
    // Shows where each part goes: root, quality and inversion, then the tension inside the
    // brackets, the slash bass, and the length after the closing quote.
    row("chord name with every part", 5, "cmdChord",
        {{"cboRoot", "A"}, {"cboQuality", "m7"}, {"cboInversion", "<"}, {"cboTension", "9"}, {"cboSlashBass", "/G"},
         {"txtChordLength", "8"}},
        "'Am7<(9)/G'8");
    // The separator lines in the list are ordinary entries: choosing one puts its dashes into the
    // tag.
    row("chord name with separator quality", 5, "cmdChord", {{"cboQuality", "------"}}, "'C------()'4");
    row("chord name all empty", 5, "cmdChord", {{"cboRoot", ""}, {"txtChordLength", ""}}, "'()'");

    // No field is filled, yet the parameter is not empty: opening the command page has already put
    // the hint for "*HEAD" into it.
    row("command with its hint", 6, "cmdCommand", {}, "*HEAD\"タイトルをここに入力\"");
    // The command is chosen before the parameter is typed, the order in which a user would work,
    // so the typed text is the last thing to reach the field.
    row("command with typed parameter", 6, "cmdCommand", {{"cboCommand", "*FING"}, {"txtParameter", "x1"}},
        "*FING\"x1\"");
    row("command with empty parameter", 6, "cmdCommand", {{"txtParameter", ""}}, "*HEAD\"\"");

    // The repeat count is empty at first and adds nothing; with 2 in it the same tag ends in "}2".
    row("macro definition", 7, "cmdMacro", {}, "$マクロ名{マクロの内容}");
    row("macro definition repeated", 7, "cmdMacro", {{"txtMacroCount", "2"}}, "$マクロ名{マクロの内容}2");
    row("macro definition empty", 7, "cmdMacro", {{"txtMacroName", ""}, {"txtMacroContent", ""}}, "${}");
    // An expansion differs from a definition in where the name stands: inside the braces, as in
    // "${a}3", not in front of them.
    row("macro expansion", 7, "cmdExpand", {}, "${展開するマクロ名}");
    row("macro expansion repeated", 7, "cmdExpand", {{"txtExpandName", "a"}, {"txtExpandCount", "3"}}, "${a}3");
    row("anonymous macro", 7, "cmdAnonymous", {}, "{マクロの内容}");
    row("anonymous macro repeated", 7, "cmdAnonymous", {{"txtAnonymousContent", "cde"}, {"txtAnonymousCount", "4"}},
        "{cde}4");
}

void tst_frmhcopy::copiesConcatenation()
{
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(Fields, fields);
    QFETCH(QString, expected);
    frmHCopy window;
    window.show();
    // The rows count pages from 1 and the tab widget from 0, so page 7 of the rows is index 6. The
    // page is opened before the fields are filled, because opening the command page writes the
    // hint, which would overwrite a parameter typed earlier.
    tabs(window)->setCurrentIndex(tab - 1);
    for (const auto &[name, text] : fields)
        fill(window, name, text);
    QCOMPARE(clickCopy(window, button), expected);
}

void tst_frmhcopy::copyCaptionsByPage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("buttons");
    // The caption is in half-width characters on some pages and in full-width ones on others. They
    // are different texts to a comparison, so each row states its own.
    const QString narrow = QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ");
    const QString wide = QStringLiteral("クリップボードにコピー");
    QTest::newRow("global") << "tabZeniki" << narrow << 3;
    // Nine copy buttons: the declaration and the eight settings from volume to transposition. The
    // button for the instrument list is not counted.
    QTest::newRow("member") << "tabMenber" << narrow << 9;
    QTest::newRow("finger") << "tabFinger" << narrow << 6;
    QTest::newRow("note") << "tabOnpu" << wide << 1;
    QTest::newRow("group") << "tabGunkijutu" << wide << 2;
    QTest::newRow("command") << "tabCommand" << wide << 1;
    QTest::newRow("macro") << "tabMacro" << narrow << 3;
}

void tst_frmhcopy::copyCaptionsByPage()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(int, buttons);
    frmHCopy window;
    int copyButtons = 0;
    for (const QPushButton *button : control<QWidget>(window, key)->findChildren<QPushButton *>()) {
        // This button opens the instrument list and copies nothing, so it has a caption of its own
        // and is left out of the count.
        if (button->objectName() == QLatin1String("cmdNeiro")) {
            QCOMPARE(button->text(), QStringLiteral("音色"));
            continue;
        }
        ++copyButtons;
        QCOMPARE(button->text(), caption);
    }
    QCOMPARE(copyButtons, buttons);
    // Looked up in the whole window, because the loop above expects the copy caption on the
    // buttons of a page.
    QCOMPARE(control<QPushButton>(window, QStringLiteral("cmdClose"))->text(), QStringLiteral("閉じる"));
}

void tst_frmhcopy::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    const QList<QPair<const char *, const char *>> labels{
        {"テンポ", "txtTempo"}, {"ﾀｲﾐﾝｸﾞ", "txtTiming"}, {"調整", "txtAdjust"},
        {"メンバー宣言", "txtMember"}, {"P", "txtProgram"}, {"音量", "txtVolume"}, {"ステレオ", "txtStereo"},
        {"残響", "txtReverb"}, {"揺らぎ", "txtModulation"}, {"コーラス", "txtChorus"}, {"ピッチ", "txtPitch"},
        {"ペダル", "txtPedal"}, {"移調", "txtTranspose"},
        {"ﾌｨﾝｶﾞｰ宣言", "txtFinger"}, {"音色タイプ", "txtNaming"}, {"強弱", "txtDynamics"},
        {"絶対ｵｸﾀｰﾌﾞ", "txtOctave"}, {"相対ｵｸﾀｰﾌﾞ", "optOctave1"}, {"音部記号", "txtClef"},
        {"音", "cboNote"}, {"長さ　", "cboLength"}, {"ｵﾌﾟｼｮﾝ--音長指定", "cboOption"}, {"ｽﾀｯｶｰﾄ", "cboStaccato"},
        {"和音、連符", "cboOpening"}, {"音符", "txtNotes"}, {"コード", "cboRoot"}, {"ｺｰﾄﾞﾈｰﾑ", "cboQuality"},
        {"展開形", "cboInversion"}, {"ﾃﾝｼｮﾝ", "cboTension"}, {"分数ｺｰﾄﾞ", "cboSlashBass"},
        {"コマンド", "cboCommand"}, {"パラメータ", "txtParameter"},
        {"定義マクロ", "txtMacroName"}, {"展開マクロ", "txtExpandName"}, {"無名マクロ", "txtAnonymousContent"},
    };
    // The rows are named after the fields, which are plain ASCII and differ from each other. The
    // captions are UTF-8 literals and need the matching conversion; they are compared exactly,
    // including the full-width space at the end of one of them.
    for (const auto &[caption, field] : labels)
        QTest::newRow(field) << QString::fromUtf8(caption) << QString::fromLatin1(field);
}

void tst_frmhcopy::labelsNameTheirFields()
{
    QFETCH(QString, caption);
    QFETCH(QString, field);
    frmHCopy window;
    QWidget *buddy = control<QWidget>(window, field);
    bool found = false;
    // Caption and buddy must match on the same label. A label with the right text that points to
    // another field does not count, as its caption would then name the wrong field.
    for (const QLabel *label : window.findChildren<QLabel *>())
        found = found || (label->text() == caption && label->buddy() == buddy);
    QVERIFY2(found, qPrintable(caption));
}

void tst_frmhcopy::listsInGivenOrder_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("initial");
    QTest::newRow("note") << "cboNote"
                          << QStringList{"c-", "c", "c+", "d-", "d", "d+", "e-", "e", "e+", "f-", "f",
                                         "f+", "g-", "g", "g+", "a-", "a", "a+", "b-", "b", "b+"}
                          << "c";
    QTest::newRow("length") << "cboLength"
                            << QStringList{"1.", "1", "2.", "2", "4..", "4.", "4", "8..", "8.", "8", "16.", "16",
                                           "32.", "32", "64"}
                            << "1";
    // The first entry is empty, which lets the user take the option back by choosing from the
    // list.
    QTest::newRow("option") << "cboOption" << QStringList{"", "^", "~", "`"} << "";
    QTest::newRow("staccato") << "cboStaccato"
                              << QStringList{"", "/...", "/..", "/.", "/", "//.", "//", "///.", "///", "////"} << "";
    QTest::newRow("opening") << "cboOpening" << QStringList{"[", "("} << "[";
    QTest::newRow("closing") << "cboClosing" << QStringList{"]", ")"} << "]";
    QTest::newRow("root") << "cboRoot"
                          << QStringList{"Cb", "C", "C#", "Db", "D", "D#", "Eb", "E", "E#", "Fb", "F",
                                         "F#", "Gb", "G", "G#", "Ab", "A", "A#", "Bb", "B", "B#"}
                          << "C";
    // The initial text is empty although the list has no empty entry, so the field must start with
    // no entry chosen. The dashes divide the list into groups and are compared like any other
    // entry.
    QTest::newRow("quality")
        << "cboQuality"
        << QStringList{"m",     "+5",    "-5",    "m+5",   "m-5",   "sus2",  "sus4",  "------", "6",     "7",
                       "M7",    "7+5",   "7-5",   "M7+5",  "M7-5",  "m6",    "m7",    "mM7",    "m7+5",  "m7-5",
                       "mM7+5", "mM7-5", "7sus4", "dim",   "dimM7", "add9",  "madd9", "------", "69",    "9",
                       "M9",    "9+5",   "9-5",   "7+9",   "7-9",   "m69",   "m9",    "mM9",    "m9+5",  "m9-5",
                       "m7+9",  "m7-9",  "9sus4", "dim9",  "------"}
        << "";
    QTest::newRow("inversion") << "cboInversion" << QStringList{"<", "<<", "<<<", "<<<<", ">", ">>", ">>>", ">>>>"}
                               << "";
    QTest::newRow("tension") << "cboTension" << QStringList{"-9", "9", "+9", "11", "+11", "-13", "13"} << "";
    QTest::newRow("slash bass") << "cboSlashBass"
                                << QStringList{"/Cb", "/C", "/C#", "/Db", "/D", "/D#", "/Eb", "/E", "/E#", "/Fb", "/F",
                                               "/F#", "/Gb", "/G", "/G#", "/Ab", "/A", "/A#", "/Bb", "/B", "/B#"}
                                << "";
    QTest::newRow("command") << "cboCommand"
                             << QStringList{"*HEAD", "*TEXT", "*STOP", "*MARK", "*WAVE", "*DRUM", "*FING"} << "*HEAD";
}

void tst_frmhcopy::listsInGivenOrder()
{
    QFETCH(QString, list);
    QFETCH(QStringList, entries);
    QFETCH(QString, initial);
    frmHCopy window;
    auto *box = control<QComboBox>(window, list);
    // Collected into one list first, so that a single comparison covers the entries, their number
    // and their order.
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown.append(box->itemText(i));
    QCOMPARE(shown, entries);
    QVERIFY(box->isEditable());
    // In an editable list this is the text in the field, which need not be one of the entries.
    QCOMPARE(box->currentText(), initial);
}

void tst_frmhcopy::listsKeepTypedText()
{
    frmHCopy window;
    window.show();
    tabs(window)->setCurrentIndex(frmHCopy::NotePage);
    auto *note = control<QComboBox>(window, QStringLiteral("cboNote"));
    note->setFocus();
    // The field already holds "c", so without selecting it the typed letter would be added to it
    // and give "cc".
    note->lineEdit()->selectAll();
    // The case is chosen because "c-" stands before "c" in the list: a field that completes what
    // is typed would offer it for the single letter.
    QTest::keyClicks(note, QStringLiteral("c"));
    QCOMPARE(note->currentText(), QStringLiteral("c")); // no completion to "c-"
    // By default, an editable list adds the typed text as a new entry on Return, which the count
    // below would show.
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(note->count(), 21); // nothing added to the list
    QCOMPARE(clickCopy(window, QStringLiteral("cmdNote")), QStringLiteral("c1"));
}

void tst_frmhcopy::fieldsSurviveTabChanges()
{
    frmHCopy window;
    window.show();
    fill(window, QStringLiteral("txtTempo"), QStringLiteral("90"));
    // Moves away from the page just edited and later back, in both directions, so that a page
    // which reset its fields on leaving or on opening would fail one of the two copies.
    tabs(window)->setCurrentIndex(frmHCopy::MacroPage);
    fill(window, QStringLiteral("txtMacroCount"), QStringLiteral("2"));
    tabs(window)->setCurrentIndex(frmHCopy::GlobalPage);
    QCOMPARE(clickCopy(window, QStringLiteral("cmdTempo")), QStringLiteral("%%90"));
    tabs(window)->setCurrentIndex(frmHCopy::MacroPage);
    QCOMPARE(clickCopy(window, QStringLiteral("cmdMacro")), QStringLiteral("$マクロ名{マクロの内容}2"));
}

void tst_frmhcopy::hintRefreshesOnlyOnCommandPage()
{
    frmHCopy window;
    window.show();
    auto *timer = control<QTimer>(window, QStringLiteral("tmrHint"));
    QCOMPARE(timer->interval(), 500);
    // The hint is not there from the start: the parameter stays empty until the command page is
    // opened.
    QCOMPARE(parameter(window), QString());

    tabs(window)->setCurrentIndex(frmHCopy::CommandPage);
    QVERIFY(timer->isActive());
    // No tick has been sent since the page was opened, so the hint must come with the opening
    // itself and not half a second later.
    QCOMPARE(parameter(window), QStringLiteral("タイトルをここに入力"));

    fill(window, QStringLiteral("cboCommand"), QStringLiteral("*TEXT"));
    tick(timer);
    QCOMPARE(parameter(window), QStringLiteral("コメントをここに入力"));
    // A command with no hint of its own leaves the parameter alone, so the text of the previous
    // command is still there after the tick.
    fill(window, QStringLiteral("cboCommand"), QStringLiteral("*ABCD"));
    tick(timer);
    QCOMPARE(parameter(window), QStringLiteral("コメントをここに入力"));

    // The command is changed without a tick and the page is left at once. The hint for "*STOP"
    // must not appear while the page is closed, but has to be there as soon as it is opened again.
    fill(window, QStringLiteral("cboCommand"), QStringLiteral("*STOP"));
    tabs(window)->setCurrentIndex(frmHCopy::MacroPage);
    QVERIFY(!timer->isActive());
    QCOMPARE(parameter(window), QStringLiteral("コメントをここに入力"));

    tabs(window)->setCurrentIndex(frmHCopy::CommandPage);
    QVERIFY(timer->isActive());
    QCOMPARE(control<QComboBox>(window, QStringLiteral("cboCommand"))->currentText(), QStringLiteral("*STOP"));
    QCOMPARE(parameter(window), QStringLiteral("一時停止、文字列の表示"));

    // Hiding the window stops the timer although the command page is still the current one;
    // showing it again must start the timer with no change of page.
    window.hide();
    QVERIFY(!timer->isActive());
    window.show();
    QVERIFY(timer->isActive());
}

void tst_frmhcopy::typedParameterSurvivesRefresh()
{
    frmHCopy window;
    window.show();
    auto *timer = control<QTimer>(window, QStringLiteral("tmrHint"));
    tabs(window)->setCurrentIndex(frmHCopy::CommandPage);
    fill(window, QStringLiteral("txtParameter"), QStringLiteral("曲名"));
    // Ticks and page changes come while the command stays "*HEAD". The hint may be written only
    // when the command has changed, or it would wipe out what the user typed.
    tick(timer);
    tabs(window)->setCurrentIndex(frmHCopy::GlobalPage);
    tabs(window)->setCurrentIndex(frmHCopy::CommandPage);
    tick(timer);
    QCOMPARE(clickCopy(window, QStringLiteral("cmdCommand")), QStringLiteral("*HEAD\"曲名\""));

    // A new command does replace the typed text: the parameter belonged to the command before it.
    fill(window, QStringLiteral("cboCommand"), QStringLiteral("*DRUM"));
    tick(timer);
    QCOMPARE(parameter(window), QStringLiteral("A～Oのどれかを指定"));
}

void tst_frmhcopy::octaveRuleOnlyOnFingerPage()
{
    frmHCopy window;
    window.show();
    auto *timer = control<QTimer>(window, QStringLiteral("tmrOctave"));
    auto *up = control<QRadioButton>(window, QStringLiteral("optOctave1"));
    auto *down = control<QRadioButton>(window, QStringLiteral("optOctave2"));
    QCOMPARE(timer->interval(), 100);
    QCOMPARE(up->text(), QStringLiteral("<"));
    QCOMPARE(down->text(), QStringLiteral(">"));
    // One of the two is chosen from the start, so the copy button has a sign to copy even if the
    // user picks none.
    QVERIFY(up->isChecked() && !down->isChecked());

    tabs(window)->setCurrentIndex(frmHCopy::FingerPage);
    QVERIFY(timer->isActive());
    QTest::mouseClick(down, Qt::LeftButton);
    // The tick lets the page's periodic work run after the click, to show that it does not undo
    // the choice.
    tick(timer);
    QVERIFY(!up->isChecked() && down->isChecked());
    QTest::mouseClick(down, Qt::LeftButton); // choosing it again keeps it chosen
    tick(timer);
    QVERIFY(!up->isChecked() && down->isChecked());
    QCOMPARE(clickCopy(window, QStringLiteral("cmdRelativeOctave")), QStringLiteral(">"));

    // The timer follows the page and the window: leaving the page stops it, coming back starts it,
    // and hiding the window stops it again.
    tabs(window)->setCurrentIndex(frmHCopy::NotePage);
    QVERIFY(!timer->isActive());
    tabs(window)->setCurrentIndex(frmHCopy::FingerPage);
    QVERIFY(timer->isActive());
    window.hide();
    QVERIFY(!timer->isActive());
}

void tst_frmhcopy::instrumentListOpensModally()
{
    frmHCopy window;
    window.show();
    tabs(window)->setCurrentIndex(frmHCopy::MemberPage);
    QStringList seen;
    bool modal = false;
    // Has to be in place before the click, as a modal window keeps the click from returning until
    // it is closed. The function notes whether the list was modal while it was still open.
    testing::ModalScript script(&seen, "none", [&modal](QWidget *list) { modal = list->isModal(); });
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmdNeiro")), Qt::LeftButton);
    QCOMPARE(seen, QStringList{QStringLiteral("frmNeiro")});
    QVERIFY(modal);
    // One device was opened and the last event is its closing, so the list does not keep the
    // device after it has gone.
    QCOMPARE(testing::openedDevices(m_platform->midi).size(), 1);
    QCOMPARE(m_platform->midi.events.last().kind, testing::RecordingMidiOutput::Event::Close);
    // Looking at the instrument list changes nothing in the builder: the program is still the
    // initial "001".
    QCOMPARE(clickCopy(window, QStringLiteral("cmdMember")), QStringLiteral("@A P001"));
}

void tst_frmhcopy::instrumentListAlreadyOpenComesToFront()
{
    QWidget mainWindow;
    // Opened beforehand without blocking. The QPointer is needed for the end of the test, where it
    // shows that the window was deleted.
    QPointer<frmNeiro> list = frmNeiro::showModeless(&mainWindow);
    frmHCopy window;
    window.show();
    tabs(window)->setCurrentIndex(frmHCopy::MemberPage);
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmdNeiro")), Qt::LeftButton);
    // The window already open is used as it is and is not made modal. A second, modal list would
    // keep the click above from returning.
    QVERIFY(list && list->isVisible() && !list->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The count is still one after the click, which means that no second list opened the device
    // again.
    QCOMPARE(testing::openedDevices(m_platform->midi).size(), 1);
    list->close();
    // The deletion comes through the event loop after the close, so the test waits for it and does
    // not check at once.
    QTRY_VERIFY_WITH_TIMEOUT(!list, 30000);
}

void tst_frmhcopy::closeDiscardsFields()
{
    QWidget mainWindow;
    QPointer<frmHCopy> first = frmHCopy::showModeless(&mainWindow);
    QVERIFY(first && first->isVisible() && !first->isModal());
    // While the window is open, another call returns the same one, so what has been typed into it
    // stays.
    QCOMPARE(frmHCopy::showModeless(&mainWindow), first.data());
    fill(*first, QStringLiteral("txtTempo"), QStringLiteral("90"));
    // Opens a later page and so fills the parameter with its hint, which gives the new window
    // three things it must not take over: the tempo, the page and the parameter.
    tabs(*first)->setCurrentIndex(frmHCopy::CommandPage);

    QTest::mouseClick(control<QPushButton>(*first, QStringLiteral("cmdClose")), Qt::LeftButton);
    // The next window may be asked for only after this one is gone; before that, showModeless
    // could hand back the old window with its fields.
    QTRY_VERIFY_WITH_TIMEOUT(!first, 30000);

    QPointer<frmHCopy> second = frmHCopy::showModeless(&mainWindow);
    QCOMPARE(tabs(*second)->currentIndex(), int(frmHCopy::GlobalPage));
    QCOMPARE(control<QLineEdit>(*second, QStringLiteral("txtTempo"))->text(), QStringLiteral("120"));
    QCOMPARE(parameter(*second), QString());
    second->close();
    QTRY_VERIFY_WITH_TIMEOUT(!second, 30000);
}

// The test needs a full QApplication, since it shows windows and uses the clipboard.
QTEST_MAIN(tst_frmhcopy)
#include "tst_frmhcopy.moc"
