// Texts of the messages the player link shows when an outside program or file fails it.
#pragma once

#include <QString>

namespace platform {
class RunningProcess;
}

QString playerMissingText();
QString playerNotStartedText(const QString &error);
// How an outside program that has ended ended: "異常終了" or its exit code.
QString exitStatusText(const platform::RunningProcess &program);
