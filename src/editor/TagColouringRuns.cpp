// Painted runs: see the header.
#include "editor/TagColouringRuns.h"

#include <algorithm>

std::size_t TagColouringRuns::firstEndingAfter(int position) const
{
    const auto found = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                        [](int value, const Run &run) { return value < run.end; });
    return std::size_t(found - m_runs.begin());
}

void TagColouringRuns::paint(int start, int end, const QColor &colour)
{
    if (start >= end)
        return;
    const std::size_t first = firstEndingAfter(start);
    std::size_t last = first; // one past the last run the new one touches
    while (last < m_runs.size() && m_runs[last].start < end)
        ++last;
    std::vector<Run> replacement;
    if (first < last && m_runs[first].start < start)
        replacement.push_back({m_runs[first].start, start, m_runs[first].colour});
    replacement.push_back({start, end, colour});
    if (first < last && m_runs[last - 1].end > end)
        replacement.push_back({end, m_runs[last - 1].end, m_runs[last - 1].colour});
    const auto at = m_runs.erase(m_runs.begin() + std::ptrdiff_t(first), m_runs.begin() + std::ptrdiff_t(last));
    m_runs.insert(at, replacement.begin(), replacement.end());
}

void TagColouringRuns::edit(int position, int removed, int added)
{
    const int removedEnd = position + removed;
    const int shift = added - removed;
    std::vector<Run> result;
    result.reserve(m_runs.size() + 1);
    for (const Run &run : m_runs) {
        if (run.end <= position) {
            result.push_back(run);
        } else if (run.start >= removedEnd) {
            result.push_back({run.start + shift, run.end + shift, run.colour});
        } else {
            if (run.start < position)
                result.push_back({run.start, position, run.colour});
            if (run.end > removedEnd)
                result.push_back({position + added, run.end + shift, run.colour});
        }
    }
    m_runs = std::move(result);
}

std::optional<QColor> TagColouringRuns::colourAt(int position) const
{
    const std::size_t index = firstEndingAfter(position);
    if (index < m_runs.size() && m_runs[index].start <= position)
        return m_runs[index].colour;
    return std::nullopt;
}

QList<TagColouringRuns::Run> TagColouringRuns::runsIn(int start, int end) const
{
    QList<Run> result;
    for (std::size_t i = firstEndingAfter(start); i < m_runs.size() && m_runs[i].start < end; ++i)
        result.append({std::max(m_runs[i].start, start), std::min(m_runs[i].end, end), m_runs[i].colour});
    return result;
}
