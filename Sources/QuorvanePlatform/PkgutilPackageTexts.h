#pragma once

#include "PackageToolTexts.h"
#include "ToolRunner.h"

#include <QStringList>
#include <chrono>

namespace zelvix::platform {

/// The package texts as "/usr/sbin/pkgutil" prints them ("--check-signature" and
/// "--payload-files" with the package's path as one argument). The tool is absent here, so
/// this source is not wired in; it stays for hosts that have the tool and for tests.
class PkgutilPackageTexts final : public PackageToolTexts
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(60);

    /// The runner is kept by reference and must outlive the source.
    explicit PkgutilPackageTexts(ToolRunner& runner, QString executable = QStringLiteral("/usr/sbin/pkgutil"),
                                 std::chrono::milliseconds timeout = kDefaultTimeout);

    QString signatureText(const QString& packagePath) const override;
    QString payloadText(const QString& packagePath) const override;

    /// Standard output of the tool, trimmed at both ends; the empty text when the tool is
    /// missing, cannot start, runs past the time-out or prints output that is not UTF-8.
    /// Standard error is drained and dropped; the exit status is not looked at.
    QString runProcess(const QStringList& arguments) const;

private:
    ToolRunner& m_runner;
    QString m_executable;
    std::chrono::milliseconds m_timeout;
};

} // namespace zelvix::platform
