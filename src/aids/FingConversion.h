// Rewriting MUSE text from one note-naming system (x0, x1, x2) into another by letter
// substitution, with the target system's *FING tag in front. Letters are substituted
// wherever they stand; only lower-case table letters change.
#pragma once

#include <QList>
#include <QString>

// The six directions, in the order the window offers them.
enum class FingDirection { X0ToX1, X0ToX2, X1ToX0, X1ToX2, X2ToX0, X2ToX1 };

// One replace-all of the table: every `letter` becomes `replacement`.
struct FingStep {
    QChar letter;
    QString replacement;
};

struct FingRow {
    FingDirection direction;
    QString caption;       // the option button's caption
    QList<FingStep> steps; // applied in this order, each on the result of the one before
    QString tag;           // put in front of the converted text
};

class FingConversion {
public:
    // The six rows, in the order of FingDirection.
    static const QList<FingRow> &table();
    static const FingRow &row(FingDirection direction);

    // The direction's tag followed by the text with all its steps applied. Every step
    // replaces a single letter, so the steps together are one fixed substitution per letter
    // and the whole text is converted in one pass.
    static QString convert(FingDirection direction, const QString &text);
};
