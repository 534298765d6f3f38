// The colours tag colouring has painted, as runs over document positions. They are kept
// apart from the text's own formats so that painting is never an edit; when the text
// changes they move with it, and inserted characters are left unpainted. Painting and
// edits near the previous one are cheap (a gap list), so a full colouring, which paints in
// text order kind by kind, stays linear in the number of runs.
#pragma once

#include "editor/GapList.h"

#include <QColor>
#include <QList>
#include <vector>

class TagColouringRuns {
public:
    struct Run {
        int start = 0;
        int end = 0; // one past the last position
        QColor colour;
    };

    bool isEmpty() const { return m_runs.empty(); }
    // Every run in order.
    std::vector<Run> runs() const;
    void clear() { m_runs.clear(); }
    // Paints [start, end) over whatever was painted there.
    void paint(int start, int end, const QColor &colour);
    // Leaves [start, end) unpainted.
    void erase(int start, int end);
    // The text changed at position: removed characters take their colour with them, later
    // ones move by the difference, the added ones are unpainted.
    void edit(int position, int removed, int added);
    // The runs overlapping [start, end), cut to it.
    QList<Run> runsIn(int start, int end) const;

private:
    // Index of the first run that ends after position.
    std::size_t firstEndingAfter(int position) const;
    // Takes the runs overlapping [start, end) out, keeping their parts outside it; the gap
    // is left where runs in [start, end) belong.
    void cut(int start, int end);

    GapList<Run> m_runs; // sorted, never overlapping, never empty
};

inline TagColouringRuns::Run movedBy(const TagColouringRuns::Run &run, int delta)
{
    return {run.start + delta, run.end + delta, run.colour};
}
