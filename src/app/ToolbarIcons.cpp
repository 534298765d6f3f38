// Standard pictures where the desktop style has one, else a short sign drawn in a frame.
#include "app/ToolbarIcons.h"

#include "app/CommandTable.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

// Prefers the style's own picture for a button and falls back to painting its sign on a
// transparent 24-pixel square, with frame, fill and text all shaded from one colour.
QIcon signIcon(const QString &sign, const QColor &colour)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 1.5));
    painter.setBrush(colour.lighter(180));
    // The 1.5 inset leaves room for the pen, whose outer half would otherwise be cut off at the
    // pixmap's edge.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont font = painter.font();
    font.setBold(true);
    // Signs longer than one UTF-16 unit get the smaller size to fit the frame.
    font.setPixelSize(sign.size() > 1 ? 10 : 15);
    painter.setFont(font);
    painter.setPen(colour.darker(180));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

} // namespace

QIcon toolbarIcon(const CommandButton &button, const QStyle *style)
{
    if (style && button.picture) {
        const QIcon icon = style->standardIcon(*button.picture);
        // A style may return a null icon, which would leave the button blank.
        if (!icon.isNull())
            return icon;
    }
    return signIcon(QString::fromUtf8(button.sign), QColor(70, 110, 170));
}
