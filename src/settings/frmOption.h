// The detailed settings dialog: outside program paths, start folder, MIDI device and the
// behaviour switches, read from "quill.ini" on opening and written back on OK.
#pragma once

#include "settings/OptionValues.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

class frmOption : public QDialog {
    Q_OBJECT

public:
    explicit frmOption(QWidget *parent = nullptr);

signals:
    // The stored settings and the program-wide values changed (appValuesNotifier() says so
    // to the whole program as well).
    void settingsApplied();

public slots:
    // The rules the 100 ms timer keeps: the "NotUse" player path and the reload options.
    void applyVisibilityRules();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void saveAndClose();
    void browsePlayer();
    void browseConverter();
    void browseStartFolder();
    void takeDeviceNumber();

private:
    void buildControls();
    void showValues(const OptionValues &values);
    OptionValues enteredValues() const;
    // title names the box the path goes into.
    void browseProgram(QLineEdit *box, const QString &title, const QString &filter);
    void refreshAppValues(const OptionValues &values) const;

    QLineEdit *m_playerPath = nullptr;      // Text1
    QPushButton *m_playerBrowse = nullptr;  // Command3
    QLineEdit *m_converterPath = nullptr;   // Text3
    QPushButton *m_converterBrowse = nullptr; // Command5
    QLineEdit *m_startFolder = nullptr;     // Text2
    QPushButton *m_folderBrowse = nullptr;  // Command4
    QLineEdit *m_deviceNumber = nullptr;    // Text4
    QListWidget *m_devices = nullptr;       // List1
    QCheckBox *m_hideLogo = nullptr;        // Check1
    QCheckBox *m_playerUnused = nullptr;    // Check2
    QCheckBox *m_autoColouring = nullptr;   // Check3
    QCheckBox *m_liveColouring = nullptr;   // Check7
    QCheckBox *m_singleInstance = nullptr;  // Check4
    QCheckBox *m_hideWizardNames = nullptr; // Check5
    QCheckBox *m_reloadPlayer = nullptr;    // Check6
    QRadioButton *m_reloadOnly = nullptr;   // Option1
    QRadioButton *m_reloadAndPlay = nullptr; // Option2
    QCheckBox *m_reloadReturn = nullptr;    // Check10
    QCheckBox *m_saveReload = nullptr;      // Check11
    QCheckBox *m_playHeader = nullptr;      // Check8
    QCheckBox *m_lineNumbers = nullptr;     // Check9
    QTimer *m_rulesTimer = nullptr;         // Timer1
};
