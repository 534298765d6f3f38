// A fresh folder for made-up programs, with its bin/ on PATH while it lives: alone, so
// that nothing of the system's is found, or in front of the system's programs.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace testing {

class ProgramFolder {
public:
    enum class SystemPath { Hidden, Kept };

    explicit ProgramFolder(SystemPath system) : m_savedPath(qgetenv("PATH"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        QByteArray path = QFile::encodeName(filePath(QStringLiteral("bin")));
        if (system == SystemPath::Kept)
            path += ':' + m_savedPath;
        qputenv("PATH", path);
    }
    ~ProgramFolder() { qputenv("PATH", m_savedPath); }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relativePath) const { return m_dir.filePath(relativePath); }

    // Writes a file (folders created) and returns its full path.
    QString makeFile(const QString &relativePath, const QByteArray &bytes, bool executable) const
    {
        const QString path = filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        file.close();
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            permissions |= QFileDevice::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }
    // An executable shell script running body.
    QString makeScript(const QString &relativePath, const QByteArray &body) const
    {
        return makeFile(relativePath, "#!/bin/sh\n" + body + "\n", true);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};

} // namespace testing
