#include "DuplicateFinderScreenModel.h"

#include "FinishedResult.h"
#include "FileRevealer.h"
#include "HomeAbbreviation.h"
#include "Text.h"
#include "TrashService.h"

#include <QVariantMap>

namespace zelvix {

namespace P = DuplicateFinderPresenter;

DuplicateFinderScreenModel::DuplicateFinderScreenModel(QObject* parent)
    : QObject(parent), m_services(DuplicateFinderServices().completed())
{
}

void DuplicateFinderScreenModel::setServices(const DuplicateFinderServices& services)
{
    m_services = services.completed();
    emit changed();
}

QString DuplicateFinderScreenModel::counterText() const
{
    if (!m_hasScanned || m_groups.empty())
        return {};
    return P::counterText(shownGroups().size(), m_groups.size());
}

QString DuplicateFinderScreenModel::selectedCategory() const
{
    return FileCategories::rawValue(m_category);
}

QString DuplicateFinderScreenModel::selectedRule() const
{
    return DuplicateAutoSelectRules::rawValue(m_rule);
}

QString DuplicateFinderScreenModel::selectedRuleTitle() const
{
    return DuplicateAutoSelectRules::title(m_rule);
}

QVariantList DuplicateFinderScreenModel::rules() const
{
    QVariantList out;
    for (DuplicateAutoSelectRule rule : DuplicateAutoSelectRules::allCases) {
        out.append(QVariantMap{{QStringLiteral("rule"), DuplicateAutoSelectRules::rawValue(rule)},
                               {QStringLiteral("title"), DuplicateAutoSelectRules::title(rule)},
                               {QStringLiteral("selected"), rule == m_rule}});
    }
    return out;
}

bool DuplicateFinderScreenModel::showsCategoryBar() const
{
    return P::showsCategoryBar(P::availableCategories(m_groups));
}

QVariantList DuplicateFinderScreenModel::categoryRows() const
{
    return P::categoryPillRows(P::availableCategories(m_groups), m_category);
}

QVariantList DuplicateFinderScreenModel::groupRows() const
{
    QVariantList out;
    for (const DuplicateGroup& group : shownGroups()) {
        const QString kept = P::keptFileId(group, m_keep);
        QVariantList files;
        for (const DuplicateFile& file : group.files) {
            files.append(
                QVariantMap{{QStringLiteral("id"), file.id},
                            {QStringLiteral("displayPath"), abbreviatingHome(file.path(), m_services.home)},
                            {QStringLiteral("kept"), file.id == kept}});
        }
        const std::int64_t oneCopy = group.files.empty() ? 0 : group.files.front().sizeBytes;
        out.append(QVariantMap{
            {QStringLiteral("id"), group.id},
            {QStringLiteral("symbol"), FileCategories::symbol(group.category())},
            {QStringLiteral("sizeText"), P::bytesText(oneCopy)},
            {QStringLiteral("countText"), t(LocalizedKey::duplicatesFilesCount, int(group.files.size()))},
            {QStringLiteral("files"), files}});
    }
    return out;
}

QString DuplicateFinderScreenModel::wastedText() const
{
    return P::wastedText(P::totalWastedBytes(m_groups));
}

QString DuplicateFinderScreenModel::confirmationMessage() const
{
    std::int64_t total = 0;
    for (const DuplicateFile& file : P::removalList(m_groups, m_keep))
        total += file.sizeBytes;
    return t(LocalizedKey::diskScanConfirmMessage, P::bytesText(total));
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
    m_hasScanned = false;
    m_resultText.clear();
    emit changed();

    const std::optional<QString> folder = m_folder.folder();
    const auto scan = m_services.scan;
    auto future = m_services.runScan([scan, folder, progress] { return scan(folder, progress); });
    m_scan.deliver(future, [this](DuplicateFinderServices::Groups groups) {
        m_groups = std::move(groups);
        m_keep.clear();
        m_hasScanned = true;
        // Fresh choices keep the oldest file, whatever the menu shows.
        P::applyRule(DuplicateAutoSelectRule::keepOldest, m_groups, m_keep);
        emit changed();
    });
}

void DuplicateFinderScreenModel::chooseCustomFolder()
{
    if (!m_folder.choose(m_services.pickFolder))
        return;
    emit changed();
    startScan();
}

void DuplicateFinderScreenModel::clearCustomFolder()
{
    m_folder.clear();
    emit changed();
    if (m_hasScanned)
        startScan();
}

void DuplicateFinderScreenModel::selectCategory(const QString& category)
{
    const auto chosen = FileCategories::fromRawValue(category);
    if (!chosen || *chosen == m_category)
        return;
    m_category = *chosen;
    emit changed();
}

void DuplicateFinderScreenModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    emit changed();
}

void DuplicateFinderScreenModel::chooseRule(const QString& rule)
{
    const auto chosen = DuplicateAutoSelectRules::fromRawValue(rule);
    if (!chosen)
        return;
    m_rule = *chosen;
    selectCopies();
}

void DuplicateFinderScreenModel::selectCopies()
{
    P::applyRule(m_rule, m_groups, m_keep);
    emit changed();
}

void DuplicateFinderScreenModel::keepFile(const QString& groupId, const QString& fileId)
{
    m_keep.insert(groupId, fileId);
    emit changed();
}

void DuplicateFinderScreenModel::requestRemoval()
{
    if (P::removalList(m_groups, m_keep).empty())
        return;
    m_isConfirming = true;
    emit changed();
}

void DuplicateFinderScreenModel::cancelRemoval()
{
    m_isConfirming = false;
    emit changed();
}

void DuplicateFinderScreenModel::confirmRemoval()
{
    m_isConfirming = false;
    emit changed();
    const std::vector<DuplicateFile> copies = P::removalList(m_groups, m_keep);
    platform::TrashService* trash = &m_services.trashService();
    auto future =
        m_services.runRemoval([copies, trash] { return DuplicateFileFinder::trash(copies, *trash); });
    // A broken runner hands back an empty removal: nothing is counted or taken off the list.
    whenResult(future, this, [this](DuplicateFileFinder::Removal removal) {
        m_resultText = P::freedText(removal.freedBytes);
        m_groups = P::withoutMoved(m_groups, removal.moved);
        if (m_groups.empty())
            m_keep.clear();
        emit changed();
    });
}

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
