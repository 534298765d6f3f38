// A sorted list of items that carry text positions, cheap to change where the text is
// edited. The items before a movable gap hold their positions as they are; the items after
// it hold them less one shared shift. An edit moves the gap to itself and changes the shift
// instead of every later item, so its cost is the items the gap passes, not the list's
// length: edits made close together, as typing is, cost next to nothing.
//
// An item type provides `Item movedBy(const Item &, int delta)` (positions plus delta).
#pragma once

#include <cstddef>
#include <vector>

inline int movedBy(int position, int delta)
{
    return position + delta;
}

template <typename Item>
class GapList {
public:
    std::size_t size() const { return m_front.size() + m_back.size(); }
    bool empty() const { return m_front.empty() && m_back.empty(); }
    void clear()
    {
        m_front.clear();
        m_back.clear();
        m_shift = 0;
    }

    // The item at index with its real positions.
    Item operator[](std::size_t index) const
    {
        if (index < m_front.size())
            return m_front[index];
        return movedBy(m_back[m_back.size() - 1 - (index - m_front.size())], m_shift);
    }

    // The first index whose item does not satisfy before; before holds for a prefix.
    template <typename Predicate>
    std::size_t partitionPoint(Predicate before) const
    {
        if (!m_front.empty() && !before(m_front.back())) {
            std::size_t low = 0;
            std::size_t high = m_front.size();
            while (low < high) {
                const std::size_t middle = (low + high) / 2;
                if (before(m_front[middle]))
                    low = middle + 1;
                else
                    high = middle;
            }
            return low;
        }
        std::size_t low = 0;
        std::size_t high = m_back.size();
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (before(movedBy(m_back[m_back.size() - 1 - middle], m_shift)))
                low = middle + 1;
            else
                high = middle;
        }
        return m_front.size() + low;
    }

    // Moves the gap so that index items lie before it.
    void moveGap(std::size_t index)
    {
        while (m_front.size() > index) {
            m_back.push_back(movedBy(m_front.back(), -m_shift));
            m_front.pop_back();
        }
        while (m_front.size() < index && !m_back.empty()) {
            m_front.push_back(movedBy(m_back.back(), m_shift));
            m_back.pop_back();
        }
    }
    std::size_t gap() const { return m_front.size(); }
    bool gapAtEnd() const { return m_back.empty(); }
    // The item right after the gap; the gap must not be at the end.
    Item afterGap() const { return movedBy(m_back.back(), m_shift); }
    void eraseAfterGap() { m_back.pop_back(); }
    // The item right before the gap; the gap must not be at the start.
    const Item &beforeGap() const { return m_front.back(); }
    // Inserts at the gap, which then lies after the item; it must belong there in order.
    void insertAtGap(const Item &item) { m_front.push_back(item); }
    // Every item after the gap moves by delta.
    void shiftAfterGap(int delta) { m_shift += delta; }

private:
    std::vector<Item> m_front; // in order
    std::vector<Item> m_back;  // in reverse order, positions less m_shift
    int m_shift = 0;
};
