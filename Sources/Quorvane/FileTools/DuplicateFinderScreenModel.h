#pragma once

#include "CategoryPillRow.h"
#include "file-tools/DuplicateAutoSelectRule.h"
#include "DuplicateCopyChoice.h"
#include "DuplicateFinderPresenter.h"
#include "DuplicateFinderServices.h"
#include "DuplicateGroupItem.h"
#include "DuplicateRemoval.h"
#include "DuplicateRuleEntry.h"
#include "FileCategory.h"
#include "FileCategoryPill.h"
#include "RecordListModel.h"
#include "file-tools/ScanFolderChoice.h"
#include "shared/ScanJob.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

/// The state of one duplicate finder screen and what it shows, in the interface language:
/// the scan of the default folders or of one chosen folder, the category and search filters,
/// the file kept in each group, and the removal of the others after a confirmation. Each
/// screen starts afresh; a scan or removal still running when the screen goes writes nothing.
/// Main thread.
class DuplicateFinderScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY scanStateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY scanStateChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY progressChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY groupsChanged)
    /// "2 / 5"; empty while no counter shows.
    Q_PROPERTY(QString counterText READ counterText NOTIFY shownGroupsChanged)
    /// The chosen folder's last component; empty for the default folders.
    Q_PROPERTY(QString customFolderName READ customFolderName NOTIFY folderChanged)
    Q_PROPERTY(bool hasCustomFolder READ hasCustomFolder NOTIFY folderChanged)
    Q_PROPERTY(zelvix::FileCategories::FileCategory selectedCategory READ selectedCategory WRITE
                   selectCategory NOTIFY categoriesChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(bool showsCategoryBar READ showsCategoryBar NOTIFY categoriesChanged)
    Q_PROPERTY(QList<zelvix::CategoryPillRow> categoryRows READ categoryRowList NOTIFY categoriesChanged)
    /// One `DuplicateGroupItem` row per shown group.
    Q_PROPERTY(zelvix::RecordListModel* groupRows READ groupList CONSTANT)
    Q_PROPERTY(QString wastedText READ wastedText NOTIFY groupsChanged)
    /// The rule that picks the copies, the file kept in a group and a file's buttons.
    Q_PROPERTY(zelvix::DuplicateCopyChoice* copies READ copies CONSTANT)
    /// Moving the copies to the Trash: the confirmation and the last result.
    Q_PROPERTY(zelvix::DuplicateRemoval* removal READ removal CONSTANT)

public:
    explicit DuplicateFinderScreenModel(QObject* parent = nullptr);
    /// Replaces the services (tests); call before anything starts.
    void setServices(const DuplicateFinderServices& services);

    bool isScanning() const { return m_scan.isRunning(); }
    bool hasScanned() const { return m_hasScanned; }
    double scanProgress() const { return m_scan.progress(); }
    bool hasGroups() const { return !m_groups.empty(); }
    QString counterText() const;
    QString customFolderName() const { return m_folder.name(); }
    bool hasCustomFolder() const { return m_folder.isCustom(); }
    FileCategory selectedCategory() const { return m_category; }
    QString searchQuery() const { return m_searchQuery; }
    DuplicateAutoSelectRule selectedRule() const { return m_rule; }
    QString selectedRuleTitle() const;
    std::vector<DuplicateRuleEntry> rules() const;
    QList<DuplicateRuleEntry> ruleList() const;
    bool showsCategoryBar() const;
    std::vector<std::vector<FileCategoryPill>> categoryRows() const;
    QList<CategoryPillRow> categoryRowList() const;
    /// The shown groups' rows.
    std::vector<DuplicateGroupItem> groupRows() const { return m_groupRows.rows(); }
    RecordListModel* groupList() { return &m_groupRows; }
    QString wastedText() const;
    QString resultText() const { return m_resultText; }
    bool isConfirmingRemoval() const { return m_isConfirming; }
    QString confirmationMessage() const;
    QStringList confirmationPaths() const;

    const std::vector<DuplicateGroup>& groups() const { return m_groups; }
    const DuplicateFinderPresenter::KeepSelections& keepSelections() const { return m_keep; }

    /// Scans the current folder choice; the last scan to finish decides what shows.
    Q_INVOKABLE void startScan();
    /// Asks for a folder and scans it; a cancelled panel changes nothing.
    Q_INVOKABLE void chooseCustomFolder();
    /// Back to the default folders; rescans when a scan has finished before.
    Q_INVOKABLE void clearCustomFolder();
    /// Shows the groups of `category`; a number that is no kind changes nothing.
    Q_INVOKABLE void selectCategory(zelvix::FileCategories::FileCategory category);
    Q_INVOKABLE void setSearchQuery(const QString& query);
    /// Makes `rule` the menu's choice and applies it; a number that is no rule changes nothing.
    void chooseRule(zelvix::DuplicateAutoSelectRules::DuplicateAutoSelectRule rule);
    /// Applies the menu's rule again, undoing clicks.
    void selectCopies();
    /// Keeps `fileId` in its group; every other file there becomes a copy.
    void keepFile(const QString& groupId, const QString& fileId);
    /// Asks before removing: the confirmation names every copy of every group.
    void requestRemoval();
    void cancelRemoval();
    /// Moves the copies to the Trash; what could not move stays listed.
    void confirmRemoval();
    void reveal(const QString& id);
    void open(const QString& id);
    void preview(const QString& id);

    DuplicateCopyChoice* copies() const { return m_copies; }

    DuplicateRemoval* removal() const { return m_removal; }

signals:
    void scanStateChanged();
    void progressChanged();
    /// The groups found (or left after a removal) changed.
    void groupsChanged();
    /// Which groups show changed (the counter).
    void shownGroupsChanged();
    void folderChanged();
    void categoriesChanged();
    void searchQueryChanged();
    void ruleChanged();
    void resultTextChanged();
    void confirmingChanged();
    /// The files a removal would take changed.
    void removalListChanged();

private:
    std::vector<DuplicateGroup> shownGroups() const;
    /// Brings the rows up to date with the groups, the filters and the kept files.
    void refreshRows();
    /// After the groups themselves changed.
    void groupsReplaced();
    void setConfirming(bool confirming);
    /// The listed file of row id `id`; null when none is listed.
    const DuplicateFile* fileWithId(const QString& id) const;

    DuplicateFinderServices m_services;
    std::vector<DuplicateGroup> m_groups;
    DuplicateFinderPresenter::KeepSelections m_keep;
    /// Overlapping scans race: each result is shown as it arrives.
    ScanJob m_scan{this, [this] { emit progressChanged(); }, ScanJob::Overlap::lastFinishDecides};
    bool m_hasScanned = false;
    FileCategory m_category = FileCategory::all;
    QString m_searchQuery;
    DuplicateAutoSelectRule m_rule = DuplicateAutoSelectRule::keepOldest;
    QString m_resultText;
    ScanFolderChoice m_folder;
    bool m_isConfirming = false;
    RecordList<DuplicateGroupItem> m_groupRows{this};
    DuplicateCopyChoice* m_copies;
    DuplicateRemoval* m_removal;
};

} // namespace zelvix
