// Tests of the main window: its menus, toolbar and pop-up menu and the commands they reach,
// the clipboard commands, line display, layout in pixels, reset size, always on top, the
// player and converter enabling rules, and what loading the window restores.
#include "app/AboutBox.h"
#include "app/Form1.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/MainLayout.h"
#include "platform/AppValues.h"
#include "platform/Settings.h"
#include "settings/frmOption.h"
#include "support/ShownWindow.h"
#include "support/TestPlatform.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::DialogKind;
using testing::TestPlatform;

// Both types are used as columns of test tables. QTest::addColumn and QFETCH carry values in
// QVariant, so the types must be known to the meta-type system, and the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(DialogKind)
Q_DECLARE_METATYPE(Command)

namespace {

// The sections that the load tests fill through WriteSetting before they call load.
const QString windowSection = QStringLiteral("Window");
const QString fontSection = QStringLiteral("Font");

// The menu bar as lines "menu > entry", separators as "-", sub-menus one level deeper.
void collectEntries(const QMenu *menu, const QString &path, QStringList &lines)
{
    // A sub-menu adds no line of its own; its caption lives on in the path of its entries, as in
    // "ファイル(&F) > 新規作成(&N) > 普通に新規作成(&N)". A sub-menu without entries would therefore leave no
    // trace in the list.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            lines.append(path + QStringLiteral(" > -"));
        else if (action->menu())
            collectEntries(action->menu(), path + QStringLiteral(" > ") + action->text(), lines);
        else
            lines.append(path + QStringLiteral(" > ") + action->text());
    }
}

// The flat counterpart for the pop-up menu, giving one string such as "A|-|B". It does not descend
// into sub-menus but shows their captions.
QString entriesText(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts.join(QLatin1Char('|'));
}

// Rounds to the nearest pixel. At 96 dots per inch a pixel is 15 twips, so 3000 twips become 200
// pixels and 120 become 8. The expected values of the layout and placement tests all go through
// here.
int pixels(int twips, double twipsPerPixel)
{
    return qRound(twips / twipsPerPixel);
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus "_data" and calls init and cleanup
// around each row of its table. Every row thus starts with a new platform and a new window, and
// rows cannot affect one another through them.
class tst_form1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuBarEntriesInOrder();
    void menuEntries_data();
    void menuEntries();
    void shortcutsReachCommands_data();
    void shortcutsReachCommands();
    void toolbarButtonsInOrder();
    void popupEntriesInOrder();

    void clipboardCommands_data();
    void clipboardCommands();
    void copyWithoutSelectionEmptiesClipboard();
    void pasteEntryFollowsClipboard();
    void shortcutsShownInMenus_data();
    void shortcutsShownInMenus();
    void redoAfterUndoAfterColouring_data();
    void redoAfterUndoAfterColouring();
    void nothingToRedoAfterALoad();
    void editKeysActOnTheFocusedControl_data();
    void editKeysActOnTheFocusedControl();
    void undoIsQueued_data();
    void undoIsQueued();
    void selectAll_data();
    void selectAll();
    void chooseFont_data();
    void chooseFont();
    void documentDialogs_data();
    void documentDialogs();
    void newDocument_data();
    void newDocument();
    void endClosesWindow();
    void helpFiles_data();
    void helpFiles();
    void optionsRefreshEnablingRules_data();
    void optionsRefreshEnablingRules();
    void aboutBox_data();
    void aboutBox();

    void lineDisplay_data();
    void lineDisplay();
    void columnDisplay_data();
    void columnDisplay();
    void opensCentredWithDesignedInnerArea();
    void resizePlacesControlsInPixels();
    void resetSizeRefusedWhenMaximisedOrMinimised_data();
    void resetSizeRefusedWhenMaximisedOrMinimised();
    void resetSizeSetsOuterSize();
    void popupOpensOnRightRelease_data();
    void popupOpensOnRightRelease();
    void alwaysOnTopToggles();

    void enablingRules_data();
    void enablingRules();
    void loadShowsTitleAndStatusLine_data();
    void loadShowsTitleAndStatusLine();
    void loadRestoresPlacement_data();
    void loadRestoresPlacement();
    void loadRestoresFontOnlyWithName_data();
    void loadRestoresFontOnlyWithName();
    void loadDefaultsMidiDevice_data();
    void loadDefaultsMidiDevice();

private:
    // The object name is the key to everything here: mnu... for the menu bar, mnupop1 to mnupop12
    // for the pop-up menu, and a plain word such as Cut for the toolbar.
    QAction *entry(const char *name) const;
    QPlainTextEdit *text1() const;
    QLabel *label(const char *name) const;
    QMenu *subMenu(const char *name) const;
    // Runs the command behind an entry while a modal window is open, then hands that window
    // to inspect (nullptr when none opened); the window must be closed by inspect.
    void whileModal(QAction *trigger, const std::function<void(QWidget *)> &inspect);
    void selectDefInAbcDef();
    void showForm();

    // The platform is declared before the form, so if both are left to the destructor the form
    // goes first, while its platform still exists.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<Form1> m_form;
};

// The platform comes first because the window is built on top of it. The program-wide values and
// the clipboard outlive a test, so both are emptied before the form can read what an earlier test
// left there.
void tst_form1::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues() = AppValues();
    QApplication::clipboard()->clear();
    m_form = std::make_unique<Form1>();
}

void tst_form1::cleanup()
{
    // The form goes before the checks, so that a dialog raised while it is being destroyed is
    // counted too. The platform has to stay until its records have been read.
    m_form.reset();
    // Every dialog a test met was scripted, and every scripted answer was asked for.
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

QAction *tst_form1::entry(const char *name) const
{
    auto *action = m_form->findChild<QAction *>(QLatin1String(name));
    // A missing entry ends the whole run instead of returning null, so callers can use the result
    // without a check. The name in the message tells which lookup failed.
    if (!action)
        qFatal("Form1 has no entry %s", name);
    return action;
}

QPlainTextEdit *tst_form1::text1() const
{
    // Text1 is the edit control behind buffer(). Tests use it directly for keys, focus and
    // geometry, and go through EditBuffer for text and selection.
    return m_form->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
}

QLabel *tst_form1::label(const char *name) const
{
    // Gives null for an unknown name, unlike entry and subMenu, which stop the run.
    return m_form->findChild<QLabel *>(QLatin1String(name));
}

QMenu *tst_form1::subMenu(const char *name) const
{
    auto *menu = m_form->findChild<QMenu *>(QLatin1String(name));
    if (!menu)
        qFatal("Form1 has no menu %s", name);
    return menu;
}

// A modal window keeps trigger() from returning until it is closed, so the code that looks at it
// must already be waiting in the event queue. The zero timer fires inside the dialog's own event
// loop.
void tst_form1::whileModal(QAction *trigger, const std::function<void(QWidget *)> &inspect)
{
    QWidget *seen = nullptr;
    QTimer probe;
    probe.setSingleShot(true);
    connect(&probe, &QTimer::timeout, this, [&] {
        seen = QApplication::activeModalWidget();
        if (seen)
            inspect(seen);
    });
    probe.start(0);
    trigger->trigger();
    // Without a modal window trigger() returns at once and the probe may never have fired. The
    // callback then runs here with nullptr, so the caller's checks are not silently passed over.
    if (!seen)
        inspect(nullptr);
}

// Positions count from 0: "abc" and the space take 0 to 3, so start 4 and length 3 select "def".
// The start is set first because the length is measured from it.
void tst_form1::selectDefInAbcDef()
{
    EditBuffer &buffer = m_form->buffer();
    buffer.setText(QStringLiteral("abc def"));
    buffer.setSelStart(4);
    buffer.setSelLength(3);
}

// Frame size, visibility and the place of the controls are settled only once the window system has
// exposed the window, so tests that measure any of these call this first.
void tst_form1::showForm()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_form1::menuBarEntriesInOrder()
{
    QStringList lines;
    // Each entry of the bar itself has to own a menu. Its caption starts the path, so the order of
    // the top menus is checked along with their contents.
    for (QAction *top : m_form->menuBar()->actions())
        collectEntries(top->menu(), top->text(), lines);

    // The captions are spelled out in full, with their access keys, half-width kana and even the
    // space before "(&M)", since a change to any of them changes what the user sees.
    const QString file = QStringLiteral("ファイル(&F)");
    const QString newMenu = file + QStringLiteral(" > 新規作成(&N)");
    const QString muse = file + QStringLiteral(" > Museを使用して...(&M)");
    const QString edit = QStringLiteral("編集(&E)");
    const QString settings = QStringLiteral("設定(&C)");
    const QString tags = QStringLiteral("標準タグコピー(&H)");
    const QString tools = QStringLiteral("ツール(&T)");
    const QString help = QStringLiteral("ヘルプ(&H)");
    const QStringList expected = {
        newMenu + " > 普通に新規作成(&N)",
        newMenu + " > テンプレートを使用する(推奨)(&S)",
        file + " > 開く(&O)",
        file + " > Muse Browzer(&B)",
        file + " > 上書き保存(&S)",
        file + " > 作成中のﾌｧｲﾙを保存(&A)",
        file + " > -",
        muse + " > 作成中のﾌｧｲﾙをMUSEで再生(&P)",
        muse + " > 作成中のﾌｧｲﾙをMUSEで再生（ﾘﾛｰﾄﾞ）(&R)",
        muse + " > ｶｰｿﾙ位置から再生(&H)",
        muse + " > ｶｰｿﾙ位置から再生（ﾘﾛｰﾄﾞ）(&J)",
        muse + " > 聴くパートの選択(&K)...",
        muse + " > -",
        muse + " > 既存のMUSEﾌｧｲﾙをMIDIﾌｧｲﾙにｴｸｽﾎﾟｰﾄ (&M)",
        muse + " > -",
        muse + " > Muse再生オプション(&O)",
        file + " > mid2musを使用して...(&U) > 既存のMIDIﾌｧｲﾙ→MUSEﾌｧｲﾙ変換(&I)",
        file + " > -",
        file + " > QUILLの終了(&E)",
        edit + " > 元に戻す(&U)",
        edit + " > やり直し(&R)",
        edit + " > -",
        edit + " > 切り取り(&T)",
        edit + " > コピー(&C)",
        edit + " > 貼り付け(&P)",
        edit + " > -",
        edit + " > すべて選択(&A)",
        edit + " > -",
        edit + " > 置換(&W)...",
        settings + " > 詳細設定(&O)",
        settings + " > -",
        settings + " > 表示色の設定(&C)",
        settings + " > タグの色分け(&T)",
        settings + " > -",
        settings + " > 常に手前に表示(&A)",
        tags + " > タグコピー(&T)",
        tags + " > タブ譜で入力(&B)",
        tags + " > -",
        tags + " > タグについてのヘルプ(&H)",
        tools + " > 音色リスト(&N)",
        tools + " > ドラムリスト(&D)",
        tools + " > -",
        tools + " > 文字列の検索(&S)",
        tools + " > 次を検索(&E)",
        tools + " > 文字列の置換(&R)",
        tools + " > FINGコマンド変換(&F)",
        tools + " > フォントの変更(&O)",
        tools + " > 拡大",
        tools + " > 縮小",
        tools + " > 元の大きさ",
        tools + " > -",
        tools + " > 目次",
        tools + " > -",
        tools + " > *HEADに飛ぶ(&H)",
        tools + " > 指定した行番号にジャンプ(&J)",
        tools + " > -",
        tools + " > 初期サイズに戻す(&I)",
        help + " > ヘルプ(&H)",
        help + " > はじめにお読みください(&R)",
        help + " > バージョン情報(&V)",
    };
    // The lists are compared as a whole, so a missing, added or moved entry fails as well as a
    // changed caption. QCOMPARE reports the first index at which they differ.
    QCOMPARE(lines, expected);
}

// The row name is also the object name, which menuEntries reads back with currentDataTag. Renaming
// a row therefore changes which entry it tests.
void tst_form1::menuEntries_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<Command>("command");

    // Captions go through UTF-8 because they hold Japanese text. An empty shortcut string gives an
    // empty QKeySequence, so the row demands that the entry has no shortcut, not merely that none
    // is looked at.
    const auto row = [](const char *name, const char *caption, const char *shortcut, Command command) {
        QTest::newRow(name) << QString::fromUtf8(caption) << QKeySequence(QString::fromLatin1(shortcut)) << command;
    };
    row("mnuNew", "普通に新規作成(&N)", "", Command::New);
    // The menu's template entry runs Command::Wizard, while the toolbar button TempNew has a
    // command of its own, Command::TempNew. The two are checked against different values on
    // purpose.
    row("mnuTemplate", "テンプレートを使用する(推奨)(&S)", "Ctrl+N", Command::Wizard);
    row("mnuOpen", "開く(&O)", "Ctrl+O", Command::Open);
    row("mnuBrowzer", "Muse Browzer(&B)", "Ctrl+M", Command::MuseBrowzer);
    row("mnuUwagaki", "上書き保存(&S)", "Ctrl+S", Command::Save);
    row("mnuSaveAs", "作成中のﾌｧｲﾙを保存(&A)", "", Command::SaveAs);
    row("mnuMusePlay", "作成中のﾌｧｲﾙをMUSEで再生(&P)", "Ctrl+E", Command::MusePlay);
    row("mnuMuseReload", "作成中のﾌｧｲﾙをMUSEで再生（ﾘﾛｰﾄﾞ）(&R)", "Ctrl+R", Command::MuseReload);
    row("mnuMusePlayCaret", "ｶｰｿﾙ位置から再生(&H)", "Ctrl+Shift+E", Command::MusePlayFromCaret);
    row("mnuMuseReloadCaret", "ｶｰｿﾙ位置から再生（ﾘﾛｰﾄﾞ）(&J)", "Ctrl+Shift+R", Command::MuseReloadFromCaret);
    row("mnuMuseParts", "聴くパートの選択(&K)...", "Ctrl+Shift+P", Command::MuseParts);
    row("mnuMuseExport", "既存のMUSEﾌｧｲﾙをMIDIﾌｧｲﾙにｴｸｽﾎﾟｰﾄ (&M)", "", Command::MuseExport);
    row("mnuMuseOption", "Muse再生オプション(&O)", "", Command::MuseOption);
    row("mnuMidiToMuse", "既存のMIDIﾌｧｲﾙ→MUSEﾌｧｲﾙ変換(&I)", "", Command::MidiToMuse);
    row("mnuEnd", "QUILLの終了(&E)", "", Command::End);
    row("mnuUndo", "元に戻す(&U)", "Ctrl+Z", Command::Undo);
    row("mnuRedo", "やり直し(&R)", "Ctrl+Y", Command::Redo);
    row("mnuCut", "切り取り(&T)", "Ctrl+X", Command::Cut);
    row("mnuCopy", "コピー(&C)", "Ctrl+C", Command::Copy);
    row("mnuPaste", "貼り付け(&P)", "Ctrl+V", Command::Paste);
    row("mnuSelectAll", "すべて選択(&A)", "Ctrl+A", Command::SelectAll);
    // This entry and mnuReplace in the tools menu both speak of replacing but belong to two
    // commands, FindReplace and Replace; only this one has a shortcut.
    row("mnuFindReplace", "置換(&W)...", "Ctrl+H", Command::FindReplace);
    row("mnuOption", "詳細設定(&O)", "", Command::Option);
    row("mnuColor", "表示色の設定(&C)", "", Command::Colour);
    row("mnuTagIrowake", "タグの色分け(&T)", "Ctrl+D", Command::ColourTags);
    row("mnuTopMost", "常に手前に表示(&A)", "", Command::TopMost);
    row("mnuTagCopy", "タグコピー(&T)", "", Command::TagCopy);
    row("mnuTabGuitar", "タブ譜で入力(&B)", "", Command::TabGuitar);
    row("mnuTagHelp", "タグについてのヘルプ(&H)", "", Command::TagHelp);
    row("mnuNeiro", "音色リスト(&N)", "", Command::Neiro);
    row("mnuDrum", "ドラムリスト(&D)", "", Command::Drum);
    row("mnuSearch", "文字列の検索(&S)", "Ctrl+F", Command::Search);
    row("mnuSearchNext", "次を検索(&E)", "F3", Command::NextSearch);
    row("mnuReplace", "文字列の置換(&R)", "", Command::Replace);
    row("mnuFing", "FINGコマンド変換(&F)", "", Command::Fing);
    row("mnuFont", "フォントの変更(&O)", "", Command::Font);
    row("mnuZoomIn", "拡大", "Ctrl++", Command::ZoomIn);
    row("mnuZoomOut", "縮小", "Ctrl+-", Command::ZoomOut);
    row("mnuZoomReset", "元の大きさ", "Ctrl+0", Command::ZoomReset);
    row("mnuOutline", "目次", "Ctrl+Shift+O", Command::Outline);
    row("mnuJumpHead", "*HEADに飛ぶ(&H)", "F4", Command::SearchHEAD);
    row("mnuJumpLine", "指定した行番号にジャンプ(&J)", "F5", Command::JumpLine);
    row("mnuResetSize", "初期サイズに戻す(&I)", "", Command::ResetSize);
    row("mnuHelp", "ヘルプ(&H)", "F1", Command::Help);
    row("mnuReadme", "はじめにお読みください(&R)", "", Command::Readme);
    row("mnuVersion", "バージョン情報(&V)", "", Command::Version);
}

void tst_form1::menuEntries()
{
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(Command, command);

    // The paste entry follows the clipboard and the save entry the modified flag.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    // Called by hand because the timer that does the same ticks once a second, which is too late
    // for this test.
    m_form->UpdatePasteMenu();
    m_form->document().setModified(true);

    // Looked up without the entry helper, so that a missing entry fails this row and the remaining
    // rows still run.
    auto *action = m_form->findChild<QAction *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    // Belonging to the command's list of actions shows the wiring without running the command,
    // many of which would open a window.
    QVERIFY(m_form->commands().actions(command).contains(action));
    // A fresh buffer has nothing to redo.
    QCOMPARE(action->isEnabled(), command != Command::Redo);
}

// The expected text pins down the caption and the shortcut together. A menu can hide a shortcut
// that the action does have, which menuEntries would not notice.
void tst_form1::shortcutsShownInMenus_data()
{
    QTest::addColumn<QString>("shown");
    QTest::newRow("mnuUndo") << "元に戻す(&U)\tCtrl+Z";
    QTest::newRow("mnuRedo") << "やり直し(&R)\tCtrl+Y";
    QTest::newRow("mnuCut") << "切り取り(&T)\tCtrl+X";
    QTest::newRow("mnuCopy") << "コピー(&C)\tCtrl+C";
    QTest::newRow("mnuPaste") << "貼り付け(&P)\tCtrl+V";
    QTest::newRow("mnuSelectAll") << "すべて選択(&A)\tCtrl+A";
    QTest::newRow("mnuFindReplace") << "置換(&W)...\tCtrl+H";
    QTest::newRow("mnuOpen") << "開く(&O)\tCtrl+O";
    QTest::newRow("mnuHelp") << "ヘルプ(&H)\tF1";
    QTest::newRow("mnuZoomIn") << "拡大\tCtrl++";
    QTest::newRow("mnuZoomOut") << "縮小\tCtrl+-";
    QTest::newRow("mnuZoomReset") << "元の大きさ\tCtrl+0";
    QTest::newRow("mnuOutline") << "目次\tCtrl+Shift+O";
}

// What the menu paints for an entry: the caption, a tab, then the shortcut.
void tst_form1::shortcutsShownInMenus()
{
    QFETCH(QString, shown);
    // initStyleOption is protected in QMenu; the using declaration makes it callable from the
    // test.
    struct PaintedMenu : QMenu {
        using QMenu::initStyleOption;
    };
    QAction *action = entry(QTest::currentDataTag());
    // The object that an action was first added to comes first in this list. For these entries it
    // has to be the menu that paints them, which the cast and the check after it confirm.
    auto *menu = qobject_cast<QMenu *>(action->associatedObjects().constFirst());
    QVERIFY(menu);
    QStyleOptionMenuItem option;
    // This fills in what the style is given to draw, so the test sees the painted text without
    // showing the menu or comparing pixels.
    static_cast<PaintedMenu *>(menu)->initStyleOption(&option, action);
    QCOMPARE(option.text, shown);
}

void tst_form1::redoAfterUndoAfterColouring_data()
{
    // An empty key sequence stands for triggering the menu entry itself. The two rows from the
    // name box expect that nothing is redone.
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("fromNameBox");
    // The entry redoes from anywhere; the keys only in the buffer.
    QTest::newRow("entry") << QKeySequence() << false;
    QTest::newRow("Ctrl+Y in the buffer") << QKeySequence(Qt::CTRL | Qt::Key_Y) << false;
    QTest::newRow("Ctrl+Shift+Z in the buffer") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << false;
    QTest::newRow("Ctrl+Y in the name box") << QKeySequence(Qt::CTRL | Qt::Key_Y) << true;
    QTest::newRow("Ctrl+Shift+Z in the name box") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << true;
}

void tst_form1::redoAfterUndoAfterColouring()
{
    QFETCH(QKeySequence, keys);
    QFETCH(bool, fromNameBox);

    // Shortcuts are delivered only in an active window, so showing it is not enough for the rows
    // that press keys.
    QVERIFY(testing::showActive(*m_form));
    QAction *redo = entry("mnuRedo");
    const QString typed = QStringLiteral("*HEAD\"song\" o4c4");
    text1()->setFocus();
    QTest::keyClicks(text1(), typed);
    // In a text document a change of format can become an undo step of its own. Colouring between
    // the typing and the undo shows that it neither takes the place of the typing in the history
    // nor offers something to redo.
    m_form->runCommand(Command::ColourTags);
    QVERIFY(!redo->isEnabled());

    // The colouring is not an edit: undo takes back the typing.
    entry("mnuUndo")->trigger();
    // The undo runs from the event queue after trigger() has returned, so the text is polled. One
    // undo takes back the whole run of typed characters.
    QTRY_COMPARE_WITH_TIMEOUT(m_form->buffer().text(), QString(), 10000);
    QVERIFY(redo->isEnabled());

    // The casts give both branches the common type QWidget *, which the conditional operator needs
    // for two different widget classes.
    QWidget *focus = fromNameBox ? static_cast<QWidget *>(m_form->findChild<QLineEdit *>(QStringLiteral("Text11")))
                                 : static_cast<QWidget *>(text1());
    focus->setFocus();
    if (keys.isEmpty())
        redo->trigger();
    else
        QTest::keySequence(focus, keys);
    // Nothing should happen here, so there is no change to wait for. Handling the pending events
    // first gives a wrongly queued redo the chance to show itself before the text is compared.
    if (fromNameBox) {
        QCoreApplication::processEvents();
        QCOMPARE(m_form->buffer().text(), QString());
        QVERIFY(redo->isEnabled());
        QCOMPARE(m_form->focusWidget(), focus);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_form->buffer().text(), typed, 10000);
    QVERIFY(!redo->isEnabled());
    // Redoing leaves the caret's control with the focus, so the user can go on typing.
    QCOMPARE(m_form->focusWidget(), text1());
}

// menuEntries compares shortcuts as data; these rows press them. Open and Save suit this because
// each ends in a file dialog that the test platform records.
void tst_form1::shortcutsReachCommands_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<DialogKind>("kind");

    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << DialogKind::OpenFile;
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << DialogKind::SaveFile;
}

void tst_form1::shortcutsReachCommands()
{
    QFETCH(QKeySequence, keys);
    QFETCH(DialogKind, kind);

    QVERIFY(testing::showActive(*m_form));
    text1()->setFocus();
    // The save entry follows the modified flag, and a disabled action ignores its shortcut. Ctrl+S
    // would do nothing on an unmodified document.
    m_form->document().setModified(true);
    // An answer of nullopt stands for a cancelled dialog, so no file is read or written. It has to
    // be queued before the key is pressed, because the dialog is asked for during the key press.
    if (kind == DialogKind::OpenFile)
        m_platform->dialogs.answerOpenFile(std::nullopt);
    else
        m_platform->dialogs.answerSaveFile(std::nullopt);

    QTest::keySequence(text1(), keys);

    // Exactly one dialog also shows that the key was not handled twice, once by the edit control
    // and once by the menu.
    QCOMPARE(m_platform->dialogs.calls().size(), 1);
    QCOMPARE(m_platform->dialogs.calls()[0].kind, kind);
}

void tst_form1::toolbarButtonsInOrder()
{
    struct Button {
        const char *key;
        const char *tooltip;
        Command command;
    };
    // The order of this table is the order of the buttons from left to right. Separators are left
    // out of it and checked by position further down.
    static const Button expected[] = {
        {"New", "新規作成", Command::New},
        {"TempNew", "テンプレートを使用して新規作成", Command::TempNew},
        {"Open", "開く", Command::Open},
        {"MuseBrowzer", "Muse Browzerの起動", Command::MuseBrowzer},
        {"Save", "上書き保存", Command::Save},
        {"MusePlay", "Museで再生", Command::MusePlay},
        {"MuseReload", "Museで再生（リロード）", Command::MuseReload},
        {"MuseOption", "Museオプション", Command::MuseOption},
        {"Undo", "元に戻す", Command::Undo},
        {"Cut", "切り取り", Command::Cut},
        {"Copy", "ｺﾋﾟｰ", Command::Copy},
        {"Paste", "貼り付け", Command::Paste},
        {"Option", "詳細設定", Command::Option},
        {"TagCopy", "標準タグコピー", Command::TagCopy},
        {"Search", "検索", Command::Search},
        {"NextSearch", "次を検索", Command::NextSearch},
        {"Replace", "文字列の置き換え", Command::Replace},
        {"SearchHEAD", "HEADを抽出", Command::SearchHEAD},
        {"Help", "ヘルプ", Command::Help},
        {"Version", "バージョン情報", Command::Version},
    };
    // A usable player: every button is enabled.
    appValues().playerPath = QStringLiteral("/opt/Muse/Muse.exe");
    // A changed playerPath has no effect on the buttons until the rules are applied again.
    m_form->applyEnablingRules();
    m_form->UpdatePasteMenu();

    const QList<QAction *> actions = m_form->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->actions();
    QList<int> separators;
    QList<QAction *> buttons;
    // Positions count from 1 and include the separators. Five file buttons fill 1 to 5 and put the
    // first separator at 6; three player buttons fill 7 to 9 and put the next at 10.
    for (int position = 1; position <= actions.size(); ++position) {
        if (actions[position - 1]->isSeparator())
            separators.append(position);
        else
            buttons.append(actions[position - 1]);
    }
    QCOMPARE(separators, QList<int>({6, 10, 12, 16, 18, 20, 25}));
    // The sizes must agree before the loop below, which uses the index of a button for the table
    // as well.
    QCOMPARE(buttons.size(), int(std::size(expected)));
    for (int i = 0; i < buttons.size(); ++i) {
        const QString key = QString::fromLatin1(expected[i].key);
        QCOMPARE(buttons[i]->objectName(), key);
        QCOMPARE(buttons[i]->toolTip(), QString::fromUtf8(expected[i].tooltip));
        QVERIFY2(m_form->commands().actions(expected[i].command).contains(buttons[i]), qPrintable(key));
        QVERIFY2(buttons[i]->isEnabled(), qPrintable(key));
        QVERIFY2(!buttons[i]->icon().isNull(), qPrintable(key));
        // Other tests reach buttons through toolbarButton, so its lookup by key has to lead to the
        // very same action as the one in the toolbar.
        QCOMPARE(m_form->toolbarButton(key), buttons[i]);
    }
}

void tst_form1::popupEntriesInOrder()
{
    QMenu *popup = m_form->popupMenu();
    QCOMPARE(popup->objectName(), QStringLiteral("mnupop"));
    // Undo has the access key Z here and U in the menu bar, so the captions of the two menus
    // cannot be shared.
    QCOMPARE(entriesText(popup),
             QStringLiteral("元に戻す(&Z)|-|切り取り(&T)|コピー(&C)|貼り付け(&P)|-|すべて選択(&A)|-|"
                            "MUSEで再生(&L)|MUSEで再生（ﾘﾛｰﾄﾞ）(&R)|ｶｰｿﾙ位置から再生(&H)|ｶｰｿﾙ位置から再生（ﾘﾛｰﾄﾞ）(&J)|-|"
                            "タグの色分け(&T)|文字列の検索(&S)|"
                            "フォントの変更(&O)"));

    // Paste stays enabled with an empty clipboard, play and reload without a player.
    m_form->UpdatePasteMenu();
    // The commands in the order of the entries, without separators. After init the clipboard is
    // empty and no player is set, which is the state in which paste and the play entries must
    // still be enabled.
    const QList<Command> commands = {Command::Undo,       Command::Cut,        Command::Copy,
                                     Command::Paste,      Command::SelectAll,  Command::MusePlay,
                                     Command::MuseReload, Command::MusePlayFromCaret,
                                     Command::MuseReloadFromCaret, Command::ColourTags, Command::Search,
                                     Command::Font};
    int number = 0;
    for (QAction *action : popup->actions()) {
        if (action->isSeparator())
            continue;
        // The names count from 1 and pass over separators: the third entry that is not a separator
        // is mnupop3, Copy. The comparison of the captions has already fixed the number of
        // entries, so at(number) stays within the list.
        QCOMPARE(action->objectName(), QStringLiteral("mnupop%1").arg(number + 1));
        QVERIFY2(m_form->commands().actions(commands.at(number)).contains(action), qPrintable(action->text()));
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        ++number;
    }
    QCOMPARE(number, int(commands.size()));
}

// Each command is reached in three ways: menu bar, toolbar and pop-up menu. The columns give the
// text and the clipboard afterwards, starting from "abc def" with "def" selected and "xyz" on the
// clipboard.
void tst_form1::clipboardCommands_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    for (const char *name : {"mnuCut", "Cut", "mnupop2"})
        QTest::newRow(name) << name << "abc " << "def";
    for (const char *name : {"mnuCopy", "Copy", "mnupop3"})
        QTest::newRow(name) << name << "abc def" << "def";
    for (const char *name : {"mnuPaste", "Paste", "mnupop4"})
        QTest::newRow(name) << name << "abc xyz" << "xyz";
}

void tst_form1::clipboardCommands()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    selectDefInAbcDef();
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    // Triggering a disabled action does nothing, and mnuPaste is enabled only after it has been
    // told of the new clipboard text.
    m_form->UpdatePasteMenu();

    // The fetched column is a local variable named entry that hides the method, hence the explicit
    // this.
    this->entry(entry.toLatin1())->trigger();

    QCOMPARE(m_form->buffer().text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

// Copying with nothing selected replaces "old" with an empty text instead of keeping it. Pasting
// that over the selected "def" then deletes it, so "abc " is left.
void tst_form1::copyWithoutSelectionEmptiesClipboard()
{
    EditBuffer &buffer = m_form->buffer();
    buffer.setText(QStringLiteral("abc def"));
    buffer.setSelStart(2);
    QApplication::clipboard()->setText(QStringLiteral("old"));

    entry("Copy")->trigger();

    QVERIFY(QApplication::clipboard()->text().isEmpty());
    buffer.setSelStart(4);
    buffer.setSelLength(3);
    // The toolbar button is used because it stays enabled with an empty clipboard; the menu entry
    // could be greyed by then.
    entry("Paste")->trigger();
    QCOMPARE(buffer.text(), QStringLiteral("abc "));
}

void tst_form1::pasteEntryFollowsClipboard()
{
    auto *timer1 = m_form->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer1);
    QCOMPARE(timer1->interval(), 1000);
    QVERIFY(timer1->isActive());
    // timeout is a private signal of QTimer and cannot be emitted from outside, but it can be
    // invoked by name. The connected slots run before the call returns, so no test has to wait for
    // a real second.
    const auto tick = [timer1] { QMetaObject::invokeMethod(timer1, "timeout"); };

    QApplication::clipboard()->setText(QStringLiteral("text"));
    tick();
    QVERIFY(entry("mnuPaste")->isEnabled());

    QApplication::clipboard()->clear();
    tick();
    QVERIFY(!entry("mnuPaste")->isEnabled());
    // An empty clipboard greys the entry in the menu bar alone. The toolbar button and the pop-up
    // entry keep their state.
    QVERIFY(entry("Paste")->isEnabled());
    QVERIFY(entry("mnupop4")->isEnabled());

    QApplication::clipboard()->setText(QStringLiteral("again"));
    // This time no tick follows: the direct call must be enough to refresh the entry.
    m_form->UpdatePasteMenu();
    QVERIFY(entry("mnuPaste")->isEnabled());
}

// The undo is called on the control itself and so takes effect at once, which leaves "ab" to be
// redone. Setting a new text through the buffer must drop that history, or a redo would put old
// typing into the loaded document.
void tst_form1::nothingToRedoAfterALoad()
{
    QTest::keyClicks(text1(), QStringLiteral("ab"));
    text1()->undo();
    QVERIFY(entry("mnuRedo")->isEnabled());

    m_form->buffer().setText(QStringLiteral("loaded"));

    QVERIFY(!entry("mnuRedo")->isEnabled());
}

// The same keys are pressed with the focus in the song or in the name box. An edit shortcut of the
// main window must not reach past the focused box and change the song.
void tst_form1::editKeysActOnTheFocusedControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("text"); // the buffer after the keys
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("nameSelected"); // what the name box has selected after them

    // The row's name is built from the key and the control, for instance "Ctrl+X in Text1". The
    // last argument is left out where nothing should be selected in the name box.
    const auto row = [](const char *focus, QKeySequence keys, const char *text, const char *clipboard,
                        const char *nameSelected = "") {
        QTest::addRow("%s in %s", qPrintable(keys.toString()), focus)
            << QString::fromLatin1(focus) << keys << QString::fromLatin1(text) << QString::fromLatin1(clipboard)
            << QString::fromUtf8(nameSelected);
    };
    row("Text1", QKeySequence(Qt::CTRL | Qt::Key_X), "", "o4c4");
    row("Text1", QKeySequence(Qt::CTRL | Qt::Key_C), "o4c4", "o4c4");
    row("Text1", QKeySequence(Qt::CTRL | Qt::Key_V), "xyz", "xyz");
    // Undo takes back the typing, not the selection, so the buffer ends empty and the clipboard
    // keeps its "xyz".
    row("Text1", QKeySequence(Qt::CTRL | Qt::Key_Z), "", "xyz");
    // The read-only name box has nothing to cut, paste or undo; the song stays.
    row("Text11", QKeySequence(Qt::CTRL | Qt::Key_X), "o4c4", "xyz");
    row("Text11", QKeySequence(Qt::CTRL | Qt::Key_V), "o4c4", "xyz");
    row("Text11", QKeySequence(Qt::CTRL | Qt::Key_Z), "o4c4", "xyz");
    row("Text11", QKeySequence(Qt::CTRL | Qt::Key_A), "o4c4", "xyz", "無題");
}

// A song typed and selected whole, then a key pressed where the focus is (the name box
// after a click into it).
void tst_form1::editKeysActOnTheFocusedControl()
{
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(QString, nameSelected);

    QVERIFY(testing::showActive(*m_form));
    text1()->setFocus();
    QTest::keyClicks(text1(), QStringLiteral("o4c4"));
    // Everything is selected so that a key that wrongly reaches the song has a large effect: a cut
    // or a paste would replace the whole of "o4c4".
    m_form->SelectAll();
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    auto *nameBox = m_form->findChild<QLineEdit *>(QStringLiteral("Text11"));
    // A real click moves the focus as a user would. The check that follows makes sure that the key
    // is pressed where the row says.
    if (focus == QLatin1String("Text11"))
        QTest::mouseClick(nameBox, Qt::LeftButton);
    QCOMPARE(m_form->focusWidget()->objectName(), focus);

    QTest::keySequence(m_form->focusWidget(), keys);
    // Undo is carried out from the event queue, so its effect, wanted or not, shows only after
    // this.
    QCoreApplication::processEvents();

    QCOMPARE(m_form->buffer().text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(nameBox->text(), QStringLiteral("無題"));
    QCOMPARE(nameBox->selectedText(), nameSelected);
    QCOMPARE(m_form->focusWidget()->objectName(), focus);
}

// The three ways to undo. The caption column holds the tooltip for the toolbar button, since that
// button shows no caption from the menus.
void tst_form1::undoIsQueued_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption"); // a menu entry's text, the toolbar button's tip
    // Every undo says "元に戻す"; "やり直し" is the redo entry's word.
    QTest::newRow("mnuUndo") << "mnuUndo" << "元に戻す(&U)";
    QTest::newRow("Undo") << "Undo" << "元に戻す";
    QTest::newRow("mnupop1") << "mnupop1" << "元に戻す(&Z)";
}

void tst_form1::undoIsQueued()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);

    QAction *undo = this->entry(entry.toLatin1());
    QCOMPARE(entry == QLatin1String("Undo") ? undo->toolTip() : undo->text(), caption);
    QTest::keyClicks(text1(), QStringLiteral("ab"));
    // The focus is taken away from the song first, so that the check below can tell whether the
    // command brings it back.
    m_form->findChild<QLineEdit *>(QStringLiteral("Text11"))->setFocus();

    undo->trigger();

    // Directly after the trigger the focus has already moved but the text is unchanged. The undo
    // follows with the next events, and a test that compared the text at once would see the old
    // one.
    QCOMPARE(m_form->buffer().text(), QStringLiteral("ab"));
    QCOMPARE(m_form->focusWidget(), text1());
    QCoreApplication::processEvents();
    QCOMPARE(m_form->buffer().text(), QString());
}

void tst_form1::selectAll_data()
{
    QTest::addColumn<QString>("entry");
    for (const char *name : {"mnuSelectAll", "mnupop5"})
        QTest::newRow(name) << name;
}

void tst_form1::selectAll()
{
    QFETCH(QString, entry);

    EditBuffer &buffer = m_form->buffer();
    // Line ends count as two characters: 2 + 2 + 2 + 2 gives the selection length of 8 expected
    // below, including the last line end.
    buffer.setText(QStringLiteral("ab\r\ncd\r\n"));
    // The caret is put away from the start, so that a start of 0 afterwards is the work of the
    // command.
    buffer.setSelStart(3);
    m_form->findChild<QLineEdit *>(QStringLiteral("Text11"))->setFocus();

    this->entry(entry.toLatin1())->trigger();

    QCOMPARE(buffer.selStart(), 0);
    QCOMPARE(buffer.selLength(), 8);
    QCOMPARE(buffer.selText(), QStringLiteral("ab\r\ncd\r\n"));
    QCOMPARE(m_form->focusWidget(), text1());
}

void tst_form1::chooseFont_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("chosen");

    // Both entries that open the font dialog are tried with an answer and with a cancel, which
    // makes four rows.
    for (const char *name : {"mnuFont", "mnupop12"}) {
        QTest::addRow("%s chosen", name) << name << true;
        QTest::addRow("%s cancelled", name) << name << false;
    }
}

void tst_form1::chooseFont()
{
    QFETCH(QString, entry);
    QFETCH(bool, chosen);

    // A known font is set first, so the values that the dialog is offered can be told apart from
    // defaults and from the picked font.
    QFont before = m_form->buffer().font();
    before.setFamily(QStringLiteral("DejaVu Sans Mono"));
    before.setPointSizeF(11);
    m_form->buffer().setFont(before);
    QFont picked(QStringLiteral("DejaVu Serif"));
    picked.setPointSizeF(14.5);
    picked.setBold(true);
    picked.setItalic(true);
    m_platform->dialogs.answerFont(chosen ? std::optional<QFont>(picked) : std::nullopt);

    this->entry(entry.toLatin1())->trigger();

    QCOMPARE(m_platform->dialogs.calls().size(), 1);
    // The dialog must open on the current font of the buffer; otherwise a user who only changes
    // the size would lose the family.
    const QFont offered = m_platform->dialogs.calls()[0].font;
    QCOMPARE(offered.family(), before.family());
    QCOMPARE(offered.pointSizeF(), before.pointSizeF());
    const QFont after = m_form->buffer().font();
    // After a cancel the buffer has to hold the same font as before, so the comparisons below
    // serve both cases.
    const QFont &expected = chosen ? picked : before;
    QCOMPARE(after.family(), expected.family());
    QCOMPARE(after.pointSizeF(), expected.pointSizeF());
    QCOMPARE(after.bold(), expected.bold());
    QCOMPARE(after.italic(), expected.italic());
}

// The plain save entries appear with the save-as title because an untitled document has no file to
// write to. The two conversion entries show a title of their own, which tells the user which kind
// of file is wanted.
void tst_form1::documentDialogs_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<DialogKind>("kind");
    QTest::addColumn<QString>("title");

    const QString open = QStringLiteral("開く");
    const QString saveAs = QStringLiteral("名前を付けて保存");
    QTest::newRow("mnuOpen") << "mnuOpen" << DialogKind::OpenFile << open;
    QTest::newRow("Open") << "Open" << DialogKind::OpenFile << open;
    QTest::newRow("mnuUwagaki") << "mnuUwagaki" << DialogKind::SaveFile << saveAs;
    QTest::newRow("Save") << "Save" << DialogKind::SaveFile << saveAs;
    QTest::newRow("mnuSaveAs") << "mnuSaveAs" << DialogKind::SaveFile << saveAs;
    QTest::newRow("mnuMidiToMuse") << "mnuMidiToMuse" << DialogKind::OpenFile
                                   << QStringLiteral("既存のMIDIﾌｧｲﾙ→MUSEﾌｧｲﾙ変換");
    QTest::newRow("mnuMuseExport") << "mnuMuseExport" << DialogKind::OpenFile
                                   << QStringLiteral("既存のMUSEﾌｧｲﾙをMIDIﾌｧｲﾙにｴｸｽﾎﾟｰﾄ");
}

void tst_form1::documentDialogs()
{
    QFETCH(QString, entry);
    QFETCH(DialogKind, kind);
    QFETCH(QString, title);

    // Untitled and empty: Open goes on without asking, Save needs a file name.
    m_form->document().setModified(true);
    appValues().playerPath = QStringLiteral("/opt/Muse/Muse.exe");
    // The scripted answer has to be of the kind that the command asks for, and cancelling keeps
    // the test from touching any file. An answer left over would fail cleanup.
    if (kind == DialogKind::OpenFile)
        m_platform->dialogs.answerOpenFile(std::nullopt);
    else
        m_platform->dialogs.answerSaveFile(std::nullopt);

    this->entry(entry.toLatin1())->trigger();

    QCOMPARE(m_platform->dialogs.calls().size(), 1);
    QCOMPARE(m_platform->dialogs.calls()[0].kind, kind);
    // Over the main window and named after the command, not after the program.
    QCOMPARE(m_platform->dialogs.calls()[0].owner, m_form.get());
    QCOMPARE(m_platform->dialogs.calls()[0].file.title, title);
}

void tst_form1::newDocument_data()
{
    QTest::addColumn<QString>("entry");
    for (const char *name : {"mnuNew", "New"})
        QTest::newRow(name) << name;
}

void tst_form1::newDocument()
{
    QFETCH(QString, entry);

    m_form->buffer().setText(QStringLiteral("*HEAD\"song\""));
    // The flag is cleared after the text is set, so that the command has no unsaved change to ask
    // about. An unscripted question would fail the test in cleanup.
    m_form->document().setModified(false);

    this->entry(entry.toLatin1())->trigger();

    QCOMPARE(m_form->buffer().text(), QString());
    // A new document is untitled again as well as empty, so the next save has to ask for a name.
    QCOMPARE(m_form->document().name(), QStringLiteral("無題"));
}

// With no unsaved change the window closes without a question. programEnded must come exactly
// once: a second signal would mean that the end was handled twice.
void tst_form1::endClosesWindow()
{
    showForm();
    m_form->document().setModified(false);
    QSignalSpy ended(m_form.get(), &Form1::programEnded);

    entry("mnuEnd")->trigger();

    QCOMPARE(ended.count(), 1);
    QVERIFY(!m_form->isVisible());
}

void tst_form1::helpFiles_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("present");

    // Every entry gets two rows, one with the help file in the program folder and one without it.
    const auto rows = [](const char *name, const char *fileName) {
        QTest::addRow("%s present", name) << name << fileName << true;
        QTest::addRow("%s missing", name) << name << fileName << false;
    };
    rows("mnuHelp", "quillhelp.html");
    rows("Help", "quillhelp.html");
    rows("mnuTagHelp", "taghelp.html");
    rows("mnuReadme", "Readme.txt");
}

void tst_form1::helpFiles()
{
    QFETCH(QString, entry);
    QFETCH(QString, fileName);
    QFETCH(bool, present);

    // The file name is appended directly, so paths.program has to end with a separator. writeFile
    // takes the same place relative to the root of the test platform.
    const QString path = m_platform->paths.program + fileName;
    if (present)
        m_platform->writeFile(QStringLiteral("program/") + fileName, "help");
    else
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    this->entry(entry.toLatin1())->trigger();

    if (present) {
        // Shown in the program's own window, whatever launcher the desktop has or lacks.
        auto *help = m_form->findChild<QWidget *>(QStringLiteral("HelpWindow"));
        // The check for null comes first, so a help window that was never made fails here and not
        // in the next line.
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->findChild<QTextBrowser *>(QStringLiteral("helpText"))->source(), QUrl::fromLocalFile(path));
        // Nothing may be handed to the desktop for opening, and a file that was found must not
        // cause a message.
        QVERIFY(m_platform->processes.opened.isEmpty());
        QVERIFY(m_platform->dialogs.calls().isEmpty());
        return;
    }
    QVERIFY(m_platform->processes.opened.isEmpty());
    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    // The message has to name the full path, so the user can see where the file was expected.
    QVERIFY2(messages[0].text.contains(path), qPrintable(messages[0].text));
    QCOMPARE(messages[0].title, QStringLiteral("Quillnote"));
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
}

// The dialog is reached from its own menu entry and button, or after a window failed to open its
// MIDI device. In both cases the main window has to notice the new paths.
void tst_form1::optionsRefreshEnablingRules_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("throughFailedAudition");
    for (const char *name : {"mnuOption", "Option"})
        QTest::newRow(name) << name << false;
    // A window that cannot open its MIDI device opens the same dialog.
    for (const char *name : {"mnuNeiro", "mnuDrum", "mnuTabGuitar"})
        QTest::newRow(name) << name << true;
}

void tst_form1::optionsRefreshEnablingRules()
{
    QFETCH(QString, entry);
    QFETCH(bool, throughFailedAudition);

    // The starting state is checked so that the same conditions, reversed at the end, prove a
    // change. The test platform starts with neither a player nor a converter.
    QVERIFY(!subMenu("mnuMuse")->menuAction()->isEnabled());
    QVERIFY(!subMenu("mnuMid2mus")->menuAction()->isEnabled());
    QVERIFY(!m_form->toolbarButton(QStringLiteral("MusePlay"))->isEnabled());
    if (throughFailedAudition) {
        m_platform->midi.openResult = 2;
        m_platform->dialogs.answerMessage(MessageAnswer::Ok); // the failed open
    }
    // Answers are used up in the order in which they are queued. The path through a failed device
    // needs three: the failed open, the notice that the file was updated, and the second failure
    // after the dialog. The direct path needs just the notice.
    m_platform->dialogs.answerMessage(MessageAnswer::Ok); // "iniファイルを更新しました。"
    if (throughFailedAudition)
        m_platform->dialogs.answerMessage(MessageAnswer::Ok); // the retry fails too

    // The tablature window opens its device once it is on the screen, after the entry returned.
    QString opened;
    // A repeating timer is used instead of whileModal, whose single shot would come too early for
    // a dialog that opens only later.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        // The cast passes over other modal windows, so the poll goes on until the options dialog
        // itself is in front.
        auto *dialog = qobject_cast<frmOption *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the fields are filled and the button is pressed, because events handled
        // during the click could otherwise run this code a second time.
        poll.stop();
        opened = dialog->objectName();
        dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("/opt/Muse/Muse.exe"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("/opt/mid2mus.exe"));
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    poll.start();
    // This returns after the dialog has been closed, or before it has opened. The check below
    // covers both by running the event loop until the dialog was seen.
    this->entry(entry.toLatin1())->trigger();

    QTRY_COMPARE(opened, QStringLiteral("frmOption"));
    QVERIFY(subMenu("mnuMuse")->menuAction()->isEnabled());
    QVERIFY(subMenu("mnuMid2mus")->menuAction()->isEnabled());
    QVERIFY(m_form->toolbarButton(QStringLiteral("MusePlay"))->isEnabled());
}

void tst_form1::aboutBox_data()
{
    QTest::addColumn<QString>("entry");
    for (const char *name : {"mnuVersion", "Version"})
        QTest::newRow(name) << name;
}

void tst_form1::aboutBox()
{
    QFETCH(QString, entry);

    bool opened = false;
    // The callback has to close the box, or trigger() would never return and the test would hang.
    whileModal(this->entry(entry.toLatin1()), [&](QWidget *modal) {
        auto *box = qobject_cast<AboutBox *>(modal);
        // The result is kept in a variable and checked afterwards, since a QVERIFY inside the
        // callback would return from the callback alone.
        opened = box && box->parentWidget() == m_form.get();
        if (box)
            box->reject();
    });

    QVERIFY(opened);
}

void tst_form1::lineDisplay_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("display");

    QTest::newRow("start of line 1") << 0 << " 1 行目";
    QTest::newRow("inside line 1") << 2 << " 1 行目";
    QTest::newRow("end of line 1") << 3 << " 1 行目";
    QTest::newRow("start of line 2") << 5 << " 2 行目";
    QTest::newRow("start of line 3") << 10 << " 3 行目";
    QTest::newRow("end of text") << 13 << " 3 行目";
}

void tst_form1::lineDisplay()
{
    QFETCH(int, caret);
    QFETCH(QString, display);

    auto *timer2 = m_form->findChild<QTimer *>(QStringLiteral("Timer2"));
    QVERIFY(timer2);
    // The interval and the running state are checked here because the test then fires the timer by
    // hand and would not notice one that never ticks.
    QCOMPARE(timer2->interval(), 300);
    QVERIFY(timer2->isActive());
    m_form->buffer().setText(QStringLiteral("abc\r\ndef\r\nghi"));
    m_form->buffer().setSelStart(caret);

    QMetaObject::invokeMethod(timer2, "timeout");

    QCOMPARE(label("Label7")->text(), display);
}

// The column is the number of visible characters before the caret plus one, so the end of "abc" is
// column 4. It starts again after each line end.
void tst_form1::columnDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("display");

    QTest::newRow("start of text") << "abc" << 0 << 0 << " 1 列目";
    QTest::newRow("end of text") << "abc" << 3 << 0 << " 4 列目";
    QTest::newRow("start of line 2") << "abc\r\nde" << 5 << 0 << " 1 列目";
    QTest::newRow("inside line 2") << "abc\r\nde" << 6 << 0 << " 2 列目";
    QTest::newRow("full-width characters") << "あいう" << 2 << 0 << " 3 列目";
    // The mark belongs to the character before it: two code units lie before the caret but they
    // form one character, which makes column 2.
    QTest::newRow("combining mark") << "か\u3099き" << 2 << 0 << " 2 列目";
    // The symbol takes two code units and the letter one. Caret 3 is thus behind two characters,
    // which gives column 3 and not 4.
    QTest::newRow("surrogate pair") << "\U0001D11Ea" << 3 << 0 << " 3 列目";
    QTest::newRow("selection: its start") << "abcdef" << 1 << 4 << " 2 列目";
    // The longest display checks the width of the label more than the counting. Caret 123455 gives
    // 123456.
    QTest::newRow("six digits") << QString(200000, QLatin1Char('a')) << 123455 << 0 << " 123456 列目";
}

void tst_form1::columnDisplay()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, display);

    // The window has to be shown, because the label's width and place in the menu bar are measured
    // below.
    showForm();
    m_form->buffer().setText(text);
    m_form->buffer().setSelStart(selStart);
    m_form->buffer().setSelLength(selLength);
    QMetaObject::invokeMethod(m_form->findChild<QTimer *>(QStringLiteral("Timer2")), "timeout");

    QLabel *column = label("Label8");
    QCOMPARE(column->text(), display);
    QVERIFY(!column->toolTip().isEmpty());
    QCOMPARE(m_form->menuBar()->cornerWidget(Qt::TopRightCorner), column);
    // The whole text is readable inside the menu bar, whatever the text was at the bar's layout.
    QVERIFY(column->isVisible());
    // The bar gives its corner widget a width when it lays itself out. A text that grew afterwards
    // would be cut off unless the label asks for more room, so the text's width is compared with
    // the room inside the label.
    QVERIFY2(column->contentsRect().width() >= column->fontMetrics().horizontalAdvance(display),
             qPrintable(QString::number(column->width())));
    QVERIFY(m_form->menuBar()->rect().contains(column->geometry()));
}

void tst_form1::opensCentredWithDesignedInnerArea()
{
    showForm();

    // The designed size is that of the area inside the frame and below the menu and toolbar, so
    // the central widget is measured and not the window.
    const QWidget *client = m_form->centralWidget();
    QCOMPARE(client->size(), QSize(pixels(mainlayout::innerWidth, m_form->twipsPerPixelX()),
                                   pixels(mainlayout::innerHeight, m_form->twipsPerPixelY())));
    // Placed before the frame is known, so the centre may be off by half the frame.
    const QSize frame = m_form->frameGeometry().size() - m_form->geometry().size();
    const QPoint offCentre = m_form->frameGeometry().center() - m_form->screen()->availableGeometry().center();
    // Half the frame is the largest shift that centring without the frame can cause; the extra
    // pixel allows for rounding when sizes are odd.
    QVERIFY2(qAbs(offCentre.x()) <= frame.width() / 2 + 1 && qAbs(offCentre.y()) <= frame.height() / 2 + 1,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

void tst_form1::resizePlacesControlsInPixels()
{
    const QScreen *screen = m_form->screen();
    // An inch has 1440 twips, so 96 dots per inch give 15 twips per pixel. Both directions are
    // checked because their resolutions can differ.
    QCOMPARE(m_form->twipsPerPixelX(), 1440.0 / screen->logicalDotsPerInchX());
    QCOMPARE(m_form->twipsPerPixelY(), 1440.0 / screen->logicalDotsPerInchY());
    const double perX = m_form->twipsPerPixelX();
    showForm();
    const QWidget *client = m_form->centralWidget();
    const QWidget *status = m_form->findChild<QWidget *>(QStringLiteral("Text10"));
    const int bufferTop = text1()->geometry().top();
    // QRect::bottom() is the last row inside the rectangle, so this is one more than the real gap.
    // With a top of 50, a height of 400 and a client of 600, bottom is 449 and this value 151.
    const int belowBuffer = client->height() - text1()->geometry().bottom();

    // The buffer takes every change of the size; the rows below it move with the bottom.
    m_form->resize(800, 600);
    QTRY_COMPARE(client->width(), 800);
    // The side margins of 120 and 150 twips are 8 and 10 pixels at 15 twips each, which leaves a
    // width of 782. The final + 1 undoes the extra one in belowBuffer: 600 - 151 - 50 + 1 gives
    // 400 again.
    QCOMPARE(text1()->geometry(), QRect(pixels(120, perX), bufferTop, 800 - pixels(120, perX) - pixels(150, perX),
                                         client->height() - belowBuffer - bufferTop + 1));
    // The status line spans the full width without margins and keeps its height; only its top
    // moves.
    QCOMPARE(status->geometry(), QRect(0, client->height() - status->height(), 800, status->height()));

    // Too low for any buffer: springs back to where the buffer has no height left.
    m_form->resize(800, 20);
    QTRY_COMPARE(text1()->geometry().height(), 0);
    // The height at which the formula above gives zero. With a top of 50 and a belowBuffer of 151
    // that is 200, so the window returns to 200 and does not stay at the 20 it was asked for.
    QCOMPARE(client->height(), bufferTop + belowBuffer - 1);
    QCOMPARE(status->geometry().bottom(), client->height() - 1);
}

void tst_form1::resetSizeRefusedWhenMaximisedOrMinimised_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("minimised") << Qt::WindowMinimized;
}

void tst_form1::resetSizeRefusedWhenMaximisedOrMinimised()
{
    QFETCH(Qt::WindowState, state);

    showForm();
    m_form->setWindowState(state);
    // The window system may apply the state later, so it is awaited. The events after it carry the
    // final geometry, which has to be in place before it is remembered.
    QTRY_VERIFY(m_form->windowState() & state);
    QCoreApplication::processEvents();
    const QRect before = m_form->geometry();
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    entry("mnuResetSize")->trigger();

    const QList<platform::MessageRequest> messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text,
             QStringLiteral("最大化、もしくは最小化している状態から、初期の状態に戻すことはできません。"));
    QCOMPARE(messages[0].icon, MessageIcon::Stop);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(messages[0].title, QStringLiteral("Quillnote"));
    // A resize that was wrongly started could still be waiting in the queue, so the events are
    // handled before the geometry is compared.
    QCoreApplication::processEvents();
    QCOMPARE(m_form->geometry(), before);
    QVERIFY(m_form->windowState() & state);
}

void tst_form1::resetSizeSetsOuterSize()
{
    showForm();
    // A small size that differs from the reset size in both directions, so the command has real
    // work to do.
    m_form->resize(300, 200);
    QTRY_COMPARE(m_form->geometry().size(), QSize(300, 200));
    const QPoint position = m_form->frameGeometry().topLeft();

    entry("mnuResetSize")->trigger();

    // The reset size is that of the window with its frame, unlike the designed size at opening,
    // which is the inner area. It is therefore compared with frameGeometry.
    const QSize expected(pixels(mainlayout::resetWidth, m_form->twipsPerPixelX()),
                         pixels(mainlayout::resetHeight, m_form->twipsPerPixelY()));
    QTRY_COMPARE(m_form->frameGeometry().size(), expected);
    // Only the size is reset; a window that the user has moved stays where it is.
    QCOMPARE(m_form->frameGeometry().topLeft(), position);
}

// The menu belongs to the release of the right button, and only if the pointer is still over the
// text. Dragging out before letting go is the way to call it off.
void tst_form1::popupOpensOnRightRelease_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<bool>("opens");

    QTest::newRow("right release inside") << Qt::RightButton << true << true;
    QTest::newRow("right release outside") << Qt::RightButton << false << false;
    QTest::newRow("left button") << Qt::LeftButton << true << false;
}

void tst_form1::popupOpensOnRightRelease()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releaseInside);
    QFETCH(bool, opens);

    showForm();
    selectDefInAbcDef();
    // In a scrolling text control the mouse events arrive at the viewport, so sending them to
    // Text1 itself would miss the code under test.
    QWidget *viewport = text1()->viewport();
    const QPoint inside(20, 20);
    // Left of the viewport and below it, so the point lies outside in both directions.
    const QPoint outside(-20, viewport->height() + 20);

    QTest::mousePress(viewport, button, {}, inside);
    // Checked between press and release, since a menu opened by the press would look the same at
    // the end.
    QVERIFY(!m_form->popupMenu()->isVisible());
    QTest::mouseRelease(viewport, button, {}, releaseInside ? inside : outside);

    QCOMPARE(m_form->popupMenu()->isVisible(), opens);
    if (opens) {
        QCOMPARE(QApplication::activePopupWidget(), m_form->popupMenu());
        // The menu opens at the pointer, and a top-level widget has its position in screen
        // coordinates, hence the mapping.
        QCOMPARE(m_form->popupMenu()->pos(), viewport->mapToGlobal(inside));
    }
    // An open pop-up holds the mouse and keyboard, so it is closed before the test goes on; for
    // the rows without a menu this changes nothing.
    m_form->popupMenu()->close();
    // The pop-up's commands act on the selection, so the right button must keep it.
    if (button == Qt::RightButton)
        QCOMPARE(m_form->buffer().selText(), QStringLiteral("def"));
}

void tst_form1::alwaysOnTopToggles()
{
    showForm();
    QAction *topMost = entry("mnuTopMost");
    QVERIFY(!topMost->isChecked());
    QVERIFY(!(m_form->windowFlags() & Qt::WindowStaysOnTopHint));

    topMost->trigger();
    QVERIFY(topMost->isChecked());
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    // Changing the flags of a Qt window hides it, so the command has to show it again. Without
    // this check the window could disappear on the first use of the entry.
    QVERIFY(m_form->isVisible());

    topMost->trigger();
    QVERIFY(!topMost->isChecked());
    QVERIFY(!(m_form->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(m_form->isVisible());
}

// A player counts as usable when its value is neither empty nor exactly "NotUse". The last row
// shows that the comparison respects case: "notuse" is taken for a path.
void tst_form1::enablingRules_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("converter");
    QTest::addColumn<bool>("playerUsable");
    QTest::addColumn<bool>("converterUsable");

    QTest::newRow("nothing set") << "" << "" << false << false;
    QTest::newRow("player not used") << "NotUse" << "/opt/mid2mus.exe" << false << true;
    QTest::newRow("player path") << "/opt/Muse/Muse.exe" << "" << true << false;
    QTest::newRow("NotUse is exact") << "notuse" << "" << true << false;
}

void tst_form1::enablingRules()
{
    QFETCH(QString, player);
    QFETCH(QString, converter);
    QFETCH(bool, playerUsable);
    QFETCH(bool, converterUsable);

    // The same checks run for both ways in which the values can arrive; the route text in a
    // failure tells which of them went wrong.
    const auto check = [&](const char *route) {
        QVERIFY2(subMenu("mnuMuse")->menuAction()->isEnabled() == playerUsable, route);
        QVERIFY2(subMenu("mnuMid2mus")->menuAction()->isEnabled() == converterUsable, route);
        for (const char *key : {"MusePlay", "MuseReload", "MuseOption"})
            QVERIFY2(m_form->toolbarButton(QLatin1String(key))->isEnabled() == playerUsable, route);
        // The menu's play entries follow through their sub-menu; the pop-up's stay enabled.
        for (const char *name : {"mnuMusePlay", "mnuMuseReload", "mnuMusePlayCaret", "mnuMuseReloadCaret",
                                 "mnuMuseExport", "mnuMuseOption", "mnupop6", "mnupop7", "mnupop8", "mnupop9"})
            QVERIFY2(entry(name)->isEnabled(), route);
    };

    // The first route sets the values directly and applies the rules, without any settings file.
    appValues().playerPath = player;
    appValues().converterPath = converter;
    m_form->applyEnablingRules();
    check("program-wide values");

    // The opposite state first, so that load has to change every entry.
    appValues().playerPath = playerUsable ? QString() : QStringLiteral("/usr/bin/muse");
    appValues().converterPath = converterUsable ? QString() : QStringLiteral("/usr/bin/mid2mus");
    m_form->applyEnablingRules();
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("muse"), player);
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("midmus"), converter);
    m_form->load(QString());
    // load must copy the stored text as it is, including "NotUse", since other code compares
    // against that word.
    QCOMPARE(appValues().playerPath, player);
    QCOMPARE(appValues().converterPath, converter);
    check("settings at load");
}

void tst_form1::loadShowsTitleAndStatusLine_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("date");

    // The dates show a year of two digits and leading zeros: 2002 becomes 02 and July 07. The
    // clock of the test platform supplies them, so the result does not depend on the day of the
    // run.
    QTest::newRow("2002-07-15") << QDate(2002, 7, 15) << "02/07/15";
    QTest::newRow("2019-12-03") << QDate(2019, 12, 3) << "19/12/03";
}

void tst_form1::loadShowsTitleAndStatusLine()
{
    QFETCH(QDate, today);
    QFETCH(QString, date);

    m_platform->clock.date = today;
    // Cleared first, so that the modified flag found at the end can only come from load.
    m_form->document().setModified(false);

    m_form->load(QString());

    QCOMPARE(m_form->windowTitle(), QStringLiteral("Quillnote --無題"));
    QCOMPARE(m_form->findChild<QLineEdit *>(QStringLiteral("Text11"))->text(), QStringLiteral("無題"));
    const QString status = m_form->findChild<QLineEdit *>(QStringLiteral("Text10"))->text();
    const QString head = QStringLiteral(" -Quillnote- Ver2.10");
    const QString tail = QStringLiteral("    ") + date;
    QVERIFY2(status.startsWith(head), qPrintable(status));
    QVERIFY2(status.endsWith(tail), qPrintable(status));
    // The middle part is what remains between the fixed head and tail. Both were verified before,
    // so the cut is exact.
    const QString credit = status.mid(head.size(), status.size() - head.size() - tail.size());
    // The wording is left open, but it must hold something and must not end in a space. That way
    // exactly four spaces stand before the date.
    QVERIFY2(!credit.trimmed().isEmpty() && !credit.endsWith(QLatin1Char(' ')), qPrintable(status));
    QVERIFY(m_form->document().isModified());
    QVERIFY(entry("mnuUwagaki")->isEnabled());
}

// Positions and sizes are in twips. At 15 twips to the pixel, 3000 is 200 pixels and a width of
// 9000 is 600. Only state 0 applies a stored placement; state 2 maximises instead, and the others
// leave the designed one.
void tst_form1::loadRestoresPlacement_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("normal") << "0" << 3000 << 9000 << true << false;
    QTest::newRow("minimised") << "1" << 3000 << 9000 << false << false;
    QTest::newRow("maximised") << "2" << 3000 << 9000 << false << true;
    QTest::newRow("missing") << "" << 3000 << 9000 << false << false;
    // What nobody could see or take hold of opens as designed.
    QTest::newRow("zero width") << "0" << 3000 << 0 << false << false;
    QTest::newRow("negative width") << "0" << 3000 << -9000 << false << false;
    // A left edge of 40000 twips is about 2667 pixels at that scale, beyond the screen used by the
    // test.
    QTest::newRow("far off the screen") << "0" << 40000 << 9000 << false << false;
    // The left edge is at -300 pixels and the width is 600, so the right half of the title bar can
    // still be grabbed and the placement is kept.
    QTest::newRow("half off the screen, title bar on it") << "0" << -4500 << 9000 << true << false;
}

void tst_form1::loadRestoresPlacement()
{
    QFETCH(QString, state);
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(bool, applied);
    QFETCH(bool, maximised);

    WriteSetting(windowSection, QStringLiteral("WindowState"), state);
    WriteSetting(windowSection, QStringLiteral("top"), QStringLiteral("1500"));
    WriteSetting(windowSection, QStringLiteral("left"), QString::number(left));
    WriteSetting(windowSection, QStringLiteral("height"), QStringLiteral("6000"));
    WriteSetting(windowSection, QStringLiteral("width"), QString::number(width));
    // Taken before load, as this is the placement that has to survive whenever the stored one is
    // turned down.
    const QRect designed = m_form->frameGeometry();

    m_form->load(QString());

    const double perX = m_form->twipsPerPixelX();
    const double perY = m_form->twipsPerPixelY();
    const QRect stored(pixels(left, perX), pixels(1500, perY), pixels(width, perX), pixels(6000, perY));
    QCOMPARE(bool(m_form->windowState() & Qt::WindowMaximized), maximised);
    // The size of a maximised window is up to the window system, so only its state is checked.
    if (!maximised)
        QCOMPARE(m_form->frameGeometry(), applied ? stored : designed);
}

// The name decides for the whole section: without it the size, bold and italic values are ignored
// too, although they are valid. The point size of that row is never compared.
void tst_form1::loadRestoresFontOnlyWithName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("italic");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<double>("pointSize");

    QTest::newRow("every key") << "DejaVu Serif" << "13.5" << "True" << "True" << true << 13.5;
    QTest::newRow("plain") << "DejaVu Sans Mono" << "9" << "False" << "False" << true << 9.0;
    QTest::newRow("no name") << "" << "20" << "True" << "True" << false << 0.0;
}

void tst_form1::loadRestoresFontOnlyWithName()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, bold);
    QFETCH(QString, italic);
    QFETCH(bool, applied);
    QFETCH(double, pointSize);

    WriteSetting(fontSection, QStringLiteral("Name"), name);
    WriteSetting(fontSection, QStringLiteral("Size"), size);
    WriteSetting(fontSection, QStringLiteral("Bold"), bold);
    WriteSetting(fontSection, QStringLiteral("Italic"), italic);
    // Remembered before load, for the row in which nothing may change.
    const QFont before = m_form->buffer().font();

    m_form->load(QString());

    const QFont font = m_form->buffer().font();
    if (!applied) {
        QCOMPARE(font, before);
        return;
    }
    QCOMPARE(font.family(), name);
    QCOMPARE(font.pointSizeF(), pointSize);
    // The settings hold the words True and False, and the comparison turns them into the flags
    // expected of the font.
    QCOMPARE(font.bold(), bold == QLatin1String("True"));
    QCOMPARE(font.italic(), italic == QLatin1String("True"));
}

// An empty setting means device 0, while a stored number is taken over as text.
void tst_form1::loadDefaultsMidiDevice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("number");

    QTest::newRow("empty") << "" << "0";
    QTest::newRow("device 3") << "3" << "3";
}

void tst_form1::loadDefaultsMidiDevice()
{
    QFETCH(QString, stored);
    QFETCH(QString, number);

    WriteSetting(QStringLiteral("MIDI-Device"), QStringLiteral("MIDI-num"), stored);
    // The value 7 is neither of the expected results, so a load that leaves the old number in
    // place fails in both rows.
    appValues().midiDeviceNumber = QStringLiteral("7");

    m_form->load(QString());

    QCOMPARE(appValues().midiDeviceNumber, number);
}

// These tests create widgets, so they need a full QApplication, which this macro sets up before
// running the slots.
QTEST_MAIN(tst_form1)
#include "tst_form1.moc"
