// Standard pictures where the desktop style has one, else a short sign drawn in a frame.
#include "app/ToolbarIcons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

QIcon signIcon(const QString &sign, const QColor &colour)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 1.5));
    painter.setBrush(colour.lighter(180));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(sign.size() > 1 ? 10 : 15);
    painter.setFont(font);
    painter.setPen(colour.darker(180));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

} // namespace

QIcon toolbarIcon(const QString &key, const QStyle *style)
{
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("New"), QStyle::SP_FileIcon},
        {QStringLiteral("Open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("Save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("MusePlay"), QStyle::SP_MediaPlay},
        {QStringLiteral("MuseReload"), QStyle::SP_BrowserReload},
        {QStringLiteral("Help"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("Version"), QStyle::SP_MessageBoxInformation},
    };
    static const QHash<QString, QString> signs = {
        {QStringLiteral("TempNew"), QStringLiteral("T")},
        {QStringLiteral("MuseBrowzer"), QStringLiteral("B")},
        {QStringLiteral("MuseOption"), QStringLiteral("Op")},
        {QStringLiteral("Undo"), QStringLiteral("↶")},
        {QStringLiteral("Cut"), QStringLiteral("✂")},
        {QStringLiteral("Copy"), QStringLiteral("C")},
        {QStringLiteral("Paste"), QStringLiteral("P")},
        {QStringLiteral("Option"), QStringLiteral("⚙")},
        {QStringLiteral("TagCopy"), QStringLiteral("*")},
        {QStringLiteral("Search"), QStringLiteral("S")},
        {QStringLiteral("NextSearch"), QStringLiteral("S+")},
        {QStringLiteral("Replace"), QStringLiteral("R")},
        {QStringLiteral("SearchHEAD"), QStringLiteral("H")},
    };
    if (style && standard.contains(key)) {
        const QIcon icon = style->standardIcon(standard.value(key));
        if (!icon.isNull())
            return icon;
    }
    return signIcon(signs.value(key, key.left(1)), QColor(70, 110, 170));
}
