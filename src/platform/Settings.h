// The settings file "quill.ini": every setting is read afresh and written at once.
#pragma once

#include <QString>

QString settingsFilePath();
QString ReadSetting(const QString &section, const QString &key);
void WriteSetting(const QString &section, const QString &key, const QString &value);
