// Tests of the command table and the actions made from it: names, keys and shortcuts belong
// to one command each, every action runs its own command, and a command's enabled state
// reaches exactly the actions its row names, also those bound after it was set.
#include "app/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <QtTest>

// Checks the static command table for consistency, then binds a few commands to a menu, a toolbar
// and a pop-up and watches what the resulting actions do. One CommandActions object is given a
// callback at construction; triggering an action passes its command to that callback. The same
// object remembers enabled states per command, and the table decides which of the three places
// obey them. Those states are therefore tested both when set before the actions exist and when set
// afterwards. The declaration lets a command be a column of a data table.
Q_DECLARE_METATYPE(Command)

class tst_commandactions : public QObject {
    Q_OBJECT

private slots:
    void namesKeysAndShortcutsBelongToOneCommand();
    void actionsRunTheirCommand();
    void enabledStateReachesItsActions_data();
    void enabledStateReachesItsActions();
};

// A shared shortcut fires neither command, a shared name or key finds the wrong one.
void tst_commandactions::namesKeysAndShortcutsBelongToOneCommand()
{
    // These sets collect across all rows, so a value is compared with those of every earlier
    // command and not only within its own row.
    QSet<QString> names;
    QSet<QString> keys;
    QSet<QKeySequence> shortcuts;
    for (const CommandRow &row : commandTable()) {
        const QString what = QString::number(int(row.command));
        // A row must offer its command somewhere, through a menu name or a toolbar key. The number
        // in the message identifies the row.
        QVERIFY2(row.menu.name || row.button.key, qPrintable(what + QStringLiteral(" is offered nowhere")));
        // Negating both pointers turns them into truth values: the name and the caption must be
        // either both present or both absent.
        QVERIFY2(!row.menu.name == !row.menu.caption, qPrintable(what));
        if (row.menu.name) {
            QVERIFY2(!names.contains(QLatin1String(row.menu.name)), row.menu.name);
            names.insert(QLatin1String(row.menu.name));
        }
        if (row.button.key) {
            // A button needs a tooltip and a sign as well as its key, since the key alone gives
            // the user nothing to read.
            QVERIFY2(row.button.tooltip && row.button.sign, row.button.key);
            QVERIFY2(!keys.contains(QLatin1String(row.button.key)), row.button.key);
            keys.insert(QLatin1String(row.button.key));
            // The lookup has to lead back to the row's own command, which also fails if an earlier
            // row used the same key.
            QCOMPARE(commandForToolbarKey(QLatin1String(row.button.key)), std::optional<Command>(row.command));
        }
        if (!row.menu.shortcuts)
            continue;
        // One text can hold several shortcuts separated by semicolons, and each of them has to be
        // unique by itself.
        const QList<QKeySequence> sequences = QKeySequence::listFromString(QLatin1String(row.menu.shortcuts));
        QVERIFY2(!sequences.isEmpty(), row.menu.shortcuts);
        for (const QKeySequence &sequence : sequences) {
            // Text that Qt cannot parse shows up as an empty sequence or an unknown key. The
            // emptiness test comes first because the first key is read after it.
            QVERIFY2(!sequence.isEmpty() && sequence[0].key() != Qt::Key_unknown, row.menu.shortcuts);
            QVERIFY2(!shortcuts.contains(sequence), row.menu.shortcuts);
            shortcuts.insert(sequence);
        }
    }
    // A text that is no button key gives an empty result, even though a command of that name
    // exists in the menu.
    QVERIFY(!commandForToolbarKey(QStringLiteral("Redo")));
}

void tst_commandactions::actionsRunTheirCommand()
{
    // The callback holds a reference to this list, so it is declared before the object that keeps
    // the callback and outlives it.
    QList<Command> run;
    CommandActions commands([&run](Command command) { run.append(command); });
    QMenu menu;
    QToolBar toolbar;
    QMenu popup;
    // The pop-up's name is the stem of its entries' names, so it must be set before they are
    // added.
    popup.setObjectName(QStringLiteral("mnupop"));
    // An empty optional in the list makes a separator, so three items give two commands.
    commands.addToMenu(&menu, {Command::Undo, std::nullopt, Command::Redo});
    commands.addToToolbar(&toolbar, {Command::Undo, std::nullopt, Command::MusePlay});
    commands.addToPopup(&popup, {Command::Undo, std::nullopt, Command::MusePlay});

    // Leaves out separators, so that the indexes below count commands only.
    const auto actions = [](const QWidget &widget) {
        QList<QAction *> found;
        for (QAction *action : widget.actions()) {
            if (!action->isSeparator())
                found.append(action);
        }
        return found;
    };
    const QList<QAction *> entries = actions(menu);
    const QList<QAction *> buttons = actions(toolbar);
    const QList<QAction *> popupEntries = actions(popup);
    QCOMPARE(menu.actions().size(), 3);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(popupEntries.size(), 2);

    QCOMPARE(entries[0]->objectName(), QStringLiteral("mnuUndo"));
    // Both shortcuts of the row must reach the action, not just the first.
    QCOMPARE(entries[1]->shortcuts(), QKeySequence::listFromString(QStringLiteral("Ctrl+Y; Ctrl+Shift+Z")));
    QCOMPARE(buttons[1]->objectName(), QStringLiteral("MusePlay"));
    QCOMPARE(buttons[1]->toolTip(), QStringLiteral("Museで再生"));
    QCOMPARE(commands.toolbarButton(QStringLiteral("MusePlay")), buttons[1]);
    QCOMPARE(commands.toolbarButton(QStringLiteral("Redo")), nullptr);
    // Numbered past the separator, with the pop-up's own captions.
    QCOMPARE(popupEntries[1]->objectName(), QStringLiteral("mnupop2"));
    QCOMPARE(popupEntries[0]->text(), QStringLiteral("元に戻す(&Z)"));
    QCOMPARE(popupEntries[1]->text(), QStringLiteral("MUSEで再生(&L)"));

    // The actions are triggered menu first, then toolbar, then pop-up, which fixes the order of
    // commands expected below. Undo appears three times because each place has its own action for
    // it.
    for (QAction *action : entries + buttons + popupEntries)
        action->trigger();
    QCOMPARE(run, QList<Command>({Command::Undo, Command::Redo, Command::Undo, Command::MusePlay, Command::Undo,
                                  Command::MusePlay}));
    // The actions of a command are returned in the order in which they were bound.
    QCOMPARE(commands.actions(Command::Undo), QList<QAction *>({entries[0], buttons[0], popupEntries[0]}));
}

void tst_commandactions::enabledStateReachesItsActions_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("setFirst");
    QTest::addColumn<bool>("menuFollows");
    QTest::addColumn<bool>("toolbarFollows");
    QTest::addColumn<bool>("popupFollows");

    // Doubles the three commands into six rows. The suffix keeps the row names apart.
    for (const bool setFirst : {false, true}) {
        const QByteArray when = setFirst ? " set before binding" : " set after binding";
        QTest::newRow("Undo" + when) << Command::Undo << setFirst << true << true << true;
        // The Edit menu's paste follows the clipboard; the others always paste.
        QTest::newRow("Paste" + when) << Command::Paste << setFirst << true << false << false;
        // The player's buttons follow the player path, the pop-up's play entry does not.
        QTest::newRow("MusePlay" + when) << Command::MusePlay << setFirst << false << true << false;
    }
}

void tst_commandactions::enabledStateReachesItsActions()
{
    QFETCH(Command, command);
    QFETCH(bool, setFirst);
    QFETCH(bool, menuFollows);
    QFETCH(bool, toolbarFollows);
    QFETCH(bool, popupFollows);

    CommandActions commands([](Command) {});
    // No action exists yet at this point, so the state has to be stored and applied when the
    // actions are made.
    if (setFirst)
        commands.setEnabled(command, false);
    QMenu menu;
    QToolBar toolbar;
    QMenu popup;
    commands.addToMenu(&menu, {command});
    commands.addToToolbar(&toolbar, {command});
    commands.addToPopup(&popup, {command});
    if (!setFirst)
        commands.setEnabled(command, false);
    // An action is disabled exactly when its place follows the state. For Paste this means a
    // disabled menu entry beside a toolbar button and a pop-up entry that stay enabled.
    QCOMPARE(menu.actions()[0]->isEnabled(), !menuFollows);
    QCOMPARE(toolbar.actions()[0]->isEnabled(), !toolbarFollows);
    QCOMPARE(popup.actions()[0]->isEnabled(), !popupFollows);

    // Enabling must restore the followers and leave the others as they were, so afterwards all
    // three are enabled.
    commands.setEnabled(command, true);
    // The casts give the three pointers one common type, without which the braced list could not
    // be iterated.
    for (const QWidget *widget : {static_cast<QWidget *>(&menu), static_cast<QWidget *>(&toolbar),
                                  static_cast<QWidget *>(&popup)})
        QVERIFY(widget->actions()[0]->isEnabled());
}

QTEST_MAIN(tst_commandactions)
#include "tst_commandactions.moc"
