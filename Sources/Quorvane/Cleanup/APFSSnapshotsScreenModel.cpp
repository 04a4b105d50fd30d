#include "APFSSnapshotsScreenModel.h"

#include "APFSSnapshotsPresenter.h"
#include "BackgroundWork.h"
#include "SoundEffects.h"
#include "ToolRunner.h"

#include <algorithm>

namespace zelvix {
namespace {

const QString kRootVolume = QStringLiteral("/");

} // namespace

namespace Presenter = APFSSnapshotsPresenter;

APFSSnapshotsScreenModel::Services APFSSnapshotsScreenModel::Services::host()
{
    return through(platform::ToolRunner::system(), [] { SoundEffects::playPoofSound(); });
}

APFSSnapshotsScreenModel::Services
APFSSnapshotsScreenModel::Services::through(platform::ToolRunner& runner, std::function<void()> playPoofSound)
{
    Services services;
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

APFSSnapshotsScreenModel::APFSSnapshotsScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
}

QString APFSSnapshotsScreenModel::listArea() const
{
    switch (Presenter::listArea(isLoading(), m_snapshots.size())) {
    case Presenter::ListArea::loading:
        return QStringLiteral("loading");
    case Presenter::ListArea::list:
        return QStringLiteral("list");
    case Presenter::ListArea::empty:
        return QStringLiteral("empty");
    }
    return {};
}

QVariantList APFSSnapshotsScreenModel::rows() const
{
    QVariantList rows;
    for (const APFSSnapshotItem& item : Presenter::filtered(m_snapshots, m_selectedFilter))
        rows.append(Presenter::row(item));
    return rows;
}

QVariantList APFSSnapshotsScreenModel::pills() const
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
    m_status = {};
    startListing();
}

void APFSSnapshotsScreenModel::startListing()
{
    m_listing.begin();
    emit changed();
    auto work = BackgroundWork::run([list = m_services.list] { return list(); });
    m_listing.deliver(work, [this](std::vector<APFSSnapshotItem> snapshots) {
        m_snapshots = std::move(snapshots);
        emit changed();
        emit listingFinished();
    });
}

void APFSSnapshotsScreenModel::selectFilter(const QString& filter)
{
    m_selectedFilter = APFSSnapshotTypes::fromRawValue(filter);
    emit changed();
}

void APFSSnapshotsScreenModel::askToDelete(const QString& id)
{
    const auto found = std::find_if(m_snapshots.begin(), m_snapshots.end(),
                                    [&id](const APFSSnapshotItem& item) { return item.id == id; });
    if (found == m_snapshots.end())
        return;
    m_snapshotToDelete = *found;
    emit changed();
}

void APFSSnapshotsScreenModel::askToDeleteAll()
{
    m_showDeleteAllAlert = true;
    emit changed();
}

void APFSSnapshotsScreenModel::dismissConfirmation()
{
    m_snapshotToDelete.reset();
    m_showDeleteAllAlert = false;
    emit changed();
}

void APFSSnapshotsScreenModel::deleteSingleSnapshot()
{
    if (!m_snapshotToDelete)
        return;
    const APFSSnapshotItem item = *m_snapshotToDelete;
    m_snapshotToDelete.reset();
    m_listing.holdForRescan();
    emit changed();
    auto work = BackgroundWork::run([deleteOne = m_services.deleteOne, item] { return deleteOne(item); });
    BackgroundWork::whenDone(work, this, [this](QFuture<APFSSnapshotsManager::Deletion> done) {
        finishDeletion(Presenter::afterDeletion(done.result()));
    });
}

void APFSSnapshotsScreenModel::deleteAllTMSnapshots()
{
    m_showDeleteAllAlert = false;
    m_listing.holdForRescan();
    emit changed();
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
    m_status = status;
    startListing();
}

} // namespace zelvix
