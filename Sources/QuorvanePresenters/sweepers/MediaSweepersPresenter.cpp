/*
 * Builds the rows, badges, button titles and result messages of the messenger cache and sound
 * library tabs. Sizes pass through bytesText and, for the rows, through sizeTone, so both tabs
 * show them alike. No state is kept. removalErrorMessage and isErrorLine are a pair: the second
 * recognises a failure by the text the first writes, so they must use the same key.
 */
#include "sweepers/MediaSweepersPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

namespace zelvix::MediaSweepersPresenter {

MediaSweepers::SizeTone sizeTone(std::int64_t bytes)
{
    using MediaSweepers::SizeTone;
    // The larger limit comes first, as anything above it would also pass the smaller one. Both are
    // strict: exactly 5,000,000,000 bytes is orange and exactly 1,000,000,000 normal.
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
    return t(allSelected ? "sweeperDeselectAll"_key : "sweeperSelectAll"_key);
}

QString selectAllSymbol(bool allSelected)
{
    // Like the title, the symbol shows what a click will do, so the empty square belongs to a full
    // selection.
    return allSelected ? QStringLiteral("square") : QStringLiteral("checkmark.square");
}

bool isErrorLine(const QString& message)
{
    // Filling the text with an empty description leaves its fixed part to compare with. This works
    // while the description stands at the end of the text and the message was made in the same
    // language.
    return message.startsWith(t("sweeperError"_key, QString()));
}

MessengerRow messengerRow(const MessengerAppCache& app)
{
    // Values are matched to the row's fields by position, so this order must follow the field
    // order of MessengerRow.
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
    return t("messengersFoundCount"_key, count);
}

QString cleanButtonTitle(std::int64_t bytes)
{
    return t("messengersCleanButton"_key, bytesText(bytes));
}

QString cleanConfirmationMessage(std::int64_t bytes)
{
    return t("messengersCleanConfirm"_key, bytesText(bytes)) + QLatin1Char('\n') +
           t("messengersCleanConfirmNote"_key);
}

QString cleanedMessage(int cleanedCount, std::int64_t freedBytes)
{
    // Both figures must be below 1 for the nothing-cleaned text: 2 caches with 0 bytes freed still
    // get the normal message.
    if (cleanedCount < 1 && freedBytes < 1)
        return t("messengersCleanedNothing"_key);
    return t("messengersCleaned"_key, cleanedCount, bytesText(freedBytes));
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
    return t("soundLibraryFoundCount"_key, count);
}

MediaSweepers::HeaderAction libraryHeaderAction(std::int64_t selectedBytes, std::int64_t totalBytes)
{
    using MediaSweepers::HeaderAction;
    // A selection wins over the badge: 0 selected of 300 bytes gives the badge, and 0 of 0 gives
    // nothing.
    if (selectedBytes > 0)
        return HeaderAction::RemoveSelected;
    return totalBytes > 0 ? HeaderAction::OccupiedBadge : HeaderAction::NoHeaderAction;
}

QString removeButtonTitle(std::int64_t selectedBytes)
{
    return t("soundLibraryRemoveButton"_key, bytesText(selectedBytes));
}

QString occupiedBadgeText(std::int64_t totalBytes)
{
    return t("soundLibraryOccupied"_key, bytesText(totalBytes));
}

QString singleRemovalMessage(const SoundLibraryItem& item)
{
    // The empty entry becomes a blank line between the item's details and the notes.
    return QStringList{t("soundLibraryRemoveOneQuestion"_key),
                       item.name,
                       t("soundLibraryRemoveOneSize"_key, bytesText(item.sizeBytes)),
                       QString(),
                       t("soundLibraryRemoveOneAuthNote"_key),
                       t("soundLibraryRemoveOneGain"_key)}
        .join(QLatin1Char('\n'));
}

QString bulkRemovalMessage(std::int64_t selectedBytes)
{
    return t("soundLibraryRemoveManyConfirm"_key, bytesText(selectedBytes)) + QStringLiteral("\n\n") +
           t("soundLibraryRemoveManyNote"_key);
}

QString removedMessage()
{
    return t("soundLibraryRemoved"_key);
}

QString removalErrorMessage(const QString& description)
{
    return t("sweeperError"_key, description);
}

QString batchRemovedMessage(int removed, int selected)
{
    // The number removed goes first and the number selected second, the order in which the text
    // takes them.
    return t("soundLibraryRemovedSome"_key, removed, selected);
}

} // namespace zelvix::MediaSweepersPresenter
