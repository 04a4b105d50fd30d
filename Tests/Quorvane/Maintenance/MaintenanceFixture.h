#pragma once

#include "TreeFixture.h"

#include "maintenance/MaintenanceEnvironment.h"
#include "maintenance/RunningApplications.h"

#include "fake/FakeToolRunner.h"
#include "linux/FreedesktopTrash.h"

#include <QSet>

#include <chrono>
#include <memory>

namespace zelvix::test {

/// Reports the applications a test says are running.
class FakeRunningApplications final : public RunningApplications
{
public:
    bool isRunning(const QString& bundleIdentifier) const override
    {
        return running.contains(bundleIdentifier);
    }
    QSet<QString> running;
};

/// A fixture host for the maintenance commands: a home folder ("home"), a system root
/// ("sys") holding whatever tools a test installs, a temporary folder ("tmp"), a Trash
/// ("data/Trash"), fake tools, a fixed clock, and the Finder scripts answered on the Trash.
class MaintenanceFixture : public TreeFixture
{
public:
    using Clock = std::chrono::system_clock;

    /// 2024-06-01 12:00:00 UTC.
    static Clock::time_point fixedNow() { return Clock::time_point(std::chrono::seconds(1717243200)); }

    MaintenanceFixture() : trash(path(QStringLiteral("data/Trash")))
    {
        makeDir(QStringLiteral("home"));
        makeDir(QStringLiteral("sys"));
        makeDir(QStringLiteral("tmp"));
    }

    QString home(const QString& relative = {}) const
    {
        return relative.isEmpty() ? path(QStringLiteral("home")) : path(QStringLiteral("home/") + relative);
    }
    QString homeRel(const QString& relative) const { return QStringLiteral("home/") + relative; }
    /// The file that backs an absolute system path in this fixture.
    QString sys(const QString& logicalPath) const { return path(QStringLiteral("sys")) + logicalPath; }

    /// Installs an executable shell script at an absolute system path of the fixture.
    QString installTool(const QString& logicalPath, const QByteArray& body) const
    {
        const QString file = makeFile(QStringLiteral("sys") + logicalPath, 0);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\n" + body);
        out.close();
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                           QFile::ExeOther);
        return file;
    }

    /// The environment of this fixture; `realTools` runs real processes instead of the fakes.
    MaintenanceEnvironment environment(bool realTools = false)
    {
        MaintenanceEnvironment env;
        env.paths = platform::HostPaths(path(QStringLiteral("sys")), home());
        env.runner = realTools ? &platform::ToolRunner::system() : &runner;
        env.trash = &trash;
        env.runningApplications = &applications;
        env.hasFullDiskAccess = [this] { return fullDiskAccess; };
        env.now = [] { return fixedNow(); };
        env.scanLeftovers = [this] { return leftovers; };
        env.temporaryDirectory = path(QStringLiteral("tmp"));
        env.userId = std::uint32_t(::getuid());
        return env;
    }

    platform::FakeToolRunner runner;
    platform::FreedesktopTrash trash;
    FakeRunningApplications applications;
    bool fullDiskAccess = true;
    std::vector<AppLeftoverItem> leftovers;
};

} // namespace zelvix::test
