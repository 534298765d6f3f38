// The colours of the tag colouring as the edit buffer shows them: painted runs drawn as
// extra formats of the text layout, over a base text colour that is the view's text colour.
// Neither is a change of the document, so colouring never counts as an edit, never reaches
// the undo history and never fires the buffer's change notification. Typed text is
// unpainted and so takes the base colour. Runs are kept in CR LF offsets, as the buffer
// counts; a line's CR and LF both stand for its one line end in the document.
#pragma once

#include "editor/EditRecord.h"
#include "editor/TagColouringRuns.h"

#include <QColor>
#include <QTextBlock>
#include <vector>

class EditBuffer;
class QTextDocument;

class TagColouringLayer {
public:
    explicit TagColouringLayer(EditBuffer &buffer);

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
    // Follows a change of the text: the painted runs move with it, and a new text is
    // unpainted.
    void edit(const EditRecord &record);

private:
    // Blocks drawn together: first to last, start the CR LF offset of first.
    struct Stretch {
        QTextBlock first;
        int start;
        QTextBlock last;
    };

    void addChanged(int start, int end);
    // Gives each block from first to last (inclusive) the formats of its runs; start is the
    // CR LF offset of first.
    void drawBlocks(QTextBlock first, int start, const QTextBlock &last);

    EditBuffer &m_buffer;
    QTextDocument *m_document;
    TagColouringRuns m_runs;
    std::vector<std::pair<int, int>> m_changed; // offsets painted since the last show
    QColor m_rememberedBase = Qt::black;
};
