// The message boxes every window shows: a statement with an OK button (tell) or a question
// (ask). Both go through the platform's dialogs, so tests script the answers and see every
// box. A box given no title shows the program's.
#pragma once

#include "platform/UserDialogs.h"

#include <QString>
#include <optional>

class QWidget;

namespace messages {

using Icon = platform::MessageIcon;
using Buttons = platform::MessageButtons;
using Answer = platform::MessageAnswer;

void tell(QWidget *owner, const QString &text, Icon icon, const QString &title = QString());

// The button the user chose. Enter presses defaultButton, the set's first button when none
// is given.
Answer ask(QWidget *owner, const QString &text, Icon icon, Buttons buttons,
           std::optional<Answer> defaultButton = std::nullopt, const QString &title = QString());

} // namespace messages
