// Where the tablature window of the real program opens on a private X server under openbox:
// it asks for no place of its own, so the window manager places it, and the box about a
// MIDI device that cannot be opened comes up over the window as it shows.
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

const QString tabTitle = QStringLiteral("ギターのタブ入力");
const QString boxTitle = QStringLiteral("Quillnote");

// The window's own area on the screen, without the window manager's frame.
std::optional<QRect> clientRect(const QString &window)
{
    const auto info = testing::runXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!info || !info->contains(QStringLiteral("IsViewable")))
        return std::nullopt;
    const auto number = [&](const char *label) {
        return QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)")).match(*info).captured(1).toInt();
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

} // namespace

class tst_frmtabguitarplacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void placedByTheWindowManagerWithTheBoxOverIt();
};

void tst_frmtabguitarplacement::initTestCase()
{
    QVERIFY2(QFile::exists(qEnvironmentVariable("QUILL_BINARY")), "QUILL_BINARY must name the built quillnote program");
    const QString why = testing::whyNoXTools();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

void tst_frmtabguitarplacement::placedByTheWindowManagerWithTheBoxOverIt()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    XvfbSession session;
    QString why;
    QVERIFY2(session.start(&why) && session.startWindowManager(&why), qPrintable(why));
    QProcess quill;
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    // A device that is not there: the open fails on every machine, sound card or not.
    const std::optional<QString> mainWindow = testing::startToMainWindow(
        quill, root, "[Muse]\r\nmuse=NotUse\r\nStartup-Logo=NotShow\r\n[MIDI-Device]\r\nMIDI-num=99\r\n", &why);
    QVERIFY2(mainWindow, qPrintable(why));
    // "標準タグコピー(&H)" → "タブ譜で入力(&B)", again until the box shows, in case a key got lost.
    std::optional<QString> box;
    QVERIFY2(testing::waitUntil([&] {
                 testing::focusWindow(*mainWindow);
                 testing::pressXKeys({QStringLiteral("alt+h"), QStringLiteral("b")});
                 return testing::waitUntil([&] { return (box = testing::programWindow(quill, boxTitle)).has_value(); }, 5000)
                     || quill.state() != QProcess::Running;
             }) && box,
             "the tablature window brought no box about the MIDI device");

    // The window is on the screen under its box, at the place the window manager chose.
    const std::optional<QString> tabWindow = testing::programWindow(quill, tabTitle);
    QVERIFY2(tabWindow, "the box came before the tablature window showed");
    const QString hints = testing::runXTool(QStringLiteral("xprop"), {QStringLiteral("-id"), *tabWindow,
                                                                      QStringLiteral("WM_NORMAL_HINTS")})
                              .value_or(QString());
    QVERIFY2(hints.contains(QStringLiteral("WM_NORMAL_HINTS")), qPrintable(hints));
    QVERIFY2(!hints.contains(QStringLiteral("specified location")), qPrintable(hints));

    std::optional<QRect> tab;
    std::optional<QRect> boxRect;
    QVERIFY(testing::waitUntil([&] { return (tab = clientRect(*tabWindow)) && (boxRect = clientRect(*box)); }));
    // Qt centres the box by the size it has before its last layout, a title bar's height off.
    const QPoint offCentre = boxRect->center() - tab->center();
    QVERIFY2(offCentre.manhattanLength() <= 40,
             qPrintable(QStringLiteral("the box's centre is %1,%2 off the window's").arg(offCentre.x()).arg(offCentre.y())));
}

QTEST_GUILESS_MAIN(tst_frmtabguitarplacement)
#include "tst_frmtabguitarplacement.moc"
