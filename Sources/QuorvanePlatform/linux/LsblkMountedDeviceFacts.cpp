#include "linux/LsblkMountedDeviceFacts.h"

#include "ToolRunner.h"
#include "linux/SysfsMountedDeviceFacts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zelvix::platform {
namespace {

std::optional<QString> text(const QJsonObject& device, const char* key)
{
    const QString value = device.value(QLatin1String(key)).toString().trimmed();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

/// lsblk 2.37 and later write ROTA as a JSON truth value, earlier ones as "0" or "1".
std::optional<bool> truth(const QJsonObject& device, const char* key)
{
    const QJsonValue value = device.value(QLatin1String(key));
    if (value.isBool())
        return value.toBool();
    if (value.isString() && (value.toString() == QLatin1String("0") || value.toString() == QLatin1String("1")))
        return value.toString() == QLatin1String("1");
    return std::nullopt;
}

bool mountedAt(const QJsonObject& device, const QString& mountPoint)
{
    if (device.value(QStringLiteral("mountpoint")).toString() == mountPoint)
        return true;
    const QJsonArray points = device.value(QStringLiteral("mountpoints")).toArray();
    return std::any_of(points.begin(), points.end(),
                       [&](const QJsonValue& point) { return point.toString() == mountPoint; });
}

/// The path from a top-level device down to the one mounted at `mountPoint`, outermost first.
bool findMounted(const QJsonArray& devices, const QString& mountPoint, QList<QJsonObject>& path)
{
    for (const QJsonValue& value : devices) {
        const QJsonObject device = value.toObject();
        path.append(device);
        if (mountedAt(device, mountPoint) ||
            findMounted(device.value(QStringLiteral("children")).toArray(), mountPoint, path))
            return true;
        path.removeLast();
    }
    return false;
}

} // namespace

const MountedDeviceFactsReader& MountedDeviceFactsReader::system()
{
    static const SysfsMountedDeviceFacts sysfs;
    static const LsblkMountedDeviceFacts reader(ToolRunner::system(), sysfs);
    return reader;
}

const QStringList& LsblkMountedDeviceFacts::arguments()
{
    static const QStringList list{QStringLiteral("-J"), QStringLiteral("-o"),
                                  QStringLiteral("NAME,LABEL,MODEL,TRAN,ROTA,FSTYPE,MOUNTPOINT")};
    return list;
}

LsblkMountedDeviceFacts::LsblkMountedDeviceFacts(ToolRunner& runner, const MountedDeviceFactsReader& fallback)
    : m_runner(runner), m_fallback(fallback)
{
}

MountedDeviceFacts LsblkMountedDeviceFacts::parse(const QByteArray& lsblkJson, const QString& mountPoint)
{
    QList<QJsonObject> path;
    const QJsonArray devices =
        QJsonDocument::fromJson(lsblkJson).object().value(QStringLiteral("blockdevices")).toArray();
    if (!findMounted(devices, mountPoint, path))
        return {};
    const QJsonObject& mounted = path.constLast();
    MountedDeviceFacts facts;
    facts.label = text(mounted, "label");
    facts.fileSystemType = text(mounted, "fstype");
    facts.rotational = truth(mounted, "rota");
    // The model and the transport belong to the disk, which may be a few levels up.
    for (auto device = path.crbegin(); device != path.crend(); ++device) {
        if (!facts.model)
            facts.model = text(*device, "model");
        if (!facts.transport)
            facts.transport = text(*device, "tran");
    }
    if (facts.transport)
        facts.transport = facts.transport->toLower();
    return facts;
}

MountedDeviceFacts LsblkMountedDeviceFacts::facts(const QString& mountPoint) const
{
    ToolRequest request;
    request.executable = tool;
    request.arguments = arguments();
    request.timeout = std::chrono::seconds(20);
    const ToolResult listing = m_runner.run(request);
    const MountedDeviceFacts listed =
        listing.succeeded() ? parse(listing.standardOutput, mountPoint) : MountedDeviceFacts{};
    return listed.filledFrom(m_fallback.facts(mountPoint));
}

} // namespace zelvix::platform
