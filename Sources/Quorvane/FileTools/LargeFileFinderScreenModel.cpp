#include "LargeFileFinderScreenModel.h"

#include "FinishedResult.h"
#include "DateFormat.h"
#include "DuplicateFinderPresenter.h"
#include "FileRevealer.h"
#include "HomeAbbreviation.h"
#include "Text.h"
#include "TrashService.h"

#include <QDateTime>
#include <QVariantMap>

#include <algorithm>

namespace zelvix {

namespace P = LargeFileFinderPresenter;

LargeFileFinderScreenModel::LargeFileFinderScreenModel(QObject* parent)
    : QObject(parent), m_services(LargeFileFinderServices().completed()),
      m_collator(P::nameCollator(QLocale()))
{
}

void LargeFileFinderScreenModel::setServices(const LargeFileFinderServices& services)
{
    m_services = services.completed();
    emit changed();
}

std::vector<LargeFile> LargeFileFinderScreenModel::filteredFiles() const
{
    return P::filteredFiles(m_files, m_category, m_age, m_searchQuery, m_sortMode, m_services.now(),
                            m_collator);
}

std::int64_t LargeFileFinderScreenModel::selectedReclaimableBytes() const
{
    return P::selectedReclaimableBytes(m_files, m_selection.ids());
}

QString LargeFileFinderScreenModel::counterText() const
{
    if (!m_hasScanned || m_files.empty())
        return {};
    return DuplicateFinderPresenter::counterText(filteredFiles().size(), m_files.size());
}

QVariantList LargeFileFinderScreenModel::thresholds() const
{
    QVariantList out;
    for (std::int64_t bytes : P::kThresholds) {
        out.append(QVariantMap{{QStringLiteral("label"), P::formatThreshold(bytes)},
                               {QStringLiteral("selected"), bytes == m_minSizeBytes}});
    }
    return out;
}

bool LargeFileFinderScreenModel::showsCategoryBar() const
{
    return DuplicateFinderPresenter::showsCategoryBar(P::availableCategories(m_files));
}

QVariantList LargeFileFinderScreenModel::categoryRows() const
{
    return DuplicateFinderPresenter::categoryPillRows(
        DuplicateFinderPresenter::categoryPills(P::availableCategories(m_files), m_category));
}

QVariantList LargeFileFinderScreenModel::ageFilters() const
{
    QVariantList out;
    for (LargeFileAgeFilter age : LargeFileAgeFilters::allCases) {
        out.append(QVariantMap{{QStringLiteral("age"), LargeFileAgeFilters::label(age)},
                               {QStringLiteral("selected"), age == m_age}});
    }
    return out;
}

QVariantList LargeFileFinderScreenModel::sortModes() const
{
    const std::pair<LargeFileSortMode, LocalizedKey> pills[] = {
        {LargeFileSortMode::size, LocalizedKey::sortBySize},
        {LargeFileSortMode::date, LocalizedKey::sortByDate},
        {LargeFileSortMode::name, LocalizedKey::sortByName}};
    QVariantList out;
    for (const auto& [mode, title] : pills) {
        out.append(QVariantMap{{QStringLiteral("mode"), P::rawValue(mode)},
                               {QStringLiteral("title"), t(title)},
                               {QStringLiteral("selected"), mode == m_sortMode}});
    }
    return out;
}

QVariantList LargeFileFinderScreenModel::fileRows() const
{
    QVariantList out;
    for (const LargeFile& file : filteredFiles()) {
        QString dateText;
        if (const auto date = file.date()) {
            const QDateTime moment =
                QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(*date));
            dateText = platform::DateFormat::mediumDate(moment.date(), QLocale());
        }
        out.append(
            QVariantMap{{QStringLiteral("id"), file.id},
                        {QStringLiteral("name"), file.name()},
                        {QStringLiteral("symbol"), FileCategories::symbol(file.category)},
                        {QStringLiteral("sizeText"), DuplicateFinderPresenter::bytesText(file.sizeBytes)},
                        {QStringLiteral("dateText"), dateText},
                        {QStringLiteral("displayPath"), abbreviatingHome(file.path(), m_services.home)},
                        {QStringLiteral("selected"), m_selection.contains(file.id)}});
    }
    return out;
}

QString LargeFileFinderScreenModel::summaryText() const
{
    return P::summaryText(m_files, filteredFiles(), m_selection.ids());
}

QString LargeFileFinderScreenModel::selectAllTitle() const
{
    return t(P::allShownSelected(filteredFiles(), m_selection.ids()) ? LocalizedKey::uninstallerDeselectAll
                                                              : LocalizedKey::uninstallerSelectAll);
}

QString LargeFileFinderScreenModel::confirmationMessage() const
{
    return t(LocalizedKey::diskScanConfirmMessage,
             DuplicateFinderPresenter::bytesText(selectedReclaimableBytes()));
}

QStringList LargeFileFinderScreenModel::confirmationPaths() const
{
    QStringList out;
    for (const LargeFile& file : P::selectedFiles(m_files, m_selection.ids()))
        out.append(abbreviatingHome(file.path(), m_services.home));
    return out;
}

void LargeFileFinderScreenModel::startScan()
{
    const LargeFileFinder::Progress progress = m_scan.begin();
    m_hasScanned = false;
    m_resultText.clear();
    emit changed();

    const std::int64_t minSize = m_minSizeBytes;
    const std::optional<QString> folder = m_folder.folder();
    const auto scan = m_services.scan;
    m_scan.deliver(m_services.runScan([scan, minSize, folder, progress] { return scan(minSize, folder, progress); }),
                   [this](LargeFileFinderServices::Files files) {
                       m_files = std::move(files);
                       m_selection.clear();
                       m_hasScanned = true;
                       emit changed();
                   });
}

void LargeFileFinderScreenModel::chooseCustomFolder()
{
    if (!m_folder.choose(m_services.pickFolder))
        return;
    emit changed();
    startScan();
}

void LargeFileFinderScreenModel::clearCustomFolder()
{
    m_folder.clear();
    emit changed();
    if (m_hasScanned)
        startScan();
}

void LargeFileFinderScreenModel::chooseThreshold(int index)
{
    if (index < 0 || index >= int(P::kThresholds.size()))
        return;
    m_minSizeBytes = P::kThresholds[std::size_t(index)];
    emit changed();
    if (m_hasScanned)
        startScan();
}

void LargeFileFinderScreenModel::selectCategory(const QString& category)
{
    const auto chosen = FileCategories::fromRawValue(category);
    if (!chosen || *chosen == m_category)
        return;
    m_category = *chosen;
    emit changed();
}

void LargeFileFinderScreenModel::selectAge(const QString& age)
{
    for (LargeFileAgeFilter filter : LargeFileAgeFilters::allCases) {
        if (LargeFileAgeFilters::label(filter) == age && filter != m_age) {
            m_age = filter;
            emit changed();
        }
    }
}

void LargeFileFinderScreenModel::selectSortMode(const QString& mode)
{
    const auto chosen = P::sortModeFromRawValue(mode);
    if (!chosen || *chosen == m_sortMode)
        return;
    m_sortMode = *chosen;
    emit changed();
}

void LargeFileFinderScreenModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    emit changed();
}

void LargeFileFinderScreenModel::toggleSelection(const QString& id)
{
    m_selection.toggle(id);
    emit changed();
}

void LargeFileFinderScreenModel::selectOlderThanYear()
{
    m_selection.select(P::olderThanYearIds(filteredFiles(), m_services.now()));
    emit changed();
}

void LargeFileFinderScreenModel::selectArchives()
{
    m_selection.select(P::archiveIds(filteredFiles()));
    emit changed();
}

void LargeFileFinderScreenModel::toggleSelectAll()
{
    std::vector<QString> shown;
    for (const LargeFile& file : filteredFiles())
        shown.push_back(file.id);
    m_selection.toggleAll(shown);
    emit changed();
}

void LargeFileFinderScreenModel::requestTrash()
{
    if (P::selectedFiles(m_files, m_selection.ids()).empty())
        return;
    m_isConfirming = true;
    emit changed();
}

void LargeFileFinderScreenModel::cancelTrash()
{
    m_isConfirming = false;
    emit changed();
}

void LargeFileFinderScreenModel::confirmTrash()
{
    m_isConfirming = false;
    emit changed();
    const std::vector<LargeFile> chosen = P::selectedFiles(m_files, m_selection.ids());
    platform::TrashService* trash = &m_services.trashService();
    auto future = m_services.runRemoval([chosen, trash] { return LargeFileFinder::trash(chosen, *trash); });
    // A broken runner hands back an empty removal: nothing is counted or taken off the list.
    whenResult(future, this, [this](LargeFileFinder::Removal removal) {
        // One step: the list, the selection and the message change together.
        m_resultText = DuplicateFinderPresenter::freedText(removal.freedBytes);
        m_files = P::withoutTrashed(m_files, removal.trashedIDs);
        m_selection.deselect(removal.trashedIDs);
        emit changed();
    });
}

const LargeFile* LargeFileFinderScreenModel::fileWithId(const QString& id) const
{
    const auto found = std::find_if(m_files.cbegin(), m_files.cend(), [&id](const LargeFile& f) { return f.id == id; });
    return found == m_files.cend() ? nullptr : &*found;
}

void LargeFileFinderScreenModel::reveal(const QString& id)
{
    if (const LargeFile* file = fileWithId(id))
        m_services.fileRevealer().revealNative(file->location());
}

void LargeFileFinderScreenModel::open(const QString& id)
{
    if (const LargeFile* file = fileWithId(id))
        m_services.open(file->location());
}

void LargeFileFinderScreenModel::preview(const QString& id)
{
    if (const LargeFile* file = fileWithId(id))
        m_services.fileRevealer().previewNative(file->location());
}

} // namespace zelvix
