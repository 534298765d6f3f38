// Drawn from the same picture that is installed for the desktop, at the sizes window frames
// and task bars ask for, so no icon plugin is needed.
#include "app/ProgramIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quill {

QIcon programIcon()
{
    QSvgRenderer picture(QStringLiteral(":/icons/quillnote.svg"));
    QIcon icon;
    if (!picture.isValid())
        return icon;
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quill
