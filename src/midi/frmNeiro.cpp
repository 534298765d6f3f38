// The instrument list: see the header.
#include "midi/frmNeiro.h"

#include "midi/AuditionBar.h"
#include "app/ToolWindow.h"
#include "midi/EffectBars.h"
#include "midi/InstrumentNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<frmNeiro> modelessList;

QPushButton *bigButton(const QString &caption, int pointSize, const char *objectName)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(objectName));
    QFont font = button->font();
    font.setPointSize(pointSize);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmNeiro::frmNeiro(QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmNeiro"));
    setWindowTitle(QStringLiteral("音色リスト"));
    buildControls();
    setFixedSize(sizeHint());
    m_channel.Open(this);
    m_instruments->addItems(InstrumentNames());
}

frmNeiro *frmNeiro::showModeless(QWidget *parent)
{
    return toolWindow::showModeless(modelessList, [parent] { return new frmNeiro(parent); });
}

void frmNeiro::showModal(QWidget *parent)
{
    if (modelessList) {
        toolWindow::bringToFront(modelessList);
        return;
    }
    frmNeiro list(parent);
    toolWindow::centreOnScreen(&list);
    list.exec();
}

void frmNeiro::buildControls()
{
    auto *hint = new QLabel(QStringLiteral("試聴したい楽器を選んでから、試聴ボタンを押すと音が鳴ります。"));
    hint->setObjectName(QStringLiteral("Label1"));
    m_instruments = new QListWidget;
    m_instruments->setObjectName(QStringLiteral("List1"));
    m_instruments->setMinimumHeight(m_instruments->fontMetrics().height() * 12);
    m_play = bigButton(QStringLiteral("♪"), 26, "Command1");
    m_stop = bigButton(QStringLiteral("■"), 24, "Command2");
    m_program = new QLineEdit(QStringLiteral("1"), this);
    m_program->setObjectName(QStringLiteral("Text6"));
    m_program->hide();

    m_pitch = new AuditionBar(QStringLiteral("音の高さ"), {0, 127, 60}, "HScroll1", "Text1", this);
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
    layout->addWidget(hint);
    layout->addLayout(listRow);
    layout->addLayout(bars);

    connect(m_instruments, &QListWidget::currentRowChanged, this, &frmNeiro::recordProgram);
    connect(m_play, &QPushButton::clicked, this, &frmNeiro::audition);
    connect(m_stop, &QPushButton::clicked, this, &frmNeiro::stop);
    connect(m_pitch, &AuditionBar::changed, this, &frmNeiro::audition);
}

VoiceSettings frmNeiro::voice() const
{
    VoiceSettings voice;
    voice.program = m_program->text().toInt();
    m_effects->fill(voice);
    voice.note = m_pitch->value();
    return voice;
}

void frmNeiro::recordProgram(int row)
{
    if (row >= 0)
        m_program->setText(QString::number(row));
}

void frmNeiro::audition()
{
    m_channel.AuditionVoice(voice(), true);
}

void frmNeiro::stop()
{
    m_channel.SoundOff();
}

void frmNeiro::done(int result)
{
    m_channel.Close();
    QDialog::done(result);
}
