/*
 * Binds the report's data sources to this machine. Sources::system() only fills a set of
 * callables, so nothing is read or measured until the caller invokes one, and each call takes a
 * fresh reading. The operating system text is put together here from the os-release file and the
 * kernel version; the other sources pass on to system calls, Qt or the program's own services.
 */
#include "SystemReportExporter.h"

#include "cleanup/APFSSnapshotsManager.h"
#include "alerts/BatteryHealthMonitor.h"
#include "care/DiskBenchmarkService.h"
#include "GuardEngine.h"
#include "network/NetworkDoctorService.h"
#include "UserFolders.h"

#include <QFile>
#include <QSysInfo>

#include <ctime>
#include <unistd.h>

namespace zelvix::SystemReportExporter {
namespace {

/// PRETTY_NAME of an os-release file, unquoted; empty when there is none.
QString prettyName(const QString& osReleasePath)
{
    QFile file(osReleasePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The equals sign is part of the prefix, so a longer key that merely begins the same way
        // does not match. The first match ends the search.
        if (!line.startsWith(QLatin1String("PRETTY_NAME=")))
            continue;
        QString value = line.mid(int(qstrlen("PRETTY_NAME=")));
        // Strips one pair of matching quotes: "Debian" in double quotes becomes Debian. The size
        // check keeps a lone quote character from counting as both ends of a pair.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

QString desktopFolder()
{
    return platform::UserFolders().path(platform::UserFolder::desktop);
}

Sources Sources::system()
{
    Sources sources;
    sources.hostName = [] { return QSysInfo::machineHostName(); };
    sources.operatingSystemVersion = [] {
        return prettyName(QStringLiteral("/etc/os-release")) + QStringLiteral(" (") +
               QSysInfo::kernelVersion() + QStringLiteral(")");
    };
    // Counts the configured processors, including those currently offline.
    sources.processorCount = [] { return int(::sysconf(_SC_NPROCESSORS_CONF)); };
    // The monotonic clock stands still while the machine sleeps, as the uptime shown should.
    sources.uptimeSeconds = [] {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // Joins whole seconds and nanoseconds: 5 s and 500000000 ns give 5.5.
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    sources.isLowPowerModeEnabled = [] { return BatteryHealthMonitor::isLowPowerModeEnabled(); };
    sources.battery = [](bool isLowPower) {
        // The parsed record comes first; the fallback is asked only when parsing yields none, and
        // it gets the same low power flag.
        if (auto record = BatteryHealthMonitor::parseBatteryData(
                BatteryHealthMonitor::readIORegistryBattery(), isLowPower))
            return *record;
        return BatteryHealthMonitor::fetchFallbackIOPS(isLowPower);
    };
    sources.networkDiagnosis = [] { return NetworkDoctorService::system().runDiagnostics(); };
    sources.smartStatus = [] { return DiskBenchmarkService::checkSMARTStatus(); };
    sources.rootDisk = [] { return DiskBenchmarkService::checkDiskHardwareInfo(); };
    sources.snapshots = [] { return APFSSnapshotsManager::listSnapshots(QStringLiteral("/")); };
    // The Guard engine's shields as they stand now, and its count of active threats.
    sources.shieldStatus = [] { return GuardEngine::shared().shieldStatus(); };
    sources.now = [] { return QDateTime::currentDateTime(); };
    return sources;
}

} // namespace zelvix::SystemReportExporter
