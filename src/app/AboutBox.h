// The about box: program name and version, the LHA library's version and contact links.
#pragma once

#include <QDialog>
#include <QStringList>

class AboutBox : public QDialog {
    Q_OBJECT

public:
    // Shows the contact links and library version this build was configured with.
    explicit AboutBox(QWidget *parent = nullptr);
    // contactLinks holds links separated by "|"; when it is empty no link is shown.
    AboutBox(const QString &contactLinks, const QString &lhasaVersion,
             QWidget *parent = nullptr);

    // The links of a "|"-separated list, blanks trimmed and empty entries dropped.
    static QStringList splitContactLinks(const QString &contactLinks);
};
