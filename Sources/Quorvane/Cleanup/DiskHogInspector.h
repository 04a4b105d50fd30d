#pragma once

#include "cleanup/DiskHogScanner.h"
#include "cleanup/DiskHogZone.h"
#include "SpaceHogZoneRow.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

class DiskScanModel;

/// The space-hog inspector (QML type `DiskHogInspector`, uncreatable; the application hands
/// `shared()` to its screens): measures the nine zones, cleans a zone, prunes local snapshots
/// and empties the Trash, and publishes a one-line result. Properties change on the main
/// thread only; measuring and cleaning run on the thread pool. A scan and an action may run
/// at once; neither runs twice at once.
///
/// QML: `zones` lists `spaceHogZoneRow` values; `cleanZone(id)` cleans the zone of that id
/// from the last scan.
class DiskHogInspector : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the space-hog inspector.")
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY isCleaningChanged)
    /// The zones of the last finished scan, largest first.
    Q_PROPERTY(QList<zelvix::SpaceHogZoneRow> zones READ zoneRows NOTIFY zonesChanged)
    /// QML reads byte counts as numbers.
    Q_PROPERTY(double totalHogBytes READ totalHogBytesValue NOTIFY totalHogBytesChanged)
    Q_PROPERTY(bool hasActionMessage READ hasActionMessage NOTIFY actionMessageChanged)
    /// The last action's result; empty while absent.
    Q_PROPERTY(QString actionMessage READ actionMessageText NOTIFY actionMessageChanged)
    Q_PROPERTY(bool actionWasError READ actionWasError NOTIFY actionWasErrorChanged)

public:
    /// `junkScan` is forced to rescan after a zone was cleaned (the shared model when null).
    explicit DiskHogInspector(std::shared_ptr<const DiskHogScanner> scanner,
                              DiskScanModel* junkScan = nullptr, QObject* parent = nullptr);

    /// The application's instance over this host, made on first use on the main thread.
    static DiskHogInspector& shared();

    bool isScanning() const { return m_isScanning; }
    bool isCleaning() const { return m_isCleaning; }
    const std::vector<DiskHogZone>& zones() const { return m_zones; }
    qint64 totalHogBytes() const { return m_totalHogBytes; }
    double totalHogBytesValue() const { return double(m_totalHogBytes); }
    const std::optional<QString>& actionMessage() const { return m_actionMessage; }
    bool actionWasError() const { return m_actionWasError; }

    /// Measures the zones in the background unless a scan runs; clears the message.
    Q_INVOKABLE void scan();
    /// Moves the zone's items to the Trash (removing cache, log and build folders whose move
    /// failed), then reports "Freed …" (red when nothing went), rescans and forces a junk
    /// rescan. Ignored while an action runs.
    void cleanZone(const DiskHogZone& zone);
    Q_INVOKABLE void cleanZone(const QString& zoneId);
    /// Asks the Time Machine tool to prune local snapshots.
    Q_INVOKABLE void thinSnapshots();
    /// Empties the Trash through the maintenance catalogue.
    Q_INVOKABLE void emptyTrash();

    QList<SpaceHogZoneRow> zoneRows() const;
    bool hasActionMessage() const { return m_actionMessage.has_value(); }
    QString actionMessageText() const { return m_actionMessage.value_or(QString()); }

signals:
    void isScanningChanged();
    void isCleaningChanged();
    void zonesChanged();
    void totalHogBytesChanged();
    void actionMessageChanged();
    void actionWasErrorChanged();

private:
    /// Runs `work` (answering the message, or throwing) for a snapshot or Trash action.
    void runMaintenance(std::function<QString()> work);
    void setIsScanning(bool value);
    void setIsCleaning(bool value);
    void setActionMessage(std::optional<QString> message);
    void setActionWasError(bool value);
    DiskScanModel& junkScan() const;

    std::shared_ptr<const DiskHogScanner> m_scanner;
    QPointer<DiskScanModel> m_junkScan;
    bool m_isScanning = false;
    bool m_isCleaning = false;
    std::vector<DiskHogZone> m_zones;
    qint64 m_totalHogBytes = 0;
    std::optional<QString> m_actionMessage;
    bool m_actionWasError = false;
};

} // namespace zelvix
