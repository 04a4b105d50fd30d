#include "SimilarPhotosPresenter.h"

#include "DuplicateFinderPresenter.h"
#include "Text.h"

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
    return QStringLiteral("Usuń kopie (") + bytes(wastedBytes) + QLatin1Char(')');
}

QString summaryText(std::size_t groupCount, std::int64_t wastedBytes)
{
    return t(LocalizedKey::similarPhotosSummary, groupCount, bytes(wastedBytes));
}

QString confirmationMessage(int count, std::int64_t wastedBytes)
{
    return t(LocalizedKey::similarPhotosConfirm, count, bytes(wastedBytes)) + QLatin1Char('\n') +
           t(LocalizedKey::similarPhotosConfirmNote);
}

QString statusMessage(const SimilarPhotosFinder::Removal& removal)
{
    return t(LocalizedKey::similarPhotosTrashed, removal.trashedCount, bytes(removal.freedBytes));
}

} // namespace zelvix::SimilarPhotosPresenter
