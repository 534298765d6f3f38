// The instrument list "音色リスト": the 128 General MIDI instruments, each auditioned at a
// chosen pitch, pan, reverb, modulation and chorus on MIDI channel 1. Writes and stores nothing.
#pragma once

#include "midi/VoiceSettings.h"

#include <QDialog>

class InstrumentPanel;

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
    InstrumentPanel *m_panel = nullptr;
};
