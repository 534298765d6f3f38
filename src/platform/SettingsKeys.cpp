// The keys of the settings file and their typed accessors: see the header.
#include "platform/SettingsKeys.h"

#include "platform/Settings.h"

namespace settings {

namespace {

// Turns the words of the settings file into typed values and back. Getters end in ReadSetting and
// setters in WriteSetting, through the small read and write helpers, so a getter sees what a
// setter stored just before, even a value the file refused. The only state here is three constant
// words. They are built during static initialisation, so the reload key accessors must not run
// from another file's static initialiser.
const QString downArrow = QString::fromUtf8(keys::reloadDownWord);
// The arrows need decoding as UTF-8: read as Latin-1, the three bytes of each would become three
// characters and never match the stored word.
const QString upArrow = QString::fromUtf8(keys::reloadUpWord);
const QString noKey = QStringLiteral("No");

QString read(Key key)
{
    return ReadSetting(QLatin1String(key.section), QLatin1String(key.name));
}

bool write(Key key, const QString &value)
{
    return WriteSetting(QLatin1String(key.section), QLatin1String(key.name), value);
}

bool isOn(const Switch &setting)
{
    return setting.isOn(read(setting.key));
}

bool write(const Switch &setting, bool on)
{
    return write(setting.key, setting.word(on));
}

// The whole text must be an int: "300" gives 300, while an empty value, "12.5" or a number too
// large for int gives nullopt.
std::optional<int> wholeNumber(Key key)
{
    bool ok = false;
    const int value = read(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString pointSizeText(double size)
{
    QString text = QString::number(size, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // The point stops the loop above from eating zeros of the whole part: 10 becomes "10.0000",
    // then "10." and here "10".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

// With onWhenMissing only the exact offWord turns the switch off, so for startupLogo both "" and
// "notshow" read as on. Without it only the exact onWord turns it on, so "yes" leaves
// autoColouring off.
bool Switch::isOn(const QString &word) const
{
    return onWhenMissing ? word != QLatin1String(offWord) : word == QLatin1String(onWord);
}

QString Switch::word(bool on) const
{
    return QLatin1String(on ? onWord : offWord);
}

// Returned as stored, so it may be the word keys::playerNotUsed instead of a path.
QString playerPath() { return read(keys::player); }
bool setPlayerPath(const QString &path) { return write(keys::player, path); }
QString converterPath() { return read(keys::converter); }
bool setConverterPath(const QString &path) { return write(keys::converter, path); }
QString startFolder() { return read(keys::startFolder); }
bool setStartFolder(const QString &folder) { return write(keys::startFolder, folder); }
bool startupLogoShown() { return isOn(keys::startupLogo); }
bool setStartupLogoShown(bool shown) { return write(keys::startupLogo, shown); }
bool autoColouringOn() { return isOn(keys::autoColouring); }
bool setAutoColouringOn(bool on) { return write(keys::autoColouring, on); }
bool liveColouringOn() { return isOn(keys::liveColouring); }
bool setLiveColouringOn(bool on) { return write(keys::liveColouring, on); }
bool singleInstanceOn() { return isOn(keys::singleInstance); }
bool setSingleInstanceOn(bool on) { return write(keys::singleInstance, on); }
bool wizardNamesHidden() { return isOn(keys::wizardNamesHidden); }
bool setWizardNamesHidden(bool hidden) { return write(keys::wizardNamesHidden, hidden); }

ReloadKey reloadKey()
{
    const QString word = read(keys::reloadKey);
    if (word == downArrow)
        return ReloadKey::Down;
    if (word == upArrow)
        return ReloadKey::Up;
    return ReloadKey::None;
}

bool setReloadKey(ReloadKey key)
{
    switch (key) {
    case ReloadKey::Down: return write(keys::reloadKey, downArrow);
    case ReloadKey::Up: return write(keys::reloadKey, upArrow);
    case ReloadKey::None: break;
    }
    // Stored as a word rather than an empty value, because storeFirstRunValues would fill an empty
    // key with the down arrow again.
    return write(keys::reloadKey, noKey);
}

bool reloadReturnOn() { return isOn(keys::reloadReturn); }
bool setReloadReturnOn(bool on) { return write(keys::reloadReturn, on); }
bool saveReloadOn() { return isOn(keys::saveReload); }
bool setSaveReloadOn(bool on) { return write(keys::saveReload, on); }
bool playHeaderOn() { return isOn(keys::playHeader); }
bool setPlayHeaderOn(bool on) { return write(keys::playHeader, on); }

bool lineNumbersShown() { return isOn(keys::lineNumbers); }
bool setLineNumbersShown(bool shown) { return write(keys::lineNumbers, shown); }
bool outlineShown() { return isOn(keys::outlineShown); }
bool setOutlineShown(bool shown) { return write(keys::outlineShown, shown); }

// Any text counts as on, even "No" or "0"; setPlayOption turns an option off by storing an empty
// text. The number is not checked: 1 to 8 map to indexes 0 to 7.
bool playOptionOn(int number)
{
    return !read(keys::playOptions[number - 1]).isEmpty();
}

bool setPlayOption(int number, const QString &switchText)
{
    return write(keys::playOptions[number - 1], switchText);
}

QString midiDeviceNumber()
{
    const QString number = read(keys::midiDevice);
    return number.isEmpty() ? QStringLiteral("0") : number;
}

bool setMidiDeviceNumber(const QString &number) { return write(keys::midiDevice, number); }
QString soundFontPath() { return read(keys::soundFont); }

std::optional<WindowState> windowState()
{
    const QString word = read(keys::windowState);
    if (word == QLatin1String("0"))
        return WindowState::Normal;
    if (word == QLatin1String("1"))
        return WindowState::Minimised;
    if (word == QLatin1String("2"))
        return WindowState::Maximised;
    return std::nullopt;
}

// The enum's number is what gets stored, so renumbering WindowState would change the meaning of
// existing files and break the match with windowState.
bool setWindowState(WindowState state)
{
    return write(keys::windowState, QString::number(int(state)));
}

// Each edge is read by itself, so some may be set while others are nullopt.
WindowTwips windowTwips()
{
    WindowTwips twips;
    twips.top = wholeNumber(keys::windowTop);
    twips.left = wholeNumber(keys::windowLeft);
    twips.height = wholeNumber(keys::windowHeight);
    twips.width = wholeNumber(keys::windowWidth);
    return twips;
}

// Four separate writes whose results are dropped: one that fails does not stop the rest.
void setWindowTwips(int top, int left, int height, int width)
{
    write(keys::windowTop, QString::number(top));
    write(keys::windowLeft, QString::number(left));
    write(keys::windowHeight, QString::number(height));
    write(keys::windowWidth, QString::number(width));
}

QString fontName() { return read(keys::fontName); }

std::optional<double> fontSize()
{
    bool ok = false;
    const double size = read(keys::fontSize).toDouble(&ok);
    // Zero and negative sizes parse well but are turned down here, like text that is no number.
    return ok && size > 0 ? std::optional<double>(size) : std::nullopt;
}

bool fontBold() { return isOn(keys::fontBold); }
bool fontItalic() { return isOn(keys::fontItalic); }

void setFont(const QString &name, double pointSize, bool bold, bool italic)
{
    write(keys::fontName, name);
    write(keys::fontSize, pointSizeText(pointSize));
    write(keys::fontBold, bold);
    write(keys::fontItalic, italic);
}

QString colour(const QString &name)
{
    return ReadSetting(QLatin1String(keys::colourSection), name);
}

bool setColour(const QString &name, const QString &value)
{
    return WriteSetting(QLatin1String(keys::colourSection), name, value);
}

// Overwrites colours already stored, unlike storeFirstRunValues, which passes over keys that hold
// something.
void setFirstRunColours()
{
    for (const ColourKey &colour : keys::colours)
        write({keys::colourSection, colour.name}, QLatin1String(colour.firstRunValue));
}

QString tabNamingSystem() { return read(keys::tabNamingSystem); }
bool setTabNamingSystem(const QString &system) { return write(keys::tabNamingSystem, system); }

QString recentFile(int number)
{
    return read(keys::recentFiles[number - 1]);
}

// Writes this one slot only; moving the other entries down is up to the caller.
bool setRecentFile(int number, const QString &path)
{
    return write(keys::recentFiles[number - 1], path);
}

void storeFirstRunValues()
{
    for (const keys::FirstRunValue &setting : keys::firstRunValues) {
        // A choice such as "No" is not empty and so survives, which makes repeated calls harmless.
        if (read(setting.key).isEmpty())
            write(setting.key, QString::fromUtf8(setting.value));
    }
}

} // namespace settings
