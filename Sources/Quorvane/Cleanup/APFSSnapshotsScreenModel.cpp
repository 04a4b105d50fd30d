/*
 * Holds the snapshots tab's state and moves its slow work to background threads. refreshSnapshots
 * clears the status and starts a listing, whose result replaces the list and is then announced. A
 * deletion begins with an ask method that opens a confirmation; confirming closes it, runs the
 * service in the background and ends in finishDeletion, which sets the status and lists again. The
 * displayed values are derived from the list and filter on each read, so every change to either
 * must emit listChanged.
 */
#include "APFSSnapshotsScreenModel.h"

#include "APFSSnapshotsPresenter.h"
#include "shared/BackgroundWork.h"
#include "shared/HostAvailability.h"
#include "shared/LanguageFollow.h"
#include "applife/SoundEffects.h"
#include "ToolRunner.h"

#include <algorithm>

namespace zelvix {
namespace {

const QString kRootVolume = QStringLiteral("/");

} // namespace

namespace Presenter = APFSSnapshotsPresenter;

APFSSnapshotsScreenModel::Services APFSSnapshotsScreenModel::Services::host()
{
    Services services = through(platform::ToolRunner::system(), [] { SoundEffects::playPoofSound(); });
    // through() leaves this callable empty, which the constructor takes as available; only the
    // host's services really ask.
    services.isAvailable = [] { return HostAvailability::host().has(HostFacility::timeMachine); };
    return services;
}

APFSSnapshotsScreenModel::Services
APFSSnapshotsScreenModel::Services::through(platform::ToolRunner& runner, std::function<void()> playPoofSound)
{
    Services services;
    // The runner is captured by reference here and in both deletions, so it must outlive these
    // services and any background work started with them.
    services.list = [&runner] { return APFSSnapshotsManager::listSnapshots(kRootVolume, runner); };
    services.deleteOne = [&runner](const APFSSnapshotItem& item) {
        return APFSSnapshotsManager::deleteSnapshot(item, runner);
    };
    services.deleteAll = [&runner] { return APFSSnapshotsManager::deleteAllTimeMachineSnapshots(runner); };
    services.playPoofSound = std::move(playPoofSound);
    return services;
}

APFSSnapshotsScreenModel::APFSSnapshotsScreenModel(QObject* parent)
    : APFSSnapshotsScreenModel(Services::host(), parent)
{
}

// Availability is asked once and kept for the model's lifetime. The initialiser reads m_services
// after the parameter was moved into it, so m_services must stay declared before m_isAvailable.
APFSSnapshotsScreenModel::APFSSnapshotsScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_isAvailable(!m_services.isAvailable || m_services.isAvailable())
{
    // The list area follows both the loading and the list.
    connect(this, &APFSSnapshotsScreenModel::isLoadingChanged, this,
            &APFSSnapshotsScreenModel::listAreaChanged);
    connect(this, &APFSSnapshotsScreenModel::listChanged, this, &APFSSnapshotsScreenModel::listAreaChanged);
    followLanguage(this);
}

APFSSnapshots::ListArea APFSSnapshotsScreenModel::listArea() const
{
    // Uses the size of the unfiltered list: with 3 snapshots and none of the chosen type, the area
    // is still List although rows() is empty.
    return Presenter::listArea(m_isAvailable, isLoading(), m_snapshots.size());
}

QList<APFSSnapshotRow> APFSSnapshotsScreenModel::rows() const
{
    QList<APFSSnapshotRow> rows;
    for (const APFSSnapshotItem& item : Presenter::filtered(m_snapshots, m_selectedFilter))
        rows.append(Presenter::row(item));
    return rows;
}

QList<SnapshotFilterPill> APFSSnapshotsScreenModel::pills() const
{
    return Presenter::filterPills(m_snapshots, m_selectedFilter);
}

int APFSSnapshotsScreenModel::timeMachineCount() const
{
    return Presenter::timeMachineCount(m_snapshots);
}

QString APFSSnapshotsScreenModel::deleteAllTitle() const
{
    return Presenter::deleteAllTitle(timeMachineCount());
}

QString APFSSnapshotsScreenModel::deleteOneMessage() const
{
    return m_snapshotToDelete ? Presenter::deleteOneMessage(m_snapshotToDelete->name) : QString();
}

void APFSSnapshotsScreenModel::refreshSnapshots()
{
    // Without the tool there is nothing to list, and no failure to report either.
    if (!m_isAvailable)
        return;
    // Cleared here rather than in startListing, because finishDeletion also lists and its status
    // line has to remain.
    setStatus({});
    startListing();
}

void APFSSnapshotsScreenModel::startListing()
{
    m_listing.begin();
    emit isLoadingChanged();
    // The task gets its own copy of the callable, so the worker thread never reads the model's
    // members.
    auto work = BackgroundWork::run([list = m_services.list] { return list(); });
    m_listing.deliver(work, [this](std::vector<APFSSnapshotItem> snapshots) {
        // The list is replaced before any signal goes out, because handlers read the list area and
        // rows straight away. listingFinished comes last, when the other signals have been sent.
        m_snapshots = std::move(snapshots);
        emit isLoadingChanged();
        emit listChanged();
        emit listingFinished();
    });
}

void APFSSnapshotsScreenModel::selectFilter(std::optional<APFSSnapshotType> type)
{
    m_selectedFilter = type;
    emit listChanged();
}

void APFSSnapshotsScreenModel::selectPill(const SnapshotFilterPill& pill)
{
    selectFilter(pill.type);
}

void APFSSnapshotsScreenModel::askToDelete(const QString& id)
{
    // Searches the whole list, not just the filtered rows. An id that a newer listing has dropped
    // opens no confirmation.
    const auto found = std::find_if(m_snapshots.begin(), m_snapshots.end(),
                                    [&id](const APFSSnapshotItem& item) { return item.id == id; });
    if (found == m_snapshots.end())
        return;
    // Keeps a copy of the item, so the pending question survives a listing that replaces the list.
    setSnapshotToDelete(*found);
}

void APFSSnapshotsScreenModel::askToDeleteAll()
{
    setShowDeleteAllAlert(true);
}

void APFSSnapshotsScreenModel::dismissConfirmation()
{
    // Both questions are reset because either one's cancel lands here; the setter of the one that
    // is not open emits nothing.
    setSnapshotToDelete(std::nullopt);
    setShowDeleteAllAlert(false);
}

void APFSSnapshotsScreenModel::setStatus(APFSSnapshotsPresenter::Status status)
{
    if (m_status == status)
        return;
    m_status = std::move(status);
    emit statusChanged();
}

void APFSSnapshotsScreenModel::setSnapshotToDelete(std::optional<APFSSnapshotItem> item)
{
    if (m_snapshotToDelete == item)
        return;
    m_snapshotToDelete = std::move(item);
    emit snapshotToDeleteChanged();
}

void APFSSnapshotsScreenModel::setShowDeleteAllAlert(bool show)
{
    if (m_showDeleteAllAlert == show)
        return;
    m_showDeleteAllAlert = show;
    emit confirmsDeleteAllChanged();
}

void APFSSnapshotsScreenModel::deleteSingleSnapshot()
{
    // Confirming clears the pending item, so a second call for the same question stops here.
    if (!m_snapshotToDelete)
        return;
    // Copied out first, since the next line empties the optional it comes from.
    const APFSSnapshotItem item = *m_snapshotToDelete;
    setSnapshotToDelete(std::nullopt);
    // Keeps the tab loading through the deletion and into the listing that finishDeletion starts.
    m_listing.holdForRescan();
    emit isLoadingChanged();
    auto work = BackgroundWork::run([deleteOne = m_services.deleteOne, item] { return deleteOne(item); });
    BackgroundWork::whenDone(work, this, [this](QFuture<APFSSnapshotsManager::Deletion> done) {
        finishDeletion(Presenter::afterDeletion(done.result()));
    });
}

void APFSSnapshotsScreenModel::deleteAllTMSnapshots()
{
    setShowDeleteAllAlert(false);
    m_listing.holdForRescan();
    emit isLoadingChanged();
    auto work = BackgroundWork::run([deleteAll = m_services.deleteAll] { return deleteAll(); });
    BackgroundWork::whenDone(work, this, [this](QFuture<APFSSnapshotsManager::BulkDeletion> done) {
        finishDeletion(Presenter::afterDeletingAll(done.result()));
    });
}

void APFSSnapshotsScreenModel::finishDeletion(const APFSSnapshotsPresenter::Status& status)
{
    // A failure plays nothing; the line stays through the listing that follows.
    if (!status.isError && m_services.playPoofSound)
        m_services.playPoofSound();
    setStatus(status);
    // Lists again after a failure too, so the rows show what the volume holds now rather than what
    // the deletion was expected to leave.
    startListing();
}

} // namespace zelvix
