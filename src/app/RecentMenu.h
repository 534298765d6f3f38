// The sub-menu of recently used documents: numbered full paths, newest first, and an entry
// that empties the list. Filled afresh from the settings each time it opens.
#pragma once

#include <QObject>

class QMenu;

class RecentMenu : public QObject {
    Q_OBJECT

public:
    explicit RecentMenu(QMenu *menu);

    void refresh();

signals:
    void chosen(const QString &path);

private:
    QMenu *m_menu;
};
