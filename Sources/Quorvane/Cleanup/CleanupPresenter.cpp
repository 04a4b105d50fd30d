#include "CleanupPresenter.h"

#include "DiskScanModel.h"
#include "SmartCleanPresenter.h"
#include "SpaceHogsPresenter.h"
#include "texts/Text.h"

#include "texts/ByteSizes.h"

namespace zelvix {

CleanupPresenter::CleanupPresenter(QObject* parent) : QObject(parent) {}

QString CleanupPresenter::bytes(double byteCount, const QString&) const
{
    return ByteSizes::text(qint64(byteCount), platform::ByteCountStyle::file);
}

SmartCleanPresenter::Content CleanupPresenter::smartCleanContent(bool isScanning, int categoryCount) const
{
    return SmartCleanPresenter::content(isScanning, categoryCount);
}

QString CleanupPresenter::percentText(double scanProgress) const
{
    return SmartCleanPresenter::percentText(scanProgress);
}

QString CleanupPresenter::itemCountText(int itemCount, const QString&) const
{
    return SmartCleanPresenter::itemCountText(itemCount);
}

QString CleanupPresenter::itemMark(bool selected) const
{
    return SmartCleanPresenter::itemMark(selected);
}

SmartCleanPresenter::DeleteArea CleanupPresenter::deleteArea(bool isDeleting, bool isConfirmingDelete) const
{
    return SmartCleanPresenter::deleteArea(isDeleting, isConfirmingDelete);
}

bool CleanupPresenter::canDelete(double selectedTotalBytes) const
{
    return SmartCleanPresenter::canDelete(qint64(selectedTotalBytes));
}

double CleanupPresenter::progressFraction(int deletedItemCount, int totalItemsToDelete) const
{
    return SmartCleanPresenter::progressFraction(deletedItemCount, totalItemsToDelete);
}

QString CleanupPresenter::progressText(int deletedItemCount, int totalItemsToDelete, double freedBytesSoFar,
                                       const QString&) const
{
    return SmartCleanPresenter::progressText(deletedItemCount, totalItemsToDelete, qint64(freedBytesSoFar));
}

DeleteConfirmationCard CleanupPresenter::deleteConfirmation(DiskScanModel* model, int, const QString&) const
{
    if (!model)
        return {};
    const SmartCleanPresenter::DeleteConfirmation confirmation =
        SmartCleanPresenter::deleteConfirmation(*model);
    DeleteConfirmationCard card;
    for (const auto& line : confirmation.categories) {
        card.categories.append({t(line.titleKey), SmartCleanPresenter::fateText(line.fate),
                                ByteSizes::text(line.selectedBytes, platform::ByteCountStyle::file)});
    }
    card.message = SmartCleanPresenter::confirmationMessage(confirmation, model->selectedTotalBytes());
    card.emptiedForGood = SmartCleanPresenter::emptiedForGoodText(confirmation.trashLabels);
    return card;
}

QList<SpaceHogsPresenter::ZoneButtonSpec> CleanupPresenter::zoneButtons(const SpaceHogZoneRow& zone,
                                                                        bool confirming) const
{
    SpaceHogsPresenter::ZoneOffer offer;
    offer.hasPrimaryPath = !zone.primaryPath.isEmpty();
    offer.canCleanDirectly = zone.canCleanDirectly;
    offer.canThinSnapshots = zone.canThinSnapshots;
    offer.canEmptyTrash = zone.canEmptyTrash;
    const auto buttons = SpaceHogsPresenter::zoneButtons(offer, confirming);
    return {buttons.begin(), buttons.end()};
}

int CleanupPresenter::shownItemCount(int itemCount, bool confirming) const
{
    return SpaceHogsPresenter::shownItemCount(itemCount, confirming);
}

QList<CleanupItemRow> CleanupPresenter::shownItems(const SpaceHogZoneRow& zone, bool confirming) const
{
    return zone.items.first(SpaceHogsPresenter::shownItemCount(zone.items.size(), confirming));
}

bool CleanupPresenter::showsTotalBanner(double totalHogBytes) const
{
    return SpaceHogsPresenter::showsTotalBanner(qint64(totalHogBytes));
}

} // namespace zelvix
