// Stands in for the MUSE player (and for wine): records the arguments it was started with
// and the bytes of the MUSE file it was given, for the tests to compare.
//
// FAKE_PLAYER_OUT names a path prefix: "<prefix>.file" receives the bytes of the first
// argument that names an existing ".mus" file (a "Z:\..." name is read as wine reads it,
// from "/..."), "<prefix>.cwd" the folder it was started in, then "<prefix>.args" appears
// at once (by a rename) with every argument, each ended by a NUL byte.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool endsWithMus(const std::string &name)
{
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char &c : end)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".mus";
}

// Z: is "/" in every default Wine prefix.
std::string linuxName(std::string name)
{
    if (name.size() < 3 || name.compare(0, 3, "Z:\\") != 0)
        return name;
    name.erase(0, 2);
    for (char &c : name) {
        if (c == '\\')
            c = '/';
    }
    return name;
}

bool isFile(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

int main(int argc, char **argv)
{
    const char *out = std::getenv("FAKE_PLAYER_OUT");
    if (!out)
        return 2;
    const std::string prefix = out;
    for (int i = 1; i < argc; ++i) {
        const std::string name = linuxName(argv[i]);
        if (endsWithMus(name) && isFile(name)) {
            std::ifstream in(name, std::ios::binary);
            std::ofstream file(prefix + ".file", std::ios::binary);
            file << in.rdbuf();
            break;
        }
    }
    char folder[4096];
    if (getcwd(folder, sizeof folder)) {
        std::ofstream cwd(prefix + ".cwd", std::ios::binary);
        cwd << folder;
    }
    {
        std::ofstream args(prefix + ".args.part", std::ios::binary);
        for (int i = 1; i < argc; ++i)
            args << argv[i] << '\0';
    }
    return std::rename((prefix + ".args.part").c_str(), (prefix + ".args").c_str()) == 0 ? 0 : 1;
}
