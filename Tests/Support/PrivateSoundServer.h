#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zelvix::test {

/// A sound server of the test's own: PulseAudio on a socket in a temporary folder, with one
/// output and one microphone ("Test Microphone", the default input, named "microphone") and nothing of the
/// machine's. While it runs, this process's sound clients reach it through PULSE_SERVER; `stop` ends it as a
/// crash would, and the destructor puts the previous PULSE_SERVER back.
class PrivateSoundServer
{
public:
    PrivateSoundServer();
    ~PrivateSoundServer();

    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    /// Empty when the server runs; otherwise why not (no pulseaudio, it did not answer).
    const QString& error() const { return m_error; }
    /// The server's address, as PULSE_SERVER takes it.
    QString address() const;

    /// Kills the server without a goodbye to its clients.
    void stop();

private:
    bool answers() const;

    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_error;
    QByteArray m_previousServer;
    bool m_hadServer = false;
};

} // namespace zelvix::test
