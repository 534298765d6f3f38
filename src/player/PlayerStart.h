// Starting the player on one file, the same way for playback, export and the file browser.
#pragma once

#include "platform/ProcessRequest.h"

class QWidget;

// Starts the player as request says (platform::requestForFile builds it from the stored
// player path). A player that cannot be started, or that ends with a non-zero exit status
// within its first seconds, is reported over owner; otherwise it is left alone. False when
// it could not be started.
bool startPlayer(QWidget *owner, const platform::ProcessRequest &request);
