// The sample text of the display colour dialog and the spans each colour paints in it,
// counted in characters with every line end as CR LF.
#pragma once

#include <QList>
#include <QString>

struct PreviewSpan {
    int start = 0;
    int length = 0;
    int swatch = 0; // index of the colour row that paints the span

    bool operator==(const PreviewSpan &other) const
    {
        return start == other.start && length == other.length && swatch == other.swatch;
    }
};

class ColourPreview {
public:
    // Plain text, then one line per tag kind; no line end after the last line.
    static QString text();
    // In painting order: the plain line, then the tag lines top to bottom. Each span takes
    // its line and its line end (only the CR of the plain line), cut at the end of the text.
    static QList<PreviewSpan> spans();
};
