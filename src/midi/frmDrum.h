// The drum list "ドラムリスト": a button for each percussion note 25–87 arranged by MUSE
// octave and pitch, eleven drum sets, four effect bars and drumming from the keyboard, all on
// MIDI channel 10. Writes nothing.
#pragma once

#include "midi/MidiAuditionChannel.h"

#include <QDialog>
#include <QList>

class EffectBars;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QTimer;

class frmDrum : public QDialog {
    Q_OBJECT

public:
    // Loads the window: the naming-system label from key "Guitar" of section "Tab", then the
    // channel is opened (with its failure path).
    explicit frmDrum(QWidget *parent = nullptr);

    // From the main window's menu: the one modeless list, brought to the front when open.
    static frmDrum *showModeless(QWidget *parent);

    bool keyboardDrumming() const { return m_keyboardDrumming; }

public slots:
    void stop();
    // The 300 ms timer: the row headers follow the naming-system label.
    void refreshPitchNames();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every way of closing ends here: the channel is closed before the window goes.
    void done(int result) override;

private:
    void buildControls();
    QLayout *buildGrid();
    QLayout *buildSettings();
    void playNote(int note);
    void explainKeyboard();

    MidiAuditionChannel m_channel{MidiAuditionChannel::drumChannel};
    bool m_keyboardDrumming = false;
    QLabel *m_namingLabel = nullptr;        // lblNaming
    QList<QLineEdit *> m_pitchHeaders;      // txtPitch0 … txtPitch11
    QButtonGroup *m_drumSets = nullptr;     // optKit1 … optKit57, id = program change
    EffectBars *m_effects = nullptr;        // HScroll1 … HScroll4, Text1 … Text4
    QLineEdit *m_keyboard = nullptr;        // txtKeyboard
    QTimer *m_pitchTimer = nullptr;         // Timer1
};
