#pragma once

#include "GuardSentence.h"
#include "HostPaths.h"
#include "TCCPermissionCategory.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Withdraws privacy grants through the system's reset tool (never by writing the databases)
/// and opens privacy panes of the system settings. Every outcome is a success flag with one
/// of the kit's sentences, which screens word in the interface language. No state; any
/// thread; a reset blocks until the tool has exited.
class TCCPermissionManager
{
public:
    static inline const QString tccutilPath = QStringLiteral("/usr/bin/tccutil");
    static inline const QString fullDiskAccessLink =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");

    struct Outcome
    {
        bool success = false;
        GuardSentence sentence;

        /// The sentence's Polish text.
        QString message() const { return sentence.polish(); }
    };
    struct ToolRun
    {
        int exitCode = -1;
        QString output;
    };

    static TCCPermissionManager& shared();

    TCCPermissionManager();
    TCCPermissionManager(platform::HostPaths paths, platform::ToolRunner& runner);

    /// One service's grant of one program; of every program when no identifier is given.
    /// An identifier given but blank, or one that would read as an option ("-..."), is refused.
    Outcome resetPermission(TCCPermissionCategory service,
                            const std::optional<QString>& clientIdentifier) const;
    Outcome resetAllPermissions(const QString& clientIdentifier) const;
    bool openSystemSettings(TCCPermissionCategory service) const;
    bool openFullDiskAccessSettings() const;

    /// Whether `identifier`, trimmed, may be handed to the tool as a program's identifier.
    static bool isUsableIdentifier(const QString& trimmedIdentifier);
    /// Runs the tool at its mapped path once, standard error joined to standard output.
    ToolRun runTccutil(const QStringList& arguments) const;

private:
    platform::HostPaths m_paths;
    platform::ToolRunner* m_runner;
};

} // namespace zelvix
