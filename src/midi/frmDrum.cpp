// The drum list: see the header.
#include "midi/frmDrum.h"

#include "midi/DrumTables.h"
#include "midi/EffectBars.h"
#include "midi/NamingSystemLabel.h"
#include "midi/SilenceLine.h"
#include "platform/SettingsKeys.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds the drum window and turns clicks and key presses into notes. Both ways in meet in
// playNote, which gathers the chosen drum set and the effect values into one VoiceSettings and
// hands it to m_channel. They differ only in m_keyboardDrumming, which each sets before calling.
// The naming label's caption is the sole state behind the row headers: a click changes the
// caption, and the timer redraws the headers from it. The controls must exist before the channel
// opens, and done closes the channel again.
QPointer<frmDrum> modelessList;

constexpr int pitchInterval = 300;

QLineEdit *headerBox(const QString &text, const QString &objectName)
{
    auto *box = new QLineEdit(text);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    // Clicks and Tab pass the headers over, so they can't take the focus from m_keyboard, which
    // must hold it for drumming.
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("o0+")) * 2);
    return box;
}

QString keyboardHelp()
{
    // The keys named here are only text; DrumTables::noteForKey decides what sounds, so both must
    // change together. The empty string becomes a blank line.
    return QStringList{
        QStringLiteral("いま押したボタンの、左側のテキストボックスにカーソルを合わせて、"),
        QStringLiteral("左クリックします。そして、キーボードでドラムをならします。"),
        QString(),
        QStringLiteral("キー一覧："),
        QStringLiteral("A = Pedalハイハット"),
        QStringLiteral("S = Closedハイハット"),
        QStringLiteral("D = Openハイハット"),
        QStringLiteral("E = Crashシンバル1"),
        QStringLiteral("4～9 = タム(数字が大きいほうが音が高い）"),
        QStringLiteral("1（もしくは2） = Tightスネア"),
        QStringLiteral("3 = Sideスティック"),
        QStringLiteral("0 = バスドラム"),
    }.join(QLatin1String("\r\n"));
}

} // namespace

frmDrum::frmDrum(QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmDrum"));
    setWindowTitle(QStringLiteral("ドラムリスト"));
    // Creates the widgets behind the member pointers; the lines below use m_namingLabel and
    // m_pitchTimer without a null check.
    buildControls();
    setFixedSize(sizeHint());
    m_namingLabel->setText(NamingSystemLabel::initialCaption(settings::tabNamingSystem()));
    refreshPitchNames();
    // Placed first, so the boxes of a failed open are centred where the window will show.
    toolWindow::centreOnScreen(this);
    m_channel.Open(this);
    // Must follow both Open, whose outcome it reads, and setFixedSize, whose height it replaces
    // when a line is added.
    silenceLine::addIfSilent(this, m_channel);
    m_pitchTimer->start();
}

frmDrum *frmDrum::showModeless(QWidget *parent)
{
    return toolWindow::showModeless(modelessList, [parent] { return new frmDrum(parent); });
}

void frmDrum::buildControls()
{
    QLabel *hint = toolControls::label(QStringLiteral("試聴したい楽器をクリックすると、音が鳴ります。"), QStringLiteral("lblHint"));
    m_keyboard = toolControls::lineBox(QStringLiteral("txtKeyboard"));
    m_keyboard->setMaximumWidth(m_keyboard->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
    m_keyboard->installEventFilter(this);
    QPushButton *keyHelp = toolControls::button(QStringLiteral("キーボードでドラムを鳴らしたい！"), QStringLiteral("cmdKeyHelp"));
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(hint, 1);
    keyRow->addWidget(m_keyboard);
    keyRow->addWidget(keyHelp);

    m_pitchTimer = new QTimer(this);
    m_pitchTimer->setObjectName(QStringLiteral("Timer1"));
    m_pitchTimer->setInterval(pitchInterval);

    // Widgets made without a parent get the dialog as theirs when their layouts are added here.
    // SilenceLine also relies on this being a box layout.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(keyRow);
    layout->addLayout(buildGrid());
    layout->addLayout(buildSettings());

    connect(keyHelp, &QPushButton::clicked, this, &frmDrum::explainKeyboard);
    connect(m_pitchTimer, &QTimer::timeout, this, &frmDrum::refreshPitchNames);
}

QLayout *frmDrum::buildGrid()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    m_namingLabel = new QLabel;
    m_namingLabel->setObjectName(QStringLiteral("lblNaming"));
    m_namingLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    // QLabel has no clicked signal, so eventFilter watches for the mouse release.
    m_namingLabel->installEventFilter(this);
    grid->addWidget(m_namingLabel, 0, 0);
    for (int column = 0; column < DrumTables::columnCount; ++column) {
        const QString octave = QStringLiteral("o") + QString::number(column + 1);
        grid->addWidget(headerBox(octave, QStringLiteral("txtOctave") + QString::number(column + 1)), 0,
                        column + 1, Qt::AlignHCenter);
    }
    // The blank in " x0" is part of the caption. The result is used unchecked below because this
    // caption is a known one; the constructor then replaces the names by the stored system's.
    const std::optional<QStringList> designNames = NamingSystemLabel::pitchNames(QStringLiteral(" x0"));
    for (int row = 0; row < DrumTables::rowCount; ++row) {
        QLineEdit *header = headerBox(designNames->at(row), QStringLiteral("txtPitch") + QString::number(row));
        m_pitchHeaders.append(header);
        grid->addWidget(header, row + 1, 0);
    }
    for (int note = DrumTables::firstNote; note <= DrumTables::lastNote; ++note) {
        QPushButton *button = toolControls::button(DrumTables::drumName(note), QStringLiteral("cmdDrum") + QString::number(note));
        // Grid row 0 and column 0 hold the headers, so each table position moves by one.
        grid->addWidget(button, DrumTables::row(note) + 1, DrumTables::column(note) + 1);
        connect(button, &QPushButton::clicked, this, [this, note] {
            // Cleared before playNote, which reads it; otherwise a click after drumming would
            // still count as a key press.
            m_keyboardDrumming = false;
            playNote(note);
        });
    }
    QPushButton *stopButton = toolControls::button(QStringLiteral("■"), QStringLiteral("cmdStop"));
    stopButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    QFont font = stopButton->font();
    font.setPointSize(24);
    stopButton->setFont(font);
    // One step for the header row and one to get below the last drum. Were that drum in table row
    // 3 of 12, the button would start at grid row 5 and span 13 - 5 = 8 rows, down to row 12.
    const int belowLast = DrumTables::row(DrumTables::lastNote) + 2;
    grid->addWidget(stopButton, belowLast, DrumTables::columnCount, DrumTables::rowCount + 1 - belowLast, 1);
    connect(stopButton, &QPushButton::clicked, this, &frmDrum::stop);
    return grid;
}

QLayout *frmDrum::buildSettings()
{
    auto *sets = new QGroupBox;
    sets->setObjectName(QStringLiteral("fraKit"));
    auto *setsLayout = new QGridLayout(sets);
    m_drumSets = new QButtonGroup(this);
    const QList<DrumSet> &drumSets = DrumTables::drumSets();
    for (int index = 0; index < drumSets.size(); ++index) {
        const DrumSet &set = drumSets.at(index);
        auto *option = new QRadioButton(set.caption);
        option->setObjectName(QStringLiteral("optKit") + QString::number(set.program + 1));
        // One set is checked from the start, so checkedId gives a real program and not -1.
        option->setChecked(index == 0);
        // The id is the program number itself, while the object name counts from 1: program 0 is
        // optKit1.
        m_drumSets->addButton(option, set.program);
        // Fills downwards, six to a column: index 7 lands in row 1, column 1.
        setsLayout->addWidget(option, index % 6, index / 6);
    }

    auto *bars = new QGridLayout;
    m_effects = new EffectBars(&m_channel, "HScroll", "Text", 1, this);
    m_effects->addTo(bars, 0);

    auto *row = new QHBoxLayout;
    row->addWidget(sets);
    row->addLayout(bars, 1);
    return row;
}

void frmDrum::playNote(int note)
{
    VoiceSettings voice;
    voice.program = m_drumSets->checkedId();
    m_effects->fill(voice);
    voice.note = note;
    m_channel.AuditionVoice(voice, !m_keyboardDrumming);
    // On a key press this runs before the box inserts the character, so the box ends up showing
    // just the key that sounded last.
    m_keyboard->clear();
}

void frmDrum::stop()
{
    m_channel.SoundOff();
}

void frmDrum::refreshPitchNames()
{
    const std::optional<QStringList> names = NamingSystemLabel::pitchNames(m_namingLabel->text());
    // An unknown caption leaves the headers as they were.
    if (!names)
        return;
    for (int row = 0; row < m_pitchHeaders.size(); ++row)
        m_pitchHeaders.at(row)->setText(names->at(row));
}

void frmDrum::explainKeyboard()
{
    messages::tell(this, keyboardHelp(), messages::Icon::None, QStringLiteral("QUILL KEY DRUM"));
}

bool frmDrum::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_namingLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Only the caption changes here; the headers follow at the next timer tick.
        m_namingLabel->setText(NamingSystemLabel::next(m_namingLabel->text()));
    } else if (watched == m_keyboard && event->type() == QEvent::KeyPress) {
        m_keyboardDrumming = true;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Keys such as Shift or the arrows give no text, and front() must not be called on an
        // empty string.
        if (typed.size() == 1) {
            if (const std::optional<int> note = DrumTables::noteForKey(typed.front()))
                playNote(*note);
        }
    }
    // The key press is passed on, not swallowed, so the box still receives the character.
    return QDialog::eventFilter(watched, event);
}

void frmDrum::done(int result)
{
    m_pitchTimer->stop();
    m_channel.Close();
    // Comes last because it hides the dialog and reports it finished.
    QDialog::done(result);
}
