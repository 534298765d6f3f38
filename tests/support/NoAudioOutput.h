// Puts every audio output out of this process's reach, whatever the machine has: the sound
// server named is a socket that does not exist and ALSA gets an empty configuration, so it
// knows no device. The environment is put back when the object goes.
#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace testing {

class NoAudioOutput {
public:
    NoAudioOutput()
    {
        const QString config = m_folder.filePath(QStringLiteral("alsa.conf"));
        QFile(config).open(QIODevice::WriteOnly);
        qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + m_folder.filePath(QStringLiteral("no-server"))));
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config));
    }
    ~NoAudioOutput()
    {
        qunsetenv("PULSE_SERVER");
        qunsetenv("ALSA_CONFIG_PATH");
    }
    NoAudioOutput(const NoAudioOutput &) = delete;
    NoAudioOutput &operator=(const NoAudioOutput &) = delete;

private:
    QTemporaryDir m_folder;
};

} // namespace testing
