// Controls of the tool windows: see the header.
#include "platform/ToolControls.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace toolControls {

// Builds captioned and named widgets for tool windows and replaces the clipboard's text. The
// widgets are returned without a parent, so the caller must put them in a window or layout that
// takes ownership.
QPushButton *button(const QString &caption, const char *objectName)
{
    auto *pushButton = new QPushButton(caption);
    pushButton->setObjectName(QLatin1String(objectName));
    // Inside a QDialog a push button is auto-default, and Enter could press it unasked.
    pushButton->setAutoDefault(false);
    return pushButton;
}

QLabel *label(const QString &caption, const char *objectName, QWidget *buddy)
{
    auto *text = new QLabel(caption);
    text->setObjectName(QLatin1String(objectName));
    text->setBuddy(buddy);
    return text;
}

QPlainTextEdit *textBox(const char *objectName)
{
    auto *box = new QPlainTextEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character.
    box->setTabChangesFocus(true);
    return box;
}

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    // With an empty text this clearing is the whole effect: the old content does not stay behind.
    clipboard->clear();
    if (!text.isEmpty())
        clipboard->setText(text);
}

} // namespace toolControls
