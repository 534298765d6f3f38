// Qt's dialog splits the text of its name box at every '"' (its way of naming several files)
// when it selects the names in its list, enables its accept button and answers. A dialog for
// one name never means a list, so a name with a quote is taken whole here: its row is the
// only one selected, the accept button follows that name, and accepting checks it as Qt
// checks any other name. Names without a quote are left to Qt.
#include "platform/WholeNameFileDialog.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace platform {

WholeNameFileDialog::WholeNameFileDialog(QWidget *owner)
    : QFileDialog(owner)
{
}

QString WholeNameFileDialog::chosenPath() const
{
    return m_chosen.isEmpty() ? selectedFiles().value(0) : m_chosen;
}

void WholeNameFileDialog::showEvent(QShowEvent *event)
{
    QFileDialog::showEvent(event);
    if (m_nameBox)
        return;
    // Qt's names of its own widgets; the detail view shares the list's selection.
    m_nameBox = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    m_list = findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!m_nameBox || !m_list || !m_list->selectionModel()) {
        m_nameBox = nullptr;
        return;
    }
    // Qt reacts first; these slots see what its reactions left.
    connect(m_nameBox, &QLineEdit::textChanged, this, &WholeNameFileDialog::keepName);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WholeNameFileDialog::settleLater);
    settleLater();
}

bool WholeNameFileDialog::nameHasQuote() const
{
    return m_nameBox && m_nameBox->text().contains(QLatin1Char('"'));
}

// Qt selects the names it reads in a name with a quote; when its name box has no focus, it
// then writes the selected names into the box, over the name.
void WholeNameFileDialog::keepName(const QString &name)
{
    if (name.contains(QLatin1Char('"')) && m_nameBox->text() != name) {
        const QSignalBlocker noRereading(m_nameBox);
        m_nameBox->setText(name);
    }
    settleLater();
}

void WholeNameFileDialog::settleLater()
{
    if (m_settlePending)
        return;
    m_settlePending = true;
    QMetaObject::invokeMethod(this, &WholeNameFileDialog::settle, Qt::QueuedConnection);
}

// The row of the name, alone, is marked in the list (Qt marks those of the names it read in
// it), and the accept button follows the name.
void WholeNameFileDialog::settle()
{
    m_settlePending = false;
    auto *files = qobject_cast<QFileSystemModel *>(m_list->model());
    if (!nameHasQuote() || !files)
        return;
    const QString path = wholePath(m_nameBox->text());
    QItemSelectionModel *selection = m_list->selectionModel();
    const QModelIndexList rows = selection->selectedRows();
    const QModelIndex named = files->index(path);
    // Marking the row must not make Qt write the names of the marked rows into the name box.
    const QSignalBlocker noRereading(m_nameBox);
    if (named.isValid() && rows != QModelIndexList{named})
        selection->select(named, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else if (!named.isValid() && !rows.isEmpty())
        selection->clearSelection();
    enableAcceptFor(path);
}

// The name as one path: in the dialog's folder unless absolute, "~" for the home folder and
// the default suffix added as Qt does for a name without a quote.
QString WholeNameFileDialog::wholePath(const QString &name) const
{
    const QDir folder = directory();
    QString path = folder.filePath(name);
    if (!QFileInfo::exists(path) && (name == QLatin1String("~") || name.startsWith(QLatin1String("~/"))))
        path = QDir::homePath() + name.mid(1);
    const QFileInfo info(path);
    if (!defaultSuffix().isEmpty() && !info.isDir() && !info.fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + defaultSuffix();
    return path;
}

void WholeNameFileDialog::enableAcceptFor(const QString &path)
{
    auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *button = buttons ? buttons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open
                                                                               : QDialogButtonBox::Save)
                                  : nullptr;
    if (!button)
        return;
    const QFileInfo info(path);
    switch (fileMode()) {
    case ExistingFile: button->setEnabled(info.exists()); break;
    case Directory: button->setEnabled(info.isDir()); break;
    default: button->setEnabled(true); break;
    }
}

void WholeNameFileDialog::accept()
{
    if (!nameHasQuote()) {
        QFileDialog::accept();
        return;
    }
    settle();
    const QString path = wholePath(m_nameBox->text());
    if (acceptWhole(path)) {
        m_chosen = path;
        QDialog::accept();
    }
}

// Qt's checks of an accepted name, with its own (translated) texts: a folder is entered, a
// missing file or folder is reported, an existing file to save over is asked about.
bool WholeNameFileDialog::acceptWhole(const QString &path)
{
    const QFileInfo info(path);
    if (fileMode() == Directory) {
        if (!info.exists())
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.")
                                     .arg(info.fileName()));
        return info.isDir();
    }
    if (info.isDir()) {
        setDirectory(info.absoluteFilePath());
        if (fileMode() == ExistingFile)
            m_nameBox->clear();
        return false;
    }
    if (!info.exists()) {
        if (fileMode() != ExistingFile)
            return true;
        QMessageBox::warning(this, windowTitle(),
                             tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(info.fileName()));
        return false;
    }
    if (acceptMode() == AcceptOpen || testOption(DontConfirmOverwrite))
        return true;
    return QMessageBox::warning(this, windowTitle(), tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace platform
