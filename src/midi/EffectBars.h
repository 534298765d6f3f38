// The four effect rows every audition window has, "ｽﾃﾚｵ(&S)", "残響(&R)", "揺らぎ(&W)" and
// "ｺｰﾗｽ(&Q)": moving one sends its controller at once, with no note.
#pragma once

#include "midi/VoiceSettings.h"

#include <QObject>

class AuditionBar;
class MidiAuditionChannel;
class QGridLayout;
class QWidget;

class EffectBars : public QObject {
    Q_OBJECT

public:
    // Bars and boxes are named barPrefix + n and boxPrefix + n, n counting from firstNumber.
    EffectBars(MidiAuditionChannel *channel, const char *barPrefix, const char *boxPrefix,
               int firstNumber, QWidget *window);

    void addTo(QGridLayout *grid, int firstRow) const;
    // Pan, reverb, modulation and chorus from the boxes.
    void fill(VoiceSettings &voice) const;

private:
    AuditionBar *m_pan;
    AuditionBar *m_reverb;
    AuditionBar *m_modulation;
    AuditionBar *m_chorus;
};
