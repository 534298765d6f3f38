// The one place the program reaches its platform services. Each service has a Linux
// implementation that is used unless a test installs its own in its place.
#pragma once

#include "platform/Clock.h"
#include "platform/FileWriteCalls.h"
#include "platform/InstanceLock.h"
#include "platform/MidiOutput.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "platform/UserDialogs.h"
#include "platform/WindowKeys.h"

namespace platform {

UserDialogs &dialogs();
Processes &processes();
Paths &paths();
MidiOutput &midiOutput();
Clock &clock();
InstanceLock &instanceLock();
WindowKeys &windowKeys();
FileWriteCalls &fileWriteCalls();

// Installing nullptr puts the Linux implementation back. The caller keeps ownership.
void install(UserDialogs *service);
void install(Processes *service);
void install(Paths *service);
void install(MidiOutput *service);
void install(Clock *service);
void install(InstanceLock *service);
void install(WindowKeys *service);
void install(FileWriteCalls *service);

} // namespace platform
