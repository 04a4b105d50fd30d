#pragma once

#include "TreeFixture.h"

#include "HostPaths.h"
#include "fake/FakeToolRunner.h"

#include <chrono>

namespace zelvix::test {

/// A fixture host for the sweepers: a home folder ("home"), a system root ("sys") holding
/// whatever tools a test installs, fake tools and a fixed clock.
class SweeperFixture : public TreeFixture
{
public:
    /// 2024-06-01 12:00:00 UTC.
    static Clock::time_point fixedNow() { return Clock::time_point(std::chrono::seconds(1717243200)); }

    SweeperFixture()
    {
        makeDir(QStringLiteral("home"));
        makeDir(QStringLiteral("sys"));
    }

    QString home(const QString& relative = {}) const
    {
        return relative.isEmpty() ? path(QStringLiteral("home")) : path(QStringLiteral("home/") + relative);
    }
    QString homeRel(const QString& relative) const { return QStringLiteral("home/") + relative; }
    /// The file that backs an absolute system path in this fixture.
    QString sys(const QString& logicalPath) const { return path(QStringLiteral("sys")) + logicalPath; }
    platform::HostPaths paths() const { return platform::HostPaths(path(QStringLiteral("sys")), home()); }

    /// Puts an executable at an absolute system path of the fixture (the fake runner answers
    /// for it; the file only makes it present).
    void installTool(const QString& logicalPath) const
    {
        const QString file = makeFile(QStringLiteral("sys") + logicalPath, 0);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// The command lines run so far, each without its executable.
    std::vector<QStringList> argumentLists() const
    {
        std::vector<QStringList> lists;
        for (const QStringList& line : runner.commandLines())
            lists.push_back(line.mid(1));
        return lists;
    }

    mutable platform::FakeToolRunner runner;
};

} // namespace zelvix::test
