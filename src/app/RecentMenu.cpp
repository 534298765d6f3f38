// The recent-documents sub-menu: see the header.
#include "app/RecentMenu.h"

#include "editor/RecentFiles.h"

#include <QMenu>

RecentMenu::RecentMenu(QMenu *menu)
    : QObject(menu), m_menu(menu)
{
    // Filled only as it opens, never from one of its own entries' handlers, which would
    // delete the entry being handled.
    connect(m_menu, &QMenu::aboutToShow, this, &RecentMenu::refresh);
}

void RecentMenu::refresh()
{
    m_menu->clear();
    const QStringList paths = RecentFiles().paths();
    for (int index = 0; index < paths.size(); ++index) {
        const QString &path = paths.at(index);
        QAction *entry = m_menu->addAction(QStringLiteral("&%1 ").arg(index + 1)
                                           + QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setObjectName(QStringLiteral("mnuRecent%1").arg(index + 1));
        connect(entry, &QAction::triggered, this, [this, path] { emit chosen(path); });
    }
    m_menu->addSeparator();
    QAction *clear = m_menu->addAction(QStringLiteral("履歴を消去"));
    clear->setObjectName(QStringLiteral("mnuRecentClear"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentFiles().clear(); });
}
