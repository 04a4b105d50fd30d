#pragma once

#include "CategoryPillRow.h"
#include "FileCategory.h"
#include "FinderFilterPill.h"
#include "LargeFileAgePill.h"
#include "LargeFileItem.h"
#include "LargeFileFinderPresenter.h"
#include "LargeFileFinderServices.h"
#include "LargeFileSelection.h"
#include "LargeFileSortPill.h"
#include "LargeFileTrash.h"
#include "file-tools/ScanFolderChoice.h"
#include "RecordListModel.h"
#include "shared/ScanJob.h"
#include "shared/SelectionModel.h"

#include <QCollator>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace zelvix {

/// The state of one large-file screen and what it shows: the folder and threshold choice,
/// the scan, the category, age, search and sort of the list, the selection and its move to
/// the Trash after a confirmation. Each screen starts afresh; a scan or move still running
/// when the screen goes writes nothing. Main thread.
class LargeFileFinderScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY scanStateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY scanStateChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY progressChanged)
    Q_PROPERTY(bool hasFiles READ hasFiles NOTIFY filesChanged)
    /// "12 / 40"; empty while no counter shows.
    Q_PROPERTY(QString counterText READ counterText NOTIFY shownFilesChanged)
    Q_PROPERTY(QString customFolderName READ customFolderName NOTIFY folderChanged)
    Q_PROPERTY(bool hasCustomFolder READ hasCustomFolder NOTIFY folderChanged)
    /// One `FinderFilterPill` per threshold.
    Q_PROPERTY(QList<zelvix::FinderFilterPill> thresholds READ thresholdList NOTIFY thresholdChanged)
    Q_PROPERTY(zelvix::FileCategories::FileCategory selectedCategory READ selectedCategory WRITE
                   selectCategory NOTIFY categoriesChanged)
    Q_PROPERTY(bool showsCategoryBar READ showsCategoryBar NOTIFY categoriesChanged)
    Q_PROPERTY(QList<zelvix::CategoryPillRow> categoryRows READ categoryRows NOTIFY categoriesChanged)
    /// One `LargeFileAgePill` per age.
    Q_PROPERTY(QList<zelvix::LargeFileAgePill> ageFilters READ ageFilterList NOTIFY ageChanged)
    /// One `LargeFileSortPill` per sort order.
    Q_PROPERTY(QList<zelvix::LargeFileSortPill> sortModes READ sortModeList NOTIFY sortModeChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    /// One `LargeFileItem` row per shown file.
    Q_PROPERTY(zelvix::RecordListModel* fileRows READ fileList CONSTANT)
    /// The selection of the list and a listed file's buttons.
    Q_PROPERTY(zelvix::LargeFileSelection* selection READ selection CONSTANT)
    /// Moving the selection to the Trash: the confirmation and the last result.
    Q_PROPERTY(zelvix::LargeFileTrash* trash READ trash CONSTANT)

public:
    explicit LargeFileFinderScreenModel(QObject* parent = nullptr);
    /// Replaces the services (tests); call before anything starts.
    void setServices(const LargeFileFinderServices& services);

    bool isScanning() const { return m_scan.isRunning(); }
    bool hasScanned() const { return m_hasScanned; }
    double scanProgress() const { return m_scan.progress(); }
    bool hasFiles() const { return !m_files.empty(); }
    QString counterText() const;
    QString customFolderName() const { return m_folder.name(); }
    bool hasCustomFolder() const { return m_folder.isCustom(); }
    std::vector<FinderFilterPill> thresholds() const;
    QList<FinderFilterPill> thresholdList() const;
    FileCategory selectedCategory() const { return m_category; }
    bool showsCategoryBar() const;
    QList<CategoryPillRow> categoryRows() const;
    std::vector<LargeFileAgePill> ageFilters() const;
    QList<LargeFileAgePill> ageFilterList() const;
    std::vector<LargeFileSortPill> sortModes() const;
    QList<LargeFileSortPill> sortModeList() const;
    QString searchQuery() const { return m_searchQuery; }
    /// The shown files' rows.
    std::vector<LargeFileItem> fileRows() const { return m_fileRows.rows(); }
    RecordListModel* fileList() { return &m_fileRows; }
    QString summaryText() const;
    bool showsSelectAll() const { return !filteredFiles().empty(); }
    QString selectAllTitle() const;
    bool hasSelection() const { return !m_selection.isEmpty(); }
    QString resultText() const { return m_resultText; }
    bool isConfirmingTrash() const { return m_isConfirming; }
    QString confirmationMessage() const;
    QStringList confirmationPaths() const;

    const std::vector<LargeFile>& files() const { return m_files; }
    const QSet<QString>& selectedIDs() const { return m_selection.ids(); }
    std::int64_t minSizeBytes() const { return m_minSizeBytes; }
    /// The shown files in their order.
    std::vector<LargeFile> filteredFiles() const;
    std::int64_t selectedReclaimableBytes() const;

    /// Scans with the current threshold and folder; the last scan to finish decides.
    Q_INVOKABLE void startScan();
    Q_INVOKABLE void chooseCustomFolder();
    /// Back to the default folders; rescans when a scan has finished before.
    Q_INVOKABLE void clearCustomFolder();
    /// Picks the threshold pill at `index`; rescans when a scan has finished before.
    Q_INVOKABLE void chooseThreshold(int index);
    /// Shows the files of `category`; a number that is no kind changes nothing.
    Q_INVOKABLE void selectCategory(zelvix::FileCategories::FileCategory category);
    /// Shows the files at least `age` old; a number that is no age changes nothing.
    Q_INVOKABLE void selectAge(zelvix::LargeFileAgeFilters::LargeFileAgeFilter age);
    /// Orders the list by `mode`; a number that is no order changes nothing.
    Q_INVOKABLE void selectSortMode(zelvix::LargeFileSortModes::LargeFileSortMode mode);
    Q_INVOKABLE void setSearchQuery(const QString& query);
    void toggleSelection(const QString& id);
    /// Adds the shown files undated or a year old or more.
    void selectOlderThanYear();
    /// Adds the shown archives and installers.
    void selectArchives();
    /// Selects every shown file, or deselects them when all are selected.
    void toggleSelectAll();
    /// Asks before moving: the confirmation names every selected file.
    void requestTrash();
    void cancelTrash();
    /// Moves the selected files; what could not move stays listed and selected.
    void confirmTrash();
    /// The actions on the shown file of row id `id` (a row's "id"), on its walked bytes.
    void reveal(const QString& id);
    void open(const QString& id);
    void preview(const QString& id);

    LargeFileSelection* selection() const { return m_selectionFace; }

    LargeFileTrash* trash() const { return m_trash; }

signals:
    void scanStateChanged();
    void progressChanged();
    /// The files found (or left after a move) changed.
    void filesChanged();
    /// Which files show changed.
    void shownFilesChanged();
    /// What is selected, or what of it shows, changed.
    void selectionChanged();
    void folderChanged();
    void thresholdChanged();
    void categoriesChanged();
    void ageChanged();
    void sortModeChanged();
    void searchQueryChanged();
    void resultTextChanged();
    void confirmingChanged();

private:
    /// The listed file of row id `id`; null when none is listed.
    const LargeFile* fileWithId(const QString& id) const;
    /// Brings the rows up to date with the files, the filters and the selection.
    void refreshRows();
    void setConfirming(bool confirming);

    LargeFileFinderServices m_services;
    QCollator m_collator;
    std::vector<LargeFile> m_files;
    /// Overlapping scans race: each result is shown as it arrives.
    ScanJob m_scan{this, [this] { emit progressChanged(); }, ScanJob::Overlap::lastFinishDecides};
    bool m_hasScanned = false;
    FileCategory m_category = FileCategory::all;
    LargeFileAgeFilter m_age = LargeFileAgeFilter::all;
    SelectionModel m_selection;
    QString m_resultText;
    LargeFileSortMode m_sortMode = LargeFileSortMode::size;
    std::int64_t m_minSizeBytes = LargeFileFinderPresenter::kDefaultThreshold;
    ScanFolderChoice m_folder;
    QString m_searchQuery;
    bool m_isConfirming = false;
    RecordList<LargeFileItem> m_fileRows{this};
    LargeFileSelection* m_selectionFace;
    LargeFileTrash* m_trash;
};

} // namespace zelvix
