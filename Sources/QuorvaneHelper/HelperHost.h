#pragma once

#include "ToolRunner.h"

#include <QString>

namespace zelvix {

/// The system the daemon acts on: where its paths lead, which tools it runs, where its
/// vault is. Paths stay logical ("/Library/LaunchDaemons/x.plist") everywhere they are
/// seen, in texts and in tool arguments; only I/O maps them under the root, which is "/"
/// for the installed daemon and a private folder in the daemon's test mode.
class HelperHost
{
public:
    explicit HelperHost(platform::ToolRunner& runner, QString root = QStringLiteral("/"),
                        QString vaultPath = defaultVaultPath());

    static QString defaultVaultPath();

    platform::ToolRunner& runner() const { return m_runner; }
    const QString& root() const { return m_root; }
    /// The logical path of the daemon's quarantine vault.
    const QString& vaultPath() const { return m_vaultPath; }
    /// The file behind a logical absolute path; a relative path stays relative.
    QString map(const QString& logicalPath) const;
    /// Whether an executable file is present at a logical tool path.
    bool hasTool(const QString& logicalPath) const;
    /// The home folder a leading "~" stands for.
    QString homeDirectory() const;

private:
    platform::ToolRunner& m_runner;
    QString m_root;
    QString m_vaultPath;
};

} // namespace zelvix
