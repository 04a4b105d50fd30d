#include "DiskHogInspector.h"

#include "shared/BackgroundWork.h"
#include "DiskScanModel.h"
#include "maintenance/MaintenanceActions.h"
#include "texts/Text.h"

#include "texts/ByteSizes.h"
#include "ErrorDescription.h"

#include <QCoreApplication>

#include <algorithm>

namespace zelvix {
namespace {

constexpr std::int64_t kSnapshotTargetBytes = 5'000'000'000;

QString fileBytes(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

} // namespace

DiskHogInspector::DiskHogInspector(std::shared_ptr<const DiskHogScanner> scanner, DiskScanModel* junkScan,
                                   QObject* parent)
    : QObject(parent), m_scanner(std::move(scanner)), m_junkScan(junkScan)
{
}

DiskHogInspector& DiskHogInspector::shared()
{
    static auto* inspector = new DiskHogInspector(std::make_shared<const DiskHogScanner>(),
                                                  &DiskScanModel::shared(), QCoreApplication::instance());
    return *inspector;
}

DiskScanModel& DiskHogInspector::junkScan() const
{
    return m_junkScan ? *m_junkScan : DiskScanModel::shared();
}

void DiskHogInspector::scan()
{
    if (m_isScanning)
        return;
    setIsScanning(true);
    setActionMessage(std::nullopt);
    auto running = BackgroundWork::run([scanner = m_scanner] { return scanner->performDeepScan(); });
    BackgroundWork::whenDone(running, this, [this](QFuture<std::vector<DiskHogZone>> finished) {
        std::vector<DiskHogZone> zones;
        try {
            zones = finished.result();
        } catch (...) {
            // Measuring never fails; should it, no zone is shown.
        }
        qint64 total = 0;
        for (const DiskHogZone& zone : zones)
            total += zone.totalBytes;
        m_zones = std::move(zones);
        emit zonesChanged();
        if (m_totalHogBytes != total) {
            m_totalHogBytes = total;
            emit totalHogBytesChanged();
        }
        setIsScanning(false);
    });
}

void DiskHogInspector::cleanZone(const DiskHogZone& zone)
{
    if (m_isCleaning)
        return;
    setIsCleaning(true);
    setActionMessage(std::nullopt);
    auto running = BackgroundWork::run([scanner = m_scanner, zone] { return scanner->cleanZone(zone); });
    const bool hadItems = !zone.items.empty();
    BackgroundWork::whenDone(running, this, [this, hadItems](QFuture<ZoneCleanResult> finished) {
        ZoneCleanResult result;
        try {
            result = finished.result();
        } catch (...) {
        }
        setIsCleaning(false);
        // A zone of which nothing could go is a failure, even though the text says "Freed".
        setActionWasError(hadItems && result.removedCount == 0);
        scan();
        setActionMessage(t("resultFreedAmount"_key, fileBytes(result.freedBytes)));
        junkScan().startScanIfNeeded(true);
    });
}

void DiskHogInspector::cleanZone(const QString& zoneId)
{
    const auto found = std::find_if(m_zones.begin(), m_zones.end(),
                                    [&](const DiskHogZone& zone) { return zone.id == zoneId; });
    if (found != m_zones.end())
        cleanZone(DiskHogZone(*found));
}

void DiskHogInspector::thinSnapshots()
{
    runMaintenance([scanner = m_scanner] {
        MaintenanceActions(scanner->environment()).thinLocalSnapshots(kSnapshotTargetBytes);
        return t("resultSnapshotsThinned"_key);
    });
}

void DiskHogInspector::emptyTrash()
{
    runMaintenance([scanner = m_scanner] {
        const std::int64_t reclaimed = MaintenanceActions(scanner->environment()).emptyTrash();
        return reclaimed < 1 ? t("resultTrashEmptied"_key)
                             : t("resultTrashEmptiedWithAmount"_key, fileBytes(reclaimed));
    });
}

void DiskHogInspector::runMaintenance(std::function<QString()> work)
{
    if (m_isCleaning)
        return;
    // The previous message stays until this action ends.
    setIsCleaning(true);
    auto running = BackgroundWork::run(std::move(work));
    BackgroundWork::whenDone(running, this, [this](QFuture<QString> finished) {
        QString message;
        try {
            message = finished.result();
        } catch (...) {
            setActionWasError(true);
            setActionMessage(platform::describeError(std::current_exception()));
            setIsCleaning(false);
            return;
        }
        setActionWasError(false);
        setIsCleaning(false);
        scan();
        setActionMessage(message);
    });
}

QList<SpaceHogZoneRow> DiskHogInspector::zoneRows() const
{
    QList<SpaceHogZoneRow> rows;
    for (const DiskHogZone& zone : m_zones)
        rows.append(SpaceHogZoneRow::of(zone));
    return rows;
}

void DiskHogInspector::setIsScanning(bool value)
{
    if (m_isScanning == value)
        return;
    m_isScanning = value;
    emit isScanningChanged();
}

void DiskHogInspector::setIsCleaning(bool value)
{
    if (m_isCleaning == value)
        return;
    m_isCleaning = value;
    emit isCleaningChanged();
}

void DiskHogInspector::setActionMessage(std::optional<QString> message)
{
    if (m_actionMessage == message)
        return;
    m_actionMessage = std::move(message);
    emit actionMessageChanged();
}

void DiskHogInspector::setActionWasError(bool value)
{
    if (m_actionWasError == value)
        return;
    m_actionWasError = value;
    emit actionWasErrorChanged();
}

} // namespace zelvix
