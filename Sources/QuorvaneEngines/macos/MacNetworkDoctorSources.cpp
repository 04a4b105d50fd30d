/*
 * Supplies the network doctor with Mac-specific ways to find the default route and the current
 * Wi-Fi network. sources() only wires things up: the tools run later, when the doctor calls the
 * stored functions. The Wi-Fi path goes from systemProfilerWiFi, which fetches the text, to
 * parseSystemProfilerWiFi, which needs no system access. Missing tools or output end in empty
 * details rather than an error.
 */
#include "macos/MacNetworkDoctorSources.h"

#include "SpacesAndTabs.h"
#include "ToolOutput.h"
#include "ToolRunner.h"
#include "network/NetworkToolOutput.h"

#include <QFileInfo>

namespace zelvix {
namespace {

using platform::SpacesAndTabs::trimmed;

/// The rest of a line that starts with `label`, trimmed.
QString restAfter(const QString& line, const QString& label)
{
    // Cuts by length alone, so the caller must have checked that the line starts with the label.
    return trimmed(line.mid(label.size()));
}

} // namespace

NetworkDoctor::Sources MacNetworkDoctorSources::sources(platform::ToolRunner& runner,
                                                        platform::HostPaths paths)
{
    NetworkDoctor::Sources sources;
    // Kept as a pointer here and as a reference in both functions below, so the runner must
    // outlive the returned sources.
    sources.runner = &runner;
    sources.ping = PingCommand::bsd();
    sources.defaultRoute = [&runner] {
        const auto output = platform::toolOutputText(
            runner, QStringLiteral("/sbin/route"),
            {QStringLiteral("-n"), QStringLiteral("get"), QStringLiteral("default")});
        // No usable output counts as no route, not as a failure.
        return output ? NetworkToolOutput::routeGatewayAndInterface(*output) : platform::DefaultRoute{};
    };
    sources.paths = std::move(paths);
    // Has to follow the move above: by now the parameter is moved from, so the function takes its
    // own copy from sources.paths. That copy also stays valid when the returned struct is moved.
    sources.otherWiFi = [&runner, paths = sources.paths] { return systemProfilerWiFi(runner, paths); };
    return sources;
}

WiFiDetails MacNetworkDoctorSources::systemProfilerWiFi(platform::ToolRunner& runner,
                                                        const platform::HostPaths& paths)
{
    if (!QFileInfo::exists(paths.map(systemProfilerPath)))
        return {};
    const auto output =
        platform::toolOutputText(runner, systemProfilerPath, {QStringLiteral("SPAirPortDataType")});
    return output ? parseSystemProfilerWiFi(*output) : WiFiDetails{};
}

WiFiDetails MacNetworkDoctorSources::parseSystemProfilerWiFi(const QString& output)
{
    const QString phyLabel = QStringLiteral("PHY Mode:");
    const QString channelLabel = QStringLiteral("Channel:");
    const QString securityLabel = QStringLiteral("Security:");
    const QString signalLabel = QStringLiteral("Signal / Noise:");
    const QString rateLabel = QStringLiteral("Transmit Rate:");
    WiFiDetails details;
    // Everything ahead of the current network's heading is ignored, including lines that carry the
    // same labels.
    bool inCurrentNetwork = false;
    for (const QString& raw : output.split(QLatin1Char('\n'))) {
        const QString line = trimmed(raw);
        if (line.contains(QLatin1String("Current Network Information:"))) {
            inCurrentNetwork = true;
            continue;
        }
        if (!inCurrentNetwork)
            continue;
        // Tested only once inside the block, so an "awdl0:" section listed earlier does not end
        // the search.
        if (line.contains(QLatin1String("Other Local Wi-Fi Networks:")) ||
            line.startsWith(QLatin1String("awdl0:")))
            break;
        // A line ending in a colon is taken as a heading. The excluded labels can also end that
        // way when their value is empty, and must not be mistaken for the network's name.
        if (line.endsWith(QLatin1Char(':')) && !line.contains(phyLabel) && !line.contains(signalLabel) &&
            !line.contains(securityLabel)) {
            // Only the first heading names the network: "HomeNet:" gives "HomeNet", and later
            // headings in the block leave it alone.
            if (!details.ssid)
                details.ssid = trimmed(QString(line).remove(QLatin1Char(':')));
        } else if (line.startsWith(phyLabel)) {
            details.phyModeLabel = restAfter(line, phyLabel);
        } else if (line.startsWith(channelLabel)) {
            details.channelLabel = restAfter(line, channelLabel);
        } else if (line.startsWith(securityLabel)) {
            details.securityLabel = restAfter(line, securityLabel);
        } else if (line.startsWith(signalLabel)) {
            // "Signal / Noise: -52 dBm / -90 dBm" splits into "-52 dBm" and "-90 dBm"; without the
            // unit and blanks, -52 becomes the signal and -90 the noise.
            const QStringList parts = restAfter(line, signalLabel).split(QLatin1Char('/'));
            // Without a slash there is no telling the two values apart, so neither is set.
            if (parts.size() < 2)
                continue;
            const auto dbm = [](QString part) {
                return NetworkToolOutput::wholeNumber(trimmed(part.remove(QLatin1String("dBm"))));
            };
            details.rssi = dbm(parts[0]);
            details.noise = dbm(parts[1]);
        } else if (line.startsWith(rateLabel)) {
            details.txRate = NetworkToolOutput::wholeNumber(restAfter(line, rateLabel));
        }
    }
    return details;
}

} // namespace zelvix
