#include "SimilarPhotosPresenter.h"

#include "DuplicateFinderPresenter.h"
#include "texts/Text.h"

#include <QUrl>

#include <algorithm>

namespace zelvix::SimilarPhotosPresenter {
namespace {

QString bytes(std::int64_t count)
{
    return DuplicateFinderPresenter::bytesText(count);
}

} // namespace

std::int64_t totalWastedBytes(const std::vector<SimilarPhotoGroup>& groups)
{
    std::int64_t total = 0;
    for (const SimilarPhotoGroup& group : groups)
        total += group.totalWastedBytes();
    return total;
}

int selectedTrashCount(const std::vector<SimilarPhotoGroup>& groups)
{
    int count = 0;
    for (const SimilarPhotoGroup& group : groups) {
        count += int(std::count_if(group.items.begin(), group.items.end(), [](const SimilarPhotoItem& item) {
            return item.isSelectedForTrash && !item.isBestShot;
        }));
    }
    return count;
}

void toggleGroupSelection(SimilarPhotoGroup& group)
{
    const bool allSelected =
        std::all_of(group.items.begin(), group.items.end(),
                    [](const SimilarPhotoItem& item) { return item.isBestShot || item.isSelectedForTrash; });
    for (SimilarPhotoItem& item : group.items) {
        if (!item.isBestShot)
            item.isSelectedForTrash = !allSelected;
    }
}

QString trashButtonText(std::int64_t wastedBytes)
{
    return t("similarPhotosTrashButton"_key, bytes(wastedBytes));
}

QString summaryText(std::size_t groupCount, std::int64_t wastedBytes)
{
    return t("similarPhotosSummary"_key, groupCount, bytes(wastedBytes));
}

QString confirmationMessage(int count, std::int64_t wastedBytes)
{
    return t("similarPhotosConfirm"_key, count, bytes(wastedBytes)) + QLatin1Char('\n') +
           t("similarPhotosConfirmNote"_key);
}

QString statusMessage(const SimilarPhotosFinder::Removal& removal)
{
    return t("similarPhotosTrashed"_key, removal.trashedCount, bytes(removal.freedBytes));
}

std::vector<SimilarPhotoGroupItem> groupItems(const std::vector<SimilarPhotoGroup>& groups,
                                              const QSet<QString>& pictures)
{
    std::vector<SimilarPhotoGroupItem> rows;
    for (const SimilarPhotoGroup& group : groups) {
        SimilarPhotoGroupItem row{group.id, group.title, DuplicateFinderPresenter::bytesText(group.totalWastedBytes()),
                                  {}, {}};
        for (const SimilarPhotoItem& item : group.items) {
            row.items.append({item.id, item.name(), item.path(),
                              pictures.contains(item.id) ? item.location().toLocalFileUrl().toString() : QString(),
                              DuplicateFinderPresenter::bytesText(item.sizeBytes), item.isBestShot});
            if (item.isSelectedForTrash)
                row.selectedShotIds.append(item.id);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zelvix::SimilarPhotosPresenter
