// The playback options dialog `frmMuseOption`: which start-up switches the player gets.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;

class frmMuseOption : public QDialog {
    Q_OBJECT

public:
    explicit frmMuseOption(QWidget *parent = nullptr);

private slots:
    void saveAndClose();

private:
    QList<QCheckBox *> m_checks; // Check1 … Check8, in switch order
};
