// The fixed content of the tag copy builder: its tab pages, the rows that copy a mark and one
// field, the marks of the composed elements, the lists offered in its drop-down fields and
// the parameter hint of each tag command.
#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

namespace tagCopy {

struct Tab {
    QString caption;
    QString key;
};

// The seven tab pages in order.
QList<Tab> tabs();

// A row whose copied text is its mark followed by its one field. `key` names the row's
// controls: "txt" + key for the field, "cmd" + key for its copy button.
struct MarkedRow {
    QString key;
    QString label;
    QString mark;
    QString initial;
};

QList<MarkedRow> globalRows();
// The rows below the member declaration.
QList<MarkedRow> memberRows();
// The finger rows; the relative-octave row stands before the last of them.
QList<MarkedRow> fingerRows();

namespace marks {
inline constexpr QLatin1String member{"@"};
inline constexpr QLatin1String program{"P"};
inline constexpr QLatin1String octaveUp{"<"};
inline constexpr QLatin1String octaveDown{">"};
inline constexpr QLatin1String chordQuote{"'"};
inline constexpr QLatin1String tensionOpen{"("};
inline constexpr QLatin1String tensionClose{")"};
inline constexpr QLatin1String quote{"\""};
inline constexpr QLatin1String macroName{"$"};
inline constexpr QLatin1String expansionOpen{"${"};
inline constexpr QLatin1String braceOpen{"{"};
inline constexpr QLatin1String braceClose{"}"};
} // namespace marks

QStringList noteLetters();
QStringList noteLengths();
QStringList lengthOptions();
QStringList staccatoMarks();
QStringList groupOpenings();
QStringList groupClosings();
QStringList chordRoots();
// The 45 qualities; the "------" entries separate groups but are ordinary entries.
QStringList chordQualities();
QStringList inversions();
QStringList tensions();
QStringList slashBasses();
QStringList commands();

// The hint for one of the seven tag commands, or a null text for any other command text.
QString commandHint(const QString &command);

} // namespace tagCopy
