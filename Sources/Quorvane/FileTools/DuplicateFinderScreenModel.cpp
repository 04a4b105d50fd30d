/*
 * Keeps the groups found by the last delivered scan, together with the file kept in each, and
 * derives from these two what the screen shows and what a removal takes. The category and search
 * text narrow only the rows and the counter; rules and removals work on every group, shown or not.
 * Scans and removals run through the services' runners, and their results come back in callbacks
 * that replace the groups. State is changed first, rows are rebuilt next and the other signals
 * follow, so listeners read the new values.
 */
#include "DuplicateFinderScreenModel.h"

#include "shared/EnumCases.h"
#include "FileRevealer.h"
#include "shared/FinishedResult.h"
#include "file-tools/HomeAbbreviation.h"
#include "shared/LanguageFollow.h"
#include "texts/Text.h"
#include "TrashService.h"

namespace zelvix {

namespace P = DuplicateFinderPresenter;

DuplicateFinderScreenModel::DuplicateFinderScreenModel(QObject* parent)
    : QObject(parent), m_services(DuplicateFinderServices().completed()), m_copies(new DuplicateCopyChoice(*this)),
      m_removal(new DuplicateRemoval(*this))
{
    // The rows hold finished texts, so a language change has to rebuild them.
    followLanguage(this, [this] { refreshRows(); });
}

void DuplicateFinderScreenModel::setServices(const DuplicateFinderServices& services)
{
    // Filling the gaps here lets the rest of the class call each service function without checking
    // that it is set. The rows are rebuilt because their paths are shortened with the new home
    // folder.
    m_services = services.completed();
    refreshRows();
}

QString DuplicateFinderScreenModel::counterText() const
{
    // A starting scan resets the flag, so the counter also disappears while a rescan runs, even
    // though the earlier groups are still held.
    if (!m_hasScanned || m_groups.empty())
        return {};
    return P::counterText(shownGroups().size(), m_groups.size());
}

QString DuplicateFinderScreenModel::selectedRuleTitle() const
{
    return DuplicateAutoSelectRules::title(m_rule);
}

std::vector<DuplicateRuleEntry> DuplicateFinderScreenModel::rules() const
{
    std::vector<DuplicateRuleEntry> out;
    for (DuplicateAutoSelectRule rule : DuplicateAutoSelectRules::allCases)
        out.push_back({rule, DuplicateAutoSelectRules::rawValue(rule), DuplicateAutoSelectRules::title(rule),
                       rule == m_rule});
    return out;
}

QList<DuplicateRuleEntry> DuplicateFinderScreenModel::ruleList() const
{
    const std::vector<DuplicateRuleEntry> entries = rules();
    return {entries.begin(), entries.end()};
}

bool DuplicateFinderScreenModel::showsCategoryBar() const
{
    // Availability is worked out from all groups rather than the shown ones, so choosing one
    // category does not take the others off the bar.
    return P::showsCategoryBar(P::availableCategories(m_groups));
}

std::vector<std::vector<FileCategoryPill>> DuplicateFinderScreenModel::categoryRows() const
{
    return P::categoryPills(P::availableCategories(m_groups), m_category);
}

QList<CategoryPillRow> DuplicateFinderScreenModel::categoryRowList() const
{
    return P::categoryPillRows(categoryRows());
}

void DuplicateFinderScreenModel::refreshRows()
{
    m_groupRows.setRows(P::groupItems(shownGroups(), m_keep, m_services.home));
    emit shownGroupsChanged();
}

void DuplicateFinderScreenModel::groupsReplaced()
{
    refreshRows();
    emit groupsChanged();
    emit categoriesChanged();
    emit removalListChanged();
}

void DuplicateFinderScreenModel::setConfirming(bool confirming)
{
    if (confirming == m_isConfirming)
        return;
    m_isConfirming = confirming;
    emit confirmingChanged();
}

QString DuplicateFinderScreenModel::wastedText() const
{
    return P::wastedText(P::totalWastedBytes(m_groups));
}

QString DuplicateFinderScreenModel::confirmationMessage() const
{
    std::int64_t total = 0;
    // The sum covers the copies in groups that the filters hide, because those would be moved as
    // well. With two groups of three 10-byte files and one kept in each, the total is 40 bytes.
    for (const DuplicateFile& file : P::removalList(m_groups, m_keep))
        total += file.sizeBytes;
    return t("diskScanConfirmMessage"_key, P::bytesText(total));
}

QStringList DuplicateFinderScreenModel::confirmationPaths() const
{
    QStringList out;
    for (const DuplicateFile& file : P::removalList(m_groups, m_keep))
        out.append(abbreviatingHome(file.path(), m_services.home));
    return out;
}

std::vector<DuplicateGroup> DuplicateFinderScreenModel::shownGroups() const
{
    return P::filteredGroups(m_groups, m_category, m_searchQuery);
}

void DuplicateFinderScreenModel::startScan()
{
    const DuplicateFileFinder::Progress progress = m_scan.begin();
    // The earlier groups and kept files stay in place until the new result arrives; only the
    // finished flag and the last removal's text are reset here.
    m_hasScanned = false;
    m_resultText.clear();
    emit scanStateChanged();
    emit resultTextChanged();
    emit shownGroupsChanged();

    const std::optional<QString> folder = m_folder.folder();
    // The work gets its own copies of the scan function and the folder, so it reads nothing from
    // this object while it runs, and a later change of folder does not affect it.
    const auto scan = m_services.scan;
    auto future = m_services.runScan([scan, folder, progress] { return scan(folder, progress); });
    m_scan.deliver(future, [this](DuplicateFinderServices::Groups groups) {
        m_groups = std::move(groups);
        // Choices made for the previous groups must not carry over to the new ones, so they are
        // dropped before the rule picks again.
        m_keep.clear();
        m_hasScanned = true;
        // Fresh choices keep the oldest file, whatever the menu shows.
        P::applyRule(DuplicateAutoSelectRule::keepOldest, m_groups, m_keep);
        emit scanStateChanged();
        groupsReplaced();
    });
}

void DuplicateFinderScreenModel::chooseCustomFolder()
{
    if (!m_folder.choose(m_services.pickFolder))
        return;
    emit folderChanged();
    startScan();
}

void DuplicateFinderScreenModel::clearCustomFolder()
{
    m_folder.clear();
    emit folderChanged();
    if (m_hasScanned)
        startScan();
}

void DuplicateFinderScreenModel::selectCategory(FileCategory category)
{
    if (!takeCase(m_category, category, FileCategories::allCases))
        return;
    refreshRows();
    emit categoriesChanged();
}

void DuplicateFinderScreenModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    refreshRows();
    emit searchQueryChanged();
}

void DuplicateFinderScreenModel::chooseRule(DuplicateAutoSelectRule rule)
{
    // Choosing the rule that is already set is not filtered out: it applies the rule again and so
    // undoes single choices.
    if (!isCase(DuplicateAutoSelectRules::allCases, rule))
        return;
    m_rule = rule;
    emit ruleChanged();
    selectCopies();
}

void DuplicateFinderScreenModel::selectCopies()
{
    P::applyRule(m_rule, m_groups, m_keep);
    refreshRows();
    emit removalListChanged();
}

void DuplicateFinderScreenModel::keepFile(const QString& groupId, const QString& fileId)
{
    // The menu's rule stays as it is; a single choice lasts until a rule is applied again or a
    // scan delivers new groups.
    m_keep.insert(groupId, fileId);
    refreshRows();
    emit removalListChanged();
}

void DuplicateFinderScreenModel::requestRemoval()
{
    // With no copies to take, the confirmation never opens.
    if (P::removalList(m_groups, m_keep).empty())
        return;
    setConfirming(true);
}

void DuplicateFinderScreenModel::cancelRemoval()
{
    setConfirming(false);
}

void DuplicateFinderScreenModel::confirmRemoval()
{
    setConfirming(false);
    // The list is fixed at this moment, so a file kept after confirming does not change what the
    // running removal takes. Only the address of the Trash service is captured, so the service has
    // to outlive the work.
    const std::vector<DuplicateFile> copies = P::removalList(m_groups, m_keep);
    platform::TrashService* trash = &m_services.trashService();
    auto future =
        m_services.runRemoval([copies, trash] { return DuplicateFileFinder::trash(copies, *trash); });
    // A broken runner hands back an empty removal: nothing is counted or taken off the list.
    whenResult(future, this, [this](DuplicateFileFinder::Removal removal) {
        m_resultText = P::freedText(removal.freedBytes);
        // Only files reported as moved leave the list, and they are taken from the groups held
        // now, which a scan may have replaced in the meantime.
        m_groups = P::withoutMoved(m_groups, removal.moved);
        if (m_groups.empty())
            m_keep.clear();
        emit resultTextChanged();
        groupsReplaced();
    });
}

// The pointer leads into the held groups, so use it at once and don't store it: replacing the
// groups invalidates it.
const DuplicateFile* DuplicateFinderScreenModel::fileWithId(const QString& id) const
{
    for (const DuplicateGroup& group : m_groups) {
        for (const DuplicateFile& file : group.files) {
            if (file.id == id)
                return &file;
        }
    }
    return nullptr;
}

void DuplicateFinderScreenModel::reveal(const QString& id)
{
    // An id that is no longer listed, such as one from a row whose file has just been removed, is
    // ignored.
    if (const DuplicateFile* file = fileWithId(id))
        m_services.fileRevealer().revealNative(file->location());
}

void DuplicateFinderScreenModel::open(const QString& id)
{
    if (const DuplicateFile* file = fileWithId(id))
        m_services.open(file->location());
}

void DuplicateFinderScreenModel::preview(const QString& id)
{
    if (const DuplicateFile* file = fileWithId(id))
        m_services.fileRevealer().previewNative(file->location());
}

} // namespace zelvix
