#include "sweepers/MediaSweepersPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

namespace zelvix::MediaSweepersPresenter {

MediaSweepers::SizeTone sizeTone(std::int64_t bytes)
{
    using MediaSweepers::SizeTone;
    if (bytes > 5000000000LL)
        return SizeTone::Red;
    if (bytes > 1000000000LL)
        return SizeTone::Orange;
    return SizeTone::Normal;
}

QString bytesText(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

QString selectAllTitle(bool allSelected)
{
    return t(allSelected ? LocalizedKey::sweeperDeselectAll : LocalizedKey::sweeperSelectAll);
}

QString selectAllSymbol(bool allSelected)
{
    return allSelected ? QStringLiteral("square") : QStringLiteral("checkmark.square");
}

bool isErrorLine(const QString& message)
{
    return message.startsWith(t(LocalizedKey::sweeperError, QString()));
}

MessengerRow messengerRow(const MessengerAppCache& app)
{
    return {app.id,
            app.appName,
            app.description,
            app.icon,
            bytesText(app.totalBytes),
            sizeTone(app.totalBytes),
            app.isSelected};
}

QString messengerCountText(int count)
{
    return t(LocalizedKey::messengersFoundCount, count);
}

QString cleanButtonTitle(std::int64_t bytes)
{
    return t(LocalizedKey::messengersCleanButton, bytesText(bytes));
}

QString cleanConfirmationMessage(std::int64_t bytes)
{
    return t(LocalizedKey::messengersCleanConfirm, bytesText(bytes)) + QLatin1Char('\n') +
           t(LocalizedKey::messengersCleanConfirmNote);
}

QString cleanedMessage(int cleanedCount, std::int64_t freedBytes)
{
    if (cleanedCount < 1 && freedBytes < 1)
        return t(LocalizedKey::messengersCleanedNothing);
    return t(LocalizedKey::messengersCleaned, cleanedCount, bytesText(freedBytes));
}

SoundLibraryRow libraryRow(const SoundLibraryItem& item)
{
    return {item.id,
            item.name,
            item.description,
            item.url,
            bytesText(item.sizeBytes),
            sizeTone(item.sizeBytes),
            item.isSelected};
}

QString libraryCountText(int count)
{
    return t(LocalizedKey::soundLibraryFoundCount, count);
}

MediaSweepers::HeaderAction libraryHeaderAction(std::int64_t selectedBytes, std::int64_t totalBytes)
{
    using MediaSweepers::HeaderAction;
    if (selectedBytes > 0)
        return HeaderAction::RemoveSelected;
    return totalBytes > 0 ? HeaderAction::OccupiedBadge : HeaderAction::NoHeaderAction;
}

QString removeButtonTitle(std::int64_t selectedBytes)
{
    return t(LocalizedKey::soundLibraryRemoveButton, bytesText(selectedBytes));
}

QString occupiedBadgeText(std::int64_t totalBytes)
{
    return t(LocalizedKey::soundLibraryOccupied, bytesText(totalBytes));
}

QString singleRemovalMessage(const SoundLibraryItem& item)
{
    return QStringList{t(LocalizedKey::soundLibraryRemoveOneQuestion),
                       item.name,
                       t(LocalizedKey::soundLibraryRemoveOneSize, bytesText(item.sizeBytes)),
                       QString(),
                       t(LocalizedKey::soundLibraryRemoveOneAuthNote),
                       t(LocalizedKey::soundLibraryRemoveOneGain)}
        .join(QLatin1Char('\n'));
}

QString bulkRemovalMessage(std::int64_t selectedBytes)
{
    return t(LocalizedKey::soundLibraryRemoveManyConfirm, bytesText(selectedBytes)) + QStringLiteral("\n\n") +
           t(LocalizedKey::soundLibraryRemoveManyNote);
}

QString removedMessage()
{
    return t(LocalizedKey::soundLibraryRemoved);
}

QString removalErrorMessage(const QString& description)
{
    return t(LocalizedKey::sweeperError, description);
}

QString batchRemovedMessage(int removed, int selected)
{
    return t(LocalizedKey::soundLibraryRemovedSome, removed, selected);
}

} // namespace zelvix::MediaSweepersPresenter
