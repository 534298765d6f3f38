// Starting the player on one file, the same way for playback, export and the file browser.
#pragma once

#include <QString>

class QWidget;

// Starts the player command line, whose argument file names a file or folder. A player
// that cannot be started, or that ends with a non-zero exit status within its first
// seconds, is reported over owner; otherwise it is left alone.
void startPlayer(QWidget *owner, const QString &commandLine, const QString &file);
