// The four effect rows: see the header.
#include "midi/EffectBars.h"

#include "midi/AuditionBar.h"
#include "midi/MidiAuditionChannel.h"

#include <QWidget>

namespace {

// Builds four scroll bar rows and links them to a MIDI channel in two ways. A moved bar sends its
// controller straight away through the channel, while fill() collects the values from the boxes
// when a whole voice is about to be played. The starting positions come from a default
// VoiceSettings.
AuditionBar *effectBar(const QString &caption, AuditionBar::Range range, const char *barPrefix,
                       const char *boxPrefix, int number, QWidget *window)
{
    // Both byte arrays need names, because the pointers handed over below must stay valid until
    // the constructor has copied the text. Prefix "HScroll" and number 2 give "HScroll2".
    const QByteArray bar = barPrefix + QByteArray::number(number);
    const QByteArray box = boxPrefix + QByteArray::number(number);
    return new AuditionBar(caption, range, bar.constData(), box.constData(), window);
}

} // namespace

EffectBars::EffectBars(MidiAuditionChannel *channel, const char *barPrefix, const char *boxPrefix,
                       int firstNumber, QWidget *window)
    : QObject(window)
{
    const VoiceSettings initial;
    m_pan = effectBar(QStringLiteral("ｽﾃﾚｵ(&S)"), {-64, 64, initial.pan}, barPrefix, boxPrefix,
                      firstNumber, window);
    m_reverb = effectBar(QStringLiteral("残響(&R)"), {0, 127, initial.reverb}, barPrefix, boxPrefix,
                         firstNumber + 1, window);
    m_modulation = effectBar(QStringLiteral("揺らぎ(&W)"), {0, 127, initial.modulation}, barPrefix,
                             boxPrefix, firstNumber + 2, window);
    m_chorus = effectBar(QStringLiteral("ｺｰﾗｽ(&Q)"), {0, 127, initial.chorus}, barPrefix, boxPrefix,
                         firstNumber + 3, window);

    // The bars took their initial values before this connection, so building the rows sends
    // nothing. The lambdas hold the bare channel pointer: the channel must still exist whenever a
    // bar moves. Pan alone needs converting, from −64 … 64 to a data byte.
    connect(m_pan, &AuditionBar::changed, this, [channel](int value) {
        channel->SendControl(MidiAuditionChannel::panController, MidiAuditionChannel::panValue(value));
    });
    connect(m_reverb, &AuditionBar::changed, this, [channel](int value) {
        channel->SendControl(MidiAuditionChannel::reverbController, value);
    });
    connect(m_modulation, &AuditionBar::changed, this, [channel](int value) {
        channel->SendControl(MidiAuditionChannel::modulationController, value);
    });
    connect(m_chorus, &AuditionBar::changed, this, [channel](int value) {
        channel->SendControl(MidiAuditionChannel::chorusController, value);
    });
}

void EffectBars::addTo(QGridLayout *grid, int firstRow) const
{
    int row = firstRow;
    for (const AuditionBar *bar : {m_pan, m_reverb, m_modulation, m_chorus})
        bar->addTo(grid, row++);
}

void EffectBars::fill(VoiceSettings &voice) const
{
    // Program, note and velocity are left as the caller set them.
    voice.pan = m_pan->value();
    voice.reverb = m_reverb->value();
    voice.modulation = m_modulation->value();
    voice.chorus = m_chorus->value();
}
