#pragma once

#include <QString>

namespace zelvix {

namespace platform {
class ProcessTable;
}

/// This application's own processes and its helper daemon, told apart by pid and by the
/// program they run (never by their name or by where that program happens to lie, so an
/// application started from a temporary mount is still itself). Any thread.
class OwnProcesses
{
public:
    /// Where the helper daemon's program is installed.
    static inline const QString helperExecutable =
        QStringLiteral("/Library/PrivilegedHelperTools/com.zelvix.helper");

    /// Ours as the table names this process's program.
    explicit OwnProcesses(platform::ProcessTable& table);
    /// Ours with the given program path (tests).
    explicit OwnProcesses(QString ownExecutable);

    /// Whether the process `pid` running `executablePath` (without a deletion mark) is
    /// this process, another run of this program, another program of this application's
    /// bundle, or the helper daemon.
    bool contains(qint32 pid, const QString& executablePath) const;

private:
    QString m_ownExecutable;
    /// The bundle's "Contents/" folder when this program lies in "Contents/MacOS/".
    QString m_bundleContents;
    /// This process (asked once: a listing asks of every process).
    qint32 m_ownPid;
};

} // namespace zelvix
