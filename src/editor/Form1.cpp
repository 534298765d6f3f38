// The main window: controls, layout, timers and the commands it carries out itself.
#include "editor/Form1.h"

#include "app/AboutBox.h"
#include "aids/frmFing.h"
#include "aids/frmHCopy.h"
#include "aids/frmSGSD.h"
#include "aids/frmReplace.h"
#include "aids/frmTabGuitar.h"
#include "app/AppValues.h"
#include "app/Settings.h"
#include "app/Version.h"
#include "editor/BufferView.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/FileNameBox.h"
#include "editor/MainLayout.h"
#include "editor/SearchJump.h"
#include "editor/TagColouring.h"
#include "editor/ToolbarIcons.h"
#include "files/frmPlayList.h"
#include "midi/frmDrum.h"
#include "midi/frmNeiro.h"
#include "player/MuseConversion.h"
#include "player/MusePlayer.h"
#include "player/frmMuseOption.h"
#include "platform/Platform.h"
#include "settings/frmColor.h"
#include "settings/frmOption.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace {

// Caption of the message boxes shown from here; the window title in load() spells the name out for
// itself.
const QString programTitle = QStringLiteral("Quillnote");

// Turns a rectangle in twips into pixels. At 15 twips per pixel a left edge of 300 becomes 20.
// Position and size are rounded separately, so a right edge can land one pixel away from where
// rounding the edge itself would put it.
QRect toPixels(const QRect &twips, double perPixelX, double perPixelY)
{
    return QRect(qRound(twips.left() / perPixelX), qRound(twips.top() / perPixelY),
                 qRound(twips.width() / perPixelX), qRound(twips.height() / perPixelY));
}

// A setting that is empty or not a whole number gives nullopt, which is kept apart from a stored
// 0, so the caller can fall back to the value it already has.
std::optional<int> settingNumber(const QString &section, const QString &key)
{
    bool ok = false;
    const int value = ReadSetting(section, key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Writes a size without trailing zeros: 9 goes from "9.0000" by "9." to "9", and 10.5 from
// "10.5000" to "10.5". The four decimals put a point in every finite number, so the loop stops
// there at the latest and the zero of a 10 survives. A font sized in pixels has the point size -1;
// that is written as "-1", which restoreFont() passes over.
QString pointSizeText(double size)
{
    QString text = QString::number(size, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The spelling matters: restoreFont() compares with exactly "True" and takes everything else as
// off.
QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Builds a complete window with default size and place. The stored settings and the file of the
// command line come in later, through load().
Form1::Form1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // The order is fixed. The commands need the buffer and the boxes made by createControls(); the
    // menus, toolbar and popup look into the command table while they bind their entries, so an
    // entry bound before the table is filled would stay disabled; the enabling rules need both the
    // menus and the toolbar.
    createControls();
    createCommands();
    createMenus();
    createToolbar();
    createBufferPopup();
    applyEnablingRules();

    // The clipboard is looked at once a second, so the Paste entry can lag behind it by up to that
    // time.
    m_pasteTimer = new QTimer(this);
    m_pasteTimer->setObjectName(QStringLiteral("Timer1"));
    m_pasteTimer->setInterval(1000);
    connect(m_pasteTimer, &QTimer::timeout, this, &Form1::UpdatePasteMenu);
    m_pasteTimer->start();

    // The line number is polled as well, about three times a second. The label is empty until the
    // first tick.
    m_lineTimer = new QTimer(this);
    m_lineTimer->setObjectName(QStringLiteral("Timer2"));
    m_lineTimer->setInterval(300);
    connect(m_lineTimer, &QTimer::timeout, this, &Form1::updateLineDisplay);
    m_lineTimer->start();

    // The main window's own size includes the menu bar, so the bar's height is added to the inner
    // height, which is thus left whole for the controls below it.
    const double perX = twipsPerPixelX();
    const double perY = twipsPerPixelY();
    resize(qRound(mainlayout::innerWidth / perX),
           qRound(mainlayout::innerHeight / perY) + menuBar()->sizeHint().height());
    // Uses the size just set, so it has to follow the resize. The frame is not counted in, as
    // rect() is the inner area.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

Form1::~Form1() = default;

// Creates the controls as children of one client widget, which deletes them with itself. No
// positions are given here: there is no Qt layout, and LayoutMainWindow() sets every visible
// control's geometry by hand.
void Form1::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // The toolbar is a plain child of the client area and is not given to addToolBar(), so
    // QMainWindow does not place it and LayoutMainWindow() can.
    m_toolbar = new QToolBar(client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));

    m_view = new BufferView(client);
    m_view->setObjectName(QStringLiteral("Text1"));
    m_view->setAccessibleName(QStringLiteral("MUSE"));
    m_buffer = new EditBuffer(m_view);
    // The popup does not exist yet at this point. The lambda reads m_popup when the signal comes,
    // by which time createBufferPopup() has set it.
    connect(m_view, &BufferView::popupRequested, this, [this](const QPoint &at) { m_popup->popup(at); });

    m_label4 = new QLabel(QStringLiteral("FileName:"), client);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_nameBox = new FileNameBox(client);
    m_nameBox->setObjectName(QStringLiteral("Text11"));
    m_nameBox->setText(Document::untitledName());
    // Gives the read-only box the window's background in place of the white of an input field. The
    // same palette is used again for the status line below.
    QPalette menuColours = m_nameBox->palette();
    menuColours.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_nameBox->setPalette(menuColours);
    m_label4->setBuddy(m_nameBox);
    connect(m_nameBox, &FileNameBox::fileDropped, this, &Form1::onFileDropped);

    m_label3 = new QLabel(QStringLiteral("Size:"), client);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_sizeLabel = new QLabel(client);
    m_sizeLabel->setObjectName(QStringLiteral("Label2"));
    m_sizeLabel->setFrameShape(QFrame::Panel);
    m_sizeLabel->setFrameShadow(QFrame::Sunken);
    m_sizeLabel->setToolTip(QStringLiteral("現在編集中のファイルサイズが表示されます。"));
    m_label3->setBuddy(m_sizeLabel);

    m_lineLabel = new QLabel(client);
    m_lineLabel->setObjectName(QStringLiteral("Label7"));
    m_lineLabel->setFrameShape(QFrame::Panel);
    m_lineLabel->setFrameShadow(QFrame::Sunken);
    m_lineLabel->setToolTip(QStringLiteral("現在の行数が表示されます。"));

    m_jumpButton = new QPushButton(QStringLiteral("jump"), client);
    m_jumpButton->setObjectName(QStringLiteral("Command20"));

    m_statusLine = new QLineEdit(client);
    m_statusLine->setObjectName(QStringLiteral("Text10"));
    m_statusLine->setReadOnly(true);
    m_statusLine->setAlignment(Qt::AlignCenter);
    m_statusLine->setPalette(menuColours);
    // Keeps the status line out of the tab order and lets a click on it leave the focus where it
    // was.
    m_statusLine->setFocusPolicy(Qt::NoFocus);

    // The three controls from here on are hidden and get no place in LayoutMainWindow(). The
    // scratch text is handed to the document and to the wizard, and the version box supplies the
    // version shown by load().
    m_scratch = new QPlainTextEdit(client);
    m_scratch->setObjectName(QStringLiteral("Text2"));
    m_scratch->hide();
    m_versionText = new QLineEdit(quill::versionText(), client);
    m_versionText->setObjectName(QStringLiteral("verText"));
    m_versionText->hide();
    m_converterBox = new QLineEdit(client);
    m_converterBox->setObjectName(QStringLiteral("mid2mus"));
    m_converterBox->hide();
}

// Fills the table that maps a command name to what it does, then makes the search and the document
// those commands work on. Menu entries, toolbar buttons and the popup know a command by its name
// alone, so a name changed here must be changed in all of them, or the entry is disabled when it
// is bound.
void Form1::createCommands()
{
    // Wraps a document command so that the display colours are applied after it. The command's
    // result is not looked at, so the colouring runs even when the command changed nothing. Save
    // is entered without this wrapper.
    auto afterDocument = [this](auto command) {
        return [this, command] {
            (m_document->*command)();
            afterDocumentCommand();
        };
    };
    // The lambdas hold only the window and read m_document and m_search when they run, which is
    // why both may be created further down. Entries that use exec() block until their dialog
    // closes, while the showModeless() ones leave the editor usable beside it.
    m_commands = {
        {QStringLiteral("New"), afterDocument(&Document::NewDocument)},
        {QStringLiteral("Open"), afterDocument(&Document::OpenDocument)},
        {QStringLiteral("Save"), [this] { m_document->SaveDocument(); }},
        {QStringLiteral("SaveAs"), afterDocument(&Document::SaveDocumentAs)},
        {QStringLiteral("End"), [this] { close(); }},
        {QStringLiteral("Undo"), [this] { Undo(); }},
        {QStringLiteral("Cut"), [this] { Cut(); }},
        {QStringLiteral("Copy"), [this] { Copy(); }},
        {QStringLiteral("Paste"), [this] { Paste(); }},
        {QStringLiteral("SelectAll"), [this] { SelectAll(); }},
        {QStringLiteral("Option"), [this] { showOptions(); }},
        {QStringLiteral("TopMost"), [this] { toggleAlwaysOnTop(); }},
        {QStringLiteral("TagHelp"), [this] { openHelpFile(QStringLiteral("taghelp.html")); }},
        {QStringLiteral("Font"), [this] { ChooseFont(); }},
        {QStringLiteral("ResetSize"), [this] { ResetSize(); }},
        {QStringLiteral("Help"), [this] { openHelpFile(QStringLiteral("quillhelp.html")); }},
        {QStringLiteral("Readme"), [this] { openHelpFile(QStringLiteral("Readme.txt")); }},
        {QStringLiteral("Version"), [this] { showAbout(); }},
        {QStringLiteral("Search"), [this] { m_search->SearchText(); }},
        {QStringLiteral("NextSearch"), [this] { m_search->SearchNext(); }},
        {QStringLiteral("SearchHEAD"), [this] { m_search->JumpToHead(); }},
        {QStringLiteral("JumpLine"), [this] { m_search->JumpToLine(); }},
        {QStringLiteral("ColourTags"), [this] { colouring::ColourTags(*m_buffer, this); }},
        {QStringLiteral("Colour"), [this] { showColours(); }},
        {QStringLiteral("MusePlay"), [this] { MusePlayer(*m_buffer, this).PlayInMuse(); }},
        {QStringLiteral("MuseReload"), [this] { MusePlayer(*m_buffer, this).ReloadInMuse(); }},
        {QStringLiteral("MuseOption"), [this] { frmMuseOption(this).exec(); }},
        {QStringLiteral("MuseExport"), [this] { ExportMuseToMidi(this); }},
        {QStringLiteral("MidiToMuse"), [this] { ConvertMidiToMuse(this); }},
        {QStringLiteral("Neiro"), [this] { frmNeiro::showModeless(this); }},
        {QStringLiteral("Drum"), [this] { frmDrum::showModeless(this); }},
        {QStringLiteral("TagCopy"), [this] { frmHCopy::showModeless(this); }},
        {QStringLiteral("TabGuitar"), [this] { frmTabGuitar::showModeless(this); }},
        {QStringLiteral("Fing"), [this] { frmFing::showModeless(this, *m_buffer); }},
        {QStringLiteral("MuseBrowzer"), [this] { frmPlayList::showModeless(*this); }},
        // The menu entry starts the wizard alone; the toolbar button colours the result too.
        {QStringLiteral("Wizard"), [this] { startWizard(); }},
        {QStringLiteral("TempNew"), [this] {
             startWizard();
             afterDocumentCommand();
         }},
        {QStringLiteral("Replace"), [this] { frmReplace::showModeless(this, *m_buffer); }},
    };
    m_search = std::make_unique<SearchJump>(*m_buffer, this);
    m_jumpButton->setEnabled(true);
    connect(m_jumpButton, &QPushButton::clicked, this, [this] { runCommand(QStringLiteral("JumpLine")); });

    DocumentWidgets widgets;
    widgets.window = this;
    widgets.buffer = m_buffer;
    widgets.scratch = m_scratch;
    widgets.nameBox = m_nameBox;
    widgets.sizeLabel = m_sizeLabel;
    // The document takes this action in its constructor, so it is made here, ahead of the menus;
    // createMenus() only puts it into the File menu. It does not go through bindCommand(), so its
    // enabled state is not set from the command table, unlike that of the toolbar's Save button,
    // which is a separate action.
    m_saveEntry = new QAction(QStringLiteral("上書き保存(&S)"), this);
    m_saveEntry->setObjectName(QStringLiteral("mnuUwagaki"));
    widgets.saveAction = m_saveEntry;
    m_document = new Document(widgets, this);
}

bool Form1::hasCommand(const QString &name) const
{
    return m_commands.contains(name);
}

// An unknown name does nothing. The lookup uses constFind() because the index operator of a Qt map
// would add an empty entry for it, and hasCommand() would then report the name as known.
void Form1::runCommand(const QString &name)
{
    const auto command = m_commands.constFind(name);
    if (command != m_commands.constEnd())
        (*command)();
}

// Ties an action to a command name. Whether the command exists is checked once, here, but the
// command itself is looked up anew at each trigger. The lambda keeps its own copy of the name,
// since the reference passed in may not outlive this call.
void Form1::bindCommand(QAction *action, const QString &command)
{
    action->setEnabled(hasCommand(command));
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    m_boundActions.append({action, command});
}

// Adds one entry that runs a named command. The menu owns the returned action, so callers keep the
// pointer only if they change the entry later. An empty key sequence means no shortcut.
QAction *Form1::menuEntry(QMenu *menu, const QString &objectName, const QString &caption,
                          const QString &command, const QKeySequence &shortcut)
{
    auto *action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    bindCommand(action, command);
    return action;
}

// Builds the menu bar. The few menus and entries kept in members are those whose state changes
// later: the Muse and converter submenus in applyEnablingRules(), Paste in UpdatePasteMenu() and
// the always-on-top entry in toggleAlwaysOnTop().
void Form1::createMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QMenu *newMenu = file->addMenu(QStringLiteral("新規作成(&N)"));
    newMenu->setObjectName(QStringLiteral("mnuNewMenu"));
    menuEntry(newMenu, QStringLiteral("mnuNew"), QStringLiteral("普通に新規作成(&N)"), QStringLiteral("New"));
    // Ctrl+N belongs to the template entry and plain New has no key. Qt treats a key shared by two
    // active entries as ambiguous and triggers neither, so a shortcut may be given out only once
    // in this window.
    menuEntry(newMenu, QStringLiteral("mnuTemplate"), QStringLiteral("テンプレートを使用する(推奨)(&S)"),
              QStringLiteral("Wizard"), QKeySequence(Qt::CTRL | Qt::Key_N));
    menuEntry(file, QStringLiteral("mnuOpen"), QStringLiteral("開く(&O)"), QStringLiteral("Open"),
              QKeySequence(Qt::CTRL | Qt::Key_O));
    menuEntry(file, QStringLiteral("mnuBrowzer"), QStringLiteral("Muse Browzer(&B)"),
              QStringLiteral("MuseBrowzer"), QKeySequence(Qt::CTRL | Qt::Key_M));
    file->addAction(m_saveEntry);
    m_saveEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_saveEntry, &QAction::triggered, this, [this] { runCommand(QStringLiteral("Save")); });
    menuEntry(file, QStringLiteral("mnuSaveAs"), QStringLiteral("作成中のﾌｧｲﾙを保存(&A)"), QStringLiteral("SaveAs"));
    file->addSeparator();
    m_museMenu = file->addMenu(QStringLiteral("Museを使用して...(&M)"));
    m_museMenu->setObjectName(QStringLiteral("mnuMuse"));
    menuEntry(m_museMenu, QStringLiteral("mnuMusePlay"), QStringLiteral("作成中のﾌｧｲﾙをMUSEで再生(&P)"),
              QStringLiteral("MusePlay"), QKeySequence(Qt::CTRL | Qt::Key_E));
    menuEntry(m_museMenu, QStringLiteral("mnuMuseReload"), QStringLiteral("作成中のﾌｧｲﾙをMUSEで再生（ﾘﾛｰﾄﾞ）(&R)"),
              QStringLiteral("MuseReload"), QKeySequence(Qt::CTRL | Qt::Key_R));
    menuEntry(m_museMenu, QStringLiteral("mnuMuseExport"), QStringLiteral("既存のMUSEﾌｧｲﾙをMIDIﾌｧｲﾙにｴｸｽﾎﾟｰﾄ (&M)"),
              QStringLiteral("MuseExport"));
    m_museMenu->addSeparator();
    menuEntry(m_museMenu, QStringLiteral("mnuMuseOption"), QStringLiteral("Muse再生オプション(&O)"),
              QStringLiteral("MuseOption"));
    m_converterMenu = file->addMenu(QStringLiteral("mid2musを使用して...(&U)"));
    m_converterMenu->setObjectName(QStringLiteral("mnuMid2mus"));
    menuEntry(m_converterMenu, QStringLiteral("mnuMidiToMuse"), QStringLiteral("既存のMIDIﾌｧｲﾙ→MUSEﾌｧｲﾙ変換(&I)"),
              QStringLiteral("MidiToMuse"));
    file->addSeparator();
    menuEntry(file, QStringLiteral("mnuEnd"), QStringLiteral("QUILLの終了(&E)"), QStringLiteral("End"));

    QMenu *edit = bar->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // Undo, Cut, Copy and Paste get no shortcut here, since a plain-text edit already handles the
    // usual keys for them while it has the focus.
    menuEntry(edit, QStringLiteral("mnuUndo"), QStringLiteral("やり直し(&Z)"), QStringLiteral("Undo"));
    edit->addSeparator();
    menuEntry(edit, QStringLiteral("mnuCut"), QStringLiteral("切り取り(&T)"), QStringLiteral("Cut"));
    menuEntry(edit, QStringLiteral("mnuCopy"), QStringLiteral("コピー(&C)"), QStringLiteral("Copy"));
    m_pasteEntry = menuEntry(edit, QStringLiteral("mnuPaste"), QStringLiteral("貼り付け(&P)"), QStringLiteral("Paste"));
    edit->addSeparator();
    menuEntry(edit, QStringLiteral("mnuSelectAll"), QStringLiteral("すべて選択(&A)"), QStringLiteral("SelectAll"),
              QKeySequence(Qt::CTRL | Qt::Key_A));

    QMenu *settings = bar->addMenu(QStringLiteral("設定(&C)"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    menuEntry(settings, QStringLiteral("mnuOption"), QStringLiteral("詳細設定(&O)"), QStringLiteral("Option"));
    settings->addSeparator();
    menuEntry(settings, QStringLiteral("mnuColor"), QStringLiteral("表示色の設定(&C)"), QStringLiteral("Colour"));
    menuEntry(settings, QStringLiteral("mnuTagIrowake"), QStringLiteral("タグの色分け(&T)"), QStringLiteral("ColourTags"),
              QKeySequence(Qt::CTRL | Qt::Key_D));
    settings->addSeparator();
    m_topMostEntry = menuEntry(settings, QStringLiteral("mnuTopMost"), QStringLiteral("常に手前に表示(&A)"),
                               QStringLiteral("TopMost"));
    m_topMostEntry->setCheckable(true);

    QMenu *tags = bar->addMenu(QStringLiteral("標準タグコピー(&H)"));
    tags->setObjectName(QStringLiteral("mnuTags"));
    menuEntry(tags, QStringLiteral("mnuTagCopy"), QStringLiteral("タグコピー(&T)"), QStringLiteral("TagCopy"));
    menuEntry(tags, QStringLiteral("mnuTabGuitar"), QStringLiteral("タブ譜で入力(&B)"), QStringLiteral("TabGuitar"));
    tags->addSeparator();
    menuEntry(tags, QStringLiteral("mnuTagHelp"), QStringLiteral("タグについてのヘルプ(&H)"), QStringLiteral("TagHelp"));

    QMenu *tools = bar->addMenu(QStringLiteral("ツール(&T)"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    menuEntry(tools, QStringLiteral("mnuNeiro"), QStringLiteral("音色リスト(&N)"), QStringLiteral("Neiro"));
    menuEntry(tools, QStringLiteral("mnuDrum"), QStringLiteral("ドラムリスト(&D)"), QStringLiteral("Drum"));
    tools->addSeparator();
    menuEntry(tools, QStringLiteral("mnuSearch"), QStringLiteral("文字列の検索(&S)"), QStringLiteral("Search"),
              QKeySequence(Qt::CTRL | Qt::Key_F));
    menuEntry(tools, QStringLiteral("mnuSearchNext"), QStringLiteral("次を検索(&E)"), QStringLiteral("NextSearch"),
              QKeySequence(Qt::Key_F3));
    menuEntry(tools, QStringLiteral("mnuReplace"), QStringLiteral("文字列の置換(&R)"), QStringLiteral("Replace"));
    menuEntry(tools, QStringLiteral("mnuFing"), QStringLiteral("FINGコマンド変換(&F)"), QStringLiteral("Fing"));
    menuEntry(tools, QStringLiteral("mnuFont"), QStringLiteral("フォントの変更(&O)"), QStringLiteral("Font"));
    tools->addSeparator();
    menuEntry(tools, QStringLiteral("mnuJumpHead"), QStringLiteral("*HEADに飛ぶ(&H)"), QStringLiteral("SearchHEAD"),
              QKeySequence(Qt::Key_F4));
    menuEntry(tools, QStringLiteral("mnuJumpLine"), QStringLiteral("指定した行番号にジャンプ(&J)"),
              QStringLiteral("JumpLine"), QKeySequence(Qt::Key_F5));
    tools->addSeparator();
    menuEntry(tools, QStringLiteral("mnuResetSize"), QStringLiteral("初期サイズに戻す(&I)"), QStringLiteral("ResetSize"));

    QMenu *help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    menuEntry(help, QStringLiteral("mnuHelp"), QStringLiteral("ヘルプ(IE4.0以上が必要) (&H)"), QStringLiteral("Help"));
    menuEntry(help, QStringLiteral("mnuReadme"), QStringLiteral("はじめにお読みください(&R)"), QStringLiteral("Readme"));
    menuEntry(help, QStringLiteral("mnuVersion"), QStringLiteral("バージョン情報(&V)"), QStringLiteral("Version"));
}

// Builds the toolbar from a table in display order. One key serves as command name, icon name and
// object name, so toolbarButton() can find a button by its command.
void Form1::createToolbar()
{
    struct Button {
        const char *key;
        const char *tooltip;
    };
    static const Button buttons[] = {
        {"New", "新規作成"}, {"TempNew", "テンプレートを使用して新規作成"}, {"Open", "開く"},
        {"MuseBrowzer", "Muse Browzerの起動"}, {"Save", "上書き保存"}, {nullptr, nullptr},
        {"MusePlay", "Museで再生"}, {"MuseReload", "Museで再生（リロード）"}, {"MuseOption", "Museオプション"},
        {nullptr, nullptr}, {"Undo", "やり直し"}, {nullptr, nullptr}, {"Cut", "切り取り"},
        {"Copy", "ｺﾋﾟｰ"}, {"Paste", "貼り付け"}, {nullptr, nullptr}, {"Option", "詳細設定"},
        {nullptr, nullptr}, {"TagCopy", "標準タグコピー"}, {nullptr, nullptr}, {"Search", "検索"},
        {"NextSearch", "次を検索"}, {"Replace", "文字列の置き換え"}, {"SearchHEAD", "HEADを抽出"},
        {nullptr, nullptr}, {"Help", "ヘルプ"}, {"Version", "バージョン情報"},
    };
    // A null key marks a separator. The captions go through fromUtf8() because they hold Japanese
    // text, which a Latin-1 conversion would garble.
    for (const Button &button : buttons) {
        if (!button.key) {
            m_toolbar->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(button.key);
        QAction *action = m_toolbar->addAction(toolbarIcon(key, style()), QString::fromUtf8(button.tooltip));
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(button.tooltip));
        bindCommand(action, key);
    }
}

// Finds a button by its command name, or returns null. Separators are in the list too, but they
// have no object name and so match no key.
QAction *Form1::toolbarButton(const QString &key) const
{
    const QList<QAction *> actions = m_toolbar->actions();
    for (QAction *action : actions) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

// Builds the context menu that the text view asks for by popupRequested. Its entries run the same
// commands as the menu bar.
void Form1::createBufferPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnupop"));
    struct Entry {
        const char *caption;
        const char *command;
    };
    static const Entry entries[] = {
        {"やり直し(&Z)", "Undo"}, {nullptr, nullptr}, {"切り取り(&T)", "Cut"}, {"コピー(&C)", "Copy"},
        {"貼り付け(&P)", "Paste"}, {nullptr, nullptr}, {"すべて選択(&A)", "SelectAll"}, {nullptr, nullptr},
        {"MUSEで再生(&L)", "MusePlay"}, {"MUSEで再生（ﾘﾛｰﾄﾞ）(&R)", "MuseReload"}, {nullptr, nullptr},
        {"タグの色分け(&T)", "ColourTags"}, {"文字列の検索(&S)", "Search"}, {"フォントの変更(&O)", "Font"},
    };
    int number = 0;
    for (const Entry &entry : entries) {
        if (!entry.caption) {
            m_popup->addSeparator();
            continue;
        }
        // Separators take no number: Undo is mnupop1, Cut after the first separator is mnupop2,
        // and Font at the end is mnupop10. A new entry in the middle renumbers those after it. No
        // shortcuts are passed, as the menu bar already holds them.
        menuEntry(m_popup, QStringLiteral("mnupop%1").arg(++number), QString::fromUtf8(entry.caption),
                  QString::fromUtf8(entry.command));
    }
}

// Matches the menus and buttons to the programs that are set up. It can run any number of times,
// and has to run again after the values behind playerUsable() and converterUsable() change, as
// load() and the options dialog do.
void Form1::applyEnablingRules()
{
    const AppValues &values = appValues();
    // Disabling a submenu's own action greys out the submenu as a whole, so its entries need no
    // change.
    m_museMenu->menuAction()->setEnabled(values.playerUsable());
    m_converterMenu->menuAction()->setEnabled(values.converterUsable());
    // These names must stay in the button table of createToolbar(): toolbarButton() gives null for
    // a name it does not find, and the result is used directly.
    for (const char *key : {"MusePlay", "MuseReload", "MuseOption"}) {
        const QString name = QString::fromLatin1(key);
        toolbarButton(name)->setEnabled(values.playerUsable() && hasCommand(name));
    }
}

// An inch has 1440 twips, so 96 dots per inch give 15 twips per pixel and 144 give 10. Without a
// screen 96 is assumed. The vertical value is computed separately because a screen's two
// resolutions can differ.
double Form1::twipsPerPixelX() const
{
    const QScreen *screen = this->screen();
    return 1440.0 / (screen ? screen->logicalDotsPerInchX() : 96.0);
}

double Form1::twipsPerPixelY() const
{
    const QScreen *screen = this->screen();
    return 1440.0 / (screen ? screen->logicalDotsPerInchY() : 96.0);
}

// Second half of the start: shows the title and status line, reads the settings, restores place
// and font, then opens the file named on the command line or colours the text as it stands.
void Form1::load(const QString &commandLine)
{
    setWindowTitle(QStringLiteral("Quillnote --") + m_nameBox->text());
    m_statusLine->setText(QStringLiteral(" -Quillnote- Ver") + m_versionText->text()
                          + QStringLiteral(" by the Quillnote developers    ")
                          + platform::clock().today().toString(QStringLiteral("yy/MM/dd")));

    // A reference, so the settings land in the shared values that applyEnablingRules() reads. The
    // command prefix is built from the player path and must be set after it.
    AppValues &values = appValues();
    values.playerPath = ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse"));
    values.playerCommandPrefix = buildPlayerCommandPrefix(values.playerPath);
    values.converterPath = ReadSetting(QStringLiteral("Muse"), QStringLiteral("midmus"));
    values.startFolder = ReadSetting(QStringLiteral("Muse"), QStringLiteral("directory"));
    values.midiDeviceNumber = ReadSetting(QStringLiteral("MIDI-Device"), QStringLiteral("MIDI-num"));

    restorePlacement();
    restoreFont();
    if (values.midiDeviceNumber.isEmpty())
        values.midiDeviceNumber = QStringLiteral("0");
    // The constructor applied these rules before the paths were read, so they are applied again
    // now.
    applyEnablingRules();
    // Comes before the command-line file is loaded, so that whatever the load does to the flag is
    // what remains.
    m_document->setModified(true);

    // The whole command line is taken as a single path. Quotes are removed wherever they stand and
    // spaces are kept, so "my song.mus" in quotes becomes my song.mus without them.
    QString path = commandLine;
    path.remove(QLatin1Char('"'));
    if (!path.isEmpty())
        m_document->loadCommandLineFile(path);
    else
        colouring::ColourTags(*m_buffer, this);
}

// Reads back what storePlacementAndFont() wrote. State 2 maximises and ignores the stored numbers,
// and 0 restores them. Anything else, such as 1 for a window closed while minimised or no setting
// at all, keeps the placement of the constructor.
void Form1::restorePlacement()
{
    const QString state = ReadSetting(QStringLiteral("Window"), QStringLiteral("WindowState"));
    if (state == QLatin1String("2")) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    if (state != QLatin1String("0"))
        return;
    const auto top = settingNumber(QStringLiteral("Window"), QStringLiteral("top"));
    const auto left = settingNumber(QStringLiteral("Window"), QStringLiteral("left"));
    const auto height = settingNumber(QStringLiteral("Window"), QStringLiteral("height"));
    const auto width = settingNumber(QStringLiteral("Window"), QStringLiteral("width"));
    // Each stored number stands alone, and a missing one is replaced by the window's present
    // value. At 15 twips per pixel a stored left of 3000 puts the frame at 200.
    const QRect frame = frameGeometry();
    const QRect outer(left ? qRound(*left / twipsPerPixelX()) : frame.x(),
                      top ? qRound(*top / twipsPerPixelY()) : frame.y(),
                      width ? qRound(*width / twipsPerPixelX()) : frame.width(),
                      height ? qRound(*height / twipsPerPixelY()) : frame.height());
    applyPlacement(outer);
    // The frame around a window is known only once it is shown; without a second pass the
    // stored outer size would become the inner size and the window grow at every start.
    if (!isVisible())
        m_pendingPlacement = outer;
}

// move() places the outer frame but resize() sets the inner area, so the frame's thickness is
// subtracted. With a frame adding 16 by 39 pixels, an outer size of 800 by 600 gives an inner size
// of 784 by 561. Before the window is shown the difference can still be zero, hence the second
// pass from showEvent().
void Form1::applyPlacement(const QRect &outerPixels)
{
    move(outerPixels.topLeft());
    const QSize decoration = frameGeometry().size() - geometry().size();
    resize(outerPixels.size() - decoration);
}

void Form1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The exchange empties the pending placement as it is used, so it is applied on one show only.
    // Later shows, such as the one in toggleAlwaysOnTop(), leave the window where the user has put
    // it.
    if (m_pendingPlacement)
        applyPlacement(*std::exchange(m_pendingPlacement, std::nullopt));
}

// Without a stored name nothing is restored, not even size or style. Otherwise the present font is
// the starting point: an unreadable, zero or negative size keeps the current one, while bold and
// italic are switched off unless stored as "True".
void Form1::restoreFont()
{
    const QString name = ReadSetting(QStringLiteral("Font"), QStringLiteral("Name"));
    if (name.isEmpty())
        return;
    QFont font = m_buffer->font();
    font.setFamily(name);
    bool ok = false;
    const double size = ReadSetting(QStringLiteral("Font"), QStringLiteral("Size")).toDouble(&ok);
    if (ok && size > 0)
        font.setPointSizeF(size);
    font.setBold(ReadSetting(QStringLiteral("Font"), QStringLiteral("Bold")) == QLatin1String("True"));
    font.setItalic(ReadSetting(QStringLiteral("Font"), QStringLiteral("Italic")) == QLatin1String("True"));
    m_buffer->setFont(font);
}

// Counterpart of restorePlacement() and restoreFont(). Position and size are those of the outer
// frame, in twips, so 200 pixels at 15 twips per pixel are stored as 3000 and come back as 200.
void Form1::storePlacementAndFont()
{
    // Minimised is tested first because a window can be minimised and maximised at once; such a
    // window is stored as 1.
    const QString state = isMinimized() ? QStringLiteral("1")
                          : isMaximized() ? QStringLiteral("2")
                                          : QStringLiteral("0");
    const QRect frame = frameGeometry();
    WriteSetting(QStringLiteral("Window"), QStringLiteral("WindowState"), state);
    WriteSetting(QStringLiteral("Window"), QStringLiteral("top"), QString::number(qRound(frame.top() * twipsPerPixelY())));
    WriteSetting(QStringLiteral("Window"), QStringLiteral("left"), QString::number(qRound(frame.left() * twipsPerPixelX())));
    WriteSetting(QStringLiteral("Window"), QStringLiteral("height"), QString::number(qRound(frame.height() * twipsPerPixelY())));
    WriteSetting(QStringLiteral("Window"), QStringLiteral("width"), QString::number(qRound(frame.width() * twipsPerPixelX())));

    const QFont font = m_buffer->font();
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Name"), font.family());
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Size"), pointSizeText(font.pointSizeF()));
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Bold"), trueFalse(font.bold()));
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Italic"), trueFalse(font.italic()));
}

// Placement and font are stored before the document is asked, so they are saved even when the
// guard stops the closing and the window stays open. programEnded is sent only once the close is
// accepted. The End command takes this way too, as it calls close().
void Form1::closeEvent(QCloseEvent *event)
{
    storePlacementAndFont();
    if (m_document->guard() == Document::GuardResult::Stop) {
        event->ignore();
        return;
    }
    event->accept();
    emit programEnded();
}

void Form1::afterDocumentCommand()
{
    colouring::ApplyDisplayColours(*m_buffer, *m_document, this);
}

// OpenDocument() takes no argument, so the path is left with the document first. Running the Open
// command, not the document directly, also brings the colouring that follows it.
void Form1::onFileDropped(const QString &path)
{
    m_document->setPendingDrop(path);
    runCommand(QStringLiteral("Open"));
}

// The undo is queued and runs when control is back in the event loop. The text is therefore still
// unchanged when this returns, and code that needs the undone text cannot simply follow the call.
void Form1::Undo()
{
    m_buffer->setFocus();
    QMetaObject::invokeMethod(m_view, &QPlainTextEdit::undo, Qt::QueuedConnection);
}

// The clipboard is cleared first, so with nothing selected it ends up empty and does not keep its
// former contents. The selection is read before setSelText() removes it.
void Form1::Cut()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    const QString selected = m_buffer->selText();
    if (!selected.isEmpty())
        clipboard->setText(selected);
    m_buffer->setSelText(QString());
}

// Treats the clipboard as Cut() does, including the clearing when nothing is selected, but leaves
// the text alone.
void Form1::Copy()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    const QString selected = m_buffer->selText();
    if (!selected.isEmpty())
        clipboard->setText(selected);
}

// Takes the clipboard's plain text through the buffer and not through the view's own paste, so no
// other clipboard format comes into play.
void Form1::Paste()
{
    m_buffer->setSelText(QApplication::clipboard()->text());
}

void Form1::SelectAll()
{
    m_buffer->setFocus();
    // Start before length: setting the start collapses the selection, so the other order would
    // lose it. Both length() and setSelLength() count a line break as two, so two lines "a" and
    // "b" are selected with a length of 4.
    m_buffer->setSelStart(0);
    m_buffer->setSelLength(m_buffer->length());
}

// Only family, size, bold and italic are taken over, the same four that storePlacementAndFont()
// saves. Other attributes of the present font stay. No font back from the dialog means no change.
void Form1::ChooseFont()
{
    const std::optional<QFont> font = platform::dialogs().chooseFont(this, m_buffer->font());
    if (!font)
        return;
    QFont chosen = m_buffer->font();
    chosen.setFamily(font->family());
    chosen.setPointSizeF(font->pointSizeF());
    chosen.setBold(font->bold());
    chosen.setItalic(font->italic());
    m_buffer->setFont(chosen);
}

// The new state is derived from the window flag, not from the check mark of the menu entry.
void Form1::toggleAlwaysOnTop()
{
    const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Qt hides a window when its flags change, so without this call it would vanish from the
    // screen.
    show();
    // A checkable entry flips its own mark when clicked. Setting it from the flag keeps the two in
    // step when the command is run in another way.
    m_topMostEntry->setChecked(onTop);
}

// Refused while maximised or minimised, since the reset size is meant for a normal window. The
// position is not changed.
void Form1::ResetSize()
{
    if (isMaximized() || isMinimized()) {
        platform::dialogs().message(
            this, {QStringLiteral("最大化、もしくは最小化している状態から、初期の状態に戻すことはできません。"),
                   programTitle, platform::MessageIcon::Stop, platform::MessageButtons::Ok, std::nullopt});
        return;
    }
    setOuterSize(mainlayout::resetWidth, mainlayout::resetHeight);
}

// Takes an outer size in twips. The frame is measured in pixels, so it is subtracted after the
// conversion: 12000 twips at 15 per pixel are 800 pixels, less the frame's width.
void Form1::setOuterSize(int widthTwips, int heightTwips)
{
    const QSize decoration = frameGeometry().size() - geometry().size();
    resize(qRound(widthTwips / twipsPerPixelX()) - decoration.width(),
           qRound(heightTwips / twipsPerPixelY()) - decoration.height());
}

// Called by the one-second timer. It sets the entry in the Edit menu only; the Paste entries of
// the toolbar and the popup are separate actions. The clipboard may have no data object at all,
// hence the null test.
void Form1::UpdatePasteMenu()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    m_pasteEntry->setEnabled(data && data->hasText());
}

// caretLine() counts from 0, the display from 1.
void Form1::updateLineDisplay()
{
    m_lineLabel->setText(QStringLiteral(" %1 行目").arg(m_buffer->caretLine() + 1));
}

// Converts the outer window size to twips, lets mainlayout::compute() work out the places, and
// converts them back to pixels. A minimised window is left out, as its size says nothing about the
// room for the controls.
void Form1::LayoutMainWindow()
{
    if (isMinimized())
        return;
    const double perX = twipsPerPixelX();
    const double perY = twipsPerPixelY();
    const QRect frame = frameGeometry();
    const MainLayout layout = mainlayout::compute(qRound(frame.width() * perX), qRound(frame.height() * perY));
    // A positive value is a height the window must go back to. The width is kept, and the resize
    // brings a new resize event that lays out the controls, so this pass stops here. compute() has
    // to answer with no such height for the corrected size, or the controls would not be placed.
    if (layout.springBackHeight > 0) {
        setOuterSize(qRound(frame.width() * perX), layout.springBackHeight);
        return;
    }
    // Only the height comes from the computed layout; the width is that of the client area, so the
    // toolbar spans it fully.
    m_toolbar->setGeometry(0, 0, centralWidget()->width(), qRound(layout.toolbar.height() / perY));
    m_view->setGeometry(toPixels(layout.text1, perX, perY));
    m_label4->setGeometry(toPixels(layout.label4, perX, perY));
    m_nameBox->setGeometry(toPixels(layout.text11, perX, perY));
    m_label3->setGeometry(toPixels(layout.label3, perX, perY));
    m_sizeLabel->setGeometry(toPixels(layout.label2, perX, perY));
    m_lineLabel->setGeometry(toPixels(layout.label7, perX, perY));
    m_jumpButton->setGeometry(toPixels(layout.command20, perX, perY));
    m_statusLine->setGeometry(toPixels(layout.text10, perX, perY));
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    LayoutMainWindow();
}

// A change between minimised, maximised and normal need not come with a resize event, for instance
// when a window returns at its old size, so the layout is run here too.
void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        LayoutMainWindow();
}

// The folder and the name are joined without a separator, so programFolder() has to end in one. A
// missing file is reported in a message, and nothing is opened.
void Form1::openHelpFile(const QString &fileName)
{
    const QString path = platform::paths().programFolder() + fileName;
    if (!QFileInfo::exists(path)) {
        platform::dialogs().message(
            this, {QStringLiteral("ファイル ") + path + QStringLiteral(" が見つかりません。"), programTitle,
                   platform::MessageIcon::Warning, platform::MessageButtons::Ok, std::nullopt});
        return;
    }
    platform::processes().openWithDesktop(path);
}

// The rules are applied on the signal, so the menus and buttons follow while the dialog is still
// open. The connection ends with the dialog, which lives on the stack.
void Form1::showOptions()
{
    frmOption dialog(this);
    connect(&dialog, &frmOption::settingsApplied, this, &Form1::applyEnablingRules);
    dialog.exec();
}

// Shared by the Wizard and TempNew commands. It does no colouring of its own, which is why TempNew
// adds afterDocumentCommand().
void Form1::startWizard()
{
    frmSGSD::StartWizard(this, *m_document, *m_buffer, *m_scratch);
}

// The text is recoloured each time the dialog reports new colours, without waiting for it to
// close.
void Form1::showColours()
{
    frmColor dialog(this);
    connect(&dialog, &frmColor::coloursApplied, this, [this] { colouring::ColourTags(*m_buffer, this); });
    dialog.exec();
}

void Form1::showAbout()
{
    AboutBox box(this);
    box.exec();
}
