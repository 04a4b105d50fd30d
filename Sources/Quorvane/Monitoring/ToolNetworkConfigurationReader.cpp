/*
 * Finds the default gateway and the DNS servers by running a system tool and picking lines out of
 * its text. defaultGateway() and dnsServers() run the tools; the static parsers work on plain
 * text, so they can be used without running anything. A tool that gives no output value ends as an
 * absent gateway or an empty list.
 */
#include "ToolNetworkConfigurationReader.h"

#include "RunShell.h"
#include "SpacesAndTabs.h"
#include "ToolRunner.h"

namespace zelvix {

using platform::SpacesAndTabs::trimmed;

ToolNetworkConfigurationReader::ToolNetworkConfigurationReader(platform::ToolRunner& runner)
    : m_runner(runner)
{
}

std::optional<QString> ToolNetworkConfigurationReader::parseGateway(const QString& routeOutput)
{
    for (const QString& raw : routeOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = trimmed(raw);
        if (!line.startsWith(QLatin1String("gateway:")))
            continue;
        // 8 is the length of "gateway:". A label with nothing after it does not end the search; a
        // later line may still supply the value.
        const QString rest = trimmed(line.mid(8));
        if (!rest.isEmpty())
            return rest;
    }
    return std::nullopt;
}

QStringList ToolNetworkConfigurationReader::parseResolvers(const QString& scutilOutput)
{
    QStringList servers;
    for (const QString& raw : scutilOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = trimmed(raw);
        if (!line.startsWith(QLatin1String("nameserver[")))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        // Cutting at the first colon keeps the colons inside an IPv6 address. A repeated address
        // keeps its first position: A, B, A gives A, B.
        const QString address = trimmed(line.mid(colon + 1));
        if (!address.isEmpty() && !servers.contains(address))
            servers.append(address);
    }
    return servers;
}

std::optional<QString> ToolNetworkConfigurationReader::defaultGateway()
{
    const auto output =
        runShell(m_runner, QStringLiteral("/sbin/route"),
                 {QStringLiteral("-n"), QStringLiteral("get"), QStringLiteral("default")}, 2.5);
    if (!output)
        return std::nullopt;
    return parseGateway(*output);
}

QStringList ToolNetworkConfigurationReader::dnsServers()
{
    const auto output =
        runShell(m_runner, QStringLiteral("/usr/sbin/scutil"), {QStringLiteral("--dns")}, 2.5);
    if (!output)
        return {};
    return parseResolvers(*output);
}

} // namespace zelvix
