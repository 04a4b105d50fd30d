#pragma once

#include "DirectoryHandle.h"

#include <QByteArray>
#include <QString>

namespace zelvix {

/// The name a quarantined item takes inside its item folder: "payload_" followed by its own
/// name, cut where the folder's file system would refuse it (never in the middle of a UTF-8
/// character). The original name is kept whole in the item's record.
namespace PayloadName {

inline constexpr char prefix[] = "payload_";

/// The payload name for `name` within `limitBytes` bytes.
QByteArray forLimit(const QByteArray& name, qsizetype limitBytes);
/// The payload name for `name` within the name limit of the file system of `itemFolder`.
QByteArray within(const platform::DirectoryHandle& itemFolder, const QByteArray& name);
/// Whether a name read from a record has the form of a payload name.
bool isPayloadName(const QString& name);

} // namespace PayloadName

} // namespace zelvix
