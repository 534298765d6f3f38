// The colours of the line-number margin and the current-line band, taken from the buffer's
// background alone, so every colour set the user configures keeps both readable: numbers a
// muted shade that still reads at ordinary text contrast, the current line's number and the
// band leaning the same way, the band only faintly.
#pragma once

#include <QColor>

struct MarginColours {
    QColor numbers;       // every line's number
    QColor currentNumber; // the caret line's number: as far from the background as can be
    QColor band;          // behind the caret line

    static MarginColours forBackground(const QColor &background);
};

namespace margincolours {

// The contrast ratio of two colours by their relative luminance: 1 (same) to 21 (black on white).
double contrast(const QColor &first, const QColor &second);

} // namespace margincolours
