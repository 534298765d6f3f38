// The detailed settings dialog: see the header.
#include "settings/frmOption.h"

#include "platform/AppValues.h"
#include "platform/AppValuesNotifier.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Stands in the player path itself, in the file as well as in the text box, to say that no player
// is used. It is compared as exact text, case included.
const QString notUse = QLatin1String(settings::keys::playerNotUsed);
// Where the program pickers start; the root stands in for the first drive.
const QString pickerStartFolder = QStringLiteral("/");

// Returns the pointer it was given with its type kept, so that creating, naming and storing a
// control fit in one expression and can be nested with keepsPlaceWhenHidden.
template <typename Widget>
Widget *named(Widget *widget, const char *objectName)
{
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

// The dialog has a fixed size, so controls the rules hide keep their place.
template <typename Widget>
Widget *keepsPlaceWhenHidden(Widget *widget)
{
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget to take
    // effect.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

// The box has no parent yet; the layouts in buildControls bring it into the dialog, which then
// owns it.
QCheckBox *checkBox(const QString &caption, const char *objectName)
{
    return named(new QCheckBox(caption), objectName);
}

QPushButton *browseButton(const char *objectName)
{
    QPushButton *button = toolControls::button(QStringLiteral("..."), objectName);
    // Caps the width at four times that of the dots, so the button stays small beside its path
    // box.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(button->text()) * 4);
    return button;
}

} // namespace

// The stored values go into the controls before the visibility rules run, because the rules read
// the check boxes and the player path. Filling the device list selects nothing, so the stored
// device number stays in its box.
frmOption::frmOption(QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("詳細設定"));
    setModal(true);
    buildControls();
    showValues(OptionValues::read());
    m_devices->addItems(midiDeviceEntries(platform::midiOutput()));
    applyVisibilityRules();
    // Fixed after the rules have run; the controls they hide still count in the size hint, because
    // their policies retain the space.
    setFixedSize(sizeHint());

    // Created stopped: showEvent starts it and hideEvent stops it, so the rules are polled only
    // while the dialog is on screen.
    m_rulesTimer = named(new QTimer(this), "Timer1");
    m_rulesTimer->setInterval(100);
    connect(m_rulesTimer, &QTimer::timeout, this, &frmOption::applyVisibilityRules);
}

// Only creates, arranges and connects the controls; the stored values come later from showValues.
// Connections to the list are made while it is still empty.
void frmOption::buildControls()
{
    m_playerPath = keepsPlaceWhenHidden(named(new QLineEdit, "Text1"));
    m_playerBrowse = browseButton("Command3");
    m_converterPath = named(new QLineEdit, "Text3");
    m_converterBrowse = browseButton("Command5");
    m_startFolder = named(new QLineEdit, "Text2");
    m_folderBrowse = browseButton("Command4");
    m_playerUnused = checkBox(QStringLiteral("「Muse.exe」を使用しない"), "Check2");

    auto *paths = new QGridLayout;
    paths->addWidget(toolControls::label(QStringLiteral("Muse.exeの場所"), m_playerPath), 0, 0);
    paths->addWidget(m_playerPath, 0, 1);
    paths->addWidget(m_playerBrowse, 0, 2);
    paths->addWidget(m_playerUnused, 1, 1, 1, 2);
    paths->addWidget(toolControls::label(QStringLiteral("mid2mus.exeの場所"), m_converterPath), 2, 0);
    paths->addWidget(m_converterPath, 2, 1);
    paths->addWidget(m_converterBrowse, 2, 2);
    paths->addWidget(toolControls::label(QStringLiteral("初期ﾃﾞｨﾚｸﾄﾘ"), m_startFolder), 3, 0);
    paths->addWidget(m_startFolder, 3, 1);
    paths->addWidget(m_folderBrowse, 3, 2);
    paths->setColumnMinimumWidth(1, 280);

    m_deviceNumber = named(new QLineEdit(QStringLiteral("0")), "Text4");
    m_deviceNumber->setMaximumWidth(60);
    m_devices = named(new QListWidget, "List1");
    // About six lines of text high; a longer device list scrolls.
    m_devices->setMaximumHeight(m_devices->fontMetrics().height() * 6);
    auto *deviceRow = new QHBoxLayout;
    deviceRow->addWidget(toolControls::label(QStringLiteral("MIDIﾃﾞﾊﾞｲｽ:"), m_deviceNumber));
    deviceRow->addWidget(m_deviceNumber);
    deviceRow->addStretch();

    m_hideLogo = checkBox(QStringLiteral("起動ロゴを表示しない"), "Check1");
    m_autoColouring = checkBox(QStringLiteral("ファイルを開いたときに、自動的に色分けをする"), "Check3");
    m_liveColouring = checkBox(QStringLiteral("入力中も色分けする"), "Check7");
    m_singleInstance = checkBox(QStringLiteral("QUILLを二重起動できないようにする"), "Check4");
    m_hideWizardNames = checkBox(QStringLiteral("「Songseed」で出力後に楽器名を表示しない"), "Check5");
    m_lineNumbers = checkBox(QStringLiteral("行番号を表示する"), "Check9");

    auto *reloadFrame = named(new QGroupBox(QStringLiteral("Museに送るキー操作")), "Frame1");
    m_reloadPlayer = checkBox(QStringLiteral("Museで再生(ﾘﾛｰﾄﾞ)時に、Museのほうも一緒にﾘﾛｰﾄﾞする"), "Check6");
    m_reloadOnly = keepsPlaceWhenHidden(named(new QRadioButton(QStringLiteral("↓（リロードのみ）")), "Option1"));
    m_reloadAndPlay = keepsPlaceWhenHidden(
        named(new QRadioButton(QStringLiteral("↑（リロード後、再生を開始）")), "Option2"));
    // The starting choice of the pair. showValues checks the other button only for ReloadKey::Up,
    // so this one stays on for Down and None. Both buttons sit in the same group box, which makes
    // them exclude each other.
    m_reloadOnly->setChecked(true);
    m_reloadReturn = keepsPlaceWhenHidden(checkBox(QStringLiteral("リロード後にエディタに戻る"), "Check10"));
    m_saveReload = checkBox(QStringLiteral("保存するとMuseもリロードする"), "Check11");
    auto *frameLayout = new QVBoxLayout(reloadFrame);
    frameLayout->addWidget(m_reloadPlayer);
    frameLayout->addWidget(m_reloadOnly);
    frameLayout->addWidget(m_reloadAndPlay);
    frameLayout->addWidget(m_reloadReturn);
    frameLayout->addWidget(m_saveReload);
    m_playHeader = checkBox(QStringLiteral("選択範囲の再生に曲の先頭部分を付ける"), "Check8");

    auto *ok = named(new QPushButton(QStringLiteral("OK")), "Command1");
    ok->setDefault(true);
    QPushButton *cancel = toolControls::button(QStringLiteral("キャンセル"), "Command2");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(paths);
    layout->addLayout(deviceRow);
    layout->addWidget(m_devices);
    layout->addWidget(m_hideLogo);
    layout->addWidget(m_autoColouring);
    layout->addWidget(m_liveColouring);
    layout->addWidget(m_lineNumbers);
    layout->addWidget(m_singleInstance);
    layout->addWidget(m_hideWizardNames);
    layout->addWidget(reloadFrame);
    layout->addWidget(m_playHeader);
    layout->addLayout(buttons);

    connect(m_playerBrowse, &QPushButton::clicked, this, &frmOption::browsePlayer);
    connect(m_converterBrowse, &QPushButton::clicked, this, &frmOption::browseConverter);
    connect(m_folderBrowse, &QPushButton::clicked, this, &frmOption::browseStartFolder);
    // A click on the entry already selected changes no selection, so both are needed.
    connect(m_devices, &QListWidget::itemClicked, this, &frmOption::takeDeviceNumber);
    // Also catches a choice made with the arrow keys, which sends no click. A click on another
    // entry runs the slot twice, with the same result.
    connect(m_devices, &QListWidget::itemSelectionChanged, this, &frmOption::takeDeviceNumber);
    connect(ok, &QPushButton::clicked, this, &frmOption::saveAndClose);
    connect(cancel, &QPushButton::clicked, this, &frmOption::reject);
}

// The reverse of enteredValues. The reload key is spread over two controls: None leaves the check
// box off, Down ticks it with the first radio button, and Up ticks it with the second. Whether the
// player is unused is not a setting of its own but is derived from the path text.
void frmOption::showValues(const OptionValues &values)
{
    m_hideLogo->setChecked(values.hideStartupLogo);
    m_autoColouring->setChecked(values.autoColouring);
    m_liveColouring->setChecked(values.liveColouring);
    m_singleInstance->setChecked(values.singleInstance);
    m_hideWizardNames->setChecked(values.hideWizardNames);
    m_reloadPlayer->setChecked(values.reloadKey != settings::ReloadKey::None);
    if (values.reloadKey == settings::ReloadKey::Up)
        m_reloadAndPlay->setChecked(true);
    m_reloadReturn->setChecked(values.reloadReturn);
    m_saveReload->setChecked(values.saveReload);
    m_playHeader->setChecked(values.playHeader);
    m_lineNumbers->setChecked(values.lineNumbers);
    m_playerPath->setText(values.playerPath);
    m_playerUnused->setChecked(values.playerPath == notUse);
    m_converterPath->setText(values.converterPath);
    m_startFolder->setText(values.startFolder);
    m_deviceNumber->setText(values.midiDeviceNumber);
}

// Collects what the controls hold, with the texts exactly as entered. m_playerUnused is not read
// here: applyVisibilityRules turns it into the path text, and that text is what gets stored.
OptionValues frmOption::enteredValues() const
{
    OptionValues values;
    values.playerPath = m_playerPath->text();
    values.converterPath = m_converterPath->text();
    values.startFolder = m_startFolder->text();
    values.midiDeviceNumber = m_deviceNumber->text();
    values.hideStartupLogo = m_hideLogo->isChecked();
    values.autoColouring = m_autoColouring->isChecked();
    values.liveColouring = m_liveColouring->isChecked();
    values.singleInstance = m_singleInstance->isChecked();
    values.hideWizardNames = m_hideWizardNames->isChecked();
    // With the box off, reloadKey keeps its default of None, although one of the hidden radio
    // buttons is still checked.
    if (m_reloadPlayer->isChecked())
        values.reloadKey = m_reloadAndPlay->isChecked() ? settings::ReloadKey::Up : settings::ReloadKey::Down;
    // Read even while the box is hidden, so the user's choice survives switching the reload off
    // and on.
    values.reloadReturn = m_reloadReturn->isChecked();
    values.saveReload = m_saveReload->isChecked();
    values.playHeader = m_playHeader->isChecked();
    values.lineNumbers = m_lineNumbers->isChecked();
    return values;
}

// Runs on every tick rather than on a change of a check box, so it must give the same result
// however often it is repeated. It has no effect on a player path being typed, because an ordinary
// text with the box unticked meets neither branch.
void frmOption::applyVisibilityRules()
{
    if (m_playerUnused->isChecked()) {
        // This replaces the path that was there, so unticking the box later brings back an empty
        // field and not the old path.
        m_playerPath->setText(notUse);
        m_playerPath->hide();
    } else if (m_playerPath->text() == notUse) {
        // Reached on the first tick after the box is unticked, while the marker is still in the
        // field. Clearing it means the next tick finds an empty text and leaves the field alone.
        m_playerPath->clear();
        m_playerPath->show();
    }
    // Hiding the options does not uncheck them, so ticking the box again shows the earlier choice.
    const bool showOptions = m_reloadPlayer->isChecked();
    m_reloadOnly->setVisible(showOptions);
    m_reloadAndPlay->setVisible(showOptions);
    // Without a key the player is not contacted, so there is nothing to come back from.
    m_reloadReturn->setVisible(showOptions);
}

// start() on a timer already running merely restarts its interval, so a repeated show does no
// harm.
void frmOption::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_rulesTimer->start();
}

// Accepting and rejecting both hide the dialog, so this ends the polling in either case.
void frmOption::hideEvent(QHideEvent *event)
{
    m_rulesTimer->stop();
    QDialog::hideEvent(event);
}

// A failed write changes only the message: the running program takes over the values and the
// dialog closes either way. Cancel goes to reject instead and leaves both the file and the program
// values untouched.
void frmOption::saveAndClose()
{
    // One snapshot serves both the file and the program-wide values, so the two are given the same
    // set.
    const OptionValues values = enteredValues();
    if (values.write()) {
        messages::tell(this, QStringLiteral("iniファイルを更新しました。"), messages::Icon::Information,
                       QStringLiteral("OK!"));
    } else {
        // The values still hold until the program ends; the user must not be told they were kept.
        messages::tell(this,
                       QStringLiteral("iniファイル ") + settingsFilePath() + QStringLiteral(" を更新できませんでした。"),
                       messages::Icon::Warning);
    }
    // Must come before the two notifications, so that whoever answers them finds the new values in
    // appValues().
    refreshAppValues(values);
    emit settingsApplied();
    appValuesNotifier().refreshed();
    accept();
}

// Copies just the settings that have a counterpart set here in AppValues; a new setting held there
// as well needs its own line. The method can be const because it changes the program-wide object
// and not the dialog.
void frmOption::refreshAppValues(const OptionValues &values) const
{
    // Has to be a reference: assignments to a copy would be lost when the method returns.
    AppValues &app = appValues();
    app.playerPath = values.playerPath;
    app.converterPath = values.converterPath;
    app.startFolder = values.startFolder;
    app.midiDeviceNumber = values.midiDeviceNumber;
    app.reloadKey = values.reloadKey;
    app.wizardNamesHidden = values.hideWizardNames;
}

// Shared by both program buttons. The picker opens at the root folder whatever the box holds, and
// without a chosen file the box keeps its text. The path goes only into the box; saveAndClose is
// what stores it.
void frmOption::browseProgram(QLineEdit *box, const QString &title, const QString &filter)
{
    platform::FileRequest request;
    request.title = title;
    request.filter = filter;
    request.startFolder = pickerStartFolder;
    if (const auto path = platform::dialogs().openFile(this, request))
        box->setText(*path);
}

void frmOption::browsePlayer()
{
    // The filter is a caption and a file name pattern with a bar between them.
    browseProgram(m_playerPath, QStringLiteral("Muse.exeの場所"), QStringLiteral("Museソフトウェア本体(Muse.exe)|Muse.exe"));
}

void frmOption::browseConverter()
{
    browseProgram(m_converterPath, QStringLiteral("mid2mus.exeの場所"), QStringLiteral("mid2mus本体(mid2mus.exe)|mid2mus.exe"));
}

// Asks for a folder through a request type of its own, so it does not go through browseProgram. As
// there, nothing chosen leaves the box as it was.
void frmOption::browseStartFolder()
{
    platform::FolderRequest request;
    request.title = QStringLiteral("フォルダを選択してください");
    request.startFolder = pickerStartFolder;
    // Folder names are case-sensitive here, so the path is kept exactly as chosen.
    if (const auto path = platform::dialogs().chooseFolder(this, request))
        m_startFolder->setText(*path);
}

// The row is the stored number, because the entries are numbered from 0 in list order: picking the
// third entry puts "2" in the box, which stands for device 1. With nothing selected the number
// stays. It works one way only; a number typed into the box selects no entry.
void frmOption::takeDeviceNumber()
{
    const QList<QListWidgetItem *> selected = m_devices->selectedItems();
    if (!selected.isEmpty())
        m_deviceNumber->setText(QString::number(m_devices->row(selected.first())));
}
