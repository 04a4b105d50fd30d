#include "CleanupPresenter.h"

#include "DiskScanModel.h"
#include "SmartCleanPresenter.h"
#include "SpaceHogsPresenter.h"
#include "Text.h"

#include "ByteSizes.h"

namespace zelvix {
namespace {

CategorySelectionState selectionStateNamed(const QString& name)
{
    if (name == QLatin1String("all"))
        return CategorySelectionState::all;
    if (name == QLatin1String("partial"))
        return CategorySelectionState::partial;
    return CategorySelectionState::none;
}

} // namespace

CleanupPresenter::CleanupPresenter(QObject* parent) : QObject(parent) {}

QString CleanupPresenter::bytes(const QVariant& byteCount) const
{
    return ByteSizes::text(byteCount.toLongLong(), platform::ByteCountStyle::file);
}

QString CleanupPresenter::smartCleanContent(bool isScanning, int categoryCount) const
{
    return SmartCleanPresenter::contentName(SmartCleanPresenter::content(isScanning, categoryCount));
}

QString CleanupPresenter::percentText(double scanProgress) const
{
    return SmartCleanPresenter::percentText(scanProgress);
}

QString CleanupPresenter::itemCountText(int itemCount, const QString&) const
{
    return SmartCleanPresenter::itemCountText(itemCount);
}

QVariantMap CleanupPresenter::selectionMark(const QString& selectionState) const
{
    return SmartCleanPresenter::selectionMark(selectionStateNamed(selectionState));
}

QString CleanupPresenter::itemMark(bool selected) const
{
    return SmartCleanPresenter::itemMark(selected);
}

QString CleanupPresenter::deleteArea(bool isDeleting, bool isConfirmingDelete) const
{
    return SmartCleanPresenter::deleteAreaName(
        SmartCleanPresenter::deleteArea(isDeleting, isConfirmingDelete));
}

bool CleanupPresenter::canDelete(const QVariant& selectedTotalBytes) const
{
    return SmartCleanPresenter::canDelete(selectedTotalBytes.toLongLong());
}

double CleanupPresenter::progressFraction(int deletedItemCount, int totalItemsToDelete) const
{
    return SmartCleanPresenter::progressFraction(deletedItemCount, totalItemsToDelete);
}

QString CleanupPresenter::progressText(int deletedItemCount, int totalItemsToDelete,
                                       const QVariant& freedBytesSoFar, const QString&) const
{
    return SmartCleanPresenter::progressText(deletedItemCount, totalItemsToDelete,
                                             freedBytesSoFar.toLongLong());
}

QVariantMap CleanupPresenter::deleteConfirmation(QObject* model, int, const QString&) const
{
    auto* scan = qobject_cast<DiskScanModel*>(model);
    if (!scan)
        return {{QStringLiteral("categories"), QVariantList()},
                {QStringLiteral("message"), QString()},
                {QStringLiteral("emptiedForGood"), QString()}};
    const SmartCleanPresenter::DeleteConfirmation confirmation =
        SmartCleanPresenter::deleteConfirmation(*scan);
    QVariantList categories;
    for (const auto& line : confirmation.categories) {
        categories.append(QVariantMap{
            {QStringLiteral("title"), t(line.titleKey)},
            {QStringLiteral("amount"),
             ByteSizes::text(line.selectedBytes, platform::ByteCountStyle::file)},
            {QStringLiteral("fate"), SmartCleanPresenter::fateText(line.fate)},
        });
    }
    return {
        {QStringLiteral("categories"), categories},
        {QStringLiteral("message"), SmartCleanPresenter::confirmationMessage(confirmation, scan->selectedTotalBytes())},
        {QStringLiteral("emptiedForGood"), SmartCleanPresenter::emptiedForGoodText(confirmation.trashLabels)},
    };
}

QVariantList CleanupPresenter::zoneButtons(const QVariantMap& zone, bool confirming) const
{
    const QVariant primary = zone.value(QStringLiteral("primaryPath"));
    SpaceHogsPresenter::ZoneOffer offer;
    offer.hasPrimaryPath = primary.isValid() && !primary.isNull() && !primary.toString().isEmpty();
    offer.canCleanDirectly = zone.value(QStringLiteral("canCleanDirectly")).toBool();
    offer.canThinSnapshots = zone.value(QStringLiteral("canThinSnapshots")).toBool();
    offer.canEmptyTrash = zone.value(QStringLiteral("canEmptyTrash")).toBool();
    return SpaceHogsPresenter::zoneButtonValues(offer, confirming);
}

int CleanupPresenter::shownItemCount(int itemCount, bool confirming) const
{
    return SpaceHogsPresenter::shownItemCount(itemCount, confirming);
}

bool CleanupPresenter::showsTotalBanner(const QVariant& totalHogBytes) const
{
    return SpaceHogsPresenter::showsTotalBanner(totalHogBytes.toLongLong());
}

} // namespace zelvix
