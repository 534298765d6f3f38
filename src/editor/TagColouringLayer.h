// The colours of the tag colouring as the edit buffer shows them: painted runs drawn as
// extra formats of the text layout, over a base text colour that is the view's text colour.
// Neither is a change of the document, so colouring never counts as an edit, never reaches
// the undo history and never fires the buffer's change notification. Typed text is
// unpainted and so takes the base colour.
#pragma once

#include "editor/TagColouringRuns.h"

#include <QColor>
#include <QObject>
#include <vector>

class EditBuffer;
class QTextDocument;

class TagColouringLayer : public QObject {
    Q_OBJECT

public:
    // The buffer's layer, made on first use and living as long as the buffer.
    static TagColouringLayer &of(EditBuffer &buffer);

    // Every character in the colour: the painted runs go, the colour is remembered.
    void setBaseColour(const QColor &colour);
    // The last base colour set; black while none has been.
    QColor rememberedBaseColour() const { return m_rememberedBase; }
    // The colour of unpainted characters, typed ones included.
    void setTypingColour(const QColor &colour);
    // Paints CR LF offsets [offset, offset + length); shown by the next show().
    void paint(int offset, int length, const QColor &colour);
    // Leaves CR LF offsets [offset, offset + length) unpainted; shown by the next show().
    void erase(int offset, int length);
    // Draws the blocks changed since the last show, one layout update per stretch of them.
    void show();

private:
    struct Stretch {
        int firstBlock;
        int lastBlock;
    };

    explicit TagColouringLayer(EditBuffer &buffer);
    void onContentsChange(int position, int removed, int added);
    // Document positions [start, end) of the offsets [offset, offset + length).
    std::pair<int, int> positions(int offset, int length) const;
    void addChanged(int start, int end);
    // Gives each block from first to last (inclusive) the formats of its runs.
    void drawBlocks(int firstBlock, int lastBlock);

    EditBuffer &m_buffer;
    QTextDocument *m_document;
    TagColouringRuns m_runs;
    std::vector<std::pair<int, int>> m_changed; // positions painted since the last show
    QColor m_rememberedBase = Qt::black;
};
