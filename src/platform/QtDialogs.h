// The real dialogs: Qt message boxes, input box, file, colour, font and folder pickers.
#pragma once

#include "platform/UserDialogs.h"

namespace platform {

// Each call builds its dialog on the stack, runs it until the user answers and hands back plain
// values, so the object itself keeps nothing between calls. A cancelled picker gives nullopt,
// while message returns one of the offered answers even when closed without a button.
// prepareFileDialogs shows nothing and is optional.
class QtDialogs : public UserDialogs {
public:
    MessageAnswer message(QWidget *owner, const MessageRequest &request) override;
    std::optional<QString> input(QWidget *owner, const InputRequest &request) override;
    std::optional<QString> openFile(QWidget *owner, const FileRequest &request) override;
    std::optional<QString> saveFile(QWidget *owner, const FileRequest &request) override;
    std::optional<SavedChoice> saveFileWithChoice(QWidget *owner, const FileRequest &request,
                                                  const ChoiceRequest &choice) override;
    std::optional<QColor> chooseColour(QWidget *owner, const QColor &initial) override;
    std::optional<QFont> chooseFont(QWidget *owner, const QFont &initial) override;
    std::optional<QString> chooseFolder(QWidget *owner, const FolderRequest &request) override;
    void prepareFileDialogs() override;
};

} // namespace platform
