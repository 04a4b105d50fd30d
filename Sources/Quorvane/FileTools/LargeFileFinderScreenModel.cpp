/*
 * Drives one large-file screen from a few pieces of state: the files of the last finished scan,
 * the filters, the sort order and the selected ids. The presenter's pure functions work out what
 * to show from that state each time it is asked for. A change to the list, a filter or the
 * selection is stored first and then goes through refreshRows, which rebuilds the rows and
 * announces them. Scans and moves to the Trash run through the services' runners and come back as
 * callbacks that replace or trim the file list.
 */
#include "LargeFileFinderScreenModel.h"

#include "DuplicateFinderPresenter.h"
#include "shared/EnumCases.h"
#include "FileRevealer.h"
#include "shared/FinishedResult.h"
#include "file-tools/HomeAbbreviation.h"
#include "shared/LanguageFollow.h"
#include "texts/Text.h"
#include "TrashService.h"

#include <algorithm>

namespace zelvix {

namespace P = LargeFileFinderPresenter;

namespace {

/// The pill's words in the screen's language; its Polish label stays the filter's name.
LocalizedKey ageTitle(LargeFileAgeFilter filter)
{
    switch (filter) {
    case LargeFileAgeFilter::all:
        return "largeFilesAgeAll"_key;
    case LargeFileAgeFilter::olderThanYear:
        return "largeFilesAgeOlderThanYear"_key;
    case LargeFileAgeFilter::olderThan6Months:
        return "largeFilesAgeOlderThan6Months"_key;
    case LargeFileAgeFilter::olderThanMonth:
        return "largeFilesAgeOlderThanMonth"_key;
    }
    // Reached only by a value outside the enum, which then reads as "all".
    return "largeFilesAgeAll"_key;
}

} // namespace

// The services are completed at once, so the scan, the runners and the clock can be called without
// a null check. The two faces become children of this object, which deletes them.
LargeFileFinderScreenModel::LargeFileFinderScreenModel(QObject* parent)
    : QObject(parent), m_services(LargeFileFinderServices().completed()),
      m_collator(P::nameCollator(QLocale())), m_selectionFace(new LargeFileSelection(*this)),
      m_trash(new LargeFileTrash(*this))
{
    // Row texts such as the modification day are formatted when a row is built, so a new language
    // needs new rows.
    followLanguage(this, [this] { refreshRows(); });
}

void LargeFileFinderScreenModel::setServices(const LargeFileFinderServices& services)
{
    m_services = services.completed();
    refreshRows();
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
    // startScan lowers m_hasScanned but keeps the old files, so without this test a rescan would
    // show the old count.
    if (!m_hasScanned || m_files.empty())
        return {};
    // With 40 files found and 12 passing the filters, the counts passed are 12 and 40.
    return DuplicateFinderPresenter::counterText(filteredFiles().size(), m_files.size());
}

std::vector<FinderFilterPill> LargeFileFinderScreenModel::thresholds() const
{
    std::vector<FinderFilterPill> out;
    // The size label fills both text fields since it has no translation; the age and sort pills
    // pass a fixed name and a translated title. At the default of 100'000'000 the second pill is
    // the chosen one.
    for (std::int64_t bytes : P::kThresholds)
        out.push_back({P::formatThreshold(bytes), P::formatThreshold(bytes), bytes == m_minSizeBytes});
    return out;
}

QList<FinderFilterPill> LargeFileFinderScreenModel::thresholdList() const
{
    const std::vector<FinderFilterPill> pills = thresholds();
    return {pills.begin(), pills.end()};
}

bool LargeFileFinderScreenModel::showsCategoryBar() const
{
    // Built from all found files, not the filtered ones; otherwise choosing one category would
    // make the others vanish from the bar.
    return DuplicateFinderPresenter::showsCategoryBar(P::availableCategories(m_files));
}

QList<CategoryPillRow> LargeFileFinderScreenModel::categoryRows() const
{
    return DuplicateFinderPresenter::categoryPillRows(
        DuplicateFinderPresenter::categoryPills(P::availableCategories(m_files), m_category));
}

std::vector<LargeFileAgePill> LargeFileFinderScreenModel::ageFilters() const
{
    std::vector<LargeFileAgePill> out;
    for (LargeFileAgeFilter age : LargeFileAgeFilters::allCases)
        out.push_back({{LargeFileAgeFilters::label(age), t(ageTitle(age)), age == m_age}, age});
    return out;
}

QList<LargeFileAgePill> LargeFileFinderScreenModel::ageFilterList() const
{
    const std::vector<LargeFileAgePill> pills = ageFilters();
    return {pills.begin(), pills.end()};
}

QList<LargeFileSortPill> LargeFileFinderScreenModel::sortModeList() const
{
    const std::vector<LargeFileSortPill> pills = sortModes();
    return {pills.begin(), pills.end()};
}

std::vector<LargeFileSortPill> LargeFileFinderScreenModel::sortModes() const
{
    const std::pair<LargeFileSortMode, LocalizedKey> pills[] = {
        {LargeFileSortMode::size, "sortBySize"_key},
        {LargeFileSortMode::date, "sortByDate"_key},
        {LargeFileSortMode::name, "sortByName"_key}};
    std::vector<LargeFileSortPill> out;
    for (const auto& [mode, title] : pills)
        out.push_back({{P::rawValue(mode), t(title), mode == m_sortMode}, mode});
    return out;
}

// Has to run after the state is written, since it reads the files, filters and selection as they
// stand.
void LargeFileFinderScreenModel::refreshRows()
{
    m_fileRows.setRows(P::fileItems(filteredFiles(), m_selection.ids(), m_services.home, QLocale()));
    emit shownFilesChanged();
    // Sent even when only a filter changed: the summary and the select-all title also depend on
    // which files are shown.
    emit selectionChanged();
}

void LargeFileFinderScreenModel::setConfirming(bool confirming)
{
    if (confirming == m_isConfirming)
        return;
    m_isConfirming = confirming;
    emit confirmingChanged();
}

QString LargeFileFinderScreenModel::summaryText() const
{
    // The size covers hidden selected files too, while the item count covers shown files. Two
    // selected files of 200 MB and 100 MB give 300 MB even if the search hides one.
    return P::summaryText(m_files, filteredFiles(), m_selection.ids());
}

QString LargeFileFinderScreenModel::selectAllTitle() const
{
    return t(P::allShownSelected(filteredFiles(), m_selection.ids()) ? "uninstallerDeselectAll"_key
                                                              : "uninstallerSelectAll"_key);
}

QString LargeFileFinderScreenModel::confirmationMessage() const
{
    return t("diskScanConfirmMessage"_key,
             DuplicateFinderPresenter::bytesText(selectedReclaimableBytes()));
}

QStringList LargeFileFinderScreenModel::confirmationPaths() const
{
    QStringList out;
    // Taken from the whole list, so a selected file that a filter hides is still named before it
    // is moved.
    for (const LargeFile& file : P::selectedFiles(m_files, m_selection.ids()))
        out.append(abbreviatingHome(file.path(), m_services.home));
    return out;
}

void LargeFileFinderScreenModel::startScan()
{
    // Begins the job before the signals below, so that their listeners read the new scan state.
    const LargeFileFinder::Progress progress = m_scan.begin();
    m_hasScanned = false;
    m_resultText.clear();
    emit scanStateChanged();
    emit resultTextChanged();
    // The rows stay as they are until the result arrives; this makes the counter go blank.
    emit shownFilesChanged();

    // The work runs off the main thread, so it gets copies of the threshold, folder and scan
    // function and never reads this object's members.
    const std::int64_t minSize = m_minSizeBytes;
    const std::optional<QString> folder = m_folder.folder();
    const auto scan = m_services.scan;
    m_scan.deliver(m_services.runScan([scan, minSize, folder, progress] { return scan(minSize, folder, progress); }),
                   [this](LargeFileFinderServices::Files files) {
                       m_files = std::move(files);
                       // Cleared before refreshRows, so the new rows start unticked and no id from
                       // the previous list lingers.
                       m_selection.clear();
                       m_hasScanned = true;
                       emit scanStateChanged();
                       refreshRows();
                       emit filesChanged();
                       emit categoriesChanged();
                   });
}

void LargeFileFinderScreenModel::chooseCustomFolder()
{
    // A choice that reports false leaves the folder and the current list alone. A new folder is
    // scanned at once, even if no scan has run yet.
    if (!m_folder.choose(m_services.pickFolder))
        return;
    emit folderChanged();
    startScan();
}

void LargeFileFinderScreenModel::clearCustomFolder()
{
    m_folder.clear();
    emit folderChanged();
    if (m_hasScanned)
        startScan();
}

void LargeFileFinderScreenModel::chooseThreshold(int index)
{
    // The index comes from QML as a plain number. Valid values are 0 to 4; index 2 gives
    // 250'000'000.
    if (index < 0 || index >= int(P::kThresholds.size()))
        return;
    m_minSizeBytes = P::kThresholds[std::size_t(index)];
    emit thresholdChanged();
    if (m_hasScanned)
        startScan();
}

void LargeFileFinderScreenModel::selectCategory(FileCategory category)
{
    // The stored category is handed over to be overwritten, and the result tells whether to go on.
    // Age and sort order follow the same pattern.
    if (!takeCase(m_category, category, FileCategories::allCases))
        return;
    refreshRows();
    emit categoriesChanged();
}

void LargeFileFinderScreenModel::selectAge(LargeFileAgeFilter age)
{
    if (!takeCase(m_age, age, LargeFileAgeFilters::allCases))
        return;
    refreshRows();
    emit ageChanged();
}

void LargeFileFinderScreenModel::selectSortMode(LargeFileSortMode mode)
{
    if (!takeCase(m_sortMode, mode, LargeFileSortModes::allCases))
        return;
    refreshRows();
    emit sortModeChanged();
}

void LargeFileFinderScreenModel::setSearchQuery(const QString& query)
{
    // Writing the same text again stops here, which spares a rebuild and a needless signal.
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    refreshRows();
    emit searchQueryChanged();
}

void LargeFileFinderScreenModel::toggleSelection(const QString& id)
{
    m_selection.toggle(id);
    refreshRows();
}

void LargeFileFinderScreenModel::selectOlderThanYear()
{
    // Picks among the shown files, so an old file hidden by the search or category is not added.
    m_selection.select(P::olderThanYearIds(filteredFiles(), m_services.now()));
    refreshRows();
}

void LargeFileFinderScreenModel::selectArchives()
{
    m_selection.select(P::archiveIds(filteredFiles()));
    refreshRows();
}

void LargeFileFinderScreenModel::toggleSelectAll()
{
    std::vector<QString> shown;
    for (const LargeFile& file : filteredFiles())
        shown.push_back(file.id);
    m_selection.toggleAll(shown);
    refreshRows();
}

void LargeFileFinderScreenModel::requestTrash()
{
    // Looks for listed files rather than for ids, so an id that matches no file cannot open an
    // empty confirmation.
    if (P::selectedFiles(m_files, m_selection.ids()).empty())
        return;
    setConfirming(true);
}

void LargeFileFinderScreenModel::cancelTrash()
{
    setConfirming(false);
}

void LargeFileFinderScreenModel::confirmTrash()
{
    setConfirming(false);
    // The choice is copied now; later clicks do not alter what the job moves. The job holds a bare
    // pointer to the Trash service, which must outlive it.
    const std::vector<LargeFile> chosen = P::selectedFiles(m_files, m_selection.ids());
    platform::TrashService* trash = &m_services.trashService();
    auto future = m_services.runRemoval([chosen, trash] { return LargeFileFinder::trash(chosen, *trash); });
    // A broken runner hands back an empty removal: nothing is counted or taken off the list.
    whenResult(future, this, [this](LargeFileFinder::Removal removal) {
        // One step: the list, the selection and the message change together.
        m_resultText = DuplicateFinderPresenter::freedText(removal.freedBytes);
        // Works by id on the list as it is now, which a scan may have replaced meanwhile. If three
        // files were chosen and two moved, those two leave the list and the selection, and the
        // third stays ticked.
        m_files = P::withoutTrashed(m_files, removal.trashedIDs);
        m_selection.deselect(removal.trashedIDs);
        emit resultTextChanged();
        refreshRows();
        emit filesChanged();
        emit categoriesChanged();
    });
}

// Searches all found files, including those filtered out. The pointer leads into m_files and is
// valid until that list next changes, so use it at once and do not keep it.
const LargeFile* LargeFileFinderScreenModel::fileWithId(const QString& id) const
{
    const auto found = std::find_if(m_files.cbegin(), m_files.cend(), [&id](const LargeFile& f) { return f.id == id; });
    return found == m_files.cend() ? nullptr : &*found;
}

void LargeFileFinderScreenModel::reveal(const QString& id)
{
    // An id that is no longer listed, as after a move to the Trash, does nothing; open and preview
    // behave alike.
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
