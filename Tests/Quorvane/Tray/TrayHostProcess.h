#pragma once

#include <QProcess>
#include <QStringList>

namespace zelvix::test {

/// A real tray program started by a test on its display and session bus, ended with the test.
class TrayHostProcess
{
public:
    TrayHostProcess(const QString& program, const QStringList& arguments)
    {
        // Trays describe their panels at length; none of it is the test's.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, arguments);
    }
    TrayHostProcess(const TrayHostProcess&) = delete;
    TrayHostProcess& operator=(const TrayHostProcess&) = delete;
    ~TrayHostProcess() { stop(); }

    bool started() { return m_process.waitForStarted(); }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished())
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

} // namespace zelvix::test
