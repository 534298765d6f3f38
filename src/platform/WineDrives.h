// The drive table of a Wine prefix: which Linux folder each Windows drive letter stands
// for, so that the names handed to a Windows program are the names it sees.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

class WineDrives {
public:
    // The table of the prefix Wine uses here: $WINEPREFIX, else ~/.wine.
    static WineDrives ofCurrentPrefix();
    static QString currentPrefix();

    // Reads prefix/dosdevices; a prefix Wine has not set up yet has only Z: on "/", as
    // Wine's first start makes it.
    explicit WineDrives(const QString &prefix);

    // The Windows name of a Linux path (made absolute), from the drive whose folder holds
    // it most closely; nothing when no drive holds it, or when a part of the path below that
    // folder can be no Windows name (*unfitPart then names that part).
    std::optional<QString> windowsPath(const QString &path, QString *unfitPart = nullptr) const;

private:
    struct Drive {
        QChar letter;
        QString root; // canonical, without a final "/" unless it is "/"
    };
    QList<Drive> m_drives;
};

} // namespace platform
