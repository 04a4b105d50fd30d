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
    static LinuxDiskInfoSource source(platform::SmartStatusReader::system());
    return source;
}

DiskHardwareInfo DiskHardwareInfo::fromFacts(const platform::MountedDeviceFacts& facts)
{
    const QString unknown = QString::fromUtf8(DiskBenchmarkService::unknownName);
    DiskHardwareInfo info;
    info.facts = facts;
    info.diskName = facts.label.value_or(facts.model.value_or(unknown));
    if (facts.transport)
        info.diskName += QStringLiteral(" (") + protocolName(*facts.transport) +
                         (facts.rotational == false ? QStringLiteral(" SSD)") : QStringLiteral(")"));
    info.fileSystem = facts.fileSystemType.value_or(unknown);
    return info;
}

std::optional<QByteArray> DiskUtilityInfoSource::rootVolumeInfo()
{
    platform::ToolRequest request;
    request.executable = tool;
    request.arguments = {QStringLiteral("info"), QStringLiteral("/")};
    request.timeout = kToolTimeout;
    const platform::ToolResult result = m_runner->run(request);
    if (!result.launched)
        return std::nullopt;
    return result.standardOutput;
}

QString DiskUtilityInfoSource::smartStatus()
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

QString LinuxDiskInfoSource::smartStatus()
{
    const std::optional<QString> verdict = m_smart.status(QStringLiteral("/"));
    if (!verdict)
        return QString::fromUtf8(DiskBenchmarkService::noSmartData);
    return DiskBenchmarkService::smartVerdictText(*verdict);
}

DiskHardwareInfo LinuxDiskInfoSource::hardwareInfo()
{
    return DiskHardwareInfo::fromFacts(m_devices.facts(QStringLiteral("/")));
}

} // namespace zelvix
