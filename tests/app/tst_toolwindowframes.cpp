// The tool windows' and message boxes' frames as openbox draws them for the real program on a
// private X server: a title bar with a close button only, and neither minimise, maximise nor
// resize offered.
// The main window keeps all three buttons, which shows the checks tell the two apart.
#include "support/RealProgram.h"
#include "support/XvfbSession.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using testing::XvfbSession;

namespace {

const QString mainTitle = QStringLiteral("Quillnote --無題");

} // namespace

class tst_toolwindowframes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void titleBarButtons_data();
    void titleBarButtons();

private:
    QStringList allowedActions(const QString &window);
    std::optional<int> buttonsRightOfTitle(const QString &window);
};

void tst_toolwindowframes::initTestCase()
{
    QVERIFY2(QFile::exists(qEnvironmentVariable("QUILL_BINARY")), "QUILL_BINARY must name the built quillnote program");
    const QString why = testing::whyNoXTools();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

// What the window manager lets the user do with the window, without the common prefix.
QStringList tst_toolwindowframes::allowedActions(const QString &window)
{
    const QString line = testing::runXTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                        QStringLiteral("_NET_WM_ALLOWED_ACTIONS")})
                             .value_or(QString());
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    QStringList actions = line.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &action : actions)
        action = action.trimmed().remove(QStringLiteral("_NET_WM_ACTION_"));
    return actions;
}

// Openbox's frame is the window's parent; its title bar is the frame's child with the most
// children, and the buttons the user sees are its mapped square children. Those right of the
// title label (the widest one) are the minimise, maximise and close buttons that are shown.
std::optional<int> tst_toolwindowframes::buttonsRightOfTitle(const QString &window)
{
    struct Child {
        QString id;
        QRect rect;
        int children = 0;
    };
    const auto children = [&](const QString &parent) {
        QList<Child> found;
        const QString tree = testing::runXTool(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), parent})
                                 .value_or(QString());
        const QRegularExpression row(QStringLiteral("^\\s+(0x[0-9a-f]+) .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+"),
                                     QRegularExpression::MultilineOption);
        for (auto match = row.globalMatch(tree); match.hasNext();) {
            const auto m = match.next();
            found.append({m.captured(1),
                          QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(), m.captured(3).toInt())});
        }
        return found;
    };
    const QString info = testing::runXTool(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), window})
                             .value_or(QString());
    const QString frame = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(info).captured(1);
    if (frame.isEmpty())
        return std::nullopt;
    QList<Child> frameParts = children(frame);
    Child title;
    for (Child &part : frameParts) {
        part.children = children(part.id).size();
        if (part.children > title.children)
            title = part;
    }
    if (title.id.isEmpty())
        return std::nullopt;
    QList<Child> shown;
    for (const Child &part : children(title.id)) {
        const QString state = testing::runXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), part.id}).value_or(QString());
        if (state.contains(QStringLiteral("IsViewable")))
            shown.append(part);
    }
    const Child *label = nullptr;
    for (const Child &part : shown) {
        if (!label || part.rect.width() > label->rect.width())
            label = &part;
    }
    if (!label)
        return std::nullopt;
    int buttons = 0;
    for (const Child &part : shown) {
        if (part.rect.width() == part.rect.height() && part.rect.x() > label->rect.x())
            ++buttons;
    }
    return buttons;
}

void tst_toolwindowframes::titleBarButtons_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("closeOnly");
    QTest::newRow("main window") << QStringList() << mainTitle << false;
    QTest::newRow("settings") << QStringList{QStringLiteral("alt+c"), QStringLiteral("o")} << QStringLiteral("詳細設定")
                              << true;
    QTest::newRow("colours") << QStringList{QStringLiteral("alt+c"), QStringLiteral("c")} << QStringLiteral("表示色")
                             << true;
    QTest::newRow("replace") << QStringList{QStringLiteral("alt+t"), QStringLiteral("r")}
                             << QStringLiteral("Filter") << true;
    QTest::newRow("parts") << QStringList{QStringLiteral("ctrl+shift+p")} << QStringLiteral("パート") << true;
    // Typed text makes Open ask about the unsaved changes in a message box.
    QTest::newRow("message") << QStringList{QStringLiteral("x"), QStringLiteral("ctrl+o")} << QStringLiteral("Quillnote")
                             << true;
}

void tst_toolwindowframes::titleBarButtons()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, title);
    QFETCH(bool, closeOnly);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    XvfbSession session;
    QString why;
    QVERIFY2(session.start(&why) && session.startWindowManager(&why), qPrintable(why));
    QProcess quill;
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    // A player path: the parts window is reached through the player's sub-menu.
    const std::optional<QString> mainWindow = testing::startToMainWindow(
        quill, root, "[Muse]\r\nmuse=/opt/Muse/Muse.exe\r\nStartup-Logo=NotShow\r\n", &why);
    QVERIFY2(mainWindow, qPrintable(why));
    // The menu keys again until the window shows, in case a key got lost.
    std::optional<QString> window = keys.isEmpty() ? mainWindow : std::nullopt;
    QVERIFY2(window || testing::waitUntil([&] {
                 testing::focusWindow(*mainWindow);
                 testing::pressXKeys(keys);
                 return testing::waitUntil([&] { return (window = testing::programWindow(quill, title)).has_value(); }, 5000)
                     || quill.state() != QProcess::Running;
             }) && window,
             qPrintable(QStringLiteral("%1 did not open \"%2\"").arg(keys.join(QLatin1Char(' ')), title)));

    QStringList actions;
    QVERIFY2(testing::waitUntil([&] { return (actions = allowedActions(*window)).contains(QStringLiteral("CLOSE")); }),
             qPrintable(QStringLiteral("\"%1\" cannot be closed: %2").arg(title, actions.join(QLatin1Char(' ')))));
    for (const char *action : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
        QVERIFY2(actions.contains(QLatin1String(action)) != closeOnly,
                 qPrintable(QStringLiteral("\"%1\" allows %2").arg(title, actions.join(QLatin1Char(' ')))));

    const int expectedButtons = closeOnly ? 1 : 3;
    std::optional<int> buttons;
    QVERIFY2(testing::waitUntil([&] { return (buttons = buttonsRightOfTitle(*window)) == expectedButtons; }),
             qPrintable(QStringLiteral("the title bar of \"%1\" shows %2 buttons, not %3")
                            .arg(title).arg(buttons.value_or(-1)).arg(expectedButtons)));
}

QTEST_GUILESS_MAIN(tst_toolwindowframes)
#include "tst_toolwindowframes.moc"
