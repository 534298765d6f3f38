// The small window that says Wine is setting up its prefix, so a first play that takes
// seconds does not look like nothing happened. It has no buttons and never takes the focus.
#pragma once

#include <QWidget>

class WineNote : public QWidget {
public:
    // Shown at once, centred over owner's window (or the screen without one).
    explicit WineNote(QWidget *owner);
};
