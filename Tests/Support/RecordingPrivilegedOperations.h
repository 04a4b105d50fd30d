#pragma once

#include "helperlink/HelperOneShotRun.h"
#include "helperlink/PrivilegedOperations.h"

#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace zelvix::test {

/// Hears every privileged request and answers with `outcome`, or hands it to `forward`
/// (the real daemon, run once) when one is set, after `beforeForwarding`.
class RecordingPrivilegedOperations : public PrivilegedOperations
{
public:
    struct Request
    {
        HelperProtocol::Method method;
        QStringList arguments;
        bool operator==(const Request&) const = default;
    };

    Outcome perform(HelperProtocol::Method method, const QStringList& arguments) override
    {
        {
            std::lock_guard lock(m_mutex);
            requests.push_back({method, arguments});
        }
        if (!forward)
            return outcome;
        if (beforeForwarding)
            beforeForwarding();
        return forward->perform(method, arguments);
    }

    /// Read once the calls have returned.
    std::vector<Request> requests;
    Outcome outcome = Outcome::done();
    PrivilegedOperations* forward = nullptr;
    std::function<void()> beforeForwarding;

private:
    std::mutex m_mutex;
};

#ifdef ZELVIX_HELPER_DAEMON
/// The bundle's daemon in its one-shot mode over the test root `root`, as pkexec would run
/// the installed one (the daemon's test mode stands in for pkexec's authorisation), for the
/// test programs that define ZELVIX_HELPER_DAEMON and depend on the daemon's target.
inline HelperOneShotRun::Launch oneShotDaemonOver(const QString& root)
{
    HelperOneShotRun::Launch launch;
    launch.program = QStringLiteral(ZELVIX_HELPER_DAEMON);
    launch.trailingArguments = {QStringLiteral("--root"), root};
    launch.daemon = launch.program;
    return launch;
}
#endif

} // namespace zelvix::test
