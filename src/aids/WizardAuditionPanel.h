// The instrument audition panel of the wizard's parts page: the 128 instruments, "♪" and
// "■", the pitch bar and the four effect bars, on its own channel 1. It behaves as the
// instrument list does and never touches the part rows.
#pragma once

#include "midi/MidiAuditionChannel.h"
#include "midi/VoiceSettings.h"

#include <QWidget>

class AuditionBar;
class EffectBars;
class QLineEdit;
class QListWidget;
class QPushButton;

class WizardAuditionPanel : public QWidget {
    Q_OBJECT

public:
    explicit WizardAuditionPanel(QWidget *parent = nullptr);

    // The page's load: the channel opens (with its failure path, over owner) before the
    // list is filled.
    void openChannel(QWidget *owner);
    // The page's unload: all sound off, then the channel closes.
    void closeChannel();

    // The values of the next audition, read from the boxes.
    VoiceSettings voice() const;

public slots:
    void audition();
    void stop();

private:
    void recordProgram(int row);

    MidiAuditionChannel m_channel{MidiAuditionChannel::melodyChannel};
    QListWidget *m_instruments = nullptr; // List1
    QPushButton *m_play = nullptr;        // Command1
    QPushButton *m_stop = nullptr;        // Command2
    AuditionBar *m_pitch = nullptr;       // HScroll1, Text1
    EffectBars *m_effects = nullptr;      // HScroll2 … HScroll5, Text2 … Text5
    QLineEdit *m_program = nullptr;       // Text6, hidden
};
