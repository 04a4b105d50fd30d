#pragma once

#include "HostPaths.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace zelvix {

/// What the audit report reads about the machine itself: the clock, the computer's name and
/// the system's version. Each is a replaceable source so a report can be pinned in a test.
struct AuditReportHost
{
    std::function<QDateTime()> now;
    /// Empty when the machine gives no name.
    std::function<QString()> computerName;
    /// The system's name and version as it names itself.
    std::function<QString()> systemVersion;
    /// The processor architecture ("x86-64").
    std::function<QString()> architecture;

    /// This machine under `paths`: the system clock; `PrettyHostname` of /etc/machine-info,
    /// else the host name; PRETTY_NAME of /etc/os-release; `MachineArchitecture::name()`.
    static AuditReportHost system(const platform::HostPaths& paths = platform::HostPaths());
};

namespace AuditReportHostFiles {

/// The value of `key` in a shell-style "KEY=value" file (os-release, machine-info): quotes
/// and their backslash escapes removed; empty when the key is absent.
QString shellVariable(const QByteArray& contents, const QByteArray& key);

} // namespace AuditReportHostFiles

} // namespace zelvix
