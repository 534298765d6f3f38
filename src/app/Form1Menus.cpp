// The main window's commands: what each one runs, and the menus, toolbar and pop-up menu
// that offer them, filled from lists of commands.
#include "app/Form1.h"

#include "aids/frmFing.h"
#include "aids/frmHCopy.h"
#include "aids/frmReplace.h"
#include "aids/frmTabGuitar.h"
#include "app/RecentMenu.h"
#include "app/StatusNotes.h"
#include "editor/BufferView.h"
#include "editor/BufferZoom.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/Opening.h"
#include "editor/OutlinePanel.h"
#include "editor/SearchJump.h"
#include "editor/TagColouring.h"
#include "editor/frmFindReplace.h"
#include "files/frmPlayList.h"
#include "midi/frmDrum.h"
#include "midi/frmNeiro.h"
#include "platform/SettingsKeys.h"
#include "player/MuseConversion.h"
#include "player/MusePlayer.h"
#include "player/PartChoice.h"
#include "player/frmMuseOption.h"
#include "player/frmPart.h"

#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QToolBar>

namespace {

// Marks a divider in the command lists below. Being a nullopt, it can stand in the same braces as
// Command values wherever the list's element is an optional command.
constexpr std::nullopt_t separator = std::nullopt;

// A menu of the menu bar or a sub-menu.
template <typename Parent>
QMenu *addMenu(Parent *parent, const QString &caption, const QString &objectName)
{
    // Parent is QMenuBar or QMenu. Both have addMenu, but no common base declares it, hence the
    // template. The parent owns the menu it returns, so callers may drop the pointer.
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(objectName);
    return menu;
}

} // namespace

// The callback given to m_commands ends here, and the jump button calls it directly. Each case
// returns and there is no default, so a compiler that warns about unhandled enum values names a
// command added to the enum but not here.
void Form1::runCommand(Command command)
{
    switch (command) {
    case Command::New:
        m_document->NewDocument();
        // Runs whatever came of NewDocument, whose outcome is not looked at; SaveAs does the same.
        afterDocumentCommand();
        return;
    case Command::Wizard:
        startWizard();
        return;
    case Command::TempNew:
        startWizard();
        afterDocumentCommand();
        return;
    case Command::Open:
        // No path goes with this source, since the dialog is what supplies it; the Drop, Recent
        // and CommandLine sources pass one along.
        m_opening->open({OpenSource::Dialog});
        return;
    case Command::MuseBrowzer:
        frmPlayList::showModeless(*m_opening, this);
        return;
    case Command::Save:
        save();
        return;
    case Command::SaveAs:
        m_document->SaveDocumentAs();
        afterDocumentCommand();
        return;
    case Command::MusePlay:
        player().PlayInMuse();
        return;
    case Command::MuseReload:
        player().ReloadInMuse();
        return;
    case Command::MusePlayFromCaret:
        player().playFromCaret();
        return;
    case Command::MuseReloadFromCaret:
        player().reloadFromCaret();
        return;
    case Command::MuseParts:
        // The window works on the same PartChoice that player() reads, so what is chosen there
        // counts from the next play or reload command on.
        frmPart::showModeless(this, *m_parts);
        return;
    case Command::MuseExport:
        ExportMuseToMidi(this);
        return;
    case Command::MuseOption:
        frmMuseOption(this).exec();
        return;
    case Command::MidiToMuse:
        ConvertMidiToMuse(this);
        return;
    case Command::End:
        // Goes through closeEvent like the window's own close button: placement and font are
        // stored, then the document's guard may still stop the close.
        close();
        return;
    case Command::Undo:
        // Undo and Redo only set the focus and queue the step on the view. The text is still
        // unchanged when this call returns, so nothing that needs the result can follow here.
        Undo();
        return;
    case Command::Redo:
        Redo();
        return;
    case Command::Cut:
        Cut();
        return;
    case Command::Copy:
        Copy();
        return;
    case Command::Paste:
        Paste();
        return;
    case Command::SelectAll:
        SelectAll();
        return;
    case Command::FindReplace:
        // NextSearch and Shift+F3 test m_findReplace, so the pointer passed here decides which
        // search they repeat.
        frmFindReplace::showModeless(m_findReplace, *m_buffer, this);
        return;
    case Command::Option:
        showOptions();
        return;
    case Command::Colour:
        showColours();
        return;
    case Command::ColourTags:
        colouring::ColourTags(*m_text);
        return;
    case Command::TopMost:
        toggleAlwaysOnTop();
        return;
    case Command::TagCopy:
        frmHCopy::showModeless(this);
        return;
    case Command::TabGuitar:
        frmTabGuitar::showModeless(this);
        return;
    case Command::TagHelp:
        // Only the bare file name: openHelpFile puts the program folder before it and shows a
        // warning if no such file exists.
        openHelpFile(QStringLiteral("taghelp.html"));
        return;
    case Command::Neiro:
        frmNeiro::showModeless(this);
        return;
    case Command::Drum:
        frmDrum::showModeless(this);
        return;
    case Command::Search:
        m_search->SearchText();
        return;
    case Command::NextSearch:
        // While the find and replace window is open, its search is the one repeated.
        if (m_findReplace)
            m_findReplace->findNext();
        else
            m_search->SearchNext();
        return;
    case Command::Replace:
        frmReplace::showModeless(this, *m_buffer);
        return;
    case Command::Fing:
        frmFing::showModeless(this, *m_buffer);
        return;
    case Command::Font:
        ChooseFont();
        return;
    case Command::ZoomIn:
        m_zoom->zoomIn();
        return;
    case Command::ZoomOut:
        m_zoom->zoomOut();
        return;
    case Command::ZoomReset:
        m_zoom->resetZoom();
        return;
    case Command::Outline:
        // Asks the panel, not the check mark, because Qt flips a checkable action before it
        // reports the trigger. setOutlineShown then sets the mark from the new state and stores
        // the choice.
        setOutlineShown(!m_outline->isVisible());
        return;
    case Command::SearchHEAD:
        m_search->JumpToHead();
        return;
    case Command::JumpLine:
        m_search->JumpToLine();
        return;
    case Command::ResetSize:
        ResetSize();
        return;
    case Command::Help:
        openHelpFile(QStringLiteral("quillhelp.html"));
        return;
    case Command::Readme:
        openHelpFile(QStringLiteral("Readme.txt"));
        return;
    case Command::Version:
        showAbout();
        return;
    }
}

void Form1::save()
{
    // The order matters: when SaveDocument returns false, the && ends there and the player is not
    // told to reload a file that was not written. SaveAs does not come through here and so never
    // reloads.
    if (m_document->SaveDocument() && settings::saveReloadOn() && MusePlayer::playerWindowShown())
        player().ReloadInMuse();
}

// Returns a new object for each command instead of keeping one, so the left-out parts are as
// current as the command itself.
MusePlayer Form1::player()
{
    MusePlayer player(*m_buffer, this);
    player.setLeftOut(m_parts->leftOut());
    // The callback holds this window's pointer, so it must not be called after the window is gone.
    player.setStatusNote([this](const QString &note) { m_statusNotes->tell(note); });
    return player;
}

// Needs m_view and m_buffer from createControls, and must run before applyEnablingRules, which
// uses m_museMenu and m_converterMenu without a null check.
void Form1::createMenus()
{
    using C = Command;
    QMenuBar *bar = menuBar();

    QMenu *file = addMenu(bar, QStringLiteral("ファイル(&F)"), QStringLiteral("mnuFile"));
    m_commands.addToMenu(addMenu(file, QStringLiteral("新規作成(&N)"), QStringLiteral("mnuNewMenu")),
                         {C::New, C::Wizard});
    m_commands.addToMenu(file, {C::Open, C::MuseBrowzer, C::Save, C::SaveAs});
    QMenu *recent = addMenu(file, QStringLiteral("最近使ったファイル(&F)"), QStringLiteral("mnuRecent"));
    connect(new RecentMenu(recent), &RecentMenu::chosen, this,
            [this](const QString &path) { m_opening->open({OpenSource::Recent, path}); });
    // Added by hand because a sub-menu follows, and the command lists can hold only commands and
    // dividers.
    file->addSeparator();
    // Kept in a member, like the converter menu below, so that applyEnablingRules can grey the
    // whole sub-menu when the program it needs is not usable.
    m_museMenu = addMenu(file, QStringLiteral("Museを使用して...(&M)"), QStringLiteral("mnuMuse"));
    m_commands.addToMenu(m_museMenu, {C::MusePlay, C::MuseReload, C::MusePlayFromCaret, C::MuseReloadFromCaret,
                                      C::MuseParts, separator, C::MuseExport, separator, C::MuseOption});
    m_converterMenu = addMenu(file, QStringLiteral("mid2musを使用して...(&U)"), QStringLiteral("mnuMid2mus"));
    m_commands.addToMenu(m_converterMenu, {C::MidiToMuse});
    m_commands.addToMenu(file, {separator, C::End});

    QMenu *edit = addMenu(bar, QStringLiteral("編集(&E)"), QStringLiteral("mnuEdit"));
    m_commands.addToMenu(edit, {C::Undo, C::Redo, separator, C::Cut, C::Copy, C::Paste, separator, C::SelectAll});
    // redoAvailable reports changes only, so the starting state has to be set here.
    m_commands.setEnabled(C::Redo, m_buffer->document()->isRedoAvailable());
    // Bound to the document the buffer has now; if the view were given another QTextDocument, the
    // entry would go on following the old one.
    connect(m_buffer->document(), &QTextDocument::redoAvailable, this,
            [this](bool available) { m_commands.setEnabled(Command::Redo, available); });
    // The menu shows the edit keys, but they act on the buffer only while it has the focus;
    // elsewhere the focused control keeps its own (the read-only name box must not cut the
    // song). The entries themselves reach the buffer from anywhere.
    for (QAction *action : edit->actions()) {
        // Passes over dividers, which are actions too, and entries without a key. The loop sees
        // just what the menu holds so far, so an entry whose key should work across the window
        // must be added after it.
        if (action->shortcut().isEmpty())
            continue;
        action->setShortcutContext(Qt::WidgetShortcut);
        // A widget shortcut fires only while a widget carrying the action has the focus. Without
        // this line the menu would be the only carrier, and the keys would do nothing in the text.
        m_view->addAction(action);
    }
    // Opening the find window is no edit key: its key works wherever the focus is.
    m_commands.addToMenu(edit, {separator, C::FindReplace});

    m_commands.addToMenu(addMenu(bar, QStringLiteral("設定(&C)"), QStringLiteral("mnuSettings")),
                         {C::Option, separator, C::Colour, C::ColourTags, separator, C::TopMost});
    m_commands.addToMenu(addMenu(bar, QStringLiteral("標準タグコピー(&H)"), QStringLiteral("mnuTags")),
                         {C::TagCopy, C::TabGuitar, separator, C::TagHelp});
    m_commands.addToMenu(addMenu(bar, QStringLiteral("ツール(&T)"), QStringLiteral("mnuTools")),
                         {C::Neiro, C::Drum, separator, C::Search, C::NextSearch, C::Replace, C::Fing, C::Font,
                          C::ZoomIn, C::ZoomOut, C::ZoomReset, separator, C::Outline, separator, C::SearchHEAD, C::JumpLine, separator, C::ResetSize});
    m_commands.addToMenu(addMenu(bar, QStringLiteral("ヘルプ(&H)"), QStringLiteral("mnuHelpMenu")),
                         {C::Help, C::Readme, C::Version});
}

// Buttons stand in list order. They come from the same m_commands as the menus, so one setEnabled
// call can reach both, as far as the command's enabledIn allows. TempNew is offered here and in
// none of the menus.
void Form1::createToolbar()
{
    using C = Command;
    m_commands.addToToolbar(m_toolbar, {C::New, C::TempNew, C::Open, C::MuseBrowzer, C::Save, separator,
                                        C::MusePlay, C::MuseReload, C::MuseOption, separator, C::Undo, separator,
                                        C::Cut, C::Copy, C::Paste, separator, C::Option, separator, C::TagCopy,
                                        separator, C::Search, C::NextSearch, C::Replace, C::SearchHEAD, separator,
                                        C::Help, C::Version});
}

// The popupRequested handler was connected earlier, in createControls, but reads m_popup only when
// it fires, so creating the menu this late in the constructor is enough.
void Form1::createBufferPopup()
{
    using C = Command;
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnupop"));
    m_commands.addToPopup(m_popup, {C::Undo, separator, C::Cut, C::Copy, C::Paste, separator, C::SelectAll,
                                    separator, C::MusePlay, C::MuseReload, C::MusePlayFromCaret,
                                    C::MuseReloadFromCaret, separator, C::ColourTags, C::Search, C::Font});
}
