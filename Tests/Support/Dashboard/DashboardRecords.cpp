#include "DashboardRecords.h"

#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardMemoryItem.h"
#include "DashboardMemorySnapshotItem.h"
#include "DashboardMemoryUsageItem.h"
#include "DashboardNetworkItem.h"
#include "DashboardProcessItem.h"

#include <QJSValue>
#include <QMetaProperty>

#include <cmath>
#include <limits>

namespace zelvix::DashboardRecords {
namespace {

// The value type the dashboard state publishes a record as.
template <typename T> struct Published;
template <> struct Published<MemoryStats> { using Item = DashboardMemoryItem; };
template <> struct Published<CPUStats> { using Item = DashboardCPUItem; };
template <> struct Published<DiskStats> { using Item = DashboardDiskItem; };
template <> struct Published<BatteryStats> { using Item = DashboardBatteryItem; };
template <> struct Published<BatteryHealth> { using Item = DashboardBatteryHealthItem; };
template <> struct Published<NetworkThroughput> { using Item = DashboardNetworkItem; };

QVariant unwrapped(const QVariant& value);

template <typename T>
std::optional<T> direct(const QVariant& input)
{
    if constexpr (requires { typename Published<T>::Item; }) {
        using Item = typename Published<T>::Item;
        const QVariant value = unwrapped(input);
        if (value.metaType() == QMetaType::fromType<Item>())
            return static_cast<const Item*>(value.constData())->optionalRecord();
    }
    const QVariant& value = input;
    if (value.metaType() == QMetaType::fromType<T>())
        return *static_cast<const T*>(value.constData());
    if (value.metaType() == QMetaType::fromType<std::optional<T>>())
        return *static_cast<const std::optional<T>*>(value.constData());
    return std::nullopt;
}

QVariant unwrapped(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// A number (integer or real), or none when absent, NaN or not a number.
std::optional<double> number(const QVariant& input)
{
    const QVariant value = unwrapped(input);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const double n = value.toDouble();
        return std::isnan(n) ? std::nullopt : std::optional<double>(n);
    }
    default: break;
    }
    if (auto d = direct<double>(value))
        return d;
    return std::nullopt;
}

std::uint64_t unsignedField(const QVariantMap& fields, const char* name)
{
    const std::optional<double> n = number(fields.value(QLatin1String(name)));
    if (!n || *n <= 0)
        return 0;
    // Counts beyond 2^53 arrive as reals when they pass through QML; keep them in range.
    if (*n >= 18446744073709551615.0)
        return std::numeric_limits<std::uint64_t>::max();
    const QVariant raw = fields.value(QLatin1String(name));
    if (raw.metaType() == QMetaType::fromType<qulonglong>() || raw.metaType() == QMetaType::fromType<qlonglong>()
        || raw.metaType() == QMetaType::fromType<uint>() || raw.metaType() == QMetaType::fromType<int>())
        return raw.toULongLong();
    return std::uint64_t(*n);
}

std::int64_t signedField(const QVariantMap& fields, const char* name)
{
    const QVariant raw = fields.value(QLatin1String(name));
    if (raw.metaType() == QMetaType::fromType<qlonglong>() || raw.metaType() == QMetaType::fromType<int>())
        return raw.toLongLong();
    const std::optional<double> n = number(raw);
    if (!n)
        return 0;
    if (*n >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (*n <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(*n);
}

double realField(const QVariantMap& fields, const char* name)
{
    return number(fields.value(QLatin1String(name))).value_or(0);
}

int intField(const QVariantMap& fields, const char* name)
{
    const std::optional<double> n = number(fields.value(QLatin1String(name)));
    if (!n)
        return 0;
    return int(std::clamp(std::trunc(*n), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

std::optional<int> optionalIntField(const QVariantMap& fields, const char* name)
{
    if (!number(fields.value(QLatin1String(name))))
        return std::nullopt;
    return intField(fields, name);
}

} // namespace

std::optional<QVariantMap> fields(const QVariant& input)
{
    const QVariant value = unwrapped(input);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return value.toMap();
    const QMetaObject* meta = value.metaType().metaObject();
    if (meta && (value.metaType().flags() & QMetaType::IsGadget)) {
        // A published record without a sample says so itself rather than by being null.
        const int available = meta->indexOfProperty("available");
        if (available >= 0 && !meta->property(available).readOnGadget(value.constData()).toBool())
            return std::nullopt;
        QVariantMap result;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            result.insert(QString::fromLatin1(property.name()), property.readOnGadget(value.constData()));
        }
        return result;
    }
    if (value.canConvert<QVariantMap>())
        return value.toMap();
    return std::nullopt;
}

std::optional<MemoryStats> memory(const QVariant& value)
{
    if (auto record = direct<MemoryStats>(value))
        return record;
    const auto f = fields(value);
    if (!f)
        return std::nullopt;
    // Every field the dashboard publishes: the memory page reads the breakdown, not only the card.
    MemoryStats stats;
    stats.totalBytes = unsignedField(*f, "totalBytes");
    stats.availableBytes = unsignedField(*f, "availableBytes");
    stats.freeBytes = unsignedField(*f, "freeBytes");
    stats.inactiveBytes = unsignedField(*f, "inactiveBytes");
    stats.activeBytes = unsignedField(*f, "activeBytes");
    stats.wiredBytes = unsignedField(*f, "wiredBytes");
    stats.compressedBytes = unsignedField(*f, "compressedBytes");
    stats.appMemoryBytes = unsignedField(*f, "appMemoryBytes");
    if (number(f->value(QStringLiteral("swapUsedBytes"))))
        stats.swapUsedBytes = unsignedField(*f, "swapUsedBytes");
    if (number(f->value(QStringLiteral("swapTotalBytes"))))
        stats.swapTotalBytes = unsignedField(*f, "swapTotalBytes");
    stats.pageIns = unsignedField(*f, "pageIns");
    stats.pageOuts = unsignedField(*f, "pageOuts");
    stats.pressureLevel = MemoryPressureLevels::fromRawValue(f->value(QStringLiteral("pressureLevel")).toString())
                              .value_or(MemoryPressureLevel::unknown);
    stats.fileCacheBytes = unsignedField(*f, "fileCacheBytes");
    stats.appHeapBytes = unsignedField(*f, "appHeapBytes");
    stats.purgeableBytes = unsignedField(*f, "purgeableBytes");
    if (number(f->value(QStringLiteral("reclaimableBytes"))))
        stats.reclaimableBytes = unsignedField(*f, "reclaimableBytes");
    if (const auto gpu = fields(f->value(QStringLiteral("gpuStats")))) {
        stats.gpuStats = GPUStats{unsignedField(*gpu, "allocatedMemoryBytes"), unsignedField(*gpu, "inUseMemoryBytes"),
                                  realField(*gpu, "deviceUtilizationPercent"),
                                  realField(*gpu, "rendererUtilizationPercent"),
                                  realField(*gpu, "tilerUtilizationPercent")};
    }
    if (const auto compression = fields(f->value(QStringLiteral("compressionStats")))) {
        stats.compressionStats =
            HardwareCompressionStats{unsignedField(*compression, "compressedBytes"),
                                     unsignedField(*compression, "uncompressedBytes"),
                                     realField(*compression, "ratio"), unsignedField(*compression, "savedBytes")};
    }
    return stats;
}

std::optional<CPUStats> cpu(const QVariant& value)
{
    if (auto record = direct<CPUStats>(value))
        return record;
    const auto f = fields(value);
    if (!f)
        return std::nullopt;
    CPUStats stats;
    stats.load = realField(*f, "load");
    stats.userFraction = realField(*f, "userFraction");
    stats.systemFraction = realField(*f, "systemFraction");
    stats.idleFraction = realField(*f, "idleFraction");
    // The processor page reads the topology, load averages and counts as well.
    stats.coreCount = intField(*f, "coreCount");
    stats.performanceCores = intField(*f, "performanceCores");
    stats.efficiencyCores = intField(*f, "efficiencyCores");
    stats.brandString = f->value(QStringLiteral("brandString")).toString();
    const QVariantList averages = f->value(QStringLiteral("loadAverages")).toList();
    if (averages.size() == 3)
        stats.loadAverages = {number(averages[0]).value_or(0), number(averages[1]).value_or(0),
                              number(averages[2]).value_or(0)};
    stats.totalProcesses = std::max(1, intField(*f, "totalProcesses"));
    stats.totalThreads = std::max(1, intField(*f, "totalThreads"));
    for (const QVariant& load : f->value(QStringLiteral("coreLoads")).toList())
        stats.coreLoads.append(number(load).value_or(0));
    return stats;
}

std::optional<DiskStats> disk(const QVariant& value)
{
    if (auto record = direct<DiskStats>(value))
        return record;
    const auto f = fields(value);
    if (!f)
        return std::nullopt;
    return DiskStats{signedField(*f, "availableBytes"), signedField(*f, "totalBytes")};
}

std::optional<BatteryStats> battery(const QVariant& value)
{
    if (auto record = direct<BatteryStats>(value))
        return record;
    const auto f = fields(value);
    if (!f)
        return std::nullopt;
    BatteryStats stats;
    stats.percentage = intField(*f, "percentage");
    stats.isCharging = f->value(QStringLiteral("isCharging")).toBool();
    stats.minutesRemaining = optionalIntField(*f, "minutesRemaining");
    return stats;
}

std::optional<BatteryHealth> batteryHealth(const QVariant& value)
{
    if (auto record = direct<BatteryHealth>(value))
        return record;
    const auto f = fields(value);
    if (!f)
        return std::nullopt;
    BatteryHealth health;
    health.health = f->value(QStringLiteral("health")).toString();
    health.condition = f->value(QStringLiteral("condition")).toString();
    health.cycleCount = intField(*f, "cycleCount");
    health.designCycleCount = intField(*f, "designCycleCount");
    health.temperatureCelsius = number(f->value(QStringLiteral("temperatureCelsius")));
    health.designCapacityMAh = intField(*f, "designCapacityMAh");
    health.maxCapacityMAh = intField(*f, "maxCapacityMAh");
    health.amperageMA = optionalIntField(*f, "amperageMA");
    health.voltageMV = optionalIntField(*f, "voltageMV");
    health.isOnAC = f->value(QStringLiteral("isOnAC")).toBool();
    return health;
}

std::optional<NetworkThroughput> network(const QVariant& value)
{
    if (auto record = direct<NetworkThroughput>(value))
        return record;
    const auto f = fields(value);
    if (!f)
        return std::nullopt;
    return NetworkThroughput{realField(*f, "uploadBytesPerSecond"), realField(*f, "downloadBytesPerSecond")};
}

QVariantMap processFields(const ProcessInfoEntry& row)
{
    // Byte counts and the other wide figures as numbers, as QML reads them; an absent one as null.
    const auto figure = [](auto value) { return QVariant(double(value)); };
    const auto optionalFigure = [](const auto& value) {
        return value ? QVariant(double(*value)) : QVariant();
    };
    return QVariantMap{
        {QStringLiteral("id"), row.id},
        {QStringLiteral("name"), row.name},
        {QStringLiteral("cpuPercent"), row.cpuPercent},
        {QStringLiteral("memoryPercent"), row.memoryPercent},
        {QStringLiteral("memoryBytes"), figure(row.memoryBytes)},
        {QStringLiteral("physicalFootprintBytes"), optionalFigure(row.physicalFootprintBytes)},
        {QStringLiteral("residentBytes"), optionalFigure(row.residentBytes)},
        {QStringLiteral("diskReadBytes"), figure(row.diskReadBytes)},
        {QStringLiteral("diskWriteBytes"), figure(row.diskWriteBytes)},
        {QStringLiteral("cpuTime"), row.cpuTime},
        {QStringLiteral("threadCount"), row.threadCount},
        {QStringLiteral("isPaused"), row.isPaused},
        {QStringLiteral("memoryGrowthBytes"), figure(row.memoryGrowthBytes)},
        {QStringLiteral("isLeakSuspect"), row.isLeakSuspect},
        {QStringLiteral("isZombie"), row.isZombie},
        {QStringLiteral("isUnresponsive"), row.isUnresponsive},
        {QStringLiteral("parentPid"), row.parentPid},
        {QStringLiteral("isEfficiencyMode"), row.isEfficiencyMode},
        {QStringLiteral("executablePath"), row.executablePath ? QVariant(*row.executablePath) : QVariant()},
        {QStringLiteral("openFileCount"), row.openFileCount},
        {QStringLiteral("openSocketCount"), row.openSocketCount},
        {QStringLiteral("totalFdCount"), row.totalFdCount},
        {QStringLiteral("nicePriority"), row.nicePriority},
        {QStringLiteral("startTime"), figure(row.startTime)},
        {QStringLiteral("ownerUid"), optionalFigure(row.ownerUid)},
        {QStringLiteral("isKernelThread"), row.isKernelThread},
        {QStringLiteral("canTerminate"), row.canTerminate()},
    };
}

ProcessInfoEntry process(const QVariant& row)
{
    if (row.metaType() == QMetaType::fromType<DashboardProcessItem>())
        return row.value<DashboardProcessItem>().entry();
    return processFromMap(row.toMap());
}

ProcessInfoEntry processFromMap(const QVariantMap& map)
{
    ProcessInfoEntry row;
    const auto has = [&](const char* key) {
        const auto it = map.constFind(QLatin1String(key));
        return it != map.constEnd() && it->isValid() && !it->isNull();
    };
    const auto at = [&](const char* key) { return map.value(QLatin1String(key)); };
    row.id = at("id").toInt();
    row.name = at("name").toString();
    row.cpuPercent = at("cpuPercent").toDouble();
    row.memoryPercent = at("memoryPercent").toDouble();
    row.memoryBytes = std::uint64_t(at("memoryBytes").toDouble());
    if (has("physicalFootprintBytes"))
        row.physicalFootprintBytes = std::uint64_t(at("physicalFootprintBytes").toDouble());
    if (has("residentBytes"))
        row.residentBytes = std::uint64_t(at("residentBytes").toDouble());
    row.diskReadBytes = std::uint64_t(at("diskReadBytes").toDouble());
    row.diskWriteBytes = std::uint64_t(at("diskWriteBytes").toDouble());
    if (has("cpuTime"))
        row.cpuTime = at("cpuTime").toString();
    if (has("threadCount"))
        row.threadCount = at("threadCount").toInt();
    row.isPaused = at("isPaused").toBool();
    row.memoryGrowthBytes = std::int64_t(at("memoryGrowthBytes").toDouble());
    row.isLeakSuspect = at("isLeakSuspect").toBool();
    row.isZombie = at("isZombie").toBool();
    row.isUnresponsive = at("isUnresponsive").toBool();
    row.parentPid = at("parentPid").toInt();
    row.isEfficiencyMode = at("isEfficiencyMode").toBool();
    if (has("executablePath"))
        row.executablePath = at("executablePath").toString();
    row.openFileCount = at("openFileCount").toInt();
    row.openSocketCount = at("openSocketCount").toInt();
    row.totalFdCount = at("totalFdCount").toInt();
    row.nicePriority = at("nicePriority").toInt();
    row.startTime = std::uint64_t(at("startTime").toDouble());
    if (has("ownerUid"))
        row.ownerUid = std::uint32_t(at("ownerUid").toDouble());
    row.isKernelThread = at("isKernelThread").toBool();
    return row;
}

} // namespace zelvix::DashboardRecords

namespace zelvix {
namespace {

// `toMap()` of a published process row gives its fields, for the captures and tests that read
// a row handed to QML as a map.
[[maybe_unused]] const bool processRowsToMaps = [] {
    QMetaType::registerConverter<DashboardProcessItem, QVariantMap>(
        [](const DashboardProcessItem& row) { return DashboardRecords::processFields(row.entry()); });
    return true;
}();

// A part of the memory-pressure diagnosis converts to its fields as a map, for the stand-in's
// readers that take such a record as one.
[[maybe_unused]] const bool pressurePartsToMaps = [] {
    QMetaType::registerConverter<DashboardMemoryUsageItem, QVariantMap>([](const DashboardMemoryUsageItem& usage) {
        return DashboardRecords::fields(QVariant::fromValue(usage)).value_or(QVariantMap());
    });
    QMetaType::registerConverter<DashboardMemorySnapshotItem, QVariantMap>(
        [](const DashboardMemorySnapshotItem& process) {
            return DashboardRecords::fields(QVariant::fromValue(process)).value_or(QVariantMap());
        });
    return true;
}();

} // namespace
} // namespace zelvix
