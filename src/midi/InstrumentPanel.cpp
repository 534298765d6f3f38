// The instrument audition panel: see the header.
#include "midi/InstrumentPanel.h"

#include "midi/AuditionBar.h"
#include "midi/EffectBars.h"
#include "midi/InstrumentNames.h"
#include "midi/SilenceLine.h"
#include "widgets/ToolControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user pick an instrument and hear it at a chosen pitch and with chosen effects. The
// controls hold the state: voice() gathers it afresh for each audition, and the channel plays it.
// The constructor only builds and connects; openChannel() must run before anything can sound, and
// closeChannel() ends it.
QPushButton *bigButton(const QString &caption, int pointSize, const char *objectName)
{
    QPushButton *button = toolControls::button(caption, objectName);
    QFont font = button->font();
    font.setPointSize(pointSize);
    button->setFont(font);
    return button;
}

} // namespace

InstrumentPanel::InstrumentPanel(int listLines, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InstrumentPanel"));
    m_instruments = new QListWidget;
    m_instruments->setObjectName(QStringLiteral("List1"));
    if (listLines > 0)
        m_instruments->setMinimumHeight(m_instruments->fontMetrics().height() * listLines);
    m_play = bigButton(QStringLiteral("♪"), 26, "Command1");
    m_stop = bigButton(QStringLiteral("■"), 24, "Command2");
    // This hidden box holds the program that voice() reads. Until a row becomes current it stays
    // at 1, which is the second list entry, since programs count from 0.
    m_program = new QLineEdit(QStringLiteral("1"), this);
    m_program->setObjectName(QStringLiteral("Text6"));
    m_program->hide();

    m_pitch = new AuditionBar(QStringLiteral("音の高さ"), {0, 127, 60}, "HScroll1", "Text1", this);
    // Numbering starts at 2 because the pitch row has taken "HScroll1" and "Text1".
    m_effects = new EffectBars(&m_channel, "HScroll", "Text", 2, this);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_play);
    buttons->addWidget(m_stop);
    buttons->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_instruments, 1);
    listRow->addLayout(buttons);
    auto *bars = new QGridLayout;
    m_pitch->addTo(bars, 0);
    m_effects->addTo(bars, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listRow, 1);
    layout->addLayout(bars);

    connect(m_instruments, &QListWidget::currentRowChanged, this, &InstrumentPanel::recordProgram);
    connect(m_play, &QPushButton::clicked, this, &InstrumentPanel::audition);
    connect(m_stop, &QPushButton::clicked, this, &InstrumentPanel::stop);
    // A new pitch replays the voice; the effect bars only send their controllers.
    connect(m_pitch, &AuditionBar::changed, this, &InstrumentPanel::audition);
}

void InstrumentPanel::openChannel(QWidget *owner)
{
    m_channel.Open(owner);
    // This must follow Open(), since the channel has no silence text before it.
    silenceLine::addIfSilent(this, m_channel);
    // addItems appends, so a second call would list the instruments twice.
    m_instruments->addItems(InstrumentNames());
}

void InstrumentPanel::closeChannel()
{
    m_channel.Close();
}

VoiceSettings InstrumentPanel::voice() const
{
    VoiceSettings voice;
    voice.program = m_program->text().toInt();
    m_effects->fill(voice);
    voice.note = m_pitch->value();
    return voice;
}

void InstrumentPanel::recordProgram(int row)
{
    // The row is −1 when no item is current; the last program is then kept.
    if (row >= 0)
        m_program->setText(QString::number(row));
}

void InstrumentPanel::audition()
{
    // The previous note is cut first, so repeated auditions do not pile up.
    m_channel.AuditionVoice(voice(), true);
}

void InstrumentPanel::stop()
{
    m_channel.SoundOff();
}
