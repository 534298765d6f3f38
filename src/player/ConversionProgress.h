// The small window shown while the MIDI converter runs; "やめる" asks to stop it.
#pragma once

#include <QDialog>

class ConversionProgress : public QDialog {
public:
    explicit ConversionProgress(QWidget *owner);
};
