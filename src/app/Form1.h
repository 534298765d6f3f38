// The main window `Form1`: the edit buffer, the status areas around it, and the menus,
// toolbar and pop-up menu that reach every command of the program.
#pragma once

#include "app/CommandActions.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class BufferView;
class BufferZoom;
class OutlinePanel;
class Document;
class DocumentRecovery;
class EditBuffer;
class EditorText;
class FileNameBox;
class HelpWindow;
class Opening;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolBar;
class MusePlayer;
class PartChoice;
class SearchJump;
class StatusNotes;
class frmFindReplace;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    EditorText &editorText() const { return *m_text; }
    EditBuffer &buffer() const { return *m_buffer; }
    Document &document() const { return *m_document; }
    // Every way of opening a file in this window.
    Opening &opening() const { return *m_opening; }

    // The load steps of the window: title, status line, settings, placement, font,
    // enabling rules and the file named on the command line. From then on the document is
    // copied for recovery while it has unsaved changes; with offerLeftBehind (no other copy
    // of the program runs) the documents crashed runs left are offered before the file opens.
    void load(const QString &commandLine, bool offerLeftBehind = false);
    // Null before load.
    DocumentRecovery *recovery() const { return m_recovery.get(); }

    // What a command does, from whichever entry, button or key it came.
    void runCommand(Command command);
    const CommandActions &commands() const { return m_commands; }
    // Toolbar buttons carry their key as objectName.
    QAction *toolbarButton(const QString &key) const { return m_commands.toolbarButton(key); }
    QMenu *popupMenu() const { return m_popup; }

    // The player and converter entries follow the program-wide paths.
    void applyEnablingRules();

    // Twips per pixel of the screen the window is on.
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void ChooseFont();
    // The line-number margin as the detailed settings say.
    void applyLineNumbersSetting();
    void toggleAlwaysOnTop();
    // Shows or hides the panel 目次 and stores the choice.
    void setOutlineShown(bool shown);
    void ResetSize();
    void UpdatePasteMenu();
    void updateLineDisplay();
    void LayoutMainWindow();
    void openHelpFile(const QString &fileName);

signals:
    // The close went through: the program ends, closing every other window.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createCommands();
    void createMenus();
    void createToolbar();
    void createBufferPopup();
    void restorePlacement();
    void restoreFont();
    void storePlacementAndFont();
    void bindDocument();
    void showTitle();
    void afterDocumentCommand();
    // The player link for one command, with what it needs from this window.
    MusePlayer player();
    // Ctrl+S, then a reload when "SaveReload" is on and a player shows the file.
    void save();
    void showOptions();
    void showAbout();
    void showColours();
    void startWizard();
    void setOuterSize(int widthTwips, int heightTwips);
    void applyPlacement(const QRect &outerPixels);

    CommandActions m_commands{[this](Command command) { runCommand(command); }};
    QToolBar *m_toolbar = nullptr;
    BufferView *m_view = nullptr;
    BufferZoom *m_zoom = nullptr; // the view's
    EditorText *m_text = nullptr;
    EditBuffer *m_buffer = nullptr; // the text's
    Document *m_document = nullptr; // the text's
    std::unique_ptr<Opening> m_opening;
    std::unique_ptr<SearchJump> m_search;
    QPointer<frmFindReplace> m_findReplace; // while it is open
    // Outer placement in pixels to apply again once the window is framed and its frame known.
    std::optional<QRect> m_pendingPlacement;
    QPlainTextEdit *m_scratch = nullptr;
    QLabel *m_label4 = nullptr;
    FileNameBox *m_nameBox = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QLabel *m_lineLabel = nullptr;
    QLabel *m_columnLabel = nullptr;
    QPushButton *m_jumpButton = nullptr;
    QLineEdit *m_statusLine = nullptr;
    StatusNotes *m_statusNotes = nullptr;
    OutlinePanel *m_outline = nullptr;
    PartChoice *m_parts = nullptr; // the parts playback hears, for the whole run
    QLabel *m_encodingLabel = nullptr; // inside the status line
    QLineEdit *m_versionText = nullptr;
    QMenu *m_museMenu = nullptr;
    QMenu *m_converterMenu = nullptr;
    QMenu *m_popup = nullptr;
    QTimer *m_pasteTimer = nullptr;
    QTimer *m_lineTimer = nullptr;
    HelpWindow *m_help = nullptr; // made at the first help command
    std::unique_ptr<DocumentRecovery> m_recovery;
};
