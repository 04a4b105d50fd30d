#pragma once

#include "cleanup/APFSSnapshotItem.h"
#include "cleanup/APFSSnapshotsManager.h"
#include "APFSSnapshotsPresenter.h"
#include "shared/ScanJob.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// The state of the local snapshots tab: the last listing of the root volume, the type
/// filter, the pending confirmations and the last deletion's status line. Main thread;
/// listings and deletions run on the thread pool and publish back here. Nothing is
/// serialised: each finished listing replaces the list and ends the loading.
class APFSSnapshotsScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    /// This system keeps local snapshots the tab can list; without, the tab lists nothing and
    /// says once "not available on this system".
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    /// Follows the loading and the list.
    Q_PROPERTY(zelvix::APFSSnapshots::ListArea listArea READ listArea NOTIFY listAreaChanged)
    // The list under the filter: all change together.
    /// The rows of the filtered list.
    Q_PROPERTY(QList<zelvix::APFSSnapshotRow> rows READ rows NOTIFY listChanged)
    Q_PROPERTY(QList<zelvix::SnapshotFilterPill> pills READ pills NOTIFY listChanged)
    Q_PROPERTY(int timeMachineCount READ timeMachineCount NOTIFY listChanged)
    Q_PROPERTY(QString deleteAllTitle READ deleteAllTitle NOTIFY listChanged)
    /// The last deletion's outcome; empty while there is none.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)
    /// The delete-one confirmation shows while this is set; its message names the snapshot.
    Q_PROPERTY(bool confirmsDeleteOne READ confirmsDeleteOne NOTIFY snapshotToDeleteChanged)
    Q_PROPERTY(QString deleteOneMessage READ deleteOneMessage NOTIFY snapshotToDeleteChanged)
    Q_PROPERTY(bool confirmsDeleteAll READ confirmsDeleteAll NOTIFY confirmsDeleteAllChanged)

public:
    /// What the tab works through.
    struct Services
    {
        std::function<std::vector<APFSSnapshotItem>()> list;
        std::function<APFSSnapshotsManager::Deletion(const APFSSnapshotItem&)> deleteOne;
        std::function<APFSSnapshotsManager::BulkDeletion()> deleteAll;
        std::function<void()> playPoofSound;
        /// Whether this system has the snapshots' tool; empty counts as having it.
        std::function<bool()> isAvailable;

        /// The system's tools for the root volume, and its sounds.
        static Services host();
        /// The same tools through `runner` (tests, screenshots), with the given sound.
        static Services through(platform::ToolRunner& runner, std::function<void()> playPoofSound);
    };

    explicit APFSSnapshotsScreenModel(QObject* parent = nullptr);
    explicit APFSSnapshotsScreenModel(Services services, QObject* parent = nullptr);

    const std::vector<APFSSnapshotItem>& snapshots() const { return m_snapshots; }
    std::optional<APFSSnapshotType> selectedFilter() const { return m_selectedFilter; }
    bool isAvailable() const { return m_isAvailable; }
    /// A listing or a deletion runs.
    bool isLoading() const { return m_listing.isRunning(); }
    APFSSnapshots::ListArea listArea() const;
    QList<APFSSnapshotRow> rows() const;
    QList<SnapshotFilterPill> pills() const;
    int timeMachineCount() const;
    QString deleteAllTitle() const;
    QString statusMessage() const { return m_status.text; }
    bool statusIsError() const { return m_status.isError; }
    bool confirmsDeleteOne() const { return m_snapshotToDelete.has_value(); }
    QString deleteOneMessage() const;
    bool confirmsDeleteAll() const { return m_showDeleteAllAlert; }

    /// Lists the snapshots again and clears the status line.
    Q_INVOKABLE void refreshSnapshots();
    /// Shows the snapshots of `type` only, or all of them for none.
    void selectFilter(std::optional<APFSSnapshotType> type);
    /// A pill: the filter it stands for.
    Q_INVOKABLE void selectPill(const zelvix::SnapshotFilterPill& pill);
    /// A row's trash button: asks about that snapshot.
    Q_INVOKABLE void askToDelete(const QString& id);
    /// The header's delete-all button.
    Q_INVOKABLE void askToDeleteAll();
    /// Either confirmation's cancel.
    Q_INVOKABLE void dismissConfirmation();
    /// The delete-one confirmation's "Usuń".
    Q_INVOKABLE void deleteSingleSnapshot();
    /// The delete-all confirmation's "Usuń wszystkie".
    Q_INVOKABLE void deleteAllTMSnapshots();

signals:
    void isLoadingChanged();
    void listAreaChanged();
    void listChanged();
    void statusChanged();
    void snapshotToDeleteChanged();
    void confirmsDeleteAllChanged();
    /// A listing's result has been applied.
    void listingFinished();

private:
    void startListing();
    void finishDeletion(const APFSSnapshotsPresenter::Status& status);
    void setStatus(APFSSnapshotsPresenter::Status status);
    void setSnapshotToDelete(std::optional<APFSSnapshotItem> item);
    void setShowDeleteAllAlert(bool show);

    Services m_services;
    bool m_isAvailable = true;
    std::vector<APFSSnapshotItem> m_snapshots;
    /// Overlapping listings race: the last to arrive decides the list.
    ScanJob m_listing{this, {}, ScanJob::Overlap::lastFinishDecides};
    std::optional<APFSSnapshotType> m_selectedFilter;
    std::optional<APFSSnapshotItem> m_snapshotToDelete;
    bool m_showDeleteAllAlert = false;
    APFSSnapshotsPresenter::Status m_status;
};

} // namespace zelvix
