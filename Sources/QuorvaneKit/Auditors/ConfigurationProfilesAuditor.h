#pragma once

#include "ConfigurationProfilesReport.h"
#include "HostPaths.h"
#include "PropertyListValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Inventories the installed configuration profiles ("/Library/ConfigurationProfiles" and
/// the profiles tool) and judges each by its payload types: root certificates, proxies, DNS
/// settings, content filters. Never removes a profile. No state; any thread; blocks while
/// the tool runs.
class ConfigurationProfilesAuditor
{
public:
    static inline const QString profilesFolder = QStringLiteral("/Library/ConfigurationProfiles");
    static inline const QString profilesTool = QStringLiteral("/usr/bin/profiles");

    /// The process-wide auditor over this host and its real tools.
    static ConfigurationProfilesAuditor& shared();

    ConfigurationProfilesAuditor();
    /// The runner must outlive the auditor.
    ConfigurationProfilesAuditor(platform::HostPaths paths, platform::ToolRunner& runner);

    ConfigurationProfilesReport auditProfiles() const;
    /// File profiles first, then those only the tool knows (first of an identifier wins).
    QList<ConfigurationProfileItem> inspectInstalledProfiles() const;
    /// The profile in one file (logical path); absent when it is unreadable or no dictionary.
    std::optional<ConfigurationProfileItem> parseProfileFile(const QString& path) const;
    /// The item a profile dictionary makes; `sourcePath` absent for a profile from the tool.
    static ConfigurationProfileItem evaluateProfileDictionary(const platform::PropertyListDictionary& plist,
                                                              const std::optional<QString>& sourcePath);

private:
    QList<ConfigurationProfileItem> queryProfilesViaCLI() const;

    platform::HostPaths m_paths;
    platform::ToolRunner& m_runner;
};

} // namespace zelvix
