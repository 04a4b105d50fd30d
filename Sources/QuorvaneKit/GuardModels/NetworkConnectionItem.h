#pragma once

#include "CodeSignStatus.h"
#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "JsonValue.h"
#include "NetworkFirewallVerdict.h"
#include "NetworkSocketProtocol.h"
#include "NetworkSocketState.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace zelvix {

/// One open socket of one process, with its program's signature verdict and a firewall-style
/// verdict. Identified by `id` alone ("412_5000_0": pid, local port, remote port or 0), which
/// is not unique within a listing; equality covers all fourteen fields.
struct NetworkConnectionItem
{
    QString id;
    qint32 pid = 0;
    /// The command name as the open-files tool lists it.
    QString processName;
    QString executablePath;
    NetworkSocketProtocol protocolType = NetworkSocketProtocol::tcp;
    QString localAddress;
    qint64 localPort = 0;
    /// None when the socket has no peer.
    std::optional<QString> remoteAddress;
    std::optional<qint64> remotePort;
    NetworkSocketState state = NetworkSocketState::other;
    CodeSignStatus codeSignStatus = CodeSignStatus::unsigned_;
    bool isSuspicious = false;
    /// The monitor's reasons, in order; an empty list is a present value (a socket judged and
    /// found clean), none a socket never judged.
    std::optional<QList<GuardSentence>> suspiciousReasons;
    NetworkFirewallVerdict verdict = NetworkFirewallVerdict::untrustedAlert;

    /// The reasons' Polish texts joined by one space, as the record has always stored them.
    std::optional<QString> suspiciousReason() const;

    /// Members in field order; absent optionals left out, an empty `suspiciousReason` written,
    /// the reasons' kinds and values beside it under "suspiciousReasonSentences".
    platform::JsonValue toJson() const;
    static NetworkConnectionItem fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const NetworkConnectionItem&, const NetworkConnectionItem&) = default;
};

size_t qHash(const NetworkConnectionItem& item, size_t seed = 0) noexcept;

} // namespace zelvix
