// The modal questions and pickers the program asks the user. Windows reach them only
// through this interface, so tests can script the answers and record every question.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

enum class MessageIcon { None, Stop, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The button that Enter presses; the first button of the set when not given.
    std::optional<MessageAnswer> defaultButton;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString initialText;
};

// Filters use the Windows form "Description|pattern;pattern|Description|pattern".
struct FileRequest {
    QString title;
    QString filter;
    QString startFolder;
    QString fileName;
    bool overwritePrompt = false;
    // Save: a name typed without an extension gets the chosen filter's (filterSuffixes),
    // before the overwrite question, so the question is about the file really written.
    bool suffixFromFilter = false;
};

// One extra choice in a dialog, such as the encoding a file is saved in.
struct ChoiceRequest {
    QString label; // with its accelerator
    QStringList choices;
    int initial = 0;
};

struct SavedChoice {
    QString path;
    int choice = 0;
};

struct FolderRequest {
    QString title;
    QString startFolder;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual MessageAnswer message(QWidget *owner, const MessageRequest &request) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(QWidget *owner, const InputRequest &request) = 0;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(QWidget *owner, const FileRequest &request) = 0;
    virtual std::optional<QString> saveFile(QWidget *owner, const FileRequest &request) = 0;
    // The Save dialog with the extra choice below the file name; nothing when cancelled.
    virtual std::optional<SavedChoice> saveFileWithChoice(QWidget *owner, const FileRequest &request,
                                                          const ChoiceRequest &choice) = 0;
    virtual std::optional<QColor> chooseColour(QWidget *owner, const QColor &initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget *owner, const QFont &initial) = 0;
    virtual std::optional<QString> chooseFolder(QWidget *owner, const FolderRequest &request) = 0;
    // Does ahead, at a quiet moment, the costly work a first file dialog would otherwise do
    // while the user waits for it.
    virtual void prepareFileDialogs() {}
};

} // namespace platform
