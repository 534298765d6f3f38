// The instrument audition panel: the 128 instruments, "♪" and "■", the pitch bar and the four
// effect bars, on its own channel 1. The instrument list shows it, and so does the wizard's
// parts page, so both audition alike.
#pragma once

#include "midi/MidiAuditionChannel.h"
#include "midi/VoiceSettings.h"

#include <QWidget>

class AuditionBar;
class EffectBars;
class QLineEdit;
class QListWidget;
class QPushButton;

class InstrumentPanel : public QWidget {
    Q_OBJECT

public:
    // listLines: the smallest height of the instrument list, in lines (0: no smallest height).
    explicit InstrumentPanel(int listLines = 0, QWidget *parent = nullptr);

    // The window's load: the channel opens (with its failure path, over owner) before the
    // list is filled.
    void openChannel(QWidget *owner);
    // The window's unload: all sound off, then the channel closes.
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
