// The drum list's naming-system label: its caption (" x0", " x1" or " x2"), the cycle a
// click makes and the twelve pitch names the row headers show for it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class NamingSystemLabel {
public:
    // A blank and the stored system (cut at the first NUL, at most 100 characters);
    // " x0" when nothing is stored.
    static QString initialCaption(const QString &stored);
    // " x0" → " x1" → " x2" → " x0"; any other caption stays as it is.
    static QString next(const QString &caption);
    // Pitch classes 0 … 11 in the caption's system; nothing for an unknown caption.
    static std::optional<QStringList> pitchNames(const QString &caption);
};
