// The main window's placement over repeated starts of the real program on a private X server,
// under the openbox window manager and with none: the window opens where and as large as it
// was closed, frame included, and closing stores the same rectangle again.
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

constexpr int startsInARow = 5;
// One pixel of a 96 dpi screen.
constexpr int twipsPerPixel = 15;

const QStringList placementKeys = {QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("height"),
                                   QStringLiteral("width")};

} // namespace

class tst_windowplacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void placementHoldsOverStarts_data();
    void placementHoldsOverStarts();

private:
    std::optional<QString> mainWindow(const QProcess &quill);
    std::optional<QRect> outerRect(const QString &window);
};

void tst_windowplacement::initTestCase()
{
    QVERIFY2(QFile::exists(qEnvironmentVariable("QUILL_BINARY")), "QUILL_BINARY must name the built quillnote program");
    const QString why = testing::whyNoXTools();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

std::optional<QString> tst_windowplacement::mainWindow(const QProcess &quill)
{
    const auto ids = testing::runXTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                      QStringLiteral("--pid"), QString::number(quill.processId())});
    for (const QString &id : ids.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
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
    const auto number = [&](const char *label) {
        const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(*info).captured(1).toInt();
    };
    QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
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
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(testing::iniText(QStringList{QStringLiteral("[Muse]"), QStringLiteral("muse=NotUse"),
                                                QStringLiteral("Startup-Logo=NotShow"), QStringLiteral("[Window]"),
                                                QStringLiteral("WindowState=0")}
                                    + stored));
    }
    const QRect expected(1200 / twipsPerPixel, 1500 / twipsPerPixel, 9000 / twipsPerPixel, 6000 / twipsPerPixel);

    XvfbSession session;
    QString why;
    QVERIFY2(session.start(&why), qPrintable(why));
    if (windowManager)
        QVERIFY2(session.startWindowManager(&why), qPrintable(why));
    const auto environment = testing::realProgramEnvironment(root);
    QVERIFY(environment);

    for (int start = 1; start <= startsInARow; ++start) {
        QProcess quill;
        const auto ender = qScopeGuard([&] { testing::endProcess(quill); });
        QVERIFY2(testing::startRealProgram(quill, *environment, root, program), qPrintable(quill.errorString()));

        std::optional<QString> window;
        QVERIFY2(testing::waitUntil([&] { return (window = mainWindow(quill)).has_value() || quill.state() != QProcess::Running; })
                     && window,
                 qPrintable(QStringLiteral("start %1 showed no main window").arg(start)));
        // The user sees the window as it was closed, frame and all.
        QRect shown;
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

QTEST_GUILESS_MAIN(tst_windowplacement)
#include "tst_windowplacement.moc"
