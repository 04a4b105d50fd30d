#pragma once

#include "ByteNamedTemporaryDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelvix::test {

/// A home for the Guard's host tests in a temporary folder: Library/LaunchAgents and Downloads
/// made, the data folder beside it, and HOME and XDG_DATA_HOME pointed at them for this process.
struct GuardFixtureHome
{
    ByteNamedTemporaryDir root;
    QString home = root.path() + QStringLiteral("/home");
    QString agents = home + QStringLiteral("/Library/LaunchAgents");

    GuardFixtureHome()
    {
        if (!root.isValid() || !QDir().mkpath(agents) || !QDir().mkpath(home + QStringLiteral("/Downloads")))
            return;
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + QStringLiteral("/data")));
        m_ready = true;
    }

    bool isReady() const { return m_ready; }

    /// Where the engine of the test keeps its allowlist, in the data folder.
    QString allowlistPath() const { return root.path() + QStringLiteral("/data/guard_allowlist.json"); }

    /// Writes a user launch agent at `path`, labelled by its file name, whose program is missing.
    bool writeOrphanedAgent(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        return file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                          "<key>Label</key><string>" +
                          QFileInfo(path).completeBaseName().toUtf8() +
                          "</string>\n<key>Program</key><string>" + QFile::encodeName(home) +
                          "/bin/gone-tool</string>\n</dict>\n</plist>\n") > 0;
    }

private:
    bool m_ready = false;
};

} // namespace zelvix::test
