// A whole fake platform for one test: private folders (and XDG variables pointing at them),
// scripted dialogs, recorded process starts, a fixed clock, a lock and recorded MIDI output.
// Construct one per test function; its destructor puts the real services back.
#pragma once

#include "platform/Platform.h"
#include "support/FakeDialogs.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace testing {

class FakePaths : public platform::Paths {
public:
    QString program;
    QString settings;
    QString windows;
    QString desktop;
    QString state;
    QString executable;

    QString programFolder() const override { return program; }
    QString settingsFolder() const override { return settings; }
    QString windowsFolder() const override { return windows; }
    QString desktopFolder() const override { return desktop; }
    QString stateFolder() const override { return state; }
    QString executablePath() const override { return executable; }
};

class FakeClock : public platform::Clock {
public:
    QDate date = QDate(2002, 7, 15);
    std::uint32_t ticks = 123456;

    QDate today() const override { return date; }
    std::uint32_t tickCount() const override { return ticks; }
};

// A started program that ends when the test says so.
class FakeRunningProcess : public platform::RunningProcess {
public:
    bool running = true;
    int code = 0;
    bool crash = false;
    bool killed = false;
    QStringList printed; // the lines it printed

    bool isRunning() const override { return running; }
    int exitCode() const override { return code; }
    bool crashed() const override { return crash; }
    QStringList lastLines(int lineCount) const override
    {
        return printed.mid(qMax<qsizetype>(0, printed.size() - lineCount));
    }
    void kill() override;
    void end(int exitCode, bool crashed = false);
};

class FakeProcesses : public platform::Processes {
public:
    QList<core::ProcessRequest> started;     // every start asked for
    QList<QPointer<FakeRunningProcess>> running; // what each start returned, while it lives
    QList<QUrl> opened;    // every file or address opened with the desktop
    bool startSucceeds = true;
    bool openSucceeds = true;

    std::unique_ptr<platform::RunningProcess> run(const core::ProcessRequest &request,
                                                  QString *error) override;
    bool openWithDesktop(const QUrl &url) override;
};

class FakeInstanceLock : public platform::InstanceLock {
public:
    bool otherCopyRunning = false;
    int acquireCalls = 0;

    bool acquire() override
    {
        ++acquireCalls;
        return !otherCopyRunning;
    }
};

class RecordingMidiOutput : public platform::MidiOutput {
public:
    struct Event {
        enum Kind { Open, Message, Close } kind;
        int device = 0;
        Handle handle = 0;
        std::uint32_t message = 0;
    };

    QStringList names;        // output devices 0 … n-1
    int openResult = 0;       // what open() answers
    QString openReason;       // why, when openResult is not 0
    QList<Event> events;

    int deviceCount() const override { return int(names.size()); }
    QString deviceName(int device) const override;
    int open(int device, Handle *handle, QString *reason) override;
    void shortMessage(Handle handle, std::uint32_t message) override;
    void close(Handle handle) override;

private:
    Handle m_next = 1;
};

class FakeWindowKeys : public platform::WindowKeys {
public:
    struct Press {
        QString titlePart;
        Key key;
    };
    QList<Press> presses; // every key asked for
    bool succeeds = true;
    QStringList titlesAskedFor;    // every hasWindow question
    bool windowThere = true;       // its answer
    QList<quintptr> ownActivations; // every activateOwnWindow, in order
    // What happened, in order: "key <title>", "own <id>".
    QStringList calls;

    bool sendKey(const QString &titlePart, Key key, QString *error = nullptr) override
    {
        presses.append({titlePart, key});
        calls.append(QStringLiteral("key ") + titlePart);
        if (!succeeds && error)
            *error = QStringLiteral("no window");
        return succeeds;
    }
    bool hasWindow(const QString &titlePart) override
    {
        titlesAskedFor.append(titlePart);
        return windowThere;
    }
    bool activateOwnWindow(quintptr window, QString * = nullptr) override
    {
        ownActivations.append(window);
        calls.append(QStringLiteral("own %1").arg(window));
        return true;
    }
};

class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();
    TestPlatform(const TestPlatform &) = delete;
    TestPlatform &operator=(const TestPlatform &) = delete;

    FakeDialogs dialogs;
    FakePaths paths;
    FakeClock clock;
    FakeProcesses processes;
    FakeInstanceLock lock;
    RecordingMidiOutput midi;
    FakeWindowKeys windowKeys;

    // The private root folder; program, settings, windows and desktop folders lie below it.
    QString root() const { return m_root.path(); }
    QString settingsFile() const { return paths.settings + QStringLiteral("quill.ini"); }
    // Writes a file below the root (folders created) and returns its full path.
    QString writeFile(const QString &relativePath, const QByteArray &bytes) const;
    static QByteArray readFile(const QString &path);

private:
    QTemporaryDir m_root;
    QList<QPair<QByteArray, QByteArray>> m_savedEnvironment;
};

} // namespace testing
