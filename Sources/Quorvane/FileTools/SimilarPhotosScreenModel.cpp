#include "SimilarPhotosScreenModel.h"

#include "BackgroundWork.h"
#include "DuplicateFinderPresenter.h"
#include "FileRevealer.h"
#include "FinishedResult.h"
#include "SimilarPhotosPresenter.h"
#include "SoundEffects.h"
#include "TrashService.h"

#include <QImageReader>
#include <QUrl>
#include <QVariantMap>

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
}

void SimilarPhotosScreenModel::setServices(const SimilarPhotosServices& services)
{
    m_services = services.completed();
    emit changed();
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

QVariantList SimilarPhotosScreenModel::groupRows() const
{
    QVariantList out;
    for (const SimilarPhotoGroup& group : m_groups) {
        QVariantList items;
        for (const SimilarPhotoItem& item : group.items) {
            items.append(QVariantMap{
                {QStringLiteral("id"), item.id},
                {QStringLiteral("name"), item.name()},
                {QStringLiteral("path"), item.path()},
                {QStringLiteral("url"), m_pictures.contains(item.id) ? item.location().toLocalFileUrl().toString() : QString()},
                {QStringLiteral("sizeText"), DuplicateFinderPresenter::bytesText(item.sizeBytes)},
                {QStringLiteral("isBest"), item.isBestShot},
                {QStringLiteral("selected"), item.isSelectedForTrash}});
        }
        out.append(QVariantMap{
            {QStringLiteral("title"), group.title},
            {QStringLiteral("wastedText"), DuplicateFinderPresenter::bytesText(group.totalWastedBytes())},
            {QStringLiteral("items"), items}});
    }
    return out;
}

void SimilarPhotosScreenModel::scanPhotos()
{
    m_scan.begin();
    m_statusMessage.clear();
    emit changed();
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
        emit changed();
    });
}

void SimilarPhotosScreenModel::requestTrash()
{
    m_showConfirmTrash = true;
    emit changed();
}

void SimilarPhotosScreenModel::cancelTrash()
{
    m_showConfirmTrash = false;
    emit changed();
}

void SimilarPhotosScreenModel::trashSelected()
{
    m_showConfirmTrash = false;
    m_scan.holdForRescan();
    emit changed();
    const std::vector<SimilarPhotoGroup> copy = m_groups;
    platform::TrashService* trash = &m_services.trashService();
    auto future = m_services.runRemoval(
        [copy, trash] { return SimilarPhotosFinder::trashSelectedItems(copy, *trash); });
    // A broken runner hands back an empty removal: nothing is known to have moved.
    whenResult(future, this, [this](SimilarPhotosFinder::Removal removal) {
        m_services.playPoofSound();
        scanPhotos();
        m_statusMessage = P::statusMessage(removal);
        emit changed();
    });
}

void SimilarPhotosScreenModel::toggleGroupSelection(int groupIndex)
{
    if (groupIndex < 0 || std::size_t(groupIndex) >= m_groups.size())
        return;
    P::toggleGroupSelection(m_groups[std::size_t(groupIndex)]);
    emit changed();
}

void SimilarPhotosScreenModel::toggleItemSelection(int groupIndex, int itemIndex)
{
    if (groupIndex < 0 || std::size_t(groupIndex) >= m_groups.size())
        return;
    auto& items = m_groups[std::size_t(groupIndex)].items;
    if (itemIndex < 0 || std::size_t(itemIndex) >= items.size() || items[std::size_t(itemIndex)].isBestShot)
        return;
    items[std::size_t(itemIndex)].isSelectedForTrash = !items[std::size_t(itemIndex)].isSelectedForTrash;
    emit changed();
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
