// Tells the windows that derive state from the program-wide values (the main window's player
// and converter commands) that those values were refreshed, wherever the refresh was asked:
// a dialog opened deep in a tool window cannot reach the main window, but both reach this.
#pragma once

#include <QObject>

class AppValuesNotifier : public QObject {
    Q_OBJECT

signals:
    void refreshed();
};

// The one notifier of the program.
AppValuesNotifier &appValuesNotifier();
