#pragma once

#include "sweepers/MediaSweeperRows.h"
#include "RecordListModel.h"
#include "shared/ScanJob.h"
#include "sweepers/SoundLibraryItem.h"
#include "sweepers/SoundLibrarySweeper.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

/// The state of the hub's sound-library tab: the last scan's libraries with the user's
/// choice, the two confirmations and the last removal's result line. Main thread; scans
/// and removals run on the thread pool and publish back here, the last to arrive winning.
class SoundLibraryScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The list: all change together when a scan's result arrives.
    Q_PROPERTY(bool hasLibraries READ hasLibraries NOTIFY librariesChanged)
    /// The rows: `soundLibraryRow` records with their selection.
    Q_PROPERTY(zelvix::RecordListModel* rows READ rowList CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY librariesChanged)
    // The selection and what follows from it (with the list's total).
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString selectAllSymbol READ selectAllSymbol NOTIFY selectionChanged)
    /// `MediaSweepersPresenter::libraryHeaderAction`.
    Q_PROPERTY(zelvix::MediaSweepers::HeaderAction headerAction READ headerAction NOTIFY selectionChanged)
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString occupiedBadgeText READ occupiedBadgeText NOTIFY selectionChanged)
    Q_PROPERTY(QString bulkConfirmationMessage READ bulkConfirmationMessage NOTIFY selectionChanged)
    /// The last removal's result; empty while there is none.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusMessageChanged)
    /// The single confirmation shows while a library is chosen for removal.
    Q_PROPERTY(bool confirmsSingle READ confirmsSingle NOTIFY libraryToDeleteChanged)
    Q_PROPERTY(QString singleConfirmationMessage READ singleConfirmationMessage NOTIFY libraryToDeleteChanged)
    Q_PROPERTY(bool showBulkDeleteAlert READ showBulkDeleteAlert NOTIFY showBulkDeleteAlertChanged)

public:
    struct Services
    {
        std::shared_ptr<const SoundLibrarySweeper> sweeper;

        /// This host's folders, the user's Trash and the administrator prompt.
        static Services host();
    };

    explicit SoundLibraryScreenModel(QObject* parent = nullptr);
    explicit SoundLibraryScreenModel(Services services, QObject* parent = nullptr);

    const std::vector<SoundLibraryItem>& libraries() const { return m_libraries; }
    const std::optional<SoundLibraryItem>& libraryToDelete() const { return m_libraryToDelete; }
    /// A scan or a removal runs.
    bool isLoading() const { return m_scan.isRunning(); }
    bool hasLibraries() const { return !m_libraries.empty(); }
    RecordList<SoundLibraryRow>* rowList() { return &m_rows; }
    QString countText() const;
    bool allSelected() const;
    QString selectAllTitle() const;
    QString selectAllSymbol() const;
    std::int64_t totalBytes() const;
    std::int64_t selectedBytes() const;
    MediaSweepers::HeaderAction headerAction() const;
    QString removeButtonTitle() const;
    QString occupiedBadgeText() const;
    const QString& statusMessage() const { return m_statusMessage; }
    bool statusIsError() const;
    bool confirmsSingle() const { return m_libraryToDelete.has_value(); }
    QString singleConfirmationMessage() const;
    bool showBulkDeleteAlert() const { return m_showBulkDeleteAlert; }
    QString bulkConfirmationMessage() const;

    /// Scans afresh and clears the result line; nothing comes selected.
    Q_INVOKABLE void scanLibraries();
    /// A row's selection button; an index outside the current list does nothing.
    Q_INVOKABLE void toggleSelected(int index);
    /// Selects every library, or none when all were selected.
    Q_INVOKABLE void toggleAll();
    /// A row's delete button: asks about that library.
    Q_INVOKABLE void askToRemove(int index);
    /// The single confirmation's "Usuń".
    Q_INVOKABLE void confirmRemove();
    Q_INVOKABLE void dismissSingle();
    /// The remove-selected button: asks first.
    Q_INVOKABLE void askToRemoveSelected();
    /// The batch confirmation's "Usuń zaznaczone".
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void dismissBulk();

    /// Removes one library, then scans again keeping the result line.
    void remove(const SoundLibraryItem& item);

signals:
    void isLoadingChanged();
    void librariesChanged();
    void selectionChanged();
    void statusMessageChanged();
    void libraryToDeleteChanged();
    void showBulkDeleteAlertChanged();
    /// A scan's result has been applied.
    void scanFinished();

private:
    void startScan(bool clearStatus);
    /// The rows and the selection's properties after a change of the list or the selection.
    void publishRows();
    void setStatusMessage(QString message);
    void setLibraryToDelete(std::optional<SoundLibraryItem> item);
    void setShowBulkDeleteAlert(bool show);

    Services m_services;
    RecordList<SoundLibraryRow> m_rows{this};
    std::vector<SoundLibraryItem> m_libraries;
    /// Overlapping scans race: the last to arrive decides the list.
    ScanJob m_scan{this, {}, ScanJob::Overlap::lastFinishDecides};
    QString m_statusMessage;
    std::optional<SoundLibraryItem> m_libraryToDelete;
    bool m_showBulkDeleteAlert = false;
};

} // namespace zelvix
