#pragma once

#include "HelperProtocol.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// How a feature reaches root: one typed operation of the helper protocol, never a shell
/// command. The installed daemon carries it out when it is installed; otherwise one run of
/// the installed daemon's executable under pkexec does (`HelperOneShotRun`), asked by polkit
/// under the same action. Blocking (the system may ask for a password): call it off the
/// main thread.
class PrivilegedOperations
{
public:
    struct Outcome
    {
        /// `cancelled`: the user dismissed the password dialog; `notAuthorized`: the system
        /// gave no authorisation at all (no agent to ask, or a refusal by its policy).
        enum class Status { done, failed, cancelled, notAuthorized };
        Status status = Status::failed;
        /// Why it failed, in the daemon's words (or the system's), when known.
        std::optional<QString> text;

        bool succeeded() const { return status == Status::done; }
        static Outcome done() { return {Status::done, std::nullopt}; }
        static Outcome failed(std::optional<QString> text) { return {Status::failed, std::move(text)}; }
    };

    virtual ~PrivilegedOperations() = default;
    virtual Outcome perform(HelperProtocol::Method method, const QStringList& arguments) = 0;

    /// The daemon while its socket unit is installed, else the installed executable once
    /// under pkexec.
    static PrivilegedOperations& system();
};

} // namespace zelvix
