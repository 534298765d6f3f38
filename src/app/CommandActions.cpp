// Makes each action from its command's row and keeps it bound to that command.
#include "app/CommandActions.h"

#include "app/ToolbarIcons.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <utility>

// Turns table rows into actions for menus, toolbars and pop-ups and keeps the actions of a command
// in step. The three addTo methods share add, which makes each action, puts it into its container
// and binds it to its command. Bound actions are held per command, and setEnabled and setChecked
// walk that list. The containers own the actions, so the list holds weak pointers; the actions
// call back into this object, which must outlive their use.
CommandActions::CommandActions(std::function<void(Command)> run)
    : m_run(std::move(run))
{
    m_enabled.fill(true);
}

void CommandActions::addToMenu(QMenu *menu, std::initializer_list<Entry> entries)
{
    add(menu, entries, Place::Menu);
}

void CommandActions::addToToolbar(QToolBar *toolbar, std::initializer_list<Entry> buttons)
{
    add(toolbar, buttons, Place::Toolbar);
}

void CommandActions::addToPopup(QMenu *popup, std::initializer_list<Entry> entries)
{
    add(popup, entries, Place::Popup);
}

void CommandActions::add(QWidget *container, std::initializer_list<Entry> entries, Place place)
{
    // Separators do not count: a command, a separator and a command are numbered 1 and 2.
    int number = 0;
    for (const Entry &entry : entries) {
        if (!entry) {
            auto *separator = new QAction(container);
            separator->setSeparator(true);
            container->addAction(separator);
            continue;
        }
        QAction *action = make(*entry, place, container, ++number);
        container->addAction(action);
        bind(action, *entry, place);
    }
}

QAction *CommandActions::make(Command command, Place place, QWidget *container, int number)
{
    const CommandRow &row = commandRow(command);
    auto *action = new QAction(container);
    switch (place) {
    case Place::Menu:
        action->setText(QString::fromUtf8(row.menu.caption));
        action->setObjectName(QString::fromLatin1(row.menu.name));
        // One text can hold several shortcuts: "Ctrl+Y; Ctrl+Shift+Z" gives two.
        if (row.menu.shortcuts)
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row.menu.shortcuts)));
        break;
    case Place::Toolbar:
        action->setIcon(toolbarIcon(row.button, container->style()));
        action->setText(QString::fromUtf8(row.button.tooltip));
        action->setToolTip(action->text());
        action->setObjectName(QString::fromLatin1(row.button.key));
        break;
    case Place::Popup:
        // Without a pop-up caption of its own, the entry borrows the menu's.
        action->setText(QString::fromUtf8(row.popupCaption ? row.popupCaption : row.menu.caption));
        action->setObjectName(container->objectName() + QString::number(number));
        break;
    }
    return action;
}

void CommandActions::bind(QAction *action, Command command, Place place)
{
    action->setCheckable(commandRow(command).toggle);
    // Starts from the remembered state unless the row exempts this place; the Save button
    // therefore starts enabled even while Save is disabled.
    action->setEnabled(!reaches(command, place) || m_enabled[std::size_t(command)]);
    QObject::connect(action, &QAction::triggered, action, [this, command] { m_run(command); });
    m_bindings[std::size_t(command)].append({action, place});
}

bool CommandActions::reaches(Command command, Place place) const
{
    switch (commandRow(command).enabledIn) {
    case EnabledIn::Everywhere:
        return true;
    case EnabledIn::Menu:
        return place == Place::Menu;
    case EnabledIn::Toolbar:
        return place == Place::Toolbar;
    }
    return true;
}

void CommandActions::setEnabled(Command command, bool enabled)
{
    m_enabled[std::size_t(command)] = enabled;
    for (const Binding &binding : std::as_const(m_bindings[std::size_t(command)])) {
        // The pointer is null once the container has deleted its action.
        if (binding.action && reaches(command, binding.place))
            binding.action->setEnabled(enabled);
    }
}

// Emits toggled but not triggered, so setting the mark does not run the command. The mark is not
// remembered, so call this after binding.
void CommandActions::setChecked(Command command, bool checked)
{
    for (const Binding &binding : std::as_const(m_bindings[std::size_t(command)])) {
        if (binding.action)
            binding.action->setChecked(checked);
    }
}

QList<QAction *> CommandActions::actions(Command command) const
{
    QList<QAction *> bound;
    for (const Binding &binding : m_bindings[std::size_t(command)]) {
        if (binding.action)
            bound.append(binding.action);
    }
    return bound;
}

// Null for an unknown key and for a command that has no button so far; otherwise the first button
// bound.
QAction *CommandActions::toolbarButton(const QString &key) const
{
    const std::optional<Command> command = commandForToolbarKey(key);
    if (!command)
        return nullptr;
    for (const Binding &binding : m_bindings[std::size_t(*command)]) {
        if (binding.place == Place::Toolbar)
            return binding.action;
    }
    return nullptr;
}
