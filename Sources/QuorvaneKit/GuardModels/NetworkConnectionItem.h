#pragma once

#include "CodeSignStatus.h"
#include "GuardDecodingContext.h"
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
    /// The monitor's Polish reasons joined by one space; an empty text is a present value.
    std::optional<QString> suspiciousReason;
    NetworkFirewallVerdict verdict = NetworkFirewallVerdict::untrustedAlert;

    /// Members in field order; absent optionals left out, an empty `suspiciousReason` written.
    platform::JsonValue toJson() const;
    static NetworkConnectionItem fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const NetworkConnectionItem&, const NetworkConnectionItem&) = default;
};

size_t qHash(const NetworkConnectionItem& item, size_t seed = 0) noexcept;

} // namespace zelvix
