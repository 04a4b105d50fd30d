#pragma once

#include "sweepers/MediaSweeperRows.h"
#include "sweepers/MessengerAppCache.h"
#include "sweepers/SoundLibraryItem.h"

#include <QString>

#include <cstdint>

namespace zelvix {

/// What the messenger caches and sound libraries tabs show, as fixed Polish texts. The two
/// share their list's look: size badges, the select-all toggle, the result banner. Pure
/// functions; any thread.
namespace MediaSweepersPresenter {

/// A size badge's tone: red above 5,000,000,000 bytes, orange above 1,000,000,000, else
/// normal (each screen gives that its own colour).
MediaSweepers::SizeTone sizeTone(std::int64_t bytes);
/// A byte count as every size on the two tabs shows it (decimal units).
QString bytesText(std::int64_t bytes);
QString selectAllTitle(bool allSelected);
QString selectAllSymbol(bool allSelected);
/// A result line that reports a failure ("Błąd…"): shown in the error style.
bool isErrorLine(const QString& message);

// Messenger caches.
MessengerRow messengerRow(const MessengerAppCache& app);
QString messengerCountText(int count);
QString cleanButtonTitle(std::int64_t bytes);
QString cleanConfirmationMessage(std::int64_t bytes);
QString cleanedMessage(int cleanedCount, std::int64_t freedBytes);

// Sound libraries.
SoundLibraryRow libraryRow(const SoundLibraryItem& item);
QString libraryCountText(int count);
/// What the header shows beside the refresh button: the remove button with a selection, else
/// the occupied badge while anything is listed, else nothing.
MediaSweepers::HeaderAction libraryHeaderAction(std::int64_t selectedBytes, std::int64_t totalBytes);
QString removeButtonTitle(std::int64_t selectedBytes);
QString occupiedBadgeText(std::int64_t totalBytes);
QString singleRemovalMessage(const SoundLibraryItem& item);
QString bulkRemovalMessage(std::int64_t selectedBytes);
QString removedMessage();
QString removalErrorMessage(const QString& description);
QString batchRemovedMessage(int removed, int selected);

} // namespace MediaSweepersPresenter

} // namespace zelvix
