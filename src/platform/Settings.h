// The settings file "quill.ini": every setting is read afresh and written at once. The program
// goes through the typed accessors of SettingsKeys.h, which name every key; these lie beneath.
#pragma once

#include <QString>

QString settingsFilePath();
QString ReadSetting(const QString &section, const QString &key);
// False when the value is not in the file. A file that cannot be written or read is reported
// to the user once per run, and what it could not take is kept for the rest of the run, so
// every read still sees every earlier write.
bool WriteSetting(const QString &section, const QString &key, const QString &value);
