// A Windows profile (INI) file in CP932, read and written key by key as the Windows
// profile functions do. Every call works on the file itself: reads see every write.
#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace platform {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }
    // The value cut to 99 CP932 bytes, or the empty text when file, section or key is missing.
    // A file that is there but cannot be read also reads as empty, as does anything but a
    // regular file of at most 1 MB (never waited on); error then gets the reason.
    QString read(const QString &section, const QString &key, QString *error = nullptr) const;
    // Creates, appends or replaces in place, atomically. False when nothing was written: error
    // gets the reason when the file could not be read or written, and stays empty when the text
    // itself was refused (it would not read back as written).
    bool write(const QString &section, const QString &key, const QString &value,
               QString *error = nullptr) const;
    // Several keys of one section in one rewrite: all of them are written, or none.
    bool write(const QString &section, const QList<std::pair<QString, QString>> &values,
               QString *error = nullptr) const;
    // A value as a read gives it back once written: without end blanks, cut to 99 bytes.
    static QString asRead(const QString &written);

private:
    QString m_path;
};

} // namespace platform
