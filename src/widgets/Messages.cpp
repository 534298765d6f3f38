// Message boxes: see the header.
#include "widgets/Messages.h"

#include "core/Version.h"
#include "platform/Platform.h"

namespace messages {

// A statement is asked as a question with just an OK button and its answer dropped, so both kinds
// take the program's title in the same place.
void tell(QWidget *owner, const QString &text, Icon icon, const QString &title)
{
    ask(owner, text, icon, Buttons::Ok, std::nullopt, title);
}

Answer ask(QWidget *owner, const QString &text, Icon icon, Buttons buttons,
           std::optional<Answer> defaultButton, const QString &title)
{
    return platform::dialogs().message(
        owner, {text, title.isEmpty() ? quill::programTitle() : title, icon, buttons, defaultButton});
}

} // namespace messages
