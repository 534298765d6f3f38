// The values one audition uses: what the windows keep in their number boxes.
#pragma once

struct VoiceSettings {
    int program = 1;     // 0–127; 1 so an audition before any choice plays the second instrument
    int pan = 0;         // -64 … 64
    int reverb = 40;     // 0–127
    int modulation = 0;  // 0–127
    int chorus = 0;      // 0–127
    int note = 60;       // 0–127
    int velocity = 100;
};
