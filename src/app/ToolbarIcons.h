// Pictures of the toolbar buttons, drawn by the program so they look alike on every desktop.
#pragma once

#include <QIcon>

class QStyle;

QIcon toolbarIcon(const QString &key, const QStyle *style);
