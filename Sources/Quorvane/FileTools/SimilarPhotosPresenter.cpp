#include "SimilarPhotosPresenter.h"

#include "DuplicateFinderPresenter.h"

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
    return QStringLiteral("Znaleziono ") + QString::number(groupCount) + QStringLiteral(" serii (") +
           bytes(wastedBytes) + QStringLiteral(" do odzyskania)");
}

QString confirmationMessage(int count, std::int64_t wastedBytes)
{
    return QStringLiteral("Wybrano ") + QString::number(count) +
           QStringLiteral(" zdjęć/zrzutów o łącznym rozmiarze ") + bytes(wastedBytes) +
           QStringLiteral(".\nNajlepsze ujęcia z każdej serii zostaną zachowane na dysku.");
}

QString statusMessage(const SimilarPhotosFinder::Removal& removal)
{
    return QStringLiteral("Przeniesiono do Kosza ") + QString::number(removal.trashedCount) +
           QStringLiteral(" ujęć (odzyskano ") + bytes(removal.freedBytes) + QStringLiteral(").");
}

} // namespace zelvix::SimilarPhotosPresenter
