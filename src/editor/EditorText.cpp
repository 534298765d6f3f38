// The owner of the text: see the header. The order of the parts is the order below, and
// each step relies on the ones before it.
#include "editor/EditorText.h"

#include "editor/EditBuffer.h"

#include <QPlainTextEdit>

EditorText::EditorText(QPlainTextEdit *view, QWidget *dialogOwner)
    : QObject(view)
    , m_buffer(new EditBuffer(view))
    , m_bytes(*view->document())
    , m_layer(*m_buffer)
    , m_live(*m_buffer, m_layer)
    , m_document(*m_buffer, dialogOwner)
{
    connect(m_buffer, &EditBuffer::changed, this, &EditorText::follow);
}

void EditorText::follow(const EditRecord &record)
{
    // 1. The byte count, which the size display reads.
    m_bytes.edit(*m_buffer->document(), record);
    // 2. The painted runs move with the text (and a new text is unpainted) ...
    m_layer.edit(record);
    // 3. ... before the live colouring repaints what the edit changed over them.
    m_live.edit(record);
    // 4. The size display and the modified flag; a load leaves the flag to the load.
    m_document.UpdateSizeDisplay(m_bytes.bytes(), record.cause);
    emit edited(record);
}
