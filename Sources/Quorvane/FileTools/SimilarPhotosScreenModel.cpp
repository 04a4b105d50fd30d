#include "SimilarPhotosScreenModel.h"

#include "shared/BackgroundWork.h"
#include "DuplicateFinderPresenter.h"
#include "FileRevealer.h"
#include "shared/FinishedResult.h"
#include "shared/LanguageFollow.h"
#include "SimilarPhotosPresenter.h"
#include "applife/SoundEffects.h"
#include "TrashService.h"

#include <QImageReader>

namespace zelvix {

namespace P = SimilarPhotosPresenter;

SimilarPhotosServices SimilarPhotosServices::completed() const
{
    SimilarPhotosServices out = *this;
    if (!out.scan) {
        out.scan = [] {
            return SimilarPhotosFinder().scanForSimilarPhotos(std::nullopt,
                                                              SimilarPhotosFinder::kDefaultThresholdSeconds);
        };
    }
    if (!out.canShowPicture)
        out.canShowPicture = [](const QString& path) { return QImageReader(path).canRead(); };
    if (!out.runScan)
        out.runScan = [](std::function<Scan()> work) { return BackgroundWork::run(std::move(work)); };
    if (!out.runRemoval) {
        out.runRemoval = [](std::function<SimilarPhotosFinder::Removal()> work) {
            return BackgroundWork::run(std::move(work));
        };
    }
    out.complete();
    if (!out.playPoofSound)
        out.playPoofSound = [] { SoundEffects::playPoofSound(); };
    return out;
}

SimilarPhotosScreenModel::SimilarPhotosScreenModel(QObject* parent)
    : QObject(parent), m_services(SimilarPhotosServices().completed())
{
    followLanguage(this, [this] { refreshRows(); });
}

void SimilarPhotosScreenModel::setServices(const SimilarPhotosServices& services)
{
    m_services = services.completed();
    refreshRows();
}

bool SimilarPhotosScreenModel::showsTrashButton() const
{
    return P::totalWastedBytes(m_groups) > 0;
}

QString SimilarPhotosScreenModel::trashButtonText() const
{
    return P::trashButtonText(P::totalWastedBytes(m_groups));
}

QString SimilarPhotosScreenModel::summaryText() const
{
    return P::summaryText(m_groups.size(), P::totalWastedBytes(m_groups));
}

QString SimilarPhotosScreenModel::confirmationMessage() const
{
    return P::confirmationMessage(P::selectedTrashCount(m_groups), P::totalWastedBytes(m_groups));
}

void SimilarPhotosScreenModel::refreshRows()
{
    m_groupRows.setRows(P::groupItems(m_groups, m_pictures));
    emit selectionChanged();
}

void SimilarPhotosScreenModel::setShowConfirmTrash(bool show)
{
    if (show == m_showConfirmTrash)
        return;
    m_showConfirmTrash = show;
    emit showConfirmTrashChanged();
}

void SimilarPhotosScreenModel::scanPhotos()
{
    m_scan.begin();
    m_statusMessage.clear();
    emit loadingChanged();
    emit statusMessageChanged();
    const auto scan = m_services.scan;
    const auto canShow = m_services.canShowPicture;
    auto future = m_services.runScan([scan, canShow] {
        SimilarPhotosServices::Scan result{scan(), {}};
        for (const SimilarPhotoGroup& group : result.groups) {
            for (const SimilarPhotoItem& item : group.items) {
                // The picture reader opens by text, which would read the sibling of a name
                // that is not UTF-8: such a shot shows its placeholder.
                if (item.location().isExactText() && canShow(item.path()))
                    result.pictures.insert(item.id);
            }
        }
        return result;
    });
    m_scan.deliver(future, [this](SimilarPhotosServices::Scan scanned) {
        m_groups = std::move(scanned.groups);
        m_pictures = std::move(scanned.pictures);
        refreshRows();
        emit loadingChanged();
        emit groupsChanged();
    });
}

void SimilarPhotosScreenModel::requestTrash()
{
    setShowConfirmTrash(true);
}

void SimilarPhotosScreenModel::cancelTrash()
{
    setShowConfirmTrash(false);
}

void SimilarPhotosScreenModel::trashSelected()
{
    setShowConfirmTrash(false);
    m_scan.holdForRescan();
    emit loadingChanged();
    const std::vector<SimilarPhotoGroup> copy = m_groups;
    platform::TrashService* trash = &m_services.trashService();
    auto future = m_services.runRemoval(
        [copy, trash] { return SimilarPhotosFinder::trashSelectedItems(copy, *trash); });
    // A broken runner hands back an empty removal: nothing is known to have moved.
    whenResult(future, this, [this](SimilarPhotosFinder::Removal removal) {
        m_services.playPoofSound();
        scanPhotos();
        m_statusMessage = P::statusMessage(removal);
        emit statusMessageChanged();
    });
}

void SimilarPhotosScreenModel::toggleGroupSelection(int groupIndex)
{
    if (groupIndex < 0 || std::size_t(groupIndex) >= m_groups.size())
        return;
    P::toggleGroupSelection(m_groups[std::size_t(groupIndex)]);
    refreshRows();
}

void SimilarPhotosScreenModel::toggleItemSelection(int groupIndex, int itemIndex)
{
    if (groupIndex < 0 || std::size_t(groupIndex) >= m_groups.size())
        return;
    auto& items = m_groups[std::size_t(groupIndex)].items;
    if (itemIndex < 0 || std::size_t(itemIndex) >= items.size() || items[std::size_t(itemIndex)].isBestShot)
        return;
    items[std::size_t(itemIndex)].isSelectedForTrash = !items[std::size_t(itemIndex)].isSelectedForTrash;
    refreshRows();
}

const SimilarPhotoItem* SimilarPhotosScreenModel::itemWithId(const QString& id) const
{
    for (const SimilarPhotoGroup& group : m_groups) {
        for (const SimilarPhotoItem& item : group.items) {
            if (item.id == id)
                return &item;
        }
    }
    return nullptr;
}

void SimilarPhotosScreenModel::open(const QString& id)
{
    if (const SimilarPhotoItem* item = itemWithId(id))
        m_services.open(item->location());
}

void SimilarPhotosScreenModel::reveal(const QString& id)
{
    if (const SimilarPhotoItem* item = itemWithId(id))
        m_services.fileRevealer().revealNative(item->location());
}

} // namespace zelvix
