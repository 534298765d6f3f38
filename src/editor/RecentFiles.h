// The recently used documents: the last eight files opened or saved, newest first, kept in
// section "Recent" of the settings file (keys File1 … File8). Read afresh on every use.
#pragma once

#include "platform/SettingsKeys.h"

#include <QString>
#include <QStringList>

class RecentFiles {
public:
    static constexpr int capacity = settings::keys::recentFileCount;

    // Full paths, newest first; empty keys are skipped.
    QStringList paths() const;
    // Puts the path first (once), made absolute and clean. A path the settings file cannot hold whole (over its
    // value limit, or with characters Shift-JIS lacks) is not kept.
    void add(const QString &path);
    void remove(const QString &path);
    void clear();

    static bool fitsSettings(const QString &path);

private:
    void store(const QStringList &paths);
};
