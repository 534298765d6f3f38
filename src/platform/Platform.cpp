// Service registry: a test's replacement when one is installed, else the Linux service.
#include "platform/Platform.h"

#include "platform/LinuxClock.h"
#include "platform/LinuxInstanceLock.h"
#include "platform/LinuxMidiOutput.h"
#include "platform/LinuxPaths.h"
#include "platform/LinuxProcesses.h"
#include "platform/QtDialogs.h"
#include "platform/X11WindowKeys.h"

namespace platform {
namespace {

// Holds one service: an installed replacement, which it does not own, or a Default built on first
// need. A default never asked for is never constructed, so a test that installs its own first does
// not touch the real system.
template <typename Service, typename Default>
class Slot {
public:
    Service &get()
    {
        // Looked up at each call, so an install shows at the next get(); a reference fetched
        // earlier still points to the former service.
        if (m_installed)
            return *m_installed;
        if (!m_default)
            m_default = new Default; // lives as long as the program
        return *m_default;
    }
    // Leaves m_default alone: after nullptr the same default object returns with its state, such
    // as open MIDI handles.
    void install(Service *service) { m_installed = service; }

private:
    Service *m_installed = nullptr;
    Service *m_default = nullptr;
};

// The slots start as plain null pointers set before any code runs, so they can be used even from
// another file's static initialisers.
Slot<UserDialogs, QtDialogs> dialogSlot;
Slot<Processes, LinuxProcesses> processSlot;
Slot<Paths, LinuxPaths> pathSlot;
Slot<MidiOutput, LinuxMidiOutput> midiSlot;
Slot<Clock, LinuxClock> clockSlot;
Slot<InstanceLock, LinuxInstanceLock> lockSlot;
Slot<WindowKeys, X11WindowKeys> keySlot;
Slot<FileWriteCalls, LinuxFileWriteCalls> fileWriteSlot;

} // namespace

UserDialogs &dialogs() { return dialogSlot.get(); }
Processes &processes() { return processSlot.get(); }
Paths &paths() { return pathSlot.get(); }
MidiOutput &midiOutput() { return midiSlot.get(); }
Clock &clock() { return clockSlot.get(); }
InstanceLock &instanceLock() { return lockSlot.get(); }
WindowKeys &windowKeys() { return keySlot.get(); }
FileWriteCalls &fileWriteCalls() { return fileWriteSlot.get(); }

// The pointer's static type picks the slot, so a bare nullptr is ambiguous; write
// static_cast<Clock *>(nullptr), for instance.
void install(UserDialogs *service) { dialogSlot.install(service); }
void install(Processes *service) { processSlot.install(service); }
void install(Paths *service) { pathSlot.install(service); }
void install(MidiOutput *service) { midiSlot.install(service); }
void install(Clock *service) { clockSlot.install(service); }
void install(InstanceLock *service) { lockSlot.install(service); }
void install(WindowKeys *service) { keySlot.install(service); }
void install(FileWriteCalls *service) { fileWriteSlot.install(service); }

} // namespace platform
