// Controls the tool windows build alike, and the clipboard hand-over they share.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace toolControls {

// A push button that Enter in a text field never presses.
QPushButton *button(const QString &caption, const QString &objectName);
QLabel *label(const QString &caption, const QString &objectName, QWidget *buddy = nullptr);
// A caption nothing looks up by name.
QLabel *label(const QString &caption, QWidget *buddy = nullptr);
// A single-line text field.
QLineEdit *lineBox(const QString &objectName, const QString &initial = {});
// A text box for whole songs: no wrap, both scroll bars, Tab moves the focus on.
QPlainTextEdit *textBox(const QString &objectName);
// Empties the clipboard, then puts the text on it; an empty text leaves it empty.
void putOnClipboard(const QString &text);

} // namespace toolControls
