#pragma once

#include "sweepers/MediaSweeperRows.h"
#include "sweepers/MessengerAppCache.h"
#include "sweepers/MessengersCacheSweeper.h"
#include "RecordListModel.h"
#include "shared/ScanJob.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace zelvix {

/// The state of the hub's messengers tab: the last scan's applications with the user's
/// choice, the confirmation and the last clean's result line. Main thread; scans and cleans
/// run on the thread pool and publish back here, the last to arrive winning.
class MessengersCacheScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The list: all change together when a scan's result arrives.
    Q_PROPERTY(bool hasApps READ hasApps NOTIFY appsChanged)
    /// The rows: `messengerRow` records with their selection.
    Q_PROPERTY(zelvix::RecordListModel* rows READ rowList CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY appsChanged)
    // The selection and what follows from it.
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString selectAllSymbol READ selectAllSymbol NOTIFY selectionChanged)
    /// The clean button shows while this is above 0.
    Q_PROPERTY(double totalBytesToClean READ totalBytesToCleanValue NOTIFY selectionChanged)
    Q_PROPERTY(QString cleanButtonTitle READ cleanButtonTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY selectionChanged)
    /// The last clean's result; empty while there is none.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusMessageChanged)
    Q_PROPERTY(bool showConfirmAlert READ showConfirmAlert NOTIFY showConfirmAlertChanged)

public:
    struct Services
    {
        std::shared_ptr<const MessengersCacheSweeper> sweeper;
        std::function<void()> playPoofSound;

        /// This user's home folder and Trash, the Dock's poof.
        static Services host();
    };

    explicit MessengersCacheScreenModel(QObject* parent = nullptr);
    explicit MessengersCacheScreenModel(Services services, QObject* parent = nullptr);

    const std::vector<MessengerAppCache>& apps() const { return m_apps; }
    /// A scan or a clean runs.
    bool isLoading() const { return m_scan.isRunning(); }
    bool hasApps() const { return !m_apps.empty(); }
    RecordList<MessengerRow>* rowList() { return &m_rows; }
    QString countText() const;
    bool allSelected() const;
    QString selectAllTitle() const;
    QString selectAllSymbol() const;
    std::int64_t totalBytesToClean() const;
    double totalBytesToCleanValue() const { return double(totalBytesToClean()); }
    QString cleanButtonTitle() const;
    const QString& statusMessage() const { return m_statusMessage; }
    bool statusIsError() const;
    bool showConfirmAlert() const { return m_showConfirmAlert; }
    QString confirmationMessage() const;

    /// Scans afresh and clears the result line; every application found comes selected.
    Q_INVOKABLE void scanMessengers();
    /// A row's selection button; an index outside the current list does nothing.
    Q_INVOKABLE void toggleSelected(int index);
    /// Selects every application, or none when all were selected.
    Q_INVOKABLE void toggleAll();
    /// The clean button: asks first.
    Q_INVOKABLE void askToClean();
    Q_INVOKABLE void dismissConfirmation();
    /// The confirmation's "Oczyść pamięć": cleans the selected caches, then scans again.
    Q_INVOKABLE void cleanSelected();

signals:
    void isLoadingChanged();
    void appsChanged();
    void selectionChanged();
    void statusMessageChanged();
    void showConfirmAlertChanged();
    /// A scan's result has been applied.
    void scanFinished();

private:
    /// The rows and the selection's properties after a change of the list or the selection.
    void publishRows();
    void setStatusMessage(QString message);
    void setShowConfirmAlert(bool show);

    Services m_services;
    RecordList<MessengerRow> m_rows{this};
    std::vector<MessengerAppCache> m_apps;
    /// Overlapping scans race: the last to arrive decides the list.
    ScanJob m_scan{this, {}, ScanJob::Overlap::lastFinishDecides};
    QString m_statusMessage;
    bool m_showConfirmAlert = false;
};

} // namespace zelvix
