#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The system folders in which the helper daemon removes an item as root
/// (`HelperProtocol::Method::removeSystemItem`): the music applications' content libraries,
/// the only system folders the product removes. A request naming anything else is refused.
namespace PrivilegedRemovalPlaces {

/// Logical absolute paths, in this order.
const QStringList& folders();

/// The folder of `folders()` that `path` is or lies in, compared by whole components; nothing
/// when there is none, or when `path` is not absolute and clean (an empty, "." or ".."
/// component, a trailing separator).
std::optional<QString> folderHolding(const QString& path);

} // namespace PrivilegedRemovalPlaces

} // namespace zelvix
