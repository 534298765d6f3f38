// Starting the player on one file, the same way for playback, export and the file browser.
#pragma once

#include "core/ProcessRequest.h"

class QWidget;

// Starts the player as request says (core::requestForFile builds it from the stored
// player path). A player that cannot be started, or that ends with a non-zero exit status
// within its first seconds, is reported over owner; otherwise it is left alone. False when
// it could not be started.
// A Windows player whose Wine prefix does not exist yet shows the note "Wine を準備しています…"
// until Wine has set the prefix up (two seconds after it says so) or a window whose title
// matches windowTitle is there, whichever comes first; its failure meanwhile is reported with
// Wine's last lines.
bool startPlayer(QWidget *owner, const core::ProcessRequest &request, const QString &windowTitle = QString());
