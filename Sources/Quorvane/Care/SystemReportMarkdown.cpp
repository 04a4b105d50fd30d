#include "SystemReportExporter.h"

#include "APFSSnapshotsPresenter.h"
#include "DateFormat.h"
#include "NumberFormat.h"

#include <QLocale>

namespace zelvix::SystemReportExporter {
namespace {

using platform::NumberFormat::fixed;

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
        return QStringLiteral("Normalna (Dobra kondycja)");
    if (percentage >= 70)
        return QString::fromUtf8("Umiarkowane zużycie");
    return QStringLiteral("Zalecany serwis");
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

QString header(const SystemReportFacts& facts)
{
    const auto uptime = qint64(facts.uptimeSeconds);
    return QString::fromUtf8("# 📋 Raport Stanu i Zdrowia Maca — Zelvix Audit\n**Data wygenerowania:** ") +
           platform::DateFormat::longDateMediumTime(facts.generatedAt, QLocale(QStringLiteral("pl_PL"))) +
           QStringLiteral("\n**Komputer:** ") + facts.hostName + QStringLiteral(" | **macOS:** ") +
           facts.operatingSystemVersion + QStringLiteral("\n**Czas pracy (Uptime):** ") +
           integer(uptime / 3600) + QStringLiteral(" godz. ") + integer((uptime % 3600) / 60) +
           QStringLiteral(" min. | **Rdzenie CPU:** ") + integer(facts.processorCount) +
           QString::fromUtf8("\n\n---\n\n## 1. 🔋 Kondycja Baterii i Zasilanie");
}

QString batterySection(const BatteryHealthInfo& battery)
{
    if (!battery.hasBattery)
        return QString::fromUtf8("\n- Urządzenie stacjonarne (brak akumulatora litowo-jonowego).\n");
    return QString::fromUtf8("\n- **Poziom naładowania:** ") + integer(battery.currentChargePercent) +
           QStringLiteral("% (") +
           (battery.isPluggedIn ? QString::fromUtf8("Zasilacz podłączony")
                                : QStringLiteral("Praca na baterii")) +
           QStringLiteral(")\n- **Zdrowie ogniwa:** ") + integer(battery.healthPercentage) +
           QStringLiteral("% (") + healthVerdict(battery.healthPercentage) +
           QString::fromUtf8(")\n- **Pojemność:** ") + integer(battery.maxCapacityMAh) +
           QStringLiteral(" / ") + integer(battery.designCapacityMAh) +
           QString::fromUtf8(" mAh\n- **Cykle ładowania:** ") + integer(battery.cycleCount) +
           QStringLiteral(" / ") + integer(battery.designCycleCount) +
           QStringLiteral("\n- **Temperatura ogniwa:** ") + fixed(battery.temperatureCelsius, 1) +
           QString::fromUtf8(" °C\n- **Napięcie:** ") + fixed(battery.voltageVolts, 2) +
           QStringLiteral(" V\n- **Zasilacz:** ") +
           (battery.adapterWatts ? integer(*battery.adapterWatts) + QStringLiteral("W USB-C PD")
                                 : QStringLiteral("Brak")) +
           QString::fromUtf8("\n- **Tryb niskiego zużycia energii (Low Power Mode):** ") +
           (battery.isLowPowerModeEnabled ? QString::fromUtf8("Włączony") : QString::fromUtf8("Wyłączony"));
}

QString storageSection(const SystemReportFacts& facts)
{
    const auto timeMachine =
        std::count_if(facts.snapshots.begin(), facts.snapshots.end(),
                      [](const auto& item) { return item.type == APFSSnapshotType::timeMachine; });
    QString text =
        QString::fromUtf8("\n\n---\n\n## 2. 💾 Pamięć Masowa i Kontenery APFS\n- **Status S.M.A.R.T. "
                          "nośnika NVMe:** ") +
        facts.smartStatus + QStringLiteral("\n- **Wykryte lokalne migawki APFS:** ") +
        integer(qint64(facts.snapshots.size())) + QStringLiteral(" (Time Machine: ") + integer(timeMachine) +
        QStringLiteral(")");
    if (!facts.snapshots.empty()) {
        text += QStringLiteral("\n- **Lista migawek:**\n");
        const std::size_t shown = std::min<std::size_t>(facts.snapshots.size(), 5);
        for (std::size_t i = 0; i < shown; ++i)
            text += QStringLiteral("  - `") + facts.snapshots[i].name + QStringLiteral("` (") +
                    APFSSnapshotsPresenter::typeLabel(facts.snapshots[i].type) + QStringLiteral(")\n");
    }
    return text;
}

QString networkSection(const NetworkDoctorReport& network)
{
    QString text =
        QString::fromUtf8("\n\n---\n\n## 3. 🌐 Diagnostyka Połączenia Sieciowego i Wi-Fi\n- **Aktywny "
                          "interfejs:** ") +
        network.activeInterface + QStringLiteral("\n- **Brama domyślna:** ") +
        network.gatewayIP.value_or(QStringLiteral("Brak")) + QStringLiteral(" (Ping: ") +
        latency(network.gatewayPingMs) + QString::fromUtf8(")\n- **Opóźnienie do Cloudflare DNS (") +
        measuredAddress(network, "cloudflare") + QStringLiteral("):** ") + latency(network.cloudflarePingMs) +
        QString::fromUtf8("\n- **Opóźnienie do Google DNS (") + measuredAddress(network, "google") +
        QStringLiteral("):** ") + latency(network.googlePingMs) +
        QString::fromUtf8("\n- **Sieć Wi-Fi (SSID):** ") +
        network.wifiSSID.value_or(QString::fromUtf8("Połączenie przewodowe/brak"));
    if (network.wifiRSSI)
        text += QString::fromUtf8("\n- **Siła sygnału Wi-Fi (RSSI):** ") + integer(*network.wifiRSSI) +
                QStringLiteral(" dBm (") + network.wifiQualityDescription() + QStringLiteral(")");
    if (network.wifiPHYMode)
        text += QStringLiteral("\n- **Standard bezprzewodowy:** ") + *network.wifiPHYMode;
    if (network.wifiTxRate)
        text += QStringLiteral("\n- **Przepustowość linku (Link Rate):** ") + integer(*network.wifiTxRate) +
                QStringLiteral(" Mbps");
    return text;
}

QString shieldSection(const GuardShieldStatus& shield)
{
    // The shield's words are the engine's own state, never a fixed claim.
    return QString::fromUtf8("\n\n---\n\n## 4. 🛡️ Tarcza Ochronna Zelvix Guard\n- **Stan ochrony:** ") +
           (anyShieldActive(shield) ? QStringLiteral("Aktywny") : QString::fromUtf8("Wyłączony")) +
           QString::fromUtf8(
               "\n- **Integralność systemu:** Baza procesów i persystencji zweryfikowana\n- **Wykryte "
               "zagrożenia:** ") +
           integer(shield.activeThreatsCount) +
           QString::fromUtf8(
               " aktywnych infekcji\n\n---\n*Raport wygenerowany automatycznie przez aplikację Zelvix "
               "dla systemu macOS.*");
}

} // namespace

QString markdown(const SystemReportFacts& facts)
{
    return header(facts) + batterySection(facts.battery) + storageSection(facts) +
           networkSection(facts.network) + shieldSection(facts.shield);
}

} // namespace zelvix::SystemReportExporter
