/*
 * Describes the ping call for two tool families and builds its argument list. Each variant pairs
 * the options with the summary marker of the same tool; mixing them would leave the average
 * unfound. The braces fill the struct's fields in declaration order.
 */
#include "network/PingCommand.h"

#include "network/NetworkToolOutput.h"

namespace zelvix {

PingCommand PingCommand::bsd()
{
    return {QStringLiteral("/sbin/ping"),
            {QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-t"), QStringLiteral("2")},
            QString::fromLatin1(NetworkToolOutput::bsdPingSummary)};
}

PingCommand PingCommand::iputils()
{
    return {QStringLiteral("/usr/bin/ping"),
            {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-w"),
             QStringLiteral("2")},
            QString::fromLatin1(NetworkToolOutput::iputilsPingSummary)};
}

QStringList PingCommand::arguments(const QString& host) const
{
    return optionsBeforeHost + QStringList{QStringLiteral("--"), host};
}

} // namespace zelvix
