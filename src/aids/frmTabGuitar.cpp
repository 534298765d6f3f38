// The tablature window: see the header.
#include "aids/frmTabGuitar.h"

#include "midi/SilenceLine.h"
#include "midi/VoiceSettings.h"
#include "platform/SettingsKeys.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lets the user pick notes on a fingerboard and turns them into one line of text. A fret click
// fills that string's slot and sounds the note; a timer joins the slots into the output line, and
// copying adds the length. The mode decides which rows are shown, so switching it empties the
// slots. The stored naming system is read on construction, chosen at the first tick and written
// back by unload, which does its work once whether the window is closed or just destroyed. Rows
// are counted from 1 but kept in lists that start at 0.
QPointer<frmTabGuitar> modelessWindow;

// In milliseconds. Clicks do not rebuild the output line themselves, so a new note can take up to
// half a second to show there.
constexpr int refreshInterval = 500;
constexpr int auditionProgram = 30;
constexpr int auditionVelocity = 50;

// Text written top to bottom in columns that run from right to left, as Japanese is set
// vertically; it takes the height of the strings beside it instead of setting it.
class VerticalHint : public QWidget {
public:
    VerticalHint(const QString &text, int columns)
        : m_text(text)
    {
        setAccessibleName(text);
        setFixedWidth(columns * cellSize().width());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QSize cell = cellSize();
        // At least one character per column, so a very low widget does not cause a division by
        // zero below.
        const int perColumn = qMax(1, height() / cell.height());
        QPainter painter(this);
        for (int index = 0; index < m_text.size(); ++index) {
            // Column 0 lies at the right edge. With 11 characters per column, index 12 goes to
            // column 1, row 1, so x is the width less two cells and y is one cell down.
            const int x = width() - (index / perColumn + 1) * cell.width();
            const int y = (index % perColumn) * cell.height();
            painter.drawText(QRect(QPoint(x, y), cell), Qt::AlignCenter, m_text.at(index));
        }
    }

private:
    QSize cellSize() const
    {
        const int side = fontMetrics().horizontalAdvance(QStringLiteral("弦")) + 2;
        return QSize(side, qMax(side, fontMetrics().height()));
    }

    QString m_text;
};

QHBoxLayout *labelledBox(const QString &caption, const QString &labelName, QLineEdit *box)
{
    auto *row = new QHBoxLayout;
    row->addWidget(toolControls::label(caption, labelName, box));
    row->addWidget(box, 1);
    return row;
}

} // namespace

frmTabGuitar::frmTabGuitar(QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmTabGuitar"));
    buildControls();
    // Gives the string labels and the mode button their texts, so it must run after buildControls
    // has filled the lists and before the size is measured.
    applyMode();
    setFixedSize(sizeHint());
    // Only kept here; until applyStoredSystem uses it, the first option stays chosen.
    m_storedSystem = settings::tabNamingSystem();
    // The window system places the window; the boxes of a failed open wait for that, so
    // that they come up over the window where it stands.
    toolWindow::whenOnScreen(this, [this] {
        m_channel.Open(this);
        silenceLine::addIfSilent(this, m_channel);
    });
    m_timer->start();
}

frmTabGuitar::~frmTabGuitar()
{
    // Does nothing after done. The child widgets still exist in this body, so the chosen option
    // can still be read.
    unload();
}

// The QPointer becomes null when the window is deleted, by its parent for instance, so no dangling
// pointer is passed on at the next call.
frmTabGuitar *frmTabGuitar::showModeless(QWidget *mainWindow)
{
    return toolWindow::showModeless(modelessWindow, [mainWindow] { return new frmTabGuitar(mainWindow); },
                                    toolWindow::Placement::ByWindowSystem);
}

void frmTabGuitar::buildControls()
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(refreshInterval);
    connect(m_timer, &QTimer::timeout, this, &frmTabGuitar::refresh);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildFingerboard());
    layout->addLayout(buildOutput());
}

// Fills the label, slot and fret lists in row order; fretButton, clickFret and eventFilter compute
// positions from that order. Grid columns are 0 for the hint, 1 for the label, 2 for the slot and
// 3 + fret for the buttons.
QLayout *frmTabGuitar::buildFingerboard()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    // Room for the lines painted between the strings.
    grid->setVerticalSpacing(7);
    grid->setContentsMargins(0, 4, 4, 4);

    auto *hint = new VerticalHint(QStringLiteral("弦の名前をクリックすると、クリアされます。"), 2);
    hint->setObjectName(QStringLiteral("lblHint"));
    grid->addWidget(hint, 0, 0, TabNotes::rowCount, 1);

    const int fretWidth = fontMetrics().horizontalAdvance(QStringLiteral("000")) + 6;
    for (int row = 1; row <= TabNotes::rowCount; ++row) {
        QLabel *label = toolControls::label(QString(), QStringLiteral("lblString") + QString::number(row));
        label->installEventFilter(this);
        // A hidden bass row keeps its place, so the lower strings do not move.
        QSizePolicy keepPlace = label->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        label->setSizePolicy(keepPlace);
        m_stringLabels.append(label);
        grid->addWidget(label, row - 1, 1);

        QLineEdit *slot = toolControls::lineBox(QStringLiteral("Code") + QString::number(row));
        slot->setReadOnly(true);
        slot->setFocusPolicy(Qt::NoFocus);
        slot->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("o6l+")) * 2);
        m_slots.append(slot);
        grid->addWidget(slot, row - 1, 2);

        for (int fret = 0; fret < TabNotes::fretCount; ++fret) {
            QPushButton *button = toolControls::button(QString::number(fret), QStringLiteral("cmdFret%1_%2").arg(row).arg(fret));
            button->setFixedWidth(fretWidth);
            button->setSizePolicy(keepPlace);
            button->setFocusPolicy(Qt::NoFocus);
            m_frets.append(button);
            grid->addWidget(button, row - 1, 3 + fret);
            connect(button, &QPushButton::clicked, this, [this, row, fret] { clickFret(row, fret); });
        }
    }
    return grid;
}

QLayout *frmTabGuitar::buildOutput()
{
    m_output = toolControls::lineBox(QStringLiteral("txtOut"));
    m_output->setReadOnly(true);
    m_length = toolControls::lineBox(QStringLiteral("txtOtonaga"), QStringLiteral("2"));
    m_length->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    auto *lines = new QHBoxLayout;
    lines->addLayout(labelledBox(QStringLiteral("出力結果："), QStringLiteral("lblOut"), m_output), 1);
    lines->addLayout(labelledBox(QStringLiteral("音長："), QStringLiteral("lblOtonaga"), m_length));

    auto *choices = new QHBoxLayout;
    choices->addWidget(toolControls::label(QStringLiteral("音色タイプ："), QStringLiteral("lblSystem")));
    // The order must match the enumeration from 0, because namingSystem and applyStoredSystem
    // convert between list index and value.
    for (NamingSystem system : {NamingSystem::X0, NamingSystem::X1, NamingSystem::X2}) {
        auto *option = new QRadioButton(TabNotes::name(system));
        option->setObjectName(QStringLiteral("Option") + QString::number(int(system) + 1));
        option->setChecked(system == NamingSystem::X0);
        m_systems.append(option);
        choices->addWidget(option);
    }
    choices->addSpacing(16);
    m_keepSounding = new QCheckBox(QStringLiteral("音を止めない"));
    m_keepSounding->setObjectName(QStringLiteral("Check1"));
    choices->addWidget(m_keepSounding);
    choices->addStretch(1);

    QPushButton *copy = toolControls::button(QStringLiteral("クリップボードにコピー"), QStringLiteral("Command1"));
    QPushButton *stopButton = toolControls::button(QStringLiteral("発音中止"), QStringLiteral("Command2"));
    m_modeButton = toolControls::button(QString(), QStringLiteral("Command3"));
    choices->addWidget(copy);
    choices->addWidget(stopButton);
    choices->addWidget(m_modeButton);
    connect(copy, &QPushButton::clicked, this, &frmTabGuitar::copyToClipboard);
    connect(stopButton, &QPushButton::clicked, this, &frmTabGuitar::stop);
    connect(m_modeButton, &QPushButton::clicked, this, &frmTabGuitar::toggleMode);

    auto *layout = new QVBoxLayout;
    layout->addLayout(lines);
    layout->addLayout(choices);
    return layout;
}

NamingSystem frmTabGuitar::namingSystem() const
{
    for (int index = 0; index < m_systems.size(); ++index) {
        if (m_systems.at(index)->isChecked())
            return NamingSystem(index);
    }
    return NamingSystem::X0;
}

// Takes a row from 1 to rowCount and a fret from 0 to fretCount - 1. With 18 frets, row 2 and fret
// 3 give 1 * 18 + 3 = index 21.
QPushButton *frmTabGuitar::fretButton(int row, int fret) const
{
    return m_frets.at((row - 1) * TabNotes::fretCount + fret);
}

void frmTabGuitar::clickFret(int row, int fret)
{
    // Rows without a string in this mode are refused here too, since this slot can be called
    // without its button.
    if (!TabNotes::openString(m_mode, row))
        return;
    // The text is made with the system chosen at this moment; slots filled earlier keep theirs
    // when another option is picked.
    m_slots.at(row - 1)->setText(TabNotes::fretText(m_mode, row, fret, namingSystem()));
    VoiceSettings voice;
    voice.program = auditionProgram;
    voice.note = TabNotes::auditionNote(row, fret);
    voice.velocity = auditionVelocity;
    m_channel.AuditionVoice(voice, !m_keepSounding->isChecked(), false);
}

void frmTabGuitar::clearString(int row)
{
    m_slots.at(row - 1)->clear();
}

void frmTabGuitar::copyToClipboard()
{
    // Rebuilt first, so a copy right after a click does not miss that click's note.
    updateOutputLine();
    // The length follows the line directly, as typed and with no separator.
    toolControls::putOnClipboard(m_output->text() + m_length->text());
}

void frmTabGuitar::stop()
{
    m_channel.SoundOff();
}

void frmTabGuitar::toggleMode()
{
    m_mode = m_mode == TabMode::Guitar ? TabMode::Bass : TabMode::Guitar;
    applyMode();
}

// Shows the rows that have a string in the current mode and empties all slots, because their texts
// were made for the mode before. The slots of hidden rows stay visible but empty, as clickFret
// does not fill them.
void frmTabGuitar::applyMode()
{
    const bool guitar = m_mode == TabMode::Guitar;
    for (int row = 1; row <= TabNotes::rowCount; ++row) {
        const bool shown = TabNotes::openString(m_mode, row).has_value();
        QLabel *label = m_stringLabels.at(row - 1);
        label->setText(TabNotes::stringLabel(m_mode, row));
        label->setVisible(shown);
        for (int fret = 0; fret < TabNotes::fretCount; ++fret)
            fretButton(row, fret)->setVisible(shown);
        m_slots.at(row - 1)->clear();
    }
    m_modeButton->setText(guitar ? QStringLiteral("ベース譜に変更") : QStringLiteral("ギター譜に変更"));
    setWindowTitle(guitar ? QStringLiteral("ギターのタブ入力") : QStringLiteral("ベースのタブ入力"));
    // paintEvent picks its first row by the mode, so the frame and the lines must be drawn again.
    update();
}

void frmTabGuitar::refresh()
{
    updateOutputLine();
    applyStoredSystem();
}

void frmTabGuitar::updateOutputLine()
{
    // All rows go in, empty ones included, so the position in the list still tells the string.
    QStringList slotTexts;
    for (const QLineEdit *slot : std::as_const(m_slots))
        slotTexts.append(slot->text());
    m_output->setText(TabNotes::outputLine(slotTexts));
}

void frmTabGuitar::applyStoredSystem()
{
    if (!m_storedSystem)
        return;
    if (const std::optional<NamingSystem> system = TabNotes::fromStored(*m_storedSystem))
        m_systems.at(int(*system))->setChecked(true);
    // Dropped even when the stored name was unknown, so later ticks do not undo what the user
    // picks.
    m_storedSystem.reset();
}

void frmTabGuitar::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    const int firstRow = m_mode == TabMode::Guitar ? 1 : TabNotes::firstBassRow;
    const QRect first = fretButton(firstRow, 0)->geometry();
    const QRect last = fretButton(TabNotes::rowCount, TabNotes::fretCount - 1)->geometry();
    const int left = first.left() - 3;
    const int right = last.right() + 3;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    // Stops one row early because each line lies between a row and the next: six rows give five
    // lines.
    for (int row = firstRow; row < TabNotes::rowCount; ++row) {
        // Midway in the gap: a bottom at 40 and a next top at 48 give 44.
        const int y = (fretButton(row, 0)->geometry().bottom() + fretButton(row + 1, 0)->geometry().top()) / 2;
        painter.drawLine(left, y, right, y);
    }
    painter.setPen(QPen(palette().color(QPalette::WindowText), 3));
    painter.drawRect(QRect(QPoint(left, first.top() - 3), QPoint(right, last.bottom() + 3)));
}

bool frmTabGuitar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const qsizetype index = m_stringLabels.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0)
            clearString(int(index) + 1);
    }
    return QDialog::eventFilter(watched, event);
}

void frmTabGuitar::done(int result)
{
    unload();
    QDialog::done(result);
}

// Reached from done and again from the destructor; the flag lets only the first call through, so
// the channel is not closed twice.
void frmTabGuitar::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer->stop();
    m_channel.Close();
    // A value read at load but not yet applied is applied now, so closing within the first
    // half second does not overwrite a stored choice.
    applyStoredSystem();
    settings::setTabNamingSystem(TabNotes::name(namingSystem()));
}
