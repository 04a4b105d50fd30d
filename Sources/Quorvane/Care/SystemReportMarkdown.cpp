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
using K = LocalizedKey;

QString integer(qint64 value)
{
    return QString::number(value);
}

QString latency(const std::optional<double>& milliseconds)
{
    return milliseconds ? fixed(*milliseconds, 1) + QStringLiteral(" ms") : QString::fromUtf8("—");
}

QString healthVerdict(int percentage)
{
    if (percentage >= 80)
        return t(K::systemReportTextHealthNormal);
    if (percentage >= 70)
        return t(K::systemReportTextHealthModerate);
    return t(K::systemReportTextHealthService);
}

/// The address the diagnosis pinged for the resolver `id`.
QString measuredAddress(const NetworkDoctorReport& network, const char* id)
{
    for (const DNSServerBenchmarkItem& item : network.dnsBenchmark)
        if (item.id == QLatin1String(id))
            return item.ip;
    return QString::fromUtf8("—");
}

bool anyShieldActive(const GuardShieldStatus& shield)
{
    return shield.isPersistenceSentinelActive || shield.isDownloadsWatcherActive ||
           shield.isPrivacySentinelActive || shield.isNetworkMonitorActive ||
           shield.isRansomwareSentinelActive || shield.isUSBSentryActive || shield.isQuarantineAuditorActive;
}

/// A section's start: a rule between it and the one before, then its heading.
QString sectionStart(LocalizedKey heading)
{
    return QStringLiteral("\n\n---\n\n") + t(heading);
}

QString header(const SystemReportFacts& facts)
{
    const auto uptime = qint64(facts.uptimeSeconds);
    return t(K::systemReportTextHeading) + QLatin1Char('\n') +
           t(K::systemReportTextGeneratedAt,
             platform::DateFormat::longDateMediumTime(facts.generatedAt, interfaceLocale())) +
           QLatin1Char('\n') + t(K::systemReportTextComputer, facts.hostName, facts.operatingSystemVersion) +
           QLatin1Char('\n') +
           t(K::systemReportTextUptime, integer(uptime / 3600), integer((uptime % 3600) / 60),
             integer(facts.processorCount)) +
           sectionStart(K::systemReportTextBatteryHeading);
}

QString batterySection(const BatteryHealthInfo& battery)
{
    if (!battery.hasBattery)
        return QLatin1Char('\n') + t(K::systemReportTextNoBattery) + QLatin1Char('\n');
    const QStringList lines = {
        t(K::systemReportTextCharge, integer(battery.currentChargePercent),
          t(battery.isPluggedIn ? K::batteryHealthPluggedIn : K::batteryHealthOnBattery)),
        t(K::systemReportTextCellHealth, integer(battery.healthPercentage), healthVerdict(battery.healthPercentage)),
        t(K::systemReportTextCapacity, integer(battery.maxCapacityMAh), integer(battery.designCapacityMAh)),
        t(K::systemReportTextCycles, integer(battery.cycleCount), integer(battery.designCycleCount)),
        t(K::systemReportTextTemperature, fixed(battery.temperatureCelsius, 1)),
        t(K::systemReportTextVoltage, fixed(battery.voltageVolts, 2)),
        t(K::systemReportTextAdapter, battery.adapterWatts
                                          ? t(K::systemReportTextAdapterWatts, integer(*battery.adapterWatts))
                                          : t(K::systemReportTextNone)),
        t(K::systemReportTextLowPowerMode,
          t(battery.isLowPowerModeEnabled ? K::systemReportTextOn : K::systemReportTextOff)),
    };
    return QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QString storageSection(const SystemReportFacts& facts)
{
    const auto timeMachine =
        std::count_if(facts.snapshots.begin(), facts.snapshots.end(),
                      [](const auto& item) { return item.type == APFSSnapshotType::timeMachine; });
    QString text = sectionStart(K::systemReportTextStorageHeading) + QLatin1Char('\n') +
                   t(K::systemReportTextSmart, DiskBenchmarkPresenter::smartVerdictText(facts.smartStatus)) + QLatin1Char('\n');
    if (facts.rootDisk)
        text += t(K::systemReportTextSystemDisk, DiskBenchmarkPresenter::diskNameText(facts.rootDisk->diskName, facts.rootDisk->diskKind),
                  DiskBenchmarkPresenter::fileSystemText(facts.rootDisk->fileSystem)) +
                QLatin1Char('\n');
    // This system keeps no local snapshots of its own: an empty list is one it cannot have, not
    // a count of none.
    if (facts.snapshots.empty())
        return text + t(K::systemReportTextSnapshotsUnavailable, t(K::notAvailableOnThisSystem));
    text += t(K::systemReportTextSnapshots, integer(qint64(facts.snapshots.size())), integer(timeMachine));
    if (!facts.snapshots.empty()) {
        text += QLatin1Char('\n') + t(K::systemReportTextSnapshotList) + QLatin1Char('\n');
        const std::size_t shown = std::min<std::size_t>(facts.snapshots.size(), 5);
        for (std::size_t i = 0; i < shown; ++i)
            text += QStringLiteral("  - `") + facts.snapshots[i].name + QStringLiteral("` (") +
                    APFSSnapshotsPresenter::typeLabel(facts.snapshots[i].type) + QStringLiteral(")\n");
    }
    return text;
}

QString networkSection(const NetworkDoctorReport& network)
{
    QStringList lines = {
        t(K::systemReportTextInterface, network.activeInterface.value_or(t(K::systemReportTextNone))),
        t(K::systemReportTextGateway, network.gatewayIP.value_or(t(K::systemReportTextNone)),
          latency(network.gatewayPingMs)),
        t(K::systemReportTextCloudflareLatency, measuredAddress(network, "cloudflare"),
          latency(network.cloudflarePingMs)),
        t(K::systemReportTextGoogleLatency, measuredAddress(network, "google"), latency(network.googlePingMs)),
        t(K::systemReportTextWiFi, network.wifiSSID.value_or(t(K::systemReportTextWired))),
    };
    if (network.wifiRSSI)
        lines << t(K::systemReportTextSignalStrength, integer(*network.wifiRSSI), network.wifiQualityDescription());
    if (network.wifiPHYMode)
        lines << t(K::systemReportTextWirelessStandard, *network.wifiPHYMode);
    if (network.wifiTxRate)
        lines << t(K::systemReportTextLinkRate, integer(*network.wifiTxRate));
    return sectionStart(K::systemReportTextNetworkHeading) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QString shieldSection(const GuardShieldStatus& shield)
{
    // The shield's words are the engine's own state, never a fixed claim.
    return sectionStart(K::systemReportTextShieldHeading) + QLatin1Char('\n') +
           t(K::systemReportTextProtection,
             t(anyShieldActive(shield) ? K::systemReportTextProtectionActive : K::systemReportTextOff)) +
           QLatin1Char('\n') + t(K::systemReportTextIntegrity) + QLatin1Char('\n') +
           t(K::systemReportTextThreats, integer(shield.activeThreatsCount)) + QStringLiteral("\n\n---\n") +
           t(K::systemReportTextFooter);
}

} // namespace

QString markdown(const SystemReportFacts& facts)
{
    return header(facts) + batterySection(facts.battery) + storageSection(facts) +
           networkSection(facts.network) + shieldSection(facts.shield);
}

} // namespace zelvix::SystemReportExporter
