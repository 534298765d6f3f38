// The tool window "パート": one check box per part of the song, checked while playback
// hears it, with "すべて" (hear every part) and "ソロ" (hear only the part whose box has or
// last had the focus). It follows the song as it changes and leaves the choice with the
// program when it closes.
#pragma once

#include <QDialog>
#include <QList>

class PartChoice;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class frmPart : public QDialog {
    Q_OBJECT

public:
    explicit frmPart(PartChoice &choice, QWidget *parent = nullptr);

    // From the main window: the one modeless window, brought to the front while it is open.
    static frmPart *showModeless(QWidget *mainWindow, PartChoice &choice);

    QList<QCheckBox *> boxes() const { return m_boxes; }

public slots:
    // "すべて"
    void hearAll();
    // "ソロ"
    void solo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The boxes as the choice has them now; the focus stays on the same part's box.
    void follow();
    QCheckBox *makeBox(QChar part);

    PartChoice &m_choice;
    QVBoxLayout *m_boxArea = nullptr;
    QList<QCheckBox *> m_boxes;       // chkPartA …, in part order
    QLabel *m_noParts = nullptr;      // lblNoParts
    QPushButton *m_all = nullptr;     // cmdAll
    QPushButton *m_solo = nullptr;    // cmdSolo
    QChar m_focusedPart;              // of the box that had the focus last
};
