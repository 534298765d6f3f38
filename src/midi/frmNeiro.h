// The instrument list "音色リスト": the 128 General MIDI instruments, each auditioned at a
// chosen pitch, pan, reverb, modulation and chorus on MIDI channel 1. Writes and stores nothing.
#pragma once

#include "midi/MidiAuditionChannel.h"
#include "midi/VoiceSettings.h"

#include <QDialog>

class AuditionBar;
class EffectBars;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmNeiro : public QDialog {
    Q_OBJECT

public:
    // Loads the window: opens the channel (with its failure path), then fills the list.
    explicit frmNeiro(QWidget *parent = nullptr);

    // From the main window's menu: the one modeless list, brought to the front when open.
    static frmNeiro *showModeless(QWidget *parent);
    // From the tag-copy builder: a modal list; brings the modeless one to the front instead
    // when that is open, since one window cannot be both.
    static void showModal(QWidget *parent);

    // The values of the next audition, read from the boxes.
    VoiceSettings voice() const;

public slots:
    void audition();
    void stop();

protected:
    // Every way of closing ends here: the channel is closed before the window goes.
    void done(int result) override;

private:
    void buildControls();
    void recordProgram(int row);

    MidiAuditionChannel m_channel{MidiAuditionChannel::melodyChannel};
    QListWidget *m_instruments = nullptr; // List1
    QPushButton *m_play = nullptr;        // Command1
    QPushButton *m_stop = nullptr;        // Command2
    AuditionBar *m_pitch = nullptr;       // HScroll1, Text1
    EffectBars *m_effects = nullptr;      // HScroll2 … HScroll5, Text2 … Text5
    QLineEdit *m_program = nullptr;       // Text6, hidden
};
