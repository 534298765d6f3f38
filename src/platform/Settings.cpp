// The settings file "quill.ini": no cache, so a value written anywhere is read everywhere.
#include "platform/Settings.h"

#include "platform/IniFile.h"
#include "platform/Platform.h"

QString settingsFilePath()
{
    return platform::paths().settingsFolder() + QStringLiteral("quill.ini");
}

QString ReadSetting(const QString &section, const QString &key)
{
    return platform::IniFile(settingsFilePath()).read(section, key);
}

void WriteSetting(const QString &section, const QString &key, const QString &value)
{
    // A setting that cannot be stored is not reported; the program carries on without it.
    platform::IniFile(settingsFilePath()).write(section, key, value);
}
