#pragma once

#include "FileListServices.h"
#include "RecordListModel.h"
#include "shared/ScanJob.h"
#include "SimilarPhotoGroupItem.h"
#include "file-tools/SimilarPhotosFinder.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace zelvix {

/// What the similar-photos screen works with. Unset members take the real ones: the default
/// folders' finder at 3 seconds, the shared thread pool, the poof sound, and those of
/// `FileListServices` (its folder dialog and home stay unused here).
struct SimilarPhotosServices : FileListServices
{
    using Groups = std::vector<SimilarPhotoGroup>;
    /// A scan's series and the shots whose picture can be shown: a file the image reader
    /// cannot read gets the placeholder at once instead of a failed load.
    struct Scan
    {
        Groups groups;
        /// The ids of the shots whose pictures can be shown.
        QSet<QString> pictures;
    };
    std::function<Groups()> scan;
    /// Whether the picture of a file can be shown; asked on the scanning thread.
    std::function<bool(const QString& path)> canShowPicture;
    std::function<QFuture<Scan>(std::function<Scan()>)> runScan;
    std::function<QFuture<SimilarPhotosFinder::Removal>(std::function<SimilarPhotosFinder::Removal()>)>
        runRemoval;
    std::function<void()> playPoofSound;

    SimilarPhotosServices completed() const;
};

/// The state of one similar-photos screen: the series of the last scan with the user's
/// selection, the move of the selected shots after a confirmation, then a new scan and what
/// the move freed. Handlers taking indexes check them against the current groups, which a
/// finishing scan may have replaced. Main thread.
class SimilarPhotosScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY groupsChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool showConfirmTrash READ showConfirmTrash NOTIFY showConfirmTrashChanged)
    Q_PROPERTY(bool showsTrashButton READ showsTrashButton NOTIFY selectionChanged)
    Q_PROPERTY(QString trashButtonText READ trashButtonText NOTIFY selectionChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY selectionChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY selectionChanged)
    /// One `SimilarPhotoGroupItem` row per series.
    Q_PROPERTY(zelvix::RecordListModel* groupRows READ groupList CONSTANT)

public:
    explicit SimilarPhotosScreenModel(QObject* parent = nullptr);
    void setServices(const SimilarPhotosServices& services);

    /// A scan or a move runs.
    bool isLoading() const { return m_scan.isRunning(); }
    bool hasGroups() const { return !m_groups.empty(); }
    QString statusMessage() const { return m_statusMessage; }
    bool showConfirmTrash() const { return m_showConfirmTrash; }
    bool showsTrashButton() const;
    QString trashButtonText() const;
    QString summaryText() const;
    QString confirmationMessage() const;
    std::vector<SimilarPhotoGroupItem> groupRows() const { return m_groupRows.rows(); }
    RecordListModel* groupList() { return &m_groupRows; }
    const std::vector<SimilarPhotoGroup>& groups() const { return m_groups; }

    Q_INVOKABLE void scanPhotos();
    Q_INVOKABLE void requestTrash();
    Q_INVOKABLE void cancelTrash();
    /// Moves the selected shots, plays the sound, rescans and then tells what was freed.
    Q_INVOKABLE void trashSelected();
    Q_INVOKABLE void toggleGroupSelection(int groupIndex);
    Q_INVOKABLE void toggleItemSelection(int groupIndex, int itemIndex);
    /// The actions on the shot of row id `id` (an item's "id"), on its walked bytes.
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void reveal(const QString& id);

signals:
    void loadingChanged();
    void groupsChanged();
    void statusMessageChanged();
    void showConfirmTrashChanged();
    /// The shots selected for the Trash, or the series, changed.
    void selectionChanged();

private:
    /// The listed shot of row id `id`; null when none is listed.
    const SimilarPhotoItem* itemWithId(const QString& id) const;
    /// Brings the rows up to date with the series and their selection.
    void refreshRows();
    void setShowConfirmTrash(bool show);

    SimilarPhotosServices m_services;
    std::vector<SimilarPhotoGroup> m_groups;
    QSet<QString> m_pictures;
    /// Overlapping work races: the last scan to finish decides the groups, and the first
    /// already ends the loading view.
    ScanJob m_scan{this, {}, ScanJob::Overlap::lastFinishDecides};
    QString m_statusMessage;
    bool m_showConfirmTrash = false;
    RecordList<SimilarPhotoGroupItem> m_groupRows{this};
};

} // namespace zelvix
