// The main window: controls, layout, timers and the commands it carries out itself. What each
// command runs and the menus that offer it are in Form1Menus.cpp, its placement and font in
// Form1Placement.cpp.
#include "app/Form1.h"

#include "aids/frmSGSD.h"
#include "app/AboutBox.h"
#include "app/HelpWindow.h"
#include "app/StatusLabel.h"
#include "app/StatusNotes.h"
#include "core/Version.h"
#include "editor/BufferView.h"
#include "editor/BufferZoom.h"
#include "editor/Document.h"
#include "editor/DocumentRecovery.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/FileNameBox.h"
#include "editor/MainLayout.h"
#include "editor/Opening.h"
#include "editor/OutlinePanel.h"
#include "editor/RecentFiles.h"
#include "editor/RecoveryOffer.h"
#include "editor/SearchJump.h"
#include "editor/TagColouring.h"
#include "editor/frmFindReplace.h"
#include "files/frmLZH.h"
#include "platform/AppValues.h"
#include "platform/AppValuesNotifier.h"
#include "platform/Platform.h"
#include "platform/SettingsKeys.h"
#include "player/PartChoice.h"
#include "settings/frmColor.h"
#include "settings/frmOption.h"
#include "widgets/BufferFont.h"
#include "widgets/FirstExpose.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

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
#include <QShortcut>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace {

// The file dialogs are made ready this long after the first paint of the main window: time
// for the window manager's placement and the repaint it brings, short against a user's first
// command.
constexpr int fileDialogWarmUpDelayMs = 300;

QString columnText(int column)
{
    return QStringLiteral(" %1 列目").arg(column);
}

QString lineText(int line)
{
    return QStringLiteral(" %1 行目").arg(line);
}

// The room the button's text needs in its frame. Without a text in the style option the
// style leaves out the least width it gives dialog buttons.
QSize textButtonSize(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QFontMetrics metrics = button->fontMetrics();
    return button->style()->sizeFromContents(
        QStyle::CT_PushButton, &option, QSize(metrics.horizontalAdvance(button->text()), metrics.height()), button);
}

} // namespace

Form1::Form1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    createControls();
    createCommands();
    createMenus();
    createToolbar();
    createBufferPopup();
    applyEnablingRules();
    // The settings dialog is also opened by the audition windows.
    connect(&appValuesNotifier(), &AppValuesNotifier::refreshed, this, &Form1::applyEnablingRules);
    connect(&appValuesNotifier(), &AppValuesNotifier::refreshed, this,
            [this] { m_text->live().refreshSettings(); });
    connect(&appValuesNotifier(), &AppValuesNotifier::refreshed, this, &Form1::applyLineNumbersSetting);

    m_pasteTimer = new QTimer(this);
    m_pasteTimer->setObjectName(QStringLiteral("Timer1"));
    m_pasteTimer->setInterval(1000);
    connect(m_pasteTimer, &QTimer::timeout, this, &Form1::UpdatePasteMenu);
    m_pasteTimer->start();

    m_lineTimer = new QTimer(this);
    m_lineTimer->setObjectName(QStringLiteral("Timer2"));
    m_lineTimer->setInterval(300);
    connect(m_lineTimer, &QTimer::timeout, this, &Form1::updateLineDisplay);
    m_lineTimer->start();

    const double perX = twipsPerPixelX();
    const double perY = twipsPerPixelY();
    resize(qRound(mainlayout::innerWidth / perX),
           qRound(mainlayout::innerHeight / perY) + menuBar()->sizeHint().height());
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

Form1::~Form1() = default;

void Form1::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    m_toolbar = new QToolBar(client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));

    m_view = new BufferView(client);
    m_view->setObjectName(QStringLiteral("Text1"));
    m_view->setAccessibleName(QStringLiteral("MUSE"));
    m_zoom = new BufferZoom(m_view);
    m_zoom->setChosenFont(widgets::japaneseMonospaceFont());
    m_text = new EditorText(m_view, this);
    m_buffer = &m_text->buffer();
    m_document = &m_text->document();
    m_opening = std::make_unique<Opening>(*m_text, this, [this](const QString &archive) {
        frmLZH::showFor(*m_opening, archive, this);
    });
    connect(m_view, &BufferView::popupRequested, this, [this](const QPoint &at) { m_popup->popup(at); });
    const auto openDropped = [this](const QString &path) { m_opening->open({OpenSource::Drop, path}); };
    connect(m_view, &BufferView::fileDropped, this, openDropped);
    m_outline = new OutlinePanel(*m_text, this);
    addDockWidget(Qt::RightDockWidgetArea, m_outline);
    m_outline->hide();
    connect(m_outline, &OutlinePanel::closedByUser, this, [this] { setOutlineShown(false); });
    // The panel takes its width from the client area, which the controls are laid out in.
    client->installEventFilter(this);

    m_label4 = new QLabel(QStringLiteral("FileName:"), client);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_nameBox = new FileNameBox(client);
    m_nameBox->setObjectName(QStringLiteral("Text11"));
    QPalette menuColours = m_nameBox->palette();
    menuColours.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_nameBox->setPalette(menuColours);
    m_label4->setBuddy(m_nameBox);
    connect(m_nameBox, &FileNameBox::fileDropped, this, openDropped);

    m_label3 = new QLabel(QStringLiteral("Size:"), client);
    m_label3->setObjectName(QStringLiteral("Label3"));
    // Room for sizes up to 999 KB: songs stay below 256 KB, pasted text may go beyond.
    m_sizeLabel = new StatusLabel(QString(), {QStringLiteral(" 000.0000KB"), QStringLiteral(" 0000Bytes")}, client);
    m_sizeLabel->setObjectName(QStringLiteral("Label2"));
    m_sizeLabel->setToolTip(QStringLiteral("現在編集中のファイルサイズが表示されます。"));
    m_label3->setBuddy(m_sizeLabel);

    // A song at the size limit has fewer than a million lines.
    m_lineLabel = new StatusLabel(QString(), {lineText(999999)}, client);
    m_lineLabel->setObjectName(QStringLiteral("Label7"));
    m_lineLabel->setToolTip(QStringLiteral("現在の行数が表示されます。"));

    // The caret's column sits in the menu bar's free corner, so the bottom row keeps its
    // designed order. The bar gives its corner the size asked for when the bar is laid out,
    // not when the text changes later: the room of a six-digit column keeps every column readable.
    m_columnLabel = new StatusLabel(columnText(1), {columnText(999999)}, this);
    m_columnLabel->setObjectName(QStringLiteral("Label8"));
    m_columnLabel->setToolTip(QStringLiteral("現在の列が表示されます。"));
    // The menu bar sizes its corner once: wide enough for long lines from the start.
    m_columnLabel->setMinimumWidth(m_columnLabel->fontMetrics().horizontalAdvance(QStringLiteral(" 00000 列目 ")));
    menuBar()->setCornerWidget(m_columnLabel, Qt::TopRightCorner);

    m_jumpButton = new QPushButton(QStringLiteral("jump"), client);
    m_jumpButton->setObjectName(QStringLiteral("Command20"));

    m_statusLine = new QLineEdit(client);
    m_statusLine->setObjectName(QStringLiteral("Text10"));
    m_statusLine->setReadOnly(true);
    m_statusLine->setAlignment(Qt::AlignCenter);
    m_statusLine->setPalette(menuColours);
    m_statusLine->setFocusPolicy(Qt::NoFocus);
    m_statusNotes = new StatusNotes(m_statusLine);
    m_encodingLabel = new QLabel(m_statusLine);
    m_encodingLabel->setObjectName(QStringLiteral("lblEncoding"));
    m_encodingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_encodingLabel->setToolTip(QStringLiteral("文字コード"));

    m_scratch = new QPlainTextEdit(client);
    m_scratch->setObjectName(QStringLiteral("Text2"));
    m_scratch->hide();
    m_versionText = new QLineEdit(quill::versionText(), client);
    m_versionText->setObjectName(QStringLiteral("verText"));
    m_versionText->hide();
}

// What the commands work through: the search, the jump button and the document's displays.
void Form1::createCommands()
{
    m_search = std::make_unique<SearchJump>(*m_text, this);
    m_jumpButton->setEnabled(true);
    connect(m_jumpButton, &QPushButton::clicked, this, [this] { runCommand(Command::JumpLine); });
    // F3 reaches the find and replace window through its command; Shift+F3 has no other use.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this, [this] {
        if (m_findReplace)
            m_findReplace->findPrevious();
    });
    bindDocument();
    // Nobody forgets a part left out: the status line names them while they are.
    m_parts = new PartChoice(*m_text, this);
    connect(m_parts, &PartChoice::changed, this, [this] {
        const QStringList leftOut = m_parts->leftOutOfSong();
        m_statusNotes->setKept(leftOut.isEmpty() ? QString() : QStringLiteral("ミュート: ") + leftOut.join(QStringLiteral(", ")));
    });
}

// The name box, the save entry, the size display and the title show the document's state.
void Form1::bindDocument()
{
    m_nameBox->setText(m_document->name());
    connect(m_document, &Document::nameChanged, m_nameBox, &QLineEdit::setText);
    showTitle();
    connect(m_document, &Document::titleChanged, this, &Form1::showTitle);
    connect(m_document, &Document::unsavedChangesChanged, this, &Form1::showTitle);
    m_sizeLabel->setText(m_document->sizeText());
    connect(m_document, &Document::sizeTextChanged, m_sizeLabel, &QLabel::setText);
    const auto showEncoding = [this](core::encoding::Encoding encoding) {
        m_encodingLabel->setText(core::encoding::displayName(encoding));
    };
    showEncoding(m_document->encoding());
    connect(m_document, &Document::encodingChanged, this, showEncoding);
    m_commands.setEnabled(Command::Save, m_document->isModified());
    connect(m_document, &Document::modifiedChanged, this,
            [this](bool modified) { m_commands.setEnabled(Command::Save, modified); });
    connect(m_document, &Document::fileUsed, this, [](const QString &path) { RecentFiles().add(path); });
    // The window opens modified: a first Save asks for a name.
    m_document->setModified(true);
}

// Unsaved changes show at a glance as a mark after the title.
void Form1::showTitle()
{
    setWindowTitle(m_document->title() + (m_document->hasUnsavedChanges() ? QStringLiteral(" *") : QString()));
}

void Form1::applyEnablingRules()
{
    const AppValues &values = appValues();
    m_museMenu->menuAction()->setEnabled(values.playerUsable());
    m_converterMenu->menuAction()->setEnabled(values.converterUsable());
    for (Command command : {Command::MusePlay, Command::MuseReload, Command::MuseOption})
        m_commands.setEnabled(command, values.playerUsable());
}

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

void Form1::load(const QString &commandLine, bool offerLeftBehind)
{
    m_statusNotes->setStanding(QStringLiteral(" -Quillnote- Ver") + m_versionText->text()
                               + QStringLiteral(" by the Quillnote developers    ")
                               + platform::clock().today().toString(QStringLiteral("yy/MM/dd")));

    AppValues &values = appValues();
    values.playerPath = settings::playerPath();
    values.converterPath = settings::converterPath();
    values.startFolder = settings::startFolder();
    values.midiDeviceNumber = settings::midiDeviceNumber();

    restorePlacement();
    restoreFont();
    applyLineNumbersSetting();
    setOutlineShown(settings::outlineShown());
    applyEnablingRules();
    m_document->setModified(true);

    m_recovery = std::make_unique<DocumentRecovery>(*m_text, this);
    const bool recovered = offerLeftBehind && offerLeftBehindCopies(*m_document, *m_recovery, nullptr);
    if (recovered)
        afterDocumentCommand();

    // The quotes a Windows-style command line puts around a name go; a file manager hands
    // a name over whole, so quotes that belong to an existing file's name stay.
    QString path = commandLine;
    if (!QFileInfo::exists(path))
        path.remove(QLatin1Char('"'));
    // A document just put back is unsaved: the guard asks before the file replaces it.
    if (!path.isEmpty())
        m_opening->open({OpenSource::CommandLine, path});
    else if (!recovered)
        colouring::ColourTags(*m_text);

    afterFirstPaint(this, fileDialogWarmUpDelayMs, [] { platform::dialogs().prepareFileDialogs(); });
}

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
    colouring::ApplyDisplayColours(*m_text);
}

void Form1::Undo()
{
    m_buffer->setFocus();
    QMetaObject::invokeMethod(m_view, &QPlainTextEdit::undo, Qt::QueuedConnection);
}

void Form1::Redo()
{
    m_buffer->setFocus();
    QMetaObject::invokeMethod(m_view, &QPlainTextEdit::redo, Qt::QueuedConnection);
}

void Form1::Cut()
{
    toolControls::putOnClipboard(m_buffer->selText());
    m_buffer->setSelText(QString());
}

void Form1::Copy()
{
    toolControls::putOnClipboard(m_buffer->selText());
}

void Form1::Paste()
{
    m_buffer->setSelText(QApplication::clipboard()->text());
}

void Form1::SelectAll()
{
    m_buffer->setFocus();
    m_buffer->setSelStart(0);
    m_buffer->setSelLength(m_buffer->length());
}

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
    m_zoom->setChosenFont(chosen);
}

void Form1::applyLineNumbersSetting()
{
    m_view->setLineNumbersShown(settings::lineNumbersShown());
}

void Form1::setOutlineShown(bool shown)
{
    m_outline->setVisible(shown);
    // A narrow panel by default: the designed window is small and the song comes first.
    if (shown)
        resizeDocks({m_outline}, {width() / 4}, Qt::Horizontal);
    m_commands.setChecked(Command::Outline, shown);
    if (shown != settings::outlineShown())
        settings::setOutlineShown(shown);
}

void Form1::toggleAlwaysOnTop()
{
    const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    show();
    m_commands.setChecked(Command::TopMost, onTop);
}

void Form1::ResetSize()
{
    if (isMaximized() || isMinimized()) {
        messages::tell(this, QStringLiteral("最大化、もしくは最小化している状態から、初期の状態に戻すことはできません。"),
                       messages::Icon::Stop);
        return;
    }
    setOuterSize(mainlayout::resetWidth, mainlayout::resetHeight);
}

void Form1::setOuterSize(int widthTwips, int heightTwips)
{
    const QSize decoration = frameGeometry().size() - geometry().size();
    resize(qRound(widthTwips / twipsPerPixelX()) - decoration.width(),
           qRound(heightTwips / twipsPerPixelY()) - decoration.height());
}

void Form1::UpdatePasteMenu()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    m_commands.setEnabled(Command::Paste, data && data->hasText());
}

void Form1::updateLineDisplay()
{
    m_lineLabel->setText(lineText(m_buffer->caretLine() + 1));
    m_columnLabel->setText(columnText(m_buffer->caretColumn() + 1));
}

void Form1::LayoutMainWindow()
{
    if (isMinimized())
        return;
    MainLayoutNeeds needs;
    // The client area as the window's layout is going to make it: a hidden window's central
    // widget does not follow its size yet.
    const int menuHeight = menuBar()->heightForWidth(width());
    // Beside the panel 目次 the client area is what the window's layout leaves of the width.
    const int clientWidth = !m_outline->isHidden() && isVisible() ? centralWidget()->width() : width();
    needs.client = QSize(clientWidth, height() - (menuHeight >= 0 ? menuHeight : menuBar()->sizeHint().height()));
    needs.twipsPerPixelX = twipsPerPixelX();
    needs.twipsPerPixelY = twipsPerPixelY();
    needs.toolbarHeight = m_toolbar->sizeHint().height();
    const QSize jump = textButtonSize(m_jumpButton);
    needs.rowHeight = std::max({m_label4->sizeHint().height(), m_nameBox->sizeHint().height(),
                                m_label3->sizeHint().height(), m_sizeLabel->sizeHint().height(),
                                m_lineLabel->sizeHint().height(), jump.height()});
    needs.statusHeight = m_statusLine->sizeHint().height();
    needs.label4Width = m_label4->sizeHint().width();
    needs.label3Width = m_label3->sizeHint().width();
    needs.label2Width = m_sizeLabel->sizeHint().width();
    needs.label7Width = m_lineLabel->sizeHint().width();
    needs.command20Width = jump.width();
    const MainLayout layout = mainlayout::compute(needs);
    if (layout.springBackHeight > 0) {
        resize(width(), height() + layout.springBackHeight - needs.client.height());
        return;
    }
    m_toolbar->setGeometry(layout.toolbar);
    m_view->setGeometry(layout.text1);
    m_label4->setGeometry(layout.label4);
    m_nameBox->setGeometry(layout.text11);
    m_label3->setGeometry(layout.label3);
    m_sizeLabel->setGeometry(layout.label2);
    m_lineLabel->setGeometry(layout.label7);
    m_jumpButton->setGeometry(layout.command20);
    m_statusLine->setGeometry(layout.text10);
    // The encoding at the status line's right end; equal margins keep its own text centred.
    const int encodingWidth = m_encodingLabel->fontMetrics().horizontalAdvance(QStringLiteral("UTF-16 LE")) + 8;
    m_encodingLabel->setGeometry(m_statusLine->width() - encodingWidth - 4, 0, encodingWidth, m_statusLine->height());
    m_statusLine->setTextMargins(encodingWidth, 0, encodingWidth, 0);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    LayoutMainWindow();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize && !m_outline->isHidden())
        LayoutMainWindow();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        LayoutMainWindow();
}

void Form1::openHelpFile(const QString &fileName)
{
    const QString path = platform::paths().programFolder() + fileName;
    if (!QFileInfo::exists(path)) {
        messages::tell(this, QStringLiteral("ファイル ") + path + QStringLiteral(" が見つかりません。"),
                       messages::Icon::Warning);
        return;
    }
    // Our own viewer, since a desktop may have no launcher and would show the CP932 readme garbled.
    if (!m_help) {
        m_help = new HelpWindow(this);
        toolWindow::centreOnScreen(m_help);
    }
    m_help->showFile(path);
}

void Form1::showOptions()
{
    frmOption dialog(this);
    dialog.exec();
}

void Form1::startWizard()
{
    frmSGSD::StartWizard(this, *m_document, *m_buffer, *m_scratch);
}

void Form1::showColours()
{
    frmColor dialog(this);
    connect(&dialog, &frmColor::coloursApplied, this, [this] { colouring::ColourTags(*m_text); });
    dialog.exec();
}

void Form1::showAbout()
{
    AboutBox box(this);
    box.exec();
}
