// Tag colouring: the spans come from the live colouring, which keeps them through every edit
// and builds them once when a text is loaded, so the text is not scanned again; they are
// painted on the colouring layer and drawn in one layout update while the view does not
// repaint.
#include "editor/TagColouring.h"

#include "editor/ColourValue.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/TagColouringLayer.h"
#include "editor/TagKinds.h"
#include "platform/SettingsKeys.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <optional>

namespace colouring {

namespace {

// Holds off the view's repainting until it goes out of scope.
class HeldUpdates {
public:
    explicit HeldUpdates(QWidget *view)
        : m_view(view)
        , m_wereEnabled(view->updatesEnabled())
    {
        m_view->setUpdatesEnabled(false);
    }
    ~HeldUpdates() { m_view->setUpdatesEnabled(m_wereEnabled); }
    HeldUpdates(const HeldUpdates &) = delete;
    HeldUpdates &operator=(const HeldUpdates &) = delete;

private:
    QWidget *m_view;
    bool m_wereEnabled;
};

} // namespace

std::optional<QColor> storedColour(const QString &key)
{
    return colourvalue::toColour(settings::colour(key));
}

std::optional<QColor> kindColour(TagKind kind)
{
    const std::optional<QColor> colour = storedColour(TagKinds::colourKey(kind));
    if (!colour && kind == TagKind::Stop)
        return QColor(Qt::red);
    return colour;
}

void ColourTags(EditorText &editorText)
{
    LiveColouring &live = editorText.live();
    live.refreshSettings();
    EditBuffer &buffer = editorText.buffer();
    const std::optional<QColor> background = storedColour(QStringLiteral("TextBox"));
    if (!background)
        return;

    const HeldUpdates held(buffer.view());
    TagColouringLayer &layer = editorText.layer();
    buffer.setBackColour(*background);
    if (const std::optional<QColor> base = storedColour(QStringLiteral("TextString")))
        layer.setBaseColour(*base);
    for (const TagKind kind : TagKinds::paintOrder()) {
        const std::optional<QColor> colour = kindColour(kind);
        if (!colour)
            continue;
        for (const TagSpan &span : live.spans().spans(kind))
            layer.paint(span.start, span.length, *colour);
    }
    // What is typed at the start, and the last character, take the base colour.
    const QColor base = layer.rememberedBaseColour();
    layer.setTypingColour(base);
    if (const int length = live.spans().length(); length > 0)
        layer.paint(length - 1, 1, base);
    layer.show();
}

void ApplyDisplayColours(EditorText &editorText)
{
    EditBuffer &buffer = editorText.buffer();
    const int caret = buffer.selStart();
    editorText.live().refreshSettings();
    if (settings::autoColouringOn()) {
        ColourTags(editorText);
    } else {
        if (const std::optional<QColor> background = storedColour(QStringLiteral("TextBox")))
            buffer.setBackColour(*background);
        if (const std::optional<QColor> base = storedColour(QStringLiteral("TextString"))) {
            TagColouringLayer &layer = editorText.layer();
            layer.setBaseColour(*base);
            layer.show();
        }
    }
    buffer.setSelStart(caret);
}

} // namespace colouring
