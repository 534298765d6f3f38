// Starting the player on one file, the same way for playback, export and the file browser.
#pragma once

#include <QString>

class QWidget;

// Starts the player command line, whose argument file names a file or folder; a player
// that cannot be started is reported over owner.
void startPlayer(QWidget *owner, const QString &commandLine, const QString &file);
