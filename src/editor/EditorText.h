// The text being edited and the parts that follow it: the edit buffer, its CP932 byte
// count, the colouring layer, the live colouring and the document state. Each change of
// the text comes from the buffer as one edit record and reaches the parts here, in one
// written order; then one signal tells everybody else.
#pragma once

#include "editor/BufferBytes.h"
#include "editor/Document.h"
#include "editor/EditRecord.h"
#include "editor/LiveColouring.h"
#include "editor/TagColouringLayer.h"

#include <QObject>

class EditBuffer;
class QPlainTextEdit;
class QWidget;

class EditorText : public QObject {
    Q_OBJECT

public:
    // Lives as long as the view. Messages and file dialogs of the document are owned by
    // dialogOwner (may be null).
    explicit EditorText(QPlainTextEdit *view, QWidget *dialogOwner = nullptr);

    EditBuffer &buffer() const { return *m_buffer; }
    Document &document() { return m_document; }
    TagColouringLayer &layer() { return m_layer; }
    LiveColouring &live() { return m_live; }
    // Length of the text in CP932 bytes, kept from the changes.
    qsizetype byteLength() const { return m_bytes.bytes(); }

signals:
    // The text changed, and every part has followed the change.
    void edited(const EditRecord &record);

private:
    void follow(const EditRecord &record);

    EditBuffer *m_buffer; // a child of the view made after this, so it outlives the parts
    BufferBytes m_bytes;
    TagColouringLayer m_layer;
    LiveColouring m_live;
    Document m_document;
};
