#pragma once

#include "BlockedAddresses.h"

#include <QString>

namespace zelvix {

/// What the packet filter last listed as blocked, kept in the data folder with the boot it
/// belongs to: the filter's rules last until the machine restarts, so a record of another
/// boot no longer says anything and is dropped.
namespace BlockedAddressRecord {

/// "Zelvix/Guard/blocked_addresses.json" in the user's data folder.
QString defaultFilePath();

/// The record's addresses when it belongs to `bootId` (not empty); none otherwise, and then
/// the file is removed. Entries that are no address of their family are left out.
BlockedAddresses load(const QString& filePath, const QString& bootId);
/// Writes the record atomically; false when it could not be written.
bool save(const QString& filePath, const QString& bootId, const BlockedAddresses& addresses);

} // namespace BlockedAddressRecord

} // namespace zelvix
