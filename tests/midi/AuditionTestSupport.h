// Helpers shared by the audition tests: the messages a recording device received, and a
// script for the modal settings dialog that the failure path opens.
#pragma once

#include "support/TestPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace testing {

using Messages = QList<std::uint32_t>;

// How long a test waits for a window to show or for its boxes to come and go: generous,
// because a loaded machine (a sanitizer build beside other builds) can take seconds.
constexpr int windowWaitMs = 60000;

// Every short message recorded, in order, from event number `from` on.
inline Messages sentMessages(const RecordingMidiOutput &midi, qsizetype from = 0)
{
    Messages messages;
    for (qsizetype i = from; i < midi.events.size(); ++i) {
        if (midi.events.at(i).kind == RecordingMidiOutput::Event::Message)
            messages.append(midi.events.at(i).message);
    }
    return messages;
}

inline QList<int> openedDevices(const RecordingMidiOutput &midi)
{
    QList<int> devices;
    for (const auto &event : midi.events) {
        if (event.kind == RecordingMidiOutput::Event::Open)
            devices.append(event.device);
    }
    return devices;
}

// Waits for the next modal window, notes its objectName in *seen, runs `action` on it,
// then clicks its button named `button`.
class ModalScript : public QObject {
public:
    ModalScript(QStringList *seen, const char *button, std::function<void(QWidget *)> action = {})
        : m_seen(seen), m_button(QLatin1String(button)), m_action(std::move(action))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start();
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        m_timer.stop();
        m_seen->append(modal->objectName());
        if (m_action)
            m_action(modal);
        if (auto *button = modal->findChild<QAbstractButton *>(m_button))
            button->click();
        else
            modal->close();
    }

    QStringList *m_seen;
    QString m_button;
    std::function<void(QWidget *)> m_action;
    QTimer m_timer;
};

} // namespace testing
