// Pictures of the toolbar buttons, drawn by the program so they look alike on every desktop.
#pragma once

#include <QIcon>

struct CommandButton;
class QStyle;

QIcon toolbarIcon(const CommandButton &button, const QStyle *style);
