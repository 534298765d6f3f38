// The line a sound window shows while its channel cannot sound ("音が出ません: " and why),
// so a user who has already been through the failure boxes learns it without more boxes.
#pragma once

class MidiAuditionChannel;
class QWidget;

namespace silenceLine {

// After the channel's open: when it cannot sound, the line goes below the rest of host's
// box layout, and host's fixed-size window grows to hold it, keeping its width.
void addIfSilent(QWidget *host, const MidiAuditionChannel &channel);

} // namespace silenceLine
