#pragma once

// Runs the probe program (Support/HelperProbe.cpp) as a client of a test daemon, as the
// application or as another program, and lays out copies of it the way the installer
// lays out the application.

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {

inline constexpr uid_t nobodyId = 65534;

/// One run of the probe program: what it does and how it is started.
struct ProbeLaunch
{
    QString program;
    /// Packets to send, each answered before the next, and "dlopen:PATH" steps between them.
    QStringList steps;
    QList<QPair<QString, QString>> environment = {};
    /// Makes the probe dumpable instead of not dumpable as the application does.
    bool dumpable = false;
    /// Runs it as the unprivileged user nobody, as an ordinary user runs the application.
    bool asNobody = false;
};

struct ProbeRun
{
    int exitCode;
    QByteArrayList replies;
};

/// Drops every privilege to nobody's, in a child between fork and exec.
inline void becomeNobody()
{
    if (::setgroups(0, nullptr) != 0 || ::setresgid(nobodyId, nobodyId, nobodyId) != 0 ||
        ::setresuid(nobodyId, nobodyId, nobodyId) != 0)
        ::_exit(70);
}

inline ProbeRun runProbe(const QString& socketPath, const ProbeLaunch& launch)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : launch.environment)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    if (launch.asNobody)
        process.setChildProcessModifier(becomeNobody);
    QStringList arguments;
    if (launch.dumpable)
        arguments << QStringLiteral("--dumpable");
    process.start(launch.program, arguments << socketPath << launch.steps);
    process.waitForFinished(120000);
    QByteArrayList replies = process.readAllStandardOutput().split('\n');
    replies.removeAll(QByteArray());
    return {process.exitCode(), replies};
}

inline ProbeRun runProbe(const QString& probe, const QString& socketPath, const QByteArray& packet,
                         const QList<QPair<QString, QString>>& environment = {})
{
    return runProbe(socketPath, {probe, {QString::fromUtf8(packet)}, environment});
}

/// A copy of `source` at `path` with the given owner and permission bits.
inline QString placeFile(const QString& source, const QString& path, uid_t owner, mode_t mode)
{
    QFile::copy(source, path);
    const QByteArray name = QFile::encodeName(path);
    EXPECT_EQ(::chown(name.constData(), owner, owner), 0) << path.toStdString();
    EXPECT_EQ(::chmod(name.constData(), mode), 0) << path.toStdString();
    return path;
}

/// The probe as the installer lays out the application: root's, readable by root alone.
inline QString installProbe(const QString& folder, const QString& name)
{
    return placeFile(QStringLiteral(ZELVIX_HELPER_PROBE), folder + QLatin1Char('/') + name, 0, 0711);
}

} // namespace zelvix::test
