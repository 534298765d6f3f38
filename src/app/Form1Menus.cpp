// The main window's menus, toolbar and pop-up menu: every entry with its caption, shortcut
// and command.
#include "app/Form1.h"

#include "app/RecentMenu.h"
#include "app/ToolbarIcons.h"
#include "editor/BufferView.h"
#include "editor/EditBuffer.h"

#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QToolBar>

void Form1::bindCommand(QAction *action, const QString &command)
{
    action->setEnabled(hasCommand(command));
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
}

QAction *Form1::menuEntry(QMenu *menu, const QString &objectName, const QString &caption,
                          const QString &command, const QKeySequence &shortcut)
{
    auto *action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    bindCommand(action, command);
    return action;
}

void Form1::createMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QMenu *newMenu = file->addMenu(QStringLiteral("新規作成(&N)"));
    newMenu->setObjectName(QStringLiteral("mnuNewMenu"));
    menuEntry(newMenu, QStringLiteral("mnuNew"), QStringLiteral("普通に新規作成(&N)"), QStringLiteral("New"));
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
    QMenu *recent = file->addMenu(QStringLiteral("最近使ったファイル(&F)"));
    recent->setObjectName(QStringLiteral("mnuRecent"));
    connect(new RecentMenu(recent), &RecentMenu::chosen, this, &Form1::openRecent);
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
    menuEntry(edit, QStringLiteral("mnuUndo"), QStringLiteral("元に戻す(&U)"), QStringLiteral("Undo"),
              QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoEntry = menuEntry(edit, QStringLiteral("mnuRedo"), QStringLiteral("やり直し(&R)"), QStringLiteral("Redo"),
                            QKeySequence(Qt::CTRL | Qt::Key_Y));
    m_redoEntry->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_redoEntry->setEnabled(m_buffer->document()->isRedoAvailable());
    connect(m_buffer->document(), &QTextDocument::redoAvailable, m_redoEntry, &QAction::setEnabled);
    edit->addSeparator();
    menuEntry(edit, QStringLiteral("mnuCut"), QStringLiteral("切り取り(&T)"), QStringLiteral("Cut"),
              QKeySequence(Qt::CTRL | Qt::Key_X));
    menuEntry(edit, QStringLiteral("mnuCopy"), QStringLiteral("コピー(&C)"), QStringLiteral("Copy"),
              QKeySequence(Qt::CTRL | Qt::Key_C));
    m_pasteEntry = menuEntry(edit, QStringLiteral("mnuPaste"), QStringLiteral("貼り付け(&P)"), QStringLiteral("Paste"),
                             QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    menuEntry(edit, QStringLiteral("mnuSelectAll"), QStringLiteral("すべて選択(&A)"), QStringLiteral("SelectAll"),
              QKeySequence(Qt::CTRL | Qt::Key_A));
    // The menu shows the edit keys, but they act on the buffer only while it has the focus;
    // elsewhere the focused control keeps its own (the read-only name box must not cut the
    // song). The entries themselves reach the buffer from anywhere.
    for (QAction *action : edit->actions()) {
        if (action->shortcut().isEmpty())
            continue;
        action->setShortcutContext(Qt::WidgetShortcut);
        m_view->addAction(action);
    }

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
    // F1 is where users look for help; no other command takes it.
    menuEntry(help, QStringLiteral("mnuHelp"), QStringLiteral("ヘルプ(&H)"), QStringLiteral("Help"),
              QKeySequence(Qt::Key_F1));
    menuEntry(help, QStringLiteral("mnuReadme"), QStringLiteral("はじめにお読みください(&R)"), QStringLiteral("Readme"));
    menuEntry(help, QStringLiteral("mnuVersion"), QStringLiteral("バージョン情報(&V)"), QStringLiteral("Version"));
}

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
        {nullptr, nullptr}, {"Undo", "元に戻す"}, {nullptr, nullptr}, {"Cut", "切り取り"},
        {"Copy", "ｺﾋﾟｰ"}, {"Paste", "貼り付け"}, {nullptr, nullptr}, {"Option", "詳細設定"},
        {nullptr, nullptr}, {"TagCopy", "標準タグコピー"}, {nullptr, nullptr}, {"Search", "検索"},
        {"NextSearch", "次を検索"}, {"Replace", "文字列の置き換え"}, {"SearchHEAD", "HEADを抽出"},
        {nullptr, nullptr}, {"Help", "ヘルプ"}, {"Version", "バージョン情報"},
    };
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

QAction *Form1::toolbarButton(const QString &key) const
{
    const QList<QAction *> actions = m_toolbar->actions();
    for (QAction *action : actions) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

void Form1::createBufferPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnupop"));
    struct Entry {
        const char *caption;
        const char *command;
    };
    static const Entry entries[] = {
        {"元に戻す(&Z)", "Undo"}, {nullptr, nullptr}, {"切り取り(&T)", "Cut"}, {"コピー(&C)", "Copy"},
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
        menuEntry(m_popup, QStringLiteral("mnupop%1").arg(++number), QString::fromUtf8(entry.caption),
                  QString::fromUtf8(entry.command));
    }
}
