/*
 * Turns gathered facts into the text of the system report, as one string joined from five parts:
 * header, battery, storage, network and shields. Nothing is measured here; the wording comes from
 * the text catalogue and values are formatted on the way in. The parts depend on their order
 * through their line breaks: the header already ends with the battery heading, and the later
 * sections begin with their own rule and heading. Optional facts either get a substitute text or
 * lose their line, depending on the fact.
 */
#include "SystemReportExporter.h"

#include "APFSSnapshotsPresenter.h"
#include "DateFormat.h"
#include "DiskBenchmarkPresenter.h"
#include "care/DiskBenchmarkService.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix::SystemReportExporter {
namespace {

using platform::NumberFormat::fixed;

// Plain digits without grouping, whatever the locale: 4382 stays "4382".
QString integer(qint64 value)
{
    return QString::number(value);
}

// A missing measurement becomes a dash, which keeps it apart from a measured value of zero.
QString latency(const std::optional<double>& milliseconds)
{
    return milliseconds ? fixed(*milliseconds, 1) + QStringLiteral(" ms") : QString::fromUtf8("—");
}

// The limits belong to the better verdict and are tested from the top down: 80 is normal, 79 and
// 70 are moderate, 69 calls for service.
QString healthVerdict(int percentage)
{
    if (percentage >= 80)
        return t("systemReportTextHealthNormal"_key);
    if (percentage >= 70)
        return t("systemReportTextHealthModerate"_key);
    return t("systemReportTextHealthService"_key);
}

/// The address the diagnosis pinged for the resolver `id`.
QString measuredAddress(const NetworkDoctorReport& network, const char* id)
{
    // The first entry with this id wins. If the benchmark has none, the address is a dash, though
    // the latency beside it may still be known, as that comes from a different field.
    for (const DNSServerBenchmarkItem& item : network.dnsBenchmark)
        if (item.id == QLatin1String(id))
            return item.ip;
    return QString::fromUtf8("—");
}

// One running shield out of the seven is enough for the report to call protection active. A new
// shield flag has to be added here too, or the report would say off when that shield runs alone.
bool anyShieldActive(const GuardShieldStatus& shield)
{
    return shield.isPersistenceSentinelActive || shield.isDownloadsWatcherActive ||
           shield.isPrivacySentinelActive || shield.isNetworkMonitorActive ||
           shield.isRansomwareSentinelActive || shield.isUSBSentryActive || shield.isQuarantineAuditorActive;
}

/// A section's start: a rule between it and the one before, then its heading.
QString sectionStart(LocalizedKey heading)
{
    // The blank line before the rule matters: in Markdown, dashes directly under a line of text
    // turn that text into a heading.
    return QStringLiteral("\n\n---\n\n") + t(heading);
}

// Ends with the battery heading and no line break, so whatever follows must begin with one, as
// `batterySection` does.
QString header(const SystemReportFacts& facts)
{
    // Cut to whole seconds, then split into hours and minutes. For 93784 seconds that is 26 hours,
    // with 184 seconds left that give 3 minutes; the last 4 seconds are dropped. Hours are not
    // carried over into days, so they can exceed 23.
    const auto uptime = qint64(facts.uptimeSeconds);
    return t("systemReportTextHeading"_key) + QLatin1Char('\n') +
           t("systemReportTextGeneratedAt"_key,
             platform::DateFormat::longDateMediumTime(facts.generatedAt, interfaceLocale())) +
           QLatin1Char('\n') +
           t("systemReportTextComputer"_key, facts.hostName, facts.operatingSystemVersion) +
           QLatin1Char('\n') +
           t("systemReportTextUptime"_key, integer(uptime / 3600), integer((uptime % 3600) / 60),
             integer(facts.processorCount)) +
           sectionStart("systemReportTextBatteryHeading"_key);
}

QString batterySection(const BatteryHealthInfo& battery)
{
    // Without a battery one sentence stands in for the whole list, so the other battery fields,
    // which would mean nothing then, are not read.
    if (!battery.hasBattery)
        return QLatin1Char('\n') + t("systemReportTextNoBattery"_key) + QLatin1Char('\n');
    const QStringList lines = {
        t("systemReportTextCharge"_key, integer(battery.currentChargePercent),
          t(battery.isPluggedIn ? "batteryHealthPluggedIn"_key : "batteryHealthOnBattery"_key)),
        t("systemReportTextCellHealth"_key, integer(battery.healthPercentage),
          healthVerdict(battery.healthPercentage)),
        t("systemReportTextCapacity"_key, integer(battery.maxCapacityMAh),
          integer(battery.designCapacityMAh)),
        t("systemReportTextCycles"_key, integer(battery.cycleCount), integer(battery.designCycleCount)),
        t("systemReportTextTemperature"_key, fixed(battery.temperatureCelsius, 1)),
        t("systemReportTextVoltage"_key, fixed(battery.voltageVolts, 2)),
        t("systemReportTextAdapter"_key,
          battery.adapterWatts ? t("systemReportTextAdapterWatts"_key, integer(*battery.adapterWatts))
                               : t("systemReportTextNone"_key)),
        t("systemReportTextLowPowerMode"_key,
          t(battery.isLowPowerModeEnabled ? "systemReportTextOn"_key : "systemReportTextOff"_key)),
    };
    // No line break is needed at the end, because the next section's start brings its own blank
    // line.
    return QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QString storageSection(const SystemReportFacts& facts)
{
    // A subset of the total printed below, not a separate group: with seven snapshots, four of
    // them made by Time Machine, the text gets 7 and 4.
    const auto timeMachine =
        std::count_if(facts.snapshots.begin(), facts.snapshots.end(),
                      [](const auto& item) { return item.type == APFSSnapshotType::timeMachine; });
    QString text = sectionStart("systemReportTextStorageHeading"_key) + QLatin1Char('\n') +
                   t("systemReportTextSmart"_key, DiskBenchmarkPresenter::smartVerdictText(facts.smartStatus)) + QLatin1Char('\n');
    // The disk is absent when the report's sources have no `rootDisk` function, and its line is
    // then left out.
    if (facts.rootDisk)
        text += t("systemReportTextSystemDisk"_key, DiskBenchmarkPresenter::diskNameText(facts.rootDisk->diskName, facts.rootDisk->diskKind),
                  DiskBenchmarkPresenter::fileSystemText(facts.rootDisk->fileSystem)) +
                QLatin1Char('\n');
    // This system keeps no local snapshots of its own: an empty list is one it cannot have, not
    // a count of none.
    if (facts.snapshots.empty())
        return text + t("systemReportTextSnapshotsUnavailable"_key, t("notAvailableOnThisSystem"_key));
    text += t("systemReportTextSnapshots"_key, integer(qint64(facts.snapshots.size())), integer(timeMachine));
    if (!facts.snapshots.empty()) {
        text += QLatin1Char('\n') + t("systemReportTextSnapshotList"_key) + QLatin1Char('\n');
        // At most five names are listed while the count above covers them all: seven snapshots
        // show the first five, three show all three. The template argument is needed because
        // `size()` and the literal 5 have different types, which `std::min` could not deduce.
        const std::size_t shown = std::min<std::size_t>(facts.snapshots.size(), 5);
        for (std::size_t i = 0; i < shown; ++i)
            text += QStringLiteral("  - `") + facts.snapshots[i].name + QStringLiteral("` (") +
                    APFSSnapshotsPresenter::typeLabel(facts.snapshots[i].type) + QStringLiteral(")\n");
    }
    return text;
}

// Five lines are always present, with a substitute where a value is missing; an absent network
// name, for instance, is worded as a wired connection. Up to three wireless lines follow.
QString networkSection(const NetworkDoctorReport& network)
{
    QStringList lines = {
        t("systemReportTextInterface"_key, network.activeInterface.value_or(t("systemReportTextNone"_key))),
        t("systemReportTextGateway"_key, network.gatewayIP.value_or(t("systemReportTextNone"_key)),
          latency(network.gatewayPingMs)),
        t("systemReportTextCloudflareLatency"_key, measuredAddress(network, "cloudflare"),
          latency(network.cloudflarePingMs)),
        t("systemReportTextGoogleLatency"_key, measuredAddress(network, "google"), latency(network.googlePingMs)),
        t("systemReportTextWiFi"_key, network.wifiSSID.value_or(t("systemReportTextWired"_key))),
    };
    // The wireless details are tested one by one, so a connection that reports its signal but no
    // link rate keeps the lines it can fill.
    if (network.wifiRSSI)
        lines << t("systemReportTextSignalStrength"_key, integer(*network.wifiRSSI), network.wifiQualityDescription());
    if (network.wifiPHYMode)
        lines << t("systemReportTextWirelessStandard"_key, *network.wifiPHYMode);
    if (network.wifiTxRate)
        lines << t("systemReportTextLinkRate"_key, integer(*network.wifiTxRate));
    return sectionStart("systemReportTextNetworkHeading"_key) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

// The number of threats is printed whether or not a shield is running. The closing rule and footer
// are written here, so this section has to remain the last.
QString shieldSection(const GuardShieldStatus& shield)
{
    // The shield's words are the engine's own state, never a fixed claim.
    return sectionStart("systemReportTextShieldHeading"_key) + QLatin1Char('\n') +
           t("systemReportTextProtection"_key,
             t(anyShieldActive(shield) ? "systemReportTextProtectionActive"_key
                                       : "systemReportTextOff"_key)) +
           QLatin1Char('\n') + t("systemReportTextIntegrity"_key) + QLatin1Char('\n') +
           t("systemReportTextThreats"_key, integer(shield.activeThreatsCount)) +
           QStringLiteral("\n\n---\n") + t("systemReportTextFooter"_key);
}

} // namespace

// The battery section must come straight after the header, which has already written its heading.
QString markdown(const SystemReportFacts& facts)
{
    return header(facts) + batterySection(facts.battery) + storageSection(facts) +
           networkSection(facts.network) + shieldSection(facts.shield);
}

} // namespace zelvix::SystemReportExporter
