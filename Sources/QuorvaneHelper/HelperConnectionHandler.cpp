#include "HelperConnectionHandler.h"

#include "HelperActions.h"
#include "HelperService.h"
#include "HelperWire.h"
#include "NotAvailableHere.h"

namespace zelvix {

using Method = HelperProtocol::Method;

HelperConnectionHandler::HelperConnectionHandler(platform::PacketSocket connection,
                                                 AdmittedConnection admitted, const HelperPeerCheck& check,
                                                 const HelperHost& host, HelperAuthority& authority)
    : m_connection(std::move(connection)), m_admitted(std::move(admitted)), m_check(check), m_host(host),
      m_authority(authority)
{
}

std::optional<HelperResponse> HelperConnectionHandler::respond(HelperProtocol& service,
                                                               HelperAuthority& authority,
                                                               const AuthorizationSubject& subject,
                                                               const HelperRequest& request, int callerSocket,
                                                               const std::function<bool()>& stillAdmitted,
                                                               const std::function<bool(Method)>& unavailable)
{
    const auto action = HelperActions::forMethod(request.method);
    if (action && unavailable && unavailable(request.method))
        return HelperResponse::answering(request, false, NotAvailableHere::sentence());
    if (action) {
        switch (authority.check(subject, *action, callerSocket)) {
        case AuthorizationDecision::authorized:
            break;
        case AuthorizationDecision::notAuthorized:
            return HelperResponse::answering(request, false, notAuthorized);
        case AuthorizationDecision::unavailable:
            return HelperResponse::answering(request, false, noAuthority);
        case AuthorizationDecision::callerGone:
            return std::nullopt;
        }
        if (!stillAdmitted())
            return std::nullopt;
    }
    return answer(service, request);
}

HelperResponse HelperConnectionHandler::answer(HelperProtocol& service, const HelperRequest& request)
{
    std::optional<HelperResponse> response;
    const HelperReply reply = [&](bool success, const std::optional<GuardSentence>& failure) {
        if (!response)
            response = HelperResponse::answering(request, success, failure);
    };
    const auto& arguments = request.arguments;
    switch (request.method) {
    case Method::purgeMemory:
        service.purgeMemory(reply);
        break;
    case Method::reindexVolume:
        service.reindexVolume(arguments.at(0), reply);
        break;
    case Method::flushDNSCache:
        service.flushDNSCache(reply);
        break;
    case Method::helperVersion:
        service.helperVersion([&](QString version) {
            if (!response)
                response = HelperResponse::versionReply(request.id, std::move(version));
        });
        break;
    case Method::quarantineSystemPersistenceFile:
        service.quarantineSystemPersistenceFile(arguments.at(0), arguments.at(1), reply);
        break;
    case Method::restoreSystemPersistenceFile:
        service.restoreSystemPersistenceFile(arguments.at(0), arguments.at(1), reply);
        break;
    case Method::removeSystemItem:
        service.removeSystemItem(arguments.at(0), reply);
        break;
    case Method::setBlockedAddresses:
        service.setBlockedAddresses(arguments.at(0), reply);
        break;
    case Method::blockHostName:
        service.blockHostName(arguments.at(0), reply);
        break;
    case Method::unblockHostName:
        service.unblockHostName(arguments.at(0), reply);
        break;
    }
    // Every operation answers before it returns; this only guards the promise of one answer.
    if (!response)
        response = HelperResponse::outcome(request.id, false, std::nullopt);
    return *response;
}

void HelperConnectionHandler::run(Clock::time_point firstRequestBy, std::chrono::milliseconds requestTimeLimit)
{
    HelperService service(m_host);
    const auto alive = [this] { return m_admitted.process.isAlive(); };
    Clock::time_point requestBy = firstRequestBy;
    for (;;) {
        const auto left = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(requestBy - Clock::now()),
                                   std::chrono::milliseconds(0));
        const auto received = m_connection.receive(HelperWire::maximumPacketSize, left);
        if (received.status != platform::PacketSocket::ReceiveStatus::packet ||
            received.carriedOtherControlData)
            break;
        if (!m_check.admitsMessage(m_admitted.peer, received.sender, alive))
            break;
        const auto request = HelperRequest::decode(received.data);
        if (!request)
            break;
        const AuthorizationSubject subject{m_admitted.peer.pid, m_admitted.peer.startTime,
                                           m_admitted.peer.uid, m_admitted.process.descriptor()};
        const auto stillAdmitted = [&] {
            return m_check.admitsMessage(m_admitted.peer, received.sender, alive);
        };
        const auto unavailable = [this](Method method) { return NotAvailableHere::lacks(m_host, method); };
        const auto response = respond(service, m_authority, subject, *request, m_connection.descriptor(),
                                      stillAdmitted, unavailable);
        if (!response || !m_connection.send(response->encode()))
            break;
        requestBy = Clock::now() + requestTimeLimit;
    }
    m_connection.close();
}

} // namespace zelvix
