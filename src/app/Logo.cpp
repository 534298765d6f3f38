// Draws the logo in code, on black so that the splash window's tiles blend into its black area.
#include "app/Logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quill {
namespace {

// A staff line under the name with one note on it.
void drawStaff(QPainter &painter)
{
    const QColor blue(80, 200, 255);
    painter.setPen(QPen(QColor(255, 90, 160), 2));
    painter.drawLine(38, 40, logoWidth - 4, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    // The shift and tilt are for the note's head alone; the stem and flag below use picture
    // coordinates again. A negative angle turns counter-clockwise, which lifts the head's right
    // end.
    painter.save();
    painter.translate(112, 40);
    painter.rotate(-20);
    painter.drawEllipse(QRectF(-5, -3.5, 10, 7));
    painter.restore();
    painter.setPen(QPen(blue, 2));
    // The stem meets the raised right end of the head, near 112 + 5 × cos 20° ≈ 116.7.
    painter.drawLine(QPointF(116.5, 38), QPointF(116.5, 26));
    painter.drawLine(QPointF(116.5, 26), QPointF(123, 31));
}

// Two curves run from the tip at (4, 47) to the top at (34, 3) and back, closing the shape. The
// gradient follows the same two points, so yellow sits at the tip and pink at the top; move them
// together.
void drawQuill(QPainter &painter)
{
    QPainterPath feather;
    feather.moveTo(4, 47);
    feather.cubicTo(10, 27, 20, 9, 34, 3);
    feather.cubicTo(30, 17, 22, 33, 4, 47);
    QLinearGradient shade(4, 47, 34, 3);
    shade.setColorAt(0, QColor(255, 220, 60));
    shade.setColorAt(1, QColor(255, 90, 160));
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.setBrush(shade);
    painter.drawPath(feather);
}

void drawName(QPainter &painter)
{
    QFont font = painter.font();
    font.setBold(true);
    // Sized in pixels, so the name fits its fixed box whatever the screen's resolution.
    font.setPixelSize(19);
    painter.setFont(font);
    QLinearGradient colours(36, 0, logoWidth, 0);
    colours.setColorAt(0, QColor(255, 200, 40));
    colours.setColorAt(0.5, QColor(120, 255, 120));
    colours.setColorAt(1, QColor(90, 180, 255));
    // drawText paints with the pen, so the gradient goes in as the pen's brush.
    painter.setPen(QPen(QBrush(colours), 1));
    painter.drawText(QRect(36, 2, logoWidth - 38, 24), Qt::AlignCenter, QStringLiteral("Quillnote"));
}

} // namespace

QImage logoImage()
{
    QImage logo(logoWidth, logoHeight, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn.
    logo.fill(Qt::black);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    drawStaff(painter);
    drawQuill(painter);
    drawName(painter);
    return logo;
}

} // namespace quill
