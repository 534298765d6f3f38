// Controls of the tool windows: see the header.
#include "widgets/ToolControls.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace toolControls {

// Makes plain, parentless controls that belong to the caller until a layout or parent takes them;
// the named ones carry an objectName to be found by.
QPushButton *button(const QString &caption, const QString &objectName)
{
    auto *pushButton = new QPushButton(caption);
    pushButton->setObjectName(objectName);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter in a field
    // would click it.
    pushButton->setAutoDefault(false);
    return pushButton;
}

QLabel *label(const QString &caption, const QString &objectName, QWidget *buddy)
{
    // Two arguments pick the overload without a name, which sets the caption and buddy.
    QLabel *text = label(caption, buddy);
    text->setObjectName(objectName);
    return text;
}

QLabel *label(const QString &caption, QWidget *buddy)
{
    auto *text = new QLabel(caption);
    text->setBuddy(buddy);
    return text;
}

QLineEdit *lineBox(const QString &objectName, const QString &initial)
{
    auto *box = new QLineEdit(initial);
    box->setObjectName(objectName);
    return box;
}

QPlainTextEdit *textBox(const QString &objectName)
{
    auto *box = new QPlainTextEdit;
    box->setObjectName(objectName);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    // Clearing comes first and unconditionally, so an empty text cannot leave the previous
    // contents behind.
    clipboard->clear();
    if (!text.isEmpty())
        clipboard->setText(text);
}

} // namespace toolControls
