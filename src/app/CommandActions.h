// The actions that offer the commands in the menus, on the toolbar and in the pop-up menu,
// made from the command table. Every action runs its command, and the enabled state and
// check mark of a command reach every action bound to it (as far as its row says).
#pragma once

#include "app/CommandTable.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

class CommandActions {
public:
    // A command, or a separator where it holds none.
    using Entry = std::optional<Command>;

    explicit CommandActions(std::function<void(Command)> run);

    // Menu entries with their captions, shortcuts and names.
    void addToMenu(QMenu *menu, std::initializer_list<Entry> entries);
    // Buttons named by their keys, with tooltips and pictures.
    void addToToolbar(QToolBar *toolbar, std::initializer_list<Entry> buttons);
    // Pop-up entries with their pop-up captions, named after the pop-up menu + 1, 2, … in order.
    void addToPopup(QMenu *popup, std::initializer_list<Entry> entries);

    // Kept per command: actions bound later take it too.
    void setEnabled(Command command, bool enabled);
    void setChecked(Command command, bool checked);

    QList<QAction *> actions(Command command) const;
    QAction *toolbarButton(const QString &key) const;

private:
    enum class Place { Menu, Toolbar, Popup };
    struct Binding {
        QPointer<QAction> action;
        Place place;
    };

    void add(QWidget *container, std::initializer_list<Entry> entries, Place place);
    // number: the place of the entry among the container's commands, from 1.
    static QAction *make(Command command, Place place, QWidget *container, int number);
    void bind(QAction *action, Command command, Place place);
    bool reaches(Command command, Place place) const;

    std::function<void(Command)> m_run;
    std::array<QList<Binding>, commandCount> m_bindings;
    std::array<bool, commandCount> m_enabled;
};
