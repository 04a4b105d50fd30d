/*
 * Maps socket states to their stored words and back; reading compares against `rawValue`, so both
 * directions share one spelling.
 */
#include "NetworkSocketState.h"

#include <array>

namespace zelvix::NetworkSocketStates {

namespace {
// Every case must be listed to be readable, `other` included.
constexpr std::array<NetworkSocketState, 5> allCases = {
    NetworkSocketState::listen,    NetworkSocketState::established, NetworkSocketState::timeWait,
    NetworkSocketState::closeWait, NetworkSocketState::other,
};
} // namespace

QString rawValue(NetworkSocketState state)
{
    switch (state) {
    case NetworkSocketState::listen:
        return QStringLiteral("LISTEN");
    case NetworkSocketState::established:
        return QStringLiteral("ESTABLISHED");
    case NetworkSocketState::timeWait:
        return QStringLiteral("TIME_WAIT");
    case NetworkSocketState::closeWait:
        return QStringLiteral("CLOSE_WAIT");
    case NetworkSocketState::other:
        return QStringLiteral("OTHER");
    }
    return {};
}

std::optional<NetworkSocketState> fromRawValue(const QString& raw)
{
    for (NetworkSocketState state : allCases)
        if (rawValue(state) == raw)
            return state;
    // An unknown word gives none, not `other`; only the exact text "OTHER" gives that case.
    return std::nullopt;
}

} // namespace zelvix::NetworkSocketStates
