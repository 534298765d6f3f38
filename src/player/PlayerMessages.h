// Messages the player link shows when an outside program or file fails it.
#pragma once

#include <QString>

class QWidget;

namespace platform {
class RunningProcess;
}

// An OK message with the stop icon; no title shows the program's own.
void showStop(QWidget *owner, const QString &text, const QString &title = QString());
// An OK message with the information icon.
void showNote(QWidget *owner, const QString &text);
QString playerMissingText();
QString playerNotStartedText(const QString &error);
// How an outside program that has ended ended: "異常終了" or its exit code.
QString exitStatusText(const platform::RunningProcess &program);
