/*
 * Supplies the disk's verdict and description from one of two sources. The disk tool source runs a
 * command on "/" and hands its output to the parsers of the benchmark service. The Linux source
 * asks a SMART reader and a device facts reader instead, and builds the record straight from the
 * facts. The process-wide source is the Linux one.
 */
#include "care/DiskInfoSource.h"

#include "care/DiskBenchmarkService.h"
#include "MountedDeviceFacts.h"
#include "SmartStatusReader.h"
#include "ToolRunner.h"

namespace zelvix {
namespace {

constexpr auto kToolTimeout = std::chrono::seconds(20);

/// The transport as the disk tools of a Mac name protocols.
QString protocolName(const QString& transport)
{
    if (transport.compare(QLatin1String("nvme"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NVMe");
    return transport.toUpper();
}

} // namespace

DiskInfoSource& DiskInfoSource::system()
{
    // Built on the first call, which the language makes safe across threads, and shared by every
    // caller afterwards.
    static LinuxDiskInfoSource source(platform::SmartStatusReader::system());
    return source;
}

DiskHardwareInfo DiskHardwareInfo::fromFacts(const platform::MountedDeviceFacts& facts)
{
    DiskHardwareInfo info;
    info.facts = facts;
    info.diskName = facts.label ? facts.label : facts.model;
    // The suffix needs rotational to be exactly false: "nvme" with false gives "NVMe SSD",
    // "virtio" with true gives just "VIRTIO". Without a transport the kind stays absent.
    if (facts.transport)
        info.diskKind = protocolName(*facts.transport) + (facts.rotational == false ? QStringLiteral(" SSD") : QString());
    info.fileSystem = facts.fileSystemType;
    return info;
}

std::optional<QByteArray> DiskUtilityInfoSource::rootVolumeInfo()
{
    platform::ToolRequest request;
    request.executable = tool;
    request.arguments = {QStringLiteral("info"), QStringLiteral("/")};
    request.timeout = kToolTimeout;
    const platform::ToolResult result = m_runner->run(request);
    // Only a failed launch counts as absent. The exit code is not consulted, so the parsers decide
    // whether the text holds anything usable.
    if (!result.launched)
        return std::nullopt;
    return result.standardOutput;
}

SmartStatus DiskUtilityInfoSource::smartStatus()
{
    return DiskBenchmarkService::smartStatusOf(rootVolumeInfo());
}

DiskHardwareInfo DiskUtilityInfoSource::hardwareInfo()
{
    return DiskBenchmarkService::hardwareInfoOf(rootVolumeInfo());
}

LinuxDiskInfoSource::LinuxDiskInfoSource(platform::SmartStatusReader& smart)
    : LinuxDiskInfoSource(smart, platform::MountedDeviceFactsReader::system())
{
}

SmartStatus LinuxDiskInfoSource::smartStatus()
{
    // An absent verdict is kept apart from an unfavourable one: the first becomes no data, the
    // second is reported in its own words.
    const std::optional<QString> verdict = m_smart.status(QStringLiteral("/"));
    if (!verdict)
        return SmartStatus::noData();
    return DiskBenchmarkService::smartVerdictOf(*verdict);
}

DiskHardwareInfo LinuxDiskInfoSource::hardwareInfo()
{
    return DiskHardwareInfo::fromFacts(m_devices.facts(QStringLiteral("/")));
}

} // namespace zelvix
