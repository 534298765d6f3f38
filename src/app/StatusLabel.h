// A bordered display of the main window (size, line, column) whose size hint keeps room for
// the widest text it is going to show, so a layout made once fits every later text.
#pragma once

#include <QLabel>
#include <QStringList>

class StatusLabel : public QLabel {
public:
    StatusLabel(const QString &text, const QStringList &widestTexts, QWidget *parent);

    QSize sizeHint() const override;

private:
    QStringList m_widestTexts;
};
