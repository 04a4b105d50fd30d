#pragma once

#include "file-tools/ShredMode.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::FileShredderPresenter {

/// The mode's button title, in the interface language.
QString modeTitle(ShredMode mode);
/// The line under the buttons for the selected mode.
QString modeDescription(ShredMode mode);
/// The symbol of that line.
QString modeSymbol(ShredMode mode);

/// "Files to shred (3):".
QString queuedFilesText(int count);
/// "Total size: 1.5 MB".
QString totalSizeText(std::int64_t bytes);
/// A queue row's size; empty until the item has been measured.
QString sizeText(std::optional<std::int64_t> bytes);
/// The confirmation's message with the number of queued items and their total.
QString confirmMessage(int count, std::int64_t bytes);
/// The success banner's text.
QString successMessage(int count, std::int64_t freedBytes);
/// A failed item: its path and the reason, unless the reason names the path itself.
QString failureMessage(const QString& path, const QString& reason);
/// The failure of an item that is partly gone (a folder's entries before the failure, a file
/// whose content was overwritten): says so, then the reason.
QString partialFailureMessage(const QString& path, const QString& reason);
/// The whole-number part of the progress in percent, with "%": 0.999 is "99%".
QString percentText(double progress);
/// The success banner shows after a batch that destroyed something, not while one runs.
bool showsSuccessBanner(int lastShreddedCount, bool isShredding);

} // namespace zelvix::FileShredderPresenter
