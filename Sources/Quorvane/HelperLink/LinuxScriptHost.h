#pragma once

#include "ScriptHost.h"
#include "ToolRunner.h"

namespace zelvix {

/// Carries out `do shell script "<command>" with administrator privileges` through polkit:
/// `pkexec /bin/sh -c <starter> sh <command>`, where the starter announces on standard
/// error that the root shell is up and then runs the command, still one argument of its
/// own, as `/bin/sh -c <command>`. The announcement tells pkexec's own failures (126: the
/// prompt was dismissed; 127: not authorised) apart from the command's exit statuses,
/// which the shell uses too (126, 127 for a missing command).
///
/// Errors follow the script's rules: a dismissed prompt raises -128, a refusal -1743; a
/// failing command raises its exit status with its error output as the message. The
/// result is the command's standard output without its final line feed.
///
/// The application's own host does not use it: every road to root is a typed operation of the
/// helper (`PrivilegedOperations`, `HelperInstaller`), so `ScriptHost::system()` builds no
/// administrator script at all.
class LinuxScriptHost final : public ScriptHost
{
public:
    static inline const QString pkexecPath = QStringLiteral("/usr/bin/pkexec");
    /// Written first on standard error by the root shell; removed from the message.
    static inline const QByteArray startedMarker = "zelvix-elevated-shell-started\n";

    explicit LinuxScriptHost(platform::ToolRunner& runner, QString pkexec = pkexecPath);

    ScriptOutcome execute(const QString& source) override;

    /// The command of a `do shell script ... with administrator privileges` source, or
    /// empty when the source is not exactly that script or its string is malformed.
    static std::optional<QString> elevatedShellCommand(const QString& source);
    /// The tool run for one command.
    platform::ToolRequest elevatedRequest(const QString& command) const;
    /// What one run of that tool means as a script outcome.
    static ScriptOutcome interpret(const platform::ToolResult& result);

private:
    platform::ToolRunner& m_runner;
    QString m_pkexec;
};

} // namespace zelvix
