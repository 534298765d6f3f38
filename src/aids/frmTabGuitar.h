// The tablature window "ギターのタブ入力": a fingerboard of six strings and eighteen frets
// for guitar or bass. A fret click sets that string's note and sounds it; the notes of all
// strings become one MUSE chord that is copied, with a note length, to the clipboard.
// Writes nothing into the document.
#pragma once

#include "aids/TabNotes.h"
#include "midi/MidiAuditionChannel.h"

#include <QDialog>
#include <QList>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frmTabGuitar : public QDialog {
    Q_OBJECT

public:
    // Loads the window in guitar mode: reads key "Guitar" of section "Tab" (chosen at the
    // first timer tick) and opens the channel with its failure path.
    explicit frmTabGuitar(QWidget *parent = nullptr);
    // Stores the naming system when the window goes without being closed first.
    ~frmTabGuitar() override;

    // From the main window's menu: the one modeless window, brought to the front when open.
    static frmTabGuitar *showModeless(QWidget *mainWindow);

    TabMode mode() const { return m_mode; }
    NamingSystem namingSystem() const;

public slots:
    void clickFret(int row, int fret);
    void clearString(int row);
    void copyToClipboard();
    void stop();
    void toggleMode();
    // The 500 ms timer: the output line follows the slots, a stored system is chosen once.
    void refresh();

protected:
    // Thin lines between the strings and a thick frame round the frets shown.
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every way of closing ends here: the channel is closed and the system stored.
    void done(int result) override;

private:
    void buildControls();
    QLayout *buildFingerboard();
    QLayout *buildOutput();
    void applyMode();
    void updateOutputLine();
    void applyStoredSystem();
    void unload();
    QPushButton *fretButton(int row, int fret) const;

    MidiAuditionChannel m_channel{MidiAuditionChannel::melodyChannel};
    TabMode m_mode = TabMode::Guitar;
    std::optional<QString> m_storedSystem; // read at load, used at the first tick
    bool m_unloaded = false;

    QList<QLabel *> m_stringLabels;          // lblString1 … lblString6
    QList<QLineEdit *> m_slots;              // Code1 … Code6
    QList<QPushButton *> m_frets;            // cmdFret<row>_<fret>, row by row
    QList<QRadioButton *> m_systems;         // Option1 … Option3: x0, x1, x2
    QLineEdit *m_output = nullptr;           // txtOut
    QLineEdit *m_length = nullptr;           // txtOtonaga
    QCheckBox *m_keepSounding = nullptr;     // Check1 "音を止めない"
    QPushButton *m_modeButton = nullptr;     // Command3
    QTimer *m_timer = nullptr;               // Timer1
};
