// Painted runs: see the header.
#include "editor/TagColouringRuns.h"

#include <algorithm>
#include <optional>

// Keeps painted colours as sorted runs that never overlap. Painting, erasing and text edits all go
// through cut, which empties a range and leaves the gap where that range belongs, so the next step
// can insert or shift there without another search.
std::vector<TagColouringRuns::Run> TagColouringRuns::runs() const
{
    std::vector<Run> result;
    result.reserve(m_runs.size());
    for (std::size_t i = 0; i < m_runs.size(); ++i)
        result.push_back(m_runs[i]);
    return result;
}

std::size_t TagColouringRuns::firstEndingAfter(int position) const
{
    return m_runs.partitionPoint([position](const Run &run) { return run.end <= position; });
}

void TagColouringRuns::cut(int start, int end)
{
    m_runs.moveGap(firstEndingAfter(start));
    std::optional<Run> tail;
    while (!m_runs.gapAtEnd() && m_runs.afterGap().start < end) {
        const Run run = m_runs.afterGap();
        m_runs.eraseAfterGap();
        if (run.start < start)
            m_runs.insertAtGap({run.start, start, run.colour});
        if (run.end > end)
            tail = Run{end, run.end, run.colour};
    }
    if (tail) {
        m_runs.insertAtGap(*tail);
        // The tail was inserted before the gap; stepping back one puts it after, where paint can
        // insert in front of it and edit can shift it.
        m_runs.moveGap(m_runs.gap() - 1);
    }
}

void TagColouringRuns::paint(int start, int end, const QColor &colour)
{
    if (start >= end)
        return;
    cut(start, end);
    m_runs.insertAtGap({start, end, colour});
}

void TagColouringRuns::erase(int start, int end)
{
    if (start < end)
        cut(start, end);
}

void TagColouringRuns::edit(int position, int removed, int added)
{
    // What is left of a run cut at the end of the removed text lies right after the gap,
    // so it moves with the later runs.
    cut(position, position + removed);
    // With a run [0, 10), edit(4, 2, 5) cuts it to [0, 4) and [6, 10), then shifts the second to
    // [9, 13); the new characters [4, 9) stay unpainted.
    m_runs.shiftAfterGap(added - removed);
}

QList<TagColouringRuns::Run> TagColouringRuns::runsIn(int start, int end) const
{
    QList<Run> result;
    for (std::size_t i = firstEndingAfter(start); i < m_runs.size(); ++i) {
        const Run run = m_runs[i];
        if (run.start >= end)
            break;
        result.append({std::max(run.start, start), std::min(run.end, end), run.colour});
    }
    return result;
}
