// Every key of the settings file "quill.ini": its section, its value form, what a missing value
// means, and typed accessors. Each accessor reads or writes the file when it is called, so a
// value written anywhere is read everywhere; nothing is cached here, and reading never changes
// a stored value. Words are compared exactly and case-sensitively, as the file holds them.
#pragma once

#include <QString>
#include <optional>

namespace settings {

// A key as the file names it.
struct Key {
    const char *section;
    const char *name;
};

// A switch kept as one of two words. Only the word that is not its default's turns it from the
// default, so a missing, empty or misspelt value reads as the default.
struct Switch {
    Key key;
    const char *onWord;
    const char *offWord;
    bool onWhenMissing;

    bool isOn(const QString &word) const;
    QString word(bool on) const;
};

// The key a reload also sends to the player: "↓" Down (reload), "↑" Up (reload and play), "No".
enum class ReloadKey { None, Down, Up };

// The main window's state; the number is the stored word.
enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

// A display colour key and the value the first run stores in it.
struct ColourKey {
    const char *name;
    const char *firstRunValue; // also what the colour dialog shows for a key that is not configured
};

namespace keys {

// Section "Muse".
// Full path of Muse.exe, or "NotUse". Missing: the run is a first run; the player is unusable.
inline constexpr Key player{"Muse", "muse"};
inline constexpr const char *playerNotUsed = "NotUse";
// Full path of mid2mus.exe. Missing: the converter menu is disabled.
inline constexpr Key converter{"Muse", "midmus"};
// Where file dialogs and the file browser start. Missing: where they start by themselves.
inline constexpr Key startFolder{"Muse", "directory"};
// The splash window: anything but "NotShow" shows it.
inline constexpr Switch startupLogo{{"Muse", "Startup-Logo"}, "Show", "NotShow", true};
// Full tag colouring of a new, opened, dropped or newly named document: only "Yes" gives it,
// anything else gives the base colours alone. The first run stores "Yes".
inline constexpr Switch autoColouring{{"Muse", "AutoIrowake"}, "Yes", "No", false};
// Colouring tags while they are typed: anything but "No" colours.
inline constexpr Switch liveColouring{{"Muse", "LiveColour"}, "Yes", "No", true};
// Refusing a second running copy: only "Yes" refuses.
inline constexpr Switch singleInstance{{"Muse", "AppPrevInstance"}, "Yes", "No", false};
// The template wizard leaving out instrument names: only "Yes" leaves them out.
inline constexpr Switch wizardNamesHidden{{"Muse", "sgsd-inst"}, "Yes", "No", false};
// "↓", "↑" or "No"; anything else sends no key. The arrows are written here in UTF-8.
inline constexpr Key reloadKey{"Muse", "Muse-Reload"};
inline constexpr const char *reloadDownWord = "↓";
inline constexpr const char *reloadUpWord = "↑";
// After a reload has sent its key, the keyboard coming back to the editor: anything but "No".
inline constexpr Switch reloadReturn{{"Muse", "ReloadReturn"}, "Yes", "No", true};
// A save also reloading a player that shows the file: only "Yes".
inline constexpr Switch saveReload{{"Muse", "SaveReload"}, "Yes", "No", false};
// A played selection of finger lines without member lines getting the song's header lines
// first: anything but "No" gives them.
inline constexpr Switch playHeader{{"Muse", "PlayHeader"}, "Yes", "No", true};
// The edit buffer's line-number margin: anything but "No" shows it.
inline constexpr Switch lineNumbers{{"Muse", "LineNumbers"}, "Yes", "No", true};
// The side panel 目次 (the song's outline): only "Yes" shows it.
inline constexpr Switch outlineShown{{"Muse", "Outline"}, "Yes", "No", false};
// The player's start switches: the switch text while on, else empty; any text is on.
inline constexpr int playOptionCount = 8;
inline constexpr Key playOptions[playOptionCount] = {
    {"Muse", "Muse-PlayOption_1"}, {"Muse", "Muse-PlayOption_2"}, {"Muse", "Muse-PlayOption_3"},
    {"Muse", "Muse-PlayOption_4"}, {"Muse", "Muse-PlayOption_5"}, {"Muse", "Muse-PlayOption_6"},
    {"Muse", "Muse-PlayOption_7"}, {"Muse", "Muse-PlayOption_8"},
};

// Section "MIDI-Device".
// The entry chosen in the device list (0 is the first). Missing: "0".
inline constexpr Key midiDevice{"MIDI-Device", "MIDI-num"};
// The built-in synthesizer's SoundFont file. Missing: the system's General MIDI SoundFont.
inline constexpr Key soundFont{"MIDI-Device", "SoundFont"};

// Section "Window", written at every close of the main window. A state other than "0" or "2"
// leaves the designed placement; an edge that is not a whole number keeps the designed one.
inline constexpr Key windowState{"Window", "WindowState"};
// The outer rectangle in twips.
inline constexpr Key windowTop{"Window", "top"};
inline constexpr Key windowLeft{"Window", "left"};
inline constexpr Key windowHeight{"Window", "height"};
inline constexpr Key windowWidth{"Window", "width"};

// Section "Font", the edit buffer's font, written at every close of the main window.
// The face name. Missing: the font is not restored.
inline constexpr Key fontName{"Font", "Name"};
// Point size with up to four decimals and no trailing zeros. Not a positive number: kept.
inline constexpr Key fontSize{"Font", "Size"};
inline constexpr Switch fontBold{{"Font", "Bold"}, "True", "False", false};
inline constexpr Switch fontItalic{{"Font", "Italic"}, "True", "False", false};

// Section "QUILL-Color": decimal 0x00BBGGRR. Missing or not such a number: not configured.
inline constexpr const char *colourSection = "QUILL-Color";
// In the order the first run and the colour dialog write them.
inline constexpr ColourKey colours[] = {
    {"TextBox", "16777215"}, {"TextString", "0"}, {"HEAD", "16711680"},
    {"TEXT", "16512"},       {"STOP", "255"},     {"MARK", "10174208"},
    {"WAVE", "16776960"},    {"DRUM", "33023"},   {"FING", "65280"},
};
inline constexpr int colourCount = int(sizeof(colours) / sizeof(colours[0]));

// Section "Tab": the tablature window's naming system, "x0", "x1" or "x2", which the drum list
// shows. Missing: "x0" in both; another value: the tablature window keeps "x0", the drum
// list shows the value as it is.
inline constexpr Key tabNamingSystem{"Tab", "Guitar"};

// Section "Recent": the recently used documents, newest first; an empty key holds none.
inline constexpr int recentFileCount = 8;
inline constexpr Key recentFiles[recentFileCount] = {
    {"Recent", "File1"}, {"Recent", "File2"}, {"Recent", "File3"}, {"Recent", "File4"},
    {"Recent", "File5"}, {"Recent", "File6"}, {"Recent", "File7"}, {"Recent", "File8"},
};

// Values a new user starts with: the first run stores each while its key reads empty (missing
// and empty read alike), so a value already stored stays.
struct FirstRunValue {
    Key key;
    const char *value; // UTF-8
};
inline constexpr FirstRunValue firstRunValues[] = {
    // Opened songs are coloured like typed text.
    {autoColouring.key, "Yes"},
    // Ctrl+R makes the player reload out of the box.
    {reloadKey, reloadDownWord},
};

} // namespace keys

// The accessors, in the order of the table. Setters return false when the file did not take
// the value (it is then kept for the run, and the trouble told once).
QString playerPath();
bool setPlayerPath(const QString &path);
QString converterPath();
bool setConverterPath(const QString &path);
QString startFolder();
bool setStartFolder(const QString &folder);
bool startupLogoShown();
bool setStartupLogoShown(bool shown);
bool autoColouringOn();
bool setAutoColouringOn(bool on);
bool liveColouringOn();
bool setLiveColouringOn(bool on);
bool singleInstanceOn();
bool setSingleInstanceOn(bool on);
bool wizardNamesHidden();
bool setWizardNamesHidden(bool hidden);
ReloadKey reloadKey();
bool setReloadKey(ReloadKey key);
bool reloadReturnOn();
bool setReloadReturnOn(bool on);
bool saveReloadOn();
bool setSaveReloadOn(bool on);
bool playHeaderOn();
bool setPlayHeaderOn(bool on);
bool lineNumbersShown();
bool setLineNumbersShown(bool shown);
bool outlineShown();
bool setOutlineShown(bool shown);
// number is 1 … playOptionCount.
bool playOptionOn(int number);
bool setPlayOption(int number, const QString &switchText);

QString midiDeviceNumber();
bool setMidiDeviceNumber(const QString &number);
QString soundFontPath(); // empty when not set

std::optional<WindowState> windowState();
bool setWindowState(WindowState state);
struct WindowTwips {
    std::optional<int> top, left, height, width;
};
WindowTwips windowTwips();
// Written in the order top, left, height, width.
void setWindowTwips(int top, int left, int height, int width);

QString fontName();
std::optional<double> fontSize();
bool fontBold();
bool fontItalic();
// Written in the order name, size, bold, italic.
void setFont(const QString &name, double pointSize, bool bold, bool italic);

// The colour key's decimal text as stored; empty when missing.
QString colour(const QString &name);
bool setColour(const QString &name, const QString &value);
// Every colour key gets its first-run value.
void setFirstRunColours();

QString tabNamingSystem();
bool setTabNamingSystem(const QString &system);

// number is 1 … recentFileCount.
QString recentFile(int number);
bool setRecentFile(int number, const QString &path);

// Stores each of keys::firstRunValues whose key reads empty; a value already stored stays.
void storeFirstRunValues();

} // namespace settings
