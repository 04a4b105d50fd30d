#include "HelperDelegate.h"

namespace zelvix {

HelperDelegate::HelperDelegate(platform::ProcessInspector& inspector, QString recordPath,
                               bool usePinnedProcessHandles)
    : m_inspector(inspector), m_check(inspector), m_recordPath(std::move(recordPath)),
      m_usePinnedProcessHandles(usePinnedProcessHandles)
{
}

std::optional<AdmittedConnection>
HelperDelegate::shouldAcceptNewConnection(platform::PacketSocket& connection, quint64 acceptTime)
{
    const auto credentials = connection.peerCredentials();
    if (!credentials || !connection.setReceivesSenderCredentials(true))
        return std::nullopt;

    HelperPeerCheck::Candidate candidate;
    candidate.credentials = *credentials;
    candidate.acceptTime = acceptTime;
    platform::ProcessHandle process;
    if (m_usePinnedProcessHandles) {
        const int pinned = connection.peerProcessDescriptor();
        if (pinned >= 0) {
            process = platform::ProcessHandle::adopt(pinned);
            candidate.pinnedPid = process.pid();
            if (candidate.pinnedPid < 0)
                return std::nullopt;
        }
    }
    if (!process.isValid())
        process = platform::ProcessHandle::open(credentials->pid);
    if (!process.isValid())
        return std::nullopt;
    candidate.stillAlive = [&process] { return process.isAlive(); };

    const auto application = TrustedApplication::load(m_recordPath);
    if (!application)
        return std::nullopt;
    auto peer = m_check.admit(candidate, *application);
    if (!peer)
        return std::nullopt;
    return AdmittedConnection{*peer, std::move(process)};
}

} // namespace zelvix
