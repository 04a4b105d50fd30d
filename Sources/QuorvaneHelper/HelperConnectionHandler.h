#pragma once

#include "GuardSentence.h"
#include "HelperAuthority.h"
#include "HelperDelegate.h"
#include "HelperHost.h"
#include "HelperRequest.h"
#include "HelperResponse.h"

#include <chrono>

namespace zelvix {

/// Serves one admitted connection: its messages one after the other, each answered once.
/// A packet that is malformed, oversize, carries descriptors, or was not sent by the
/// admitted process ends the connection without a reply, and so does silence: a request
/// that has not arrived in time. Every request that changes the
/// system is authorised for the calling process by the system's authority first.
class HelperConnectionHandler
{
public:
    /// The answer to a request the authority refused (or dismissed, or does not know).
    static inline const GuardSentence notAuthorized = GuardSentence::of(GuardPhraseKind::helperNotAuthorized);
    static inline const QString notAuthorizedText = notAuthorized.polish();
    /// The answer when no authority answered: the daemon never acts without one.
    static inline const GuardSentence noAuthority = GuardSentence::of(GuardPhraseKind::helperNoAuthority);
    static inline const QString noAuthorityText = noAuthority.polish();

    HelperConnectionHandler(platform::PacketSocket connection, AdmittedConnection admitted,
                            const HelperPeerCheck& check, const HelperHost& host, HelperAuthority& authority);

    using Clock = std::chrono::steady_clock;

    /// Returns when the connection ends: the first request must arrive by `firstRequestBy`,
    /// each later one within `requestTimeLimit` of the answer before it. (The time the
    /// authority and the operation take is not counted.)
    void run(Clock::time_point firstRequestBy, std::chrono::milliseconds requestTimeLimit);

    /// The answer to one well-formed request of `subject`, arrived on `callerSocket`. A
    /// request that changes the system is carried out only when the authority authorised
    /// it and `stillAdmitted` still holds afterwards (the wait may be long); refused, or
    /// with no authority, it is answered with the refusal and nothing is done. Empty when
    /// the caller went away or stopped being the admitted process meanwhile: nothing is
    /// done and there is nobody to answer. A request that `unavailable` says this system has
    /// no tool for is answered "not available on this system" before the authority is asked.
    static std::optional<HelperResponse> respond(HelperProtocol& service, HelperAuthority& authority,
                                                 const AuthorizationSubject& subject,
                                                 const HelperRequest& request, int callerSocket,
                                                 const std::function<bool()>& stillAdmitted,
                                                 const std::function<bool(HelperProtocol::Method)>& unavailable = {});

    /// The one answer to a well-formed request, from a fresh service for the connection: a
    /// failure as its Polish text, and as its sentence too when the request says the client
    /// reads it.
    static HelperResponse answer(HelperProtocol& service, const HelperRequest& request);

private:
    platform::PacketSocket m_connection;
    AdmittedConnection m_admitted;
    const HelperPeerCheck& m_check;
    const HelperHost& m_host;
    HelperAuthority& m_authority;
};

} // namespace zelvix
