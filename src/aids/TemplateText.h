// The song skeleton the wizard's parts page appends after the signature block: the header
// lines, one member line per ticked part with its settings and instrument comment, and the
// finger lines, once inside the copyable template and once for the song itself.
#pragma once

#include <QList>
#include <QString>

#include <array>

struct PartRow {
    bool ticked = false;
    QString program;
    QString pan;
    QString reverb;
    QString modulation;
    QString chorus;
    QString volume;
};

struct TemplateValues {
    static constexpr int melodicRowCount = 15; // parts A to O
    static constexpr int rowCount = 16;        // and the drum part last
    static constexpr int drumRow = rowCount - 1;

    QString title;
    QString tempo = QStringLiteral("120");
    QString keyAdjustment = QStringLiteral("\\=");
    std::array<PartRow, rowCount> rows;

    // What the page shows when it opens: part A and the drum part ticked, programs
    // "P001" … "P015" and "P001" for the drums.
    static TemplateValues initial(const QString &title);
};

struct DrumKitName {
    int number; // program number counted from 1
    QString comment;
};

// The comments of the drum kits, by the kit's program number counted from 1.
const QList<DrumKitName> &DrumKitNames();

// "A" … "O" for rows 0–14, "Z" for the drum row.
QString partLetter(int row);

// The text written right after a member line's volume text; none while namesHidden (the
// in-memory "sgsd-inst" switch). A program text matching no entry gets no comment.
QString InstrumentComment(const QString &program, bool drumPart, bool namesHidden);

// The whole template, every line ended by CR LF.
QString BuildTemplateText(const TemplateValues &values, bool namesHidden);
