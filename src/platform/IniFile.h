// A Windows profile (INI) file in CP932, read and written key by key as the Windows
// profile functions do. Every call works on the file itself: reads see every write.
#pragma once

#include <QString>

namespace platform {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }
    // The value cut to 99 CP932 bytes, or the empty text when file, section or key is missing.
    QString read(const QString &section, const QString &key) const;
    // Creates, appends or replaces in place, atomically. False when the file could not be written.
    bool write(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};

} // namespace platform
