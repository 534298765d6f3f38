// The main window's placement over repeated starts of the real program on a private X server,
// under the openbox window manager and with none: the window opens where and as large as it
// was closed, frame included, and closing stores the same rectangle again; a stored rectangle
// nobody could see or reach opens the window as designed, centred.
#include "support/IniText.h"
#include "support/RealProgram.h"
#include "support/XvfbSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

using testing::XvfbSession;
using testing::settingValue;

namespace {

// Each test row writes a quill.ini into a fresh temporary directory, starts a copy of the program
// on its own X server and measures the window from outside with xdotool, xwininfo and xprop. It
// then ends the program through its menu and reads the ini back. The ini counts in twips and the X
// tools in pixels, so comparisons go through twipsPerPixel. mainWindow must have found a window id
// before outerRect can measure it, and the ini is read only after the program was told to end,
// since closing is what stores the placement.
constexpr int startsInARow = 5;
// One pixel of a 96 dpi screen.
constexpr int twipsPerPixel = 15;

const QStringList placementKeys = {QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("height"),
                                   QStringLiteral("width")};

// A settings file for a later start without first run or splash, with the window keys given.
bool writeSettings(const QString &path, const QStringList &windowKeys)
{
    QFile file(path);
    // The [Window] header stands last among the fixed lines, so the keys appended after it fall
    // into that section.
    const QByteArray text = testing::iniText(QStringList{QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"),
                                                         QStringLiteral("Startup-Logo=NotShow"), QStringLiteral("[Window]"),
                                                         QStringLiteral("WindowState=0")}
                                             + windowKeys);
    // write() gives the number of bytes taken or -1; comparing with the full size turns an error
    // and a partial write alike into false.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// Qt Test runs initTestCase first and calls each test once per row of the function with the same
// name plus _data. The class keeps no members, so nothing carries over from row to row.
class tst_windowplacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void placementHoldsOverStarts_data();
    void placementHoldsOverStarts();
    void unreachablePlacementOpensCentred_data();
    void unreachablePlacementOpensCentred();

private:
    // Nothing while no visible window of the process bears the exact title; callers poll it until
    // one does.
    std::optional<QString> mainWindow(const QProcess &quill);
    std::optional<QRect> outerRect(const QString &window);
};

void tst_windowplacement::initTestCase()
{
    // A missing program is a failure, missing X tools only a skip; after either, Qt Test runs none
    // of the test functions.
    QVERIFY2(QFile::exists(qEnvironmentVariable("QUILL_BINARY")), "QUILL_BINARY must name the built quillnote program");
    const QString why = testing::whyNoXTools();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

std::optional<QString> tst_windowplacement::mainWindow(const QProcess &quill)
{
    // One process can own several windows, so the search by process id only gathers candidates,
    // one id per line, and the title decides.
    const auto ids = testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                      QStringLiteral("--pid"), QString::number(quill.processId())});
    for (const QString &id : ids.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The tool's output ends in a line break, which would spoil the exact comparison without
        // trimmed().
        if (testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).value_or(QString()).trimmed()
            == QStringLiteral("Quillnote --無題"))
            return id;
    }
    return std::nullopt;
}

// The window's rectangle on the screen with the window manager's frame, as the X server and
// the window manager report it (no frame extents: no frame).
std::optional<QRect> tst_windowplacement::outerRect(const QString &window)
{
    const auto info = testing::runXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!info)
        return std::nullopt;
    // Reads the number after a label, with its sign, as a window can lie left of or above the
    // screen. The match is case-sensitive, so "Width" does not hit xwininfo's "Border width". A
    // label not found gives 0.
    const auto number = [&](const char *label) {
        const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(*info).captured(1).toInt();
    };
    QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
    // The property lists left, right, top, bottom, while adjust() takes left, top, right, bottom:
    // hence captures 1, 3, 2, 4. With extents 1, 1, 20, 5 a client of 598x375 at 81,120 becomes
    // 600x400 at 80,100.
    const auto extents = testing::runXTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch frame
        = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents.value_or(QString()));
    if (frame.hasMatch())
        client.adjust(-frame.captured(1).toInt(), -frame.captured(3).toInt(), frame.captured(2).toInt(),
                      frame.captured(4).toInt());
    return client;
}

void tst_windowplacement::placementHoldsOverStarts_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("openbox") << true;
    QTest::newRow("no window manager") << false;
}

void tst_windowplacement::placementHoldsOverStarts()
{
    QFETCH(bool, windowManager);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = testing::copyRealProgram(root);
    QVERIFY(!program.isEmpty());
    const QString settings = root.filePath(QStringLiteral("program/quill.ini"));
    const QStringList stored = {QStringLiteral("top=1500"), QStringLiteral("left=1200"), QStringLiteral("height=6000"),
                                QStringLiteral("width=9000")};
    QVERIFY(writeSettings(settings, stored));
    // In pixels: 600x400 at 80,100.
    const QRect expected(1200 / twipsPerPixel, 1500 / twipsPerPixel, 9000 / twipsPerPixel, 6000 / twipsPerPixel);

    XvfbSession session;
    QString why;
    QVERIFY2(session.start(&why), qPrintable(why));
    if (windowManager)
        QVERIFY2(session.startWindowManager(&why), qPrintable(why));
    const auto environment = testing::realProgramEnvironment(root);
    QVERIFY(environment);

    // The ini is written once, before the loop, so from the second start on the program reads what
    // it stored itself.
    for (int start = 1; start <= startsInARow; ++start) {
        QProcess quill;
        // A failing QVERIFY2 returns from the function at once; the guard still ends the program
        // then.
        const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
        QVERIFY2(testing::startRealProgram(quill, *environment, root, program), qPrintable(quill.errorString()));

        std::optional<QString> window;
        // The wait also stops when the program is no longer running, so a crash does not use up
        // the whole time; the check of window after it tells the two outcomes apart.
        QVERIFY2(testing::waitUntil([&] { return (window = mainWindow(quill)).has_value() || quill.state() != QProcess::Running; })
                     && window,
                 qPrintable(QStringLiteral("start %1 showed no main window").arg(start)));
        // The user sees the window as it was closed, frame and all.
        QRect shown;
        // Polled, because the window can be visible before it has its final place and frame. A
        // failed reading counts as an empty rectangle, which cannot match, and shown keeps the
        // last reading for the message.
        const bool placed = testing::waitUntil([&] {
            shown = outerRect(*window).value_or(QRect());
            return qAbs(shown.x() - expected.x()) <= 1 && qAbs(shown.y() - expected.y()) <= 1
                && qAbs(shown.width() - expected.width()) <= 1 && qAbs(shown.height() - expected.height()) <= 1;
        });
        QVERIFY2(placed, qPrintable(QStringLiteral("start %1 shows the window at %2,%3 %4x%5, not at %6,%7 %8x%9")
                                        .arg(start)
                                        .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                        .arg(expected.x()).arg(expected.y()).arg(expected.width())
                                        .arg(expected.height())));
        QVERIFY2(testing::endThroughFileMenu(quill, *window), qPrintable(QStringLiteral("start %1 did not end through its menu").arg(start)));

        const QStringList placement = testing::sectionLinesOfFile(settings, QStringLiteral("Window"));
        QCOMPARE(settingValue(placement, QStringLiteral("WindowState")), QStringLiteral("0"));
        for (int i = 0; i < placementKeys.size(); ++i) {
            // Compared with the first values, not those of the previous start, so a small drift at
            // each start adds up and is caught: top may range from 1485 to 1515 after any of the
            // five.
            const int before = settingValue(stored, placementKeys[i]).toInt();
            bool number = false;
            const int after = settingValue(placement, placementKeys[i]).toInt(&number);
            QVERIFY2(number && qAbs(after - before) <= twipsPerPixel,
                     qPrintable(QStringLiteral("start %1 stored %2=%3, was %4")
                                    .arg(start).arg(placementKeys[i]).arg(settingValue(placement, placementKeys[i]))
                                    .arg(before)));
        }
    }
}

void tst_windowplacement::unreachablePlacementOpensCentred_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("zero width") << QStringList{QStringLiteral("top=1500"), QStringLiteral("left=1200"),
                                               QStringLiteral("height=6000"), QStringLiteral("width=0")};
    QTest::newRow("zero height") << QStringList{QStringLiteral("top=1500"), QStringLiteral("left=1200"),
                                                QStringLiteral("height=0"), QStringLiteral("width=9000")};
    // 40000 twips are about 2666 pixels, far beyond a screen 800 wide. As in the other rows, a
    // single value is bad and the rest are usable.
    QTest::newRow("far off to the right") << QStringList{QStringLiteral("top=1500"), QStringLiteral("left=40000"),
                                                         QStringLiteral("height=6000"), QStringLiteral("width=9000")};
}

void tst_windowplacement::unreachablePlacementOpensCentred()
{
    QFETCH(QStringList, stored);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = testing::copyRealProgram(root);
    QVERIFY(!program.isEmpty());
    const QString settings = root.filePath(QStringLiteral("program/quill.ini"));
    QVERIFY(writeSettings(settings, stored));

    XvfbSession session;
    QString why;
    QVERIFY2(session.start(&why) && session.startWindowManager(&why), qPrintable(why));
    QProcess quill;
    // Declared last, the guard runs first: the program ends before its X server and its directory
    // go.
    const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
    QVERIFY2(testing::startRealProgram(quill, root, program), qPrintable(quill.errorString()));

    std::optional<QString> window;
    QVERIFY2(testing::waitUntil([&] { return (window = mainWindow(quill)).has_value() || quill.state() != QProcess::Running; })
                 && window,
             "no main window on the screen");
    // The designed inner width, and the whole window on the 800 by 600 screen about its middle;
    // the frame is added around the centred window, so the middles differ by up to its size.
    const QRect screen(0, 0, 800, 600);
    // 8805 / 15 = 587 pixels; the frame may add up to 30, so widths from 587 to 617 pass.
    const int designedWidth = qRound(8805.0 / twipsPerPixel);
    QRect shown;
    const bool centred = testing::waitUntil([&] {
        shown = outerRect(*window).value_or(QRect());
        // QRect::center() works on whole pixels, here 399,299 for the screen. An empty reading
        // fails at contains(), so the polling goes on.
        const QPoint offCentre = shown.center() - screen.center();
        return screen.contains(shown) && qAbs(offCentre.x()) <= 30 && qAbs(offCentre.y()) <= 30
            && shown.width() >= designedWidth && shown.width() <= designedWidth + 30;
    });
    QVERIFY2(centred, qPrintable(QStringLiteral("the window is at %1,%2 %3x%4")
                                     .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    QVERIFY2(testing::endThroughFileMenu(quill, *window), "the program did not end through its menu");

    const QStringList placement = testing::sectionLinesOfFile(settings, QStringLiteral("Window"));
    // No tolerance here: the rectangle just measured, frame included, must be stored to the twip,
    // so 589 pixels give width=8835. This also shows that the unusable values were replaced.
    QCOMPARE(settingValue(placement, QStringLiteral("width")).toInt(), shown.width() * twipsPerPixel);
    QCOMPARE(settingValue(placement, QStringLiteral("left")).toInt(), shown.x() * twipsPerPixel);
}

// Without a GUI application the test itself needs no display; only the started program and the
// tools use the private one.
QTEST_GUILESS_MAIN(tst_windowplacement)
#include "tst_windowplacement.moc"
