#pragma once

#include "cleanup/APFSSnapshotItem.h"
#include "alerts/BatteryHealthInfo.h"
#include "care/DiskBenchmarkService.h"
#include "GuardShieldStatus.h"
#include "network/NetworkDoctorReport.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// Everything one system report says, gathered at one moment.
struct SystemReportFacts
{
    QDateTime generatedAt;
    QString hostName;
    /// The system's name and version with the kernel's release.
    QString operatingSystemVersion;
    int processorCount = 0;
    /// Time since boot, not counting sleep.
    double uptimeSeconds = 0;
    BatteryHealthInfo battery;
    SmartStatus smartStatus;
    /// The start-up disk as the machine describes it; absent when it was not asked.
    std::optional<DiskHardwareInfo> rootDisk;
    /// Newest first.
    std::vector<APFSSnapshotItem> snapshots;
    NetworkDoctorReport network;
    GuardShieldStatus shield;
};

/// The one-page health report of this machine in Polish Markdown, and its copy on the Desktop.
/// Keeps no state.
namespace SystemReportExporter {

/// Where the report's figures come from; `system()` is this machine.
struct Sources
{
    std::function<QString()> hostName;
    std::function<QString()> operatingSystemVersion;
    std::function<int()> processorCount;
    std::function<double()> uptimeSeconds;
    std::function<bool()> isLowPowerModeEnabled;
    /// The battery record made with the Low Power Mode flag.
    std::function<BatteryHealthInfo(bool isLowPower)> battery;
    /// Starts a network diagnosis; the report waits for it.
    std::function<QFuture<NetworkDoctorReport>()> networkDiagnosis;
    std::function<SmartStatus()> smartStatus;
    /// May be left empty: the report then has no line for the disk.
    std::function<DiskHardwareInfo()> rootDisk;
    std::function<std::vector<APFSSnapshotItem>()> snapshots;
    /// The security module's shields and threat count.
    std::function<GuardShieldStatus()> shieldStatus;
    std::function<QDateTime()> now;

    static Sources system();
};

/// Gathers the figures on a worker thread of its own and assembles the report; always ends
/// with a text.
QFuture<QString> generateMarkdownReport();
QFuture<QString> generateMarkdownReport(Sources sources);
/// The same, on the calling thread (never the main one: it waits for the network).
QString gatherAndAssemble(const Sources& sources);
/// The report text of `facts`.
QString markdown(const SystemReportFacts& facts);

/// Writes `text` as UTF-8 to "Zelvix_Raport_Systemu_<yyyy-MM-dd_HHmmss>.md" on the Desktop
/// (a file of that name is replaced) and returns its URL; empty when the Desktop is missing
/// or the write failed, in which case nothing is written.
QUrl saveReportToDesktop(const QString& text);
/// The Desktop of the user's standard folders.
QString desktopFolder();
QUrl saveReportToDesktop(const QString& text, const QString& desktopFolder, const QDateTime& now);

} // namespace SystemReportExporter

} // namespace zelvix
