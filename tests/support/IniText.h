// Settings-file texts for tests: building one from lines, and reading one section back.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace testing {

// The lines joined with CR LF, with a final CR LF, as CP932 bytes.
QByteArray iniText(const QStringList &lines);
// The "key=value" lines of one section of a settings text, in file order.
QStringList sectionLines(const QString &text, const QString &section);
// The same for the settings file at a path.
QStringList sectionLinesOfFile(const QString &path, const QString &section);
// The value of key among such lines; empty when no line has that key.
QString settingValue(const QStringList &lines, const QString &key);
// The keys of such lines, in their order.
QStringList settingKeys(const QStringList &lines);

} // namespace testing
