// The failure path of every window that makes sound, as the user meets it on a machine
// without sound: the message with the device's reason, the settings dialog, the message
// again, each owned by the window that asked and centred on it.
#include "midi/AuditionTestSupport.h"

#include "aids/frmSGSD2.h"
#include "aids/frmTabGuitar.h"
#include "editor/EditBuffer.h"
#include "midi/frmDrum.h"
#include "midi/frmNeiro.h"
#include "platform/AppValues.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

using testing::TestPlatform;

namespace {

const QString reason = QStringLiteral("音声出力を開けません。\r\npulseaudio: Connection refused");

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

private:
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    std::unique_ptr<EditBuffer> m_buffer;
    std::unique_ptr<QPlainTextEdit> m_scratch;
};

void tst_auditionfailure::init()
{
    m_platform = std::make_unique<TestPlatform>();
    appValues().midiDeviceNumber = QStringLiteral("0");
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

    const QString message = QStringLiteral("MIDIデバイスオープンに失敗しました\r\n") + reason;
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(0).what, message);
    QCOMPARE(seen.at(1).what, QStringLiteral("frmOption"));
    QCOMPARE(seen.at(2).what, message);
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    for (const Seen &box : seen) {
        QCOMPARE(box.owner, window.get());
        // Where the window will show, not the screen's corner it stands at before it is placed.
        QVERIFY2((box.ownerCentre - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1: centred at %2,%3")
                                .arg(box.what.left(10)).arg(box.ownerCentre.x()).arg(box.ownerCentre.y())));
    }
    QVERIFY2(dialogs.errors().isEmpty(), qPrintable(dialogs.errors().join(u'\n')));
}

QTEST_MAIN(tst_auditionfailure)
#include "tst_auditionfailure.moc"
