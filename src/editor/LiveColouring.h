// Colouring while typing: after every edit of the buffer the characters whose tag colour
// the edit changed are painted again, in the colours a full colouring would give the text
// now (the last character in the base colour, as the full colouring leaves it). Loads
// replace the text without painting; they only rebuild the spans. Like all colouring it
// paints on the colouring layer, so it is never an edit, never in the undo history.
// Switched by "LiveColour" of section "Muse" (missing means on); the switch and the colours
// are read again by refreshSettings(), which the full colouring and the settings dialogs
// call.
#pragma once

#include "editor/EditRecord.h"
#include "editor/LiveTagSpans.h"

#include <QColor>
#include <array>
#include <optional>

class EditBuffer;
class TagColouringLayer;

class LiveColouring {
public:
    LiveColouring(EditBuffer &buffer, TagColouringLayer &layer);
    // Whether "LiveColour" switches it on.
    static bool switchedOn();

    void refreshSettings();
    // Follows a change of the text, after the layer has moved its runs with it.
    void edit(const EditRecord &record);
    // The tag spans of the text as it is now, followed through every edit whether the live
    // colouring paints or not, and built once by each load.
    const LiveTagSpans &spans() const { return m_spans; }

private:
    void rebuild();
    void repaint(const std::vector<LiveTagSpans::Range> &ranges);

    EditBuffer &m_buffer;
    TagColouringLayer &m_layer;
    LiveTagSpans m_spans;
    bool m_painting = false;
    std::array<std::optional<QColor>, TagIndex::kindCount> m_colours;
};
