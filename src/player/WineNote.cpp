// The Wine note: see the header.
#include "player/WineNote.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace {

const QString noteText = QStringLiteral("Wine を準備しています…");

} // namespace

WineNote::WineNote(QWidget *owner)
    : QWidget(owner ? owner->window() : nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("WineNote"));
    setWindowTitle(noteText);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(QGuiApplication::windowIcon().pixmap(side, side));
    auto *text = new QLabel(noteText, frame);
    text->setObjectName(QStringLiteral("lblNote"));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 12, 20, 12);
    row->setSpacing(12);
    row->addWidget(icon);
    row->addWidget(text);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    adjustSize();
    // In the lower part of the editor: Wine shows its own English note in the middle of the
    // screen while it works, and this one must not hide behind it.
    const QRect around = parentWidget() ? parentWidget()->frameGeometry()
                         : screen()     ? screen()->availableGeometry()
                                        : QRect();
    if (around.isValid())
        move(around.center().x() - width() / 2, around.bottom() - around.height() / 6 - height());
    show();
}
