// Qt dialogs behind the program's questions. Each dialog is a named object of its own so
// its title and widgets can be found while it is open.
#include "platform/QtDialogs.h"

#include "core/FileFilter.h"
#include "core/Version.h"
#include "platform/DialogFrames.h"
#include "platform/WholeNameFileDialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace platform {
namespace {

QString titleOrProgramName(const QString &title)
{
    return title.isEmpty() ? quill::programTitle() : title;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QList<MessageAnswer> answersOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel: return {MessageAnswer::Ok, MessageAnswer::Cancel};
    case MessageButtons::YesNo: return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    case MessageButtons::Ok: break;
    }
    return {MessageAnswer::Ok};
}

QMessageBox::StandardButton qtButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

// Folder, drive and file icons from the style, looked up once. Qt's own provider looks up
// each file's type and then searches the icon theme for it, file by file and paint by paint,
// which made a first dialog slow. The icons are made on the user-interface thread; the model's worker thread
// only copies them.
class PlainFileIcons : public QAbstractFileIconProvider {
public:
    PlainFileIcons()
    {
        const QStyle *style = QApplication::style();
        const std::pair<IconType, QStyle::StandardPixmap> kinds[] = {
            {Computer, QStyle::SP_ComputerIcon}, {Desktop, QStyle::SP_DesktopIcon},
            {Trashcan, QStyle::SP_TrashIcon},    {Network, QStyle::SP_DriveNetIcon},
            {Drive, QStyle::SP_DriveHDIcon},     {Folder, QStyle::SP_DirIcon},
            {File, QStyle::SP_FileIcon}};
        for (const auto &[type, pixmap] : kinds) {
            // A theme icon the theme does not have is searched for again at every paint.
            const QIcon themed = style->standardIcon(pixmap);
            m_icons[type] = themed.availableSizes().isEmpty() ? QIcon(style->standardPixmap(pixmap)) : themed;
        }
    }

    QIcon icon(IconType type) const override { return m_icons[type]; }

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return m_icons[Drive];
        return m_icons[info.isDir() ? Folder : File];
    }

private:
    QIcon m_icons[File + 1];
};

QAbstractFileIconProvider *plainFileIcons()
{
    static PlainFileIcons icons;
    return &icons;
}

// Every file and folder dialog is made here, with the plain icons.
void prepare(QFileDialog &dialog, const char *objectName)
{
    dialog.setObjectName(QLatin1String(objectName));
    dialog.setIconProvider(plainFileIcons());
}

// Starts the dialog in folder when it exists; otherwise Qt's own choice stands.
void startIn(QFileDialog &dialog, const QString &folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
}

// Qt adds the default suffix to a typed name before it asks about overwriting.
void suffixFollowsFilter(QFileDialog &dialog, const QString &windowsFilter)
{
    const QStringList suffixes = core::filterSuffixes(windowsFilter);
    const QStringList filters = dialog.nameFilters();
    auto follow = [&dialog, suffixes, filters](const QString &filter) {
        dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter)));
    };
    follow(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
}

std::optional<QString> answerOf(WholeNameFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return std::nullopt;
    return dialog.chosenPath();
}

void prepareSaveDialog(QFileDialog &dialog, const FileRequest &request)
{
    prepare(dialog, "saveFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
}

std::optional<QString> runFileDialog(WholeNameFileDialog &dialog, const FileRequest &request)
{
    dialog.setWindowTitle(request.title);
    const QStringList filters = core::toQtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (request.suffixFromFilter)
        suffixFollowsFilter(dialog, request.filter);
    startIn(dialog, request.startFolder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    return answerOf(dialog);
}

} // namespace

MessageAnswer QtDialogs::message(QWidget *owner, const MessageRequest &request)
{
    QMessageBox box(owner);
    box.setWindowFlags(closeOnlyDialogFlags());
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(titleOrProgramName(request.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(request.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box.setIcon(qtIcon(request.icon));

    const QList<MessageAnswer> answers = answersOf(request.buttons);
    QList<QAbstractButton *> buttons;
    for (const MessageAnswer answer : answers)
        buttons.append(box.addButton(qtButton(answer)));
    const qsizetype defaultIndex =
        request.defaultButton ? answers.indexOf(*request.defaultButton) : 0;
    box.setDefaultButton(static_cast<QPushButton *>(buttons.at(qMax<qsizetype>(defaultIndex, 0))));

    box.exec();
    const qsizetype clicked = buttons.indexOf(box.clickedButton());
    if (clicked >= 0)
        return answers.at(clicked);
    // Closed without a button: the answer Escape gives.
    return answers.contains(MessageAnswer::Cancel) ? MessageAnswer::Cancel : answers.last();
}

std::optional<QString> QtDialogs::input(QWidget *owner, const InputRequest &request)
{
    QInputDialog dialog(owner, closeOnlyDialogFlags());
    dialog.setObjectName(QStringLiteral("inputDialog"));
    dialog.setWindowTitle(titleOrProgramName(request.title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.initialText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(QWidget *owner, const FileRequest &request)
{
    WholeNameFileDialog dialog(owner);
    prepare(dialog, "openFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtDialogs::saveFile(QWidget *owner, const FileRequest &request)
{
    WholeNameFileDialog dialog(owner);
    prepareSaveDialog(dialog, request);
    return runFileDialog(dialog, request);
}

std::optional<SavedChoice> QtDialogs::saveFileWithChoice(QWidget *owner, const FileRequest &request,
                                                         const ChoiceRequest &choice)
{
    WholeNameFileDialog dialog(owner);
    prepareSaveDialog(dialog, request);
    // The choice is a row of Qt's own dialog; a desktop's dialog has no room for it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *label = new QLabel(choice.label, &dialog);
    auto *box = new QComboBox(&dialog);
    box->setObjectName(QStringLiteral("choiceBox"));
    box->addItems(choice.choices);
    box->setCurrentIndex(choice.initial);
    label->setBuddy(box);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }
    const std::optional<QString> path = runFileDialog(dialog, request);
    if (!path)
        return std::nullopt;
    return SavedChoice{*path, box->currentIndex()};
}

std::optional<QColor> QtDialogs::chooseColour(QWidget *owner, const QColor &initial)
{
    QColorDialog dialog(initial, owner);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> QtDialogs::chooseFont(QWidget *owner, const QFont &initial)
{
    QFontDialog dialog(initial, owner);
    dialog.setObjectName(QStringLiteral("fontDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<QString> QtDialogs::chooseFolder(QWidget *owner, const FolderRequest &request)
{
    WholeNameFileDialog dialog(owner);
    prepare(dialog, "folderDialog");
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    startIn(dialog, request.startFolder);
    return answerOf(dialog);
}

void QtDialogs::prepareFileDialogs()
{
    // A dialog made and thrown away loads the style's icons, the fonts of its controls and
    // the file system model's worker once, so the first one the user asks for opens as fast
    // as the later ones.
    QFileDialog dialog;
    prepare(dialog, "preparedFileDialog");
    dialog.ensurePolished();
}

} // namespace platform
