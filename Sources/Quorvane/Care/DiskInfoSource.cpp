/*
 * Describes the volume mounted at "/" as lines of a label and a value. The Linux source searches
 * the JSON device tree for that volume, fills gaps in name and file system from the mounted
 * device's facts, and appends the SMART verdict. The other source returns the output of its own
 * tool's "info /" call. Both run their tool through a ToolRunner under the same time limit.
 */
#include "DiskInfoSource.h"

#include "SmartStatusReader.h"
#include "ToolRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace zelvix {
namespace {

constexpr auto kToolTimeout = std::chrono::seconds(20);

QString text(const QJsonObject& device, const char* key)
{
    // A missing key or a JSON null becomes an empty string, which is why describeRoot tests for
    // emptiness alone.
    return device.value(QLatin1String(key)).toString().trimmed();
}

bool mountedAtRoot(const QJsonObject& device)
{
    // Both forms are accepted: a single "mountpoint" string or a "mountpoints" array, whose null
    // entries simply do not match.
    if (device.value(QStringLiteral("mountpoint")).toString() == QLatin1String("/"))
        return true;
    const QJsonArray mountPoints = device.value(QStringLiteral("mountpoints")).toArray();
    return std::any_of(mountPoints.begin(), mountPoints.end(),
                       [](const QJsonValue& point) { return point.toString() == QLatin1String("/"); });
}

/// The path from a top-level device down to the one mounted at "/", outermost first.
bool findRoot(const QJsonArray& devices, QList<QJsonObject>& path)
{
    for (const QJsonValue& value : devices) {
        const QJsonObject device = value.toObject();
        // The device is added before its children are searched and removed if they fail, so path
        // holds only the current branch. With disk sda, partitions sda1 and sda2, and "/" on a
        // volume inside sda2, sda1 is added and removed, and the path ends as sda, sda2, volume.
        path.append(device);
        if (mountedAtRoot(device) || findRoot(device.value(QStringLiteral("children")).toArray(), path))
            return true;
        path.removeLast();
    }
    return false;
}

/// The transport as the disk tools of a Mac name protocols.
QString protocolName(const QString& transport)
{
    const QString lower = transport.toLower();
    if (lower == QLatin1String("nvme"))
        return QStringLiteral("NVMe");
    return transport.toUpper();
}

} // namespace

DiskInfoSource& DiskInfoSource::system()
{
    // Built on first use and shared by all callers, who get a reference to the same object.
    static LinuxDiskInfoSource source(platform::ToolRunner::system(), platform::SmartStatusReader::system());
    return source;
}

std::optional<QByteArray> DiskUtilityInfoSource::rootVolumeInfo()
{
    platform::ToolRequest request;
    request.executable = tool;
    request.arguments = {QStringLiteral("info"), QStringLiteral("/")};
    request.timeout = kToolTimeout;
    const platform::ToolResult result = m_runner.run(request);
    if (!result.launched)
        return std::nullopt;
    return result.standardOutput;
}

const QStringList& LinuxDiskInfoSource::arguments()
{
    static const QStringList list{QStringLiteral("-J"), QStringLiteral("-o"),
                                  QStringLiteral("NAME,LABEL,MODEL,TRAN,FSTYPE,MOUNTPOINT")};
    return list;
}

QByteArray LinuxDiskInfoSource::describeRoot(const QByteArray& lsblkJson,
                                             const platform::MountedDeviceFacts& system)
{
    QList<QJsonObject> path;
    const QJsonArray devices =
        QJsonDocument::fromJson(lsblkJson).object().value(QStringLiteral("blockdevices")).toArray();
    QString name;
    QString transport;
    QString fileSystem;
    if (findRoot(devices, path)) {
        // findRoot returned true, so path has at least one entry and constLast() is valid.
        const QJsonObject& root = path.constLast();
        name = text(root, "label");
        // The model and the transport belong to the disk, which may be a few levels up.
        for (auto device = path.crbegin(); device != path.crend(); ++device) {
            // The walk goes from the root volume up to the disk, and the first non-empty value
            // wins. An unlabelled volume on a partition of nvme0n1, neither reporting a model,
            // takes its name from the disk; a label on the volume would have beaten any model.
            if (name.isEmpty())
                name = text(*device, "model");
            if (transport.isEmpty())
                transport = text(*device, "tran");
        }
        fileSystem = text(root, "fstype");
    }
    // Empty or unreadable JSON also ends up here, with no devices to search. Name and file system
    // then come from the system's facts, while the transport has no substitute and its line is
    // left out.
    if (name.isEmpty())
        name = system.model.value_or(QString());
    if (fileSystem.isEmpty())
        fileSystem = system.fileSystemType.value_or(QString());
    QString lines;
    if (!name.isEmpty())
        lines += QStringLiteral("   Volume Name:               ") + name + QLatin1Char('\n');
    if (!transport.isEmpty())
        lines +=
            QStringLiteral("   Protocol:                  ") + protocolName(transport) + QLatin1Char('\n');
    if (!fileSystem.isEmpty())
        lines += QStringLiteral("   File System Personality:   ") + fileSystem + QLatin1Char('\n');
    return lines.toUtf8();
}

std::optional<QByteArray> LinuxDiskInfoSource::rootVolumeInfo()
{
    platform::ToolRequest request;
    request.executable = tool;
    request.arguments = arguments();
    request.timeout = kToolTimeout;
    const platform::ToolResult listing = m_runner.run(request);
    // A failed listing is passed on as empty input instead of ending the call, so the device facts
    // can still supply lines.
    QByteArray lines = describeRoot(listing.succeeded() ? listing.standardOutput : QByteArray(),
                                    m_devices.facts(QStringLiteral("/")));
    // The verdict is asked for whatever the listing gave, and is enough by itself to make the
    // answer non-empty.
    if (const std::optional<QString> verdict = m_smart.status(QStringLiteral("/")))
        lines += "   SMART Status:              " + verdict->toUtf8() + '\n';
    if (lines.isEmpty())
        return std::nullopt;
    return lines;
}

} // namespace zelvix
