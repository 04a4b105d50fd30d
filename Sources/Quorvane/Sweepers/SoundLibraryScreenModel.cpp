#include "SoundLibraryScreenModel.h"

#include "shared/BackgroundWork.h"
#include "shared/FinishedResult.h"
#include "shared/LanguageFollow.h"
#include "sweepers/MediaSweepersPresenter.h"
#include "sweepers/SweeperSelection.h"

#include <algorithm>

namespace zelvix {

namespace Presenter = MediaSweepersPresenter;

SoundLibraryScreenModel::Services SoundLibraryScreenModel::Services::host()
{
    return {std::make_shared<const SoundLibrarySweeper>(SoundLibrarySweeper::Environment::host())};
}

SoundLibraryScreenModel::SoundLibraryScreenModel(QObject* parent)
    : SoundLibraryScreenModel(Services::host(), parent)
{
}

SoundLibraryScreenModel::SoundLibraryScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    followLanguage(this, [this] { publishRows(); });
}

void SoundLibraryScreenModel::publishRows()
{
    std::vector<SoundLibraryRow> rows;
    for (const SoundLibraryItem& entry : m_libraries)
        rows.push_back(Presenter::libraryRow(entry));
    m_rows.setRows(rows);
    emit selectionChanged();
}

void SoundLibraryScreenModel::setStatusMessage(QString message)
{
    if (m_statusMessage == message)
        return;
    m_statusMessage = std::move(message);
    emit statusMessageChanged();
}

void SoundLibraryScreenModel::setLibraryToDelete(std::optional<SoundLibraryItem> item)
{
    if (m_libraryToDelete == item)
        return;
    m_libraryToDelete = std::move(item);
    emit libraryToDeleteChanged();
}

void SoundLibraryScreenModel::setShowBulkDeleteAlert(bool show)
{
    if (m_showBulkDeleteAlert == show)
        return;
    m_showBulkDeleteAlert = show;
    emit showBulkDeleteAlertChanged();
}

QString SoundLibraryScreenModel::countText() const
{
    return Presenter::libraryCountText(int(m_libraries.size()));
}

bool SoundLibraryScreenModel::allSelected() const
{
    return SweeperSelection::allSelected(m_libraries);
}

QString SoundLibraryScreenModel::selectAllTitle() const
{
    return Presenter::selectAllTitle(allSelected());
}

QString SoundLibraryScreenModel::selectAllSymbol() const
{
    return Presenter::selectAllSymbol(allSelected());
}

std::int64_t SoundLibraryScreenModel::totalBytes() const
{
    return SweeperSelection::sum(m_libraries, &SoundLibraryItem::sizeBytes, false);
}

std::int64_t SoundLibraryScreenModel::selectedBytes() const
{
    return SweeperSelection::sum(m_libraries, &SoundLibraryItem::sizeBytes, true);
}

MediaSweepers::HeaderAction SoundLibraryScreenModel::headerAction() const
{
    return Presenter::libraryHeaderAction(selectedBytes(), totalBytes());
}

QString SoundLibraryScreenModel::removeButtonTitle() const
{
    return Presenter::removeButtonTitle(selectedBytes());
}

QString SoundLibraryScreenModel::occupiedBadgeText() const
{
    return Presenter::occupiedBadgeText(totalBytes());
}

bool SoundLibraryScreenModel::statusIsError() const
{
    return Presenter::isErrorLine(m_statusMessage);
}

QString SoundLibraryScreenModel::singleConfirmationMessage() const
{
    return m_libraryToDelete ? Presenter::singleRemovalMessage(*m_libraryToDelete) : QString();
}

QString SoundLibraryScreenModel::bulkConfirmationMessage() const
{
    return Presenter::bulkRemovalMessage(selectedBytes());
}

void SoundLibraryScreenModel::scanLibraries()
{
    startScan(true);
}

void SoundLibraryScreenModel::startScan(bool clearStatus)
{
    m_scan.begin();
    emit isLoadingChanged();
    if (clearStatus)
        setStatusMessage({});
    auto work = BackgroundWork::run([sweeper = m_services.sweeper] { return sweeper->scanSoundLibraries(); });
    m_scan.deliver(work, [this](std::vector<SoundLibraryItem> libraries) {
        m_libraries = std::move(libraries);
        emit isLoadingChanged();
        emit librariesChanged();
        publishRows();
        emit scanFinished();
    });
}

void SoundLibraryScreenModel::toggleSelected(int index)
{
    if (SweeperSelection::toggleAt(m_libraries, index))
        publishRows();
}

void SoundLibraryScreenModel::toggleAll()
{
    SweeperSelection::toggleAll(m_libraries);
    publishRows();
}

void SoundLibraryScreenModel::askToRemove(int index)
{
    if (index < 0 || std::size_t(index) >= m_libraries.size())
        return;
    setLibraryToDelete(m_libraries[std::size_t(index)]);
}

void SoundLibraryScreenModel::confirmRemove()
{
    const auto item = m_libraryToDelete;
    setLibraryToDelete(std::nullopt);
    if (item)
        remove(*item);
}

void SoundLibraryScreenModel::dismissSingle()
{
    setLibraryToDelete(std::nullopt);
}

void SoundLibraryScreenModel::remove(const SoundLibraryItem& item)
{
    m_scan.holdForRescan();
    emit isLoadingChanged();
    auto work =
        BackgroundWork::run([sweeper = m_services.sweeper, item] { return sweeper->removeLibrary(item); });
    BackgroundWork::whenDone(work, this, [this](QFuture<SoundLibrarySweeper::Removal> done) {
        const auto error = done.result().error;
        setStatusMessage(error ? Presenter::removalErrorMessage(error->description)
                               : Presenter::removedMessage());
        startScan(false);
    });
}

void SoundLibraryScreenModel::askToRemoveSelected()
{
    if (selectedBytes() <= 0)
        return;
    setShowBulkDeleteAlert(true);
}

void SoundLibraryScreenModel::dismissBulk()
{
    setShowBulkDeleteAlert(false);
}

void SoundLibraryScreenModel::removeSelected()
{
    setShowBulkDeleteAlert(false);
    std::vector<SoundLibraryItem> selected;
    std::copy_if(m_libraries.begin(), m_libraries.end(), std::back_inserter(selected),
                 [](const SoundLibraryItem& item) { return item.isSelected; });
    if (selected.empty())
        return;
    m_scan.holdForRescan();
    emit isLoadingChanged();
    auto work = BackgroundWork::run([sweeper = m_services.sweeper, selected] {
        return int(std::count_if(selected.begin(), selected.end(), [&sweeper](const SoundLibraryItem& item) {
            return !sweeper->removeLibrary(item).error;
        }));
    });
    whenResult(work, this, [this, count = int(selected.size())](int removed) {
        setStatusMessage(Presenter::batchRemovedMessage(removed, count));
        startScan(false);
    });
}

} // namespace zelvix
