// A status display sized for its widest text: see the header.
#include "app/StatusLabel.h"

// Sunken panel whose size hint grows by the largest excess of a listed text over the current one,
// measured in the current font.
StatusLabel::StatusLabel(const QString &text, const QStringList &widestTexts, QWidget *parent)
    : QLabel(text, parent)
    , m_widestTexts(widestTexts)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

QSize StatusLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    // Starting at 0 keeps the base width when no listed text is wider; 40 pixels now against 65
    // gives 25.
    int room = 0;
    for (const QString &widest : m_widestTexts)
        room = qMax(room, fontMetrics().horizontalAdvance(widest) - fontMetrics().horizontalAdvance(text()));
    return {hint.width() + room, hint.height()};
}
