/*
 * Parses text from ping, route and the resolver configuration into values, with absence or empty
 * fields standing for what was not found. The number readers share one path: the text is reduced
 * to ASCII bytes, then std::from_chars must consume all of it, whatever the locale. The ping
 * reader builds on the real number reader, while the route and name server readers walk trimmed
 * lines.
 */
#include "network/NetworkToolOutput.h"

#include "SpacesAndTabs.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zelvix::NetworkToolOutput {
namespace {

using platform::SpacesAndTabs::trimmed;

/// The line without every occurrence of `label`, trimmed.
QString withoutLabel(const QString& line, const QString& label)
{
    // Works on a copy, because QString::remove changes the string it is called on.
    return trimmed(QString(line).remove(label));
}

/// The rest of a line that starts with `label`, trimmed.
QString restAfter(const QString& line, const QString& label)
{
    return trimmed(line.mid(label.size()));
}

/// The text as ASCII bytes without a leading "+"; absent when it holds anything but ASCII.
std::optional<QByteArray> asciiWithoutPlus(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        // Checked before the cast to char, which would otherwise cut a wider character down to
        // some unrelated byte.
        if (c.unicode() > 0x7f)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    // A sign, then the number: "+" is read as the number's own sign, never before another.
    if (bytes.startsWith('+')) {
        // std::from_chars does not accept a leading "+", so it is dropped here: "+5" becomes "5",
        // while "+-5" is refused instead of reading as -5.
        bytes.remove(0, 1);
        if (bytes.startsWith('-'))
            return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<int> wholeNumber(const QString& text)
{
    const auto bytes = asciiWithoutPlus(text);
    if (!bytes)
        return std::nullopt;
    long long value = 0;
    const char* end = bytes->constData() + bytes->size();
    const auto [at, error] = std::from_chars(bytes->constData(), end, value, 10);
    // Stopping before the end means trailing text, so "12a" is refused, and empty text is already
    // an error. Parsing as long long lets 2147483648 be read and then refused by the range check.
    if (error != std::errc() || at != end || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<double> realNumber(const QString& text)
{
    const auto bytes = asciiWithoutPlus(text);
    if (!bytes)
        return std::nullopt;
    double value = 0;
    const char* end = bytes->constData() + bytes->size();
    const auto [at, error] = std::from_chars(bytes->constData(), end, value);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

std::optional<double> pingAverage(const QString& output, const QString& summaryMarker)
{
    const qsizetype at = output.indexOf(summaryMarker);
    if (at < 0)
        return std::nullopt;
    // With "0.031/0.042/0.053/0.011 ms" after the marker, the second part is "0.042", the average.
    // The unit stays in the last part and never reaches the number reader.
    const QStringList parts = output.mid(at + summaryMarker.size()).split(QLatin1Char('/'));
    if (parts.size() < 2)
        return std::nullopt;
    // "nan" and "inf" read as numbers, but neither is a time that can be ranked.
    const auto average = realNumber(trimmed(parts[1]));
    if (!average || !std::isfinite(*average))
        return std::nullopt;
    return average;
}

platform::DefaultRoute routeGatewayAndInterface(const QString& routeOutput)
{
    const QString gatewayLabel = QStringLiteral("gateway:");
    const QString interfaceLabel = QStringLiteral("interface:");
    platform::DefaultRoute route;
    for (const QString& raw : routeOutput.split(QLatin1Char('\n'))) {
        const QString line = trimmed(raw);
        // No early exit: a later line with the same label overwrites the earlier value.
        if (line.startsWith(gatewayLabel))
            route.gateway = withoutLabel(line, gatewayLabel);
        else if (line.startsWith(interfaceLabel))
            route.interfaceName = withoutLabel(line, interfaceLabel);
    }
    return route;
}

QStringList nameServers(const QString& resolvConf)
{
    const QString label = QStringLiteral("nameserver ");
    QStringList servers;
    for (const QString& raw : resolvConf.split(QLatin1Char('\n'))) {
        const QString line = trimmed(raw);
        if (!line.startsWith(label))
            continue;
        const QString server = withoutLabel(line, label);
        if (!server.isEmpty() && !servers.contains(server))
            servers.append(server);
    }
    return servers;
}

} // namespace zelvix::NetworkToolOutput
