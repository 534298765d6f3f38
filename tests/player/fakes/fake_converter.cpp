// Stands in for the MIDI converter: writes "<MIDI name without .mid>.mus" next to the MIDI
// file it is given, holding a line that names that file.
//
// FAKE_CONVERTER_MODE: empty converts; "fail" ends with exit code 3 and writes nothing;
// "silent" ends successfully and writes nothing; "fail-after-writing" converts, then ends
// with exit code 3; "partial" writes the first line of the output (holding its process id)
// and then sleeps for a minute. FAKE_CONVERTER_DELAY_MS delays the output, as a real
// converter takes its time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string midi = argv[1];
    const char *mode = std::getenv("FAKE_CONVERTER_MODE");
    const std::string how = mode ? mode : "";
    if (how == "fail")
        return 3;
    if (how == "silent")
        return 0;
    if (const char *delay = std::getenv("FAKE_CONVERTER_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
    if (midi.size() < 4 || midi.compare(midi.size() - 4, 4, ".mid") != 0)
        return 4;
    const std::string output = midi.substr(0, midi.size() - 4) + ".mus";
    if (how == "partial") {
        {
            std::ofstream file(output, std::ios::binary);
            file << "*HEAD\"partial " << getpid() << "\"\r\n";
        }
        std::this_thread::sleep_for(std::chrono::minutes(1));
        return 0;
    }
    const std::string part = output + ".part";
    {
        std::ofstream file(part, std::ios::binary);
        file << "*HEAD\"converted from " << midi << "\"\r\n";
        if (!file)
            return 5;
    }
    if (std::rename(part.c_str(), output.c_str()) != 0)
        return 6;
    return how == "fail-after-writing" ? 3 : 0;
}
