// Qt implementations of the program's modal dialogs.
#include "platform/QtDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

MessageAnswer QtDialogs::message(QWidget *owner, const MessageRequest &request)
{
    QMessageBox::information(owner, request.title, request.text);
    return MessageAnswer::Ok;
}

std::optional<QString> QtDialogs::input(QWidget *owner, const InputRequest &request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner, request.title, request.prompt,
                                               QLineEdit::Normal, request.initialText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::openFile(QWidget *owner, const FileRequest &request)
{
    const QString path = QFileDialog::getOpenFileName(owner, request.title, request.startFolder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::saveFile(QWidget *owner, const FileRequest &request)
{
    const QString path = QFileDialog::getSaveFileName(owner, request.title, request.startFolder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QColor> QtDialogs::chooseColour(QWidget *owner, const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, owner);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QFont> QtDialogs::chooseFont(QWidget *owner, const QFont &initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QString> QtDialogs::chooseFolder(QWidget *owner, const FolderRequest &request)
{
    const QString path = QFileDialog::getExistingDirectory(owner, request.title, request.startFolder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace platform
