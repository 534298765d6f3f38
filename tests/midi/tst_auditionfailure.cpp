// The failure path of every window that makes sound, as the user meets it on a machine
// without sound: the message with the device's reason, the settings dialog, the message
// again, each owned by the window that asked and centred on it; once in a run, after which
// every sound window opens without boxes and says on a line of its own why it is silent.
#include "midi/AuditionTestSupport.h"

#include "aids/frmSGSD2.h"
#include "aids/frmTabGuitar.h"
#include "editor/EditBuffer.h"
#include "midi/frmDrum.h"
#include "midi/frmNeiro.h"
#include "platform/AppValues.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

using testing::TestPlatform;

namespace {

const QString reason = QStringLiteral("音声出力を開けません（pulseaudio: Connection refused）");

using MakeWindow = std::function<std::unique_ptr<QDialog>()>;

// What was seen while one box was up: who owned it and where the box's centre lies (for a
// message, the centre of the window Qt centres it on).
struct Seen {
    QString what;
    QWidget *owner = nullptr;
    QPoint ownerCentre;
};

QPoint centreOf(const QWidget *window)
{
    return window->frameGeometry().center();
}

} // namespace
Q_DECLARE_METATYPE(MakeWindow)

class tst_auditionfailure : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void threeBoxesCentredOnTheWindow_data();
    void threeBoxesCentredOnTheWindow();
    void laterWindowsOpenSilentlyAndSayWhy();

private:
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    std::unique_ptr<EditBuffer> m_buffer;
    std::unique_ptr<QPlainTextEdit> m_scratch;
};

void tst_auditionfailure::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues() = AppValues{}; // a new run: nothing known about the device yet
    m_view = std::make_unique<QPlainTextEdit>();
    m_buffer = std::make_unique<EditBuffer>(m_view.get());
    m_scratch = std::make_unique<QPlainTextEdit>();
}

void tst_auditionfailure::cleanup()
{
    m_buffer.reset();
    m_view.reset();
    m_scratch.reset();
    m_platform.reset();
    appValues() = AppValues{};
}

void tst_auditionfailure::threeBoxesCentredOnTheWindow_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::newRow("instrument list") << MakeWindow([] { return std::make_unique<frmNeiro>(); });
    QTest::newRow("drum list") << MakeWindow([] { return std::make_unique<frmDrum>(); });
    QTest::newRow("tablature input") << MakeWindow([] { return std::make_unique<frmTabGuitar>(); });
    QTest::newRow("wizard parts page") << MakeWindow([this] {
        return std::make_unique<frmSGSD2>(*m_buffer, *m_scratch, QStringLiteral("Song"), QStringLiteral("Band"));
    });
}

void tst_auditionfailure::threeBoxesCentredOnTheWindow()
{
    QFETCH(MakeWindow, make);
    auto &dialogs = m_platform->dialogs;
    m_platform->midi.openResult = 2;
    m_platform->midi.openReason = reason;

    QList<Seen> seen;
    const auto noteMessage = [&] {
        const auto &call = dialogs.calls().last();
        seen.append({call.message.text, call.owner, call.owner ? centreOf(call.owner->window()) : QPoint()});
    };
    dialogs.answerMessage(platform::MessageAnswer::Ok);
    dialogs.onNextDialog(noteMessage);
    QStringList modals;
    testing::ModalScript cancelSettings(&modals, "Command2", [&](QWidget *settings) {
        // The settings dialog is a box of its own: its own centre counts.
        seen.append({settings->objectName(), settings->parentWidget(), centreOf(settings)});
        dialogs.answerMessage(platform::MessageAnswer::Ok);
        dialogs.onNextDialog(noteMessage);
    });

    const std::unique_ptr<QDialog> window = make();
    // A window placed by the window system opens its channel once it is on the screen.
    window->show();
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, testing::windowWaitMs);

    const QString message = QStringLiteral("MIDIデバイスオープンに失敗しました\r\n") + reason;
    QCOMPARE(seen.at(0).what, message);
    QCOMPARE(seen.at(1).what, QStringLiteral("frmOption"));
    QCOMPARE(seen.at(2).what, message);
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    for (const Seen &box : seen) {
        QCOMPARE(box.owner, window.get());
        // Where the window shows, not the screen's corner it stands at before it is placed.
        QVERIFY2((box.ownerCentre - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1: centred at %2,%3")
                                .arg(box.what.left(10)).arg(box.ownerCentre.x()).arg(box.ownerCentre.y())));
    }
    QVERIFY2(dialogs.errors().isEmpty(), qPrintable(dialogs.errors().join(u'\n')));
}

void tst_auditionfailure::laterWindowsOpenSilentlyAndSayWhy()
{
    auto &dialogs = m_platform->dialogs;
    m_platform->midi.openResult = 2;
    m_platform->midi.openReason = reason;
    dialogs.answerMessage(platform::MessageAnswer::Ok);
    dialogs.answerMessage(platform::MessageAnswer::Ok);
    QStringList modals;
    testing::ModalScript cancelSettings(&modals, "Command2");
    const QString line = QStringLiteral("音が出ません: ") + reason;
    const auto silenceShown = [&line](QDialog &window) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testing::windowWaitMs));
        // A window placed by the window system opens its channel once it is on the screen.
        // A line added to a window on the screen shows from the event loop, a moment later.
        QLabel *label = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT((label = window.findChild<QLabel *>(QStringLiteral("lblNoSound"))) && label->isVisible(),
                                  qPrintable(window.objectName()), testing::windowWaitMs);
        QCOMPARE(label->text(), line);
        // Whole inside the window, not cut off by its fixed size.
        QVERIFY(window.rect().contains(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())));
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1: %2 high, its text needs %3")
                                .arg(window.objectName()).arg(label->height()).arg(label->heightForWidth(label->width()))));
    };

    frmNeiro first;
    QCOMPARE(modals, QStringList{QStringLiteral("frmOption")});
    QCOMPARE(dialogs.messages().size(), 2);
    silenceShown(first);

    const QList<MakeWindow> later = {
        [] { return std::make_unique<frmNeiro>(); },
        [] { return std::make_unique<frmDrum>(); },
        [] { return std::make_unique<frmTabGuitar>(); },
        [this] { return std::make_unique<frmSGSD2>(*m_buffer, *m_scratch, QStringLiteral("Song"), QStringLiteral("Band")); },
    };
    for (const MakeWindow &make : later) {
        const std::unique_ptr<QDialog> window = make();
        silenceShown(*window);
    }
    QCOMPARE(dialogs.messages().size(), 2);
    QCOMPARE(modals.size(), 1);
    QVERIFY2(dialogs.errors().isEmpty(), qPrintable(dialogs.errors().join(u'\n')));
}

QTEST_MAIN(tst_auditionfailure)
#include "tst_auditionfailure.moc"
