#pragma once

#include "helperlink/PrivilegedOperations.h"
#include "HelperResponse.h"
#include "ToolRunner.h"

namespace zelvix {

/// One operation carried out by one run of the helper daemon's executable in its one-shot
/// mode: `pkexec <daemon> <polkit action of the request>`, the request on standard input and
/// the daemon's one answer on standard output. Only the installed, root-owned executable is
/// ever run so: a copy a user could change is never handed to pkexec.
class HelperOneShotRun final : public PrivilegedOperations
{
public:
    struct Launch
    {
        /// pkexec, or (in tests) the daemon itself.
        QString program = QStringLiteral("/usr/bin/pkexec");
        /// What comes before the action: the daemon's installed path under pkexec.
        QStringList leadingArguments;
        /// What follows the action (a test root for the daemon's test mode).
        QStringList trailingArguments;
        /// The executable that must be there for the run to be tried.
        QString daemon;

        /// pkexec of the daemon at its installed path (`HelperSystemLocations`).
        static Launch installed();
    };

    HelperOneShotRun(platform::ToolRunner& runner, Launch launch = Launch::installed());

    Outcome perform(HelperProtocol::Method method, const QStringList& arguments) override;

    /// What one run of `daemon` (under pkexec) that should have answered once means: the
    /// daemon's answer when it gave one, else pkexec's own ending.
    static Outcome interpret(const platform::ToolResult& result, const QString& daemon);

    /// pkexec's own statuses: the dialog dismissed, and no authorisation to be had.
    static constexpr int dismissedStatus = 126;
    static constexpr int notAuthorizedStatus = 127;
    /// The daemon's own status for input that is no request it takes.
    static constexpr int noRequestStatus = 65;

private:
    /// The daemon's one answer in the run's output, when it gave one.
    static std::optional<HelperResponse> answerIn(const platform::ToolResult& result);

    platform::ToolRunner& m_runner;
    Launch m_launch;
};

} // namespace zelvix
