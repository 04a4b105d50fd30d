#pragma once

#include "HelperHost.h"
#include "OperationOutcome.h"

namespace zelvix {

/// Removes one item as root: a path that is, or lies in, one of `PrivilegedRemovalPlaces`.
/// The way to it is opened from the root folder one component at a time without following
/// a link, so a user-owned folder swapped for a link between the application's check and
/// this call sends nothing elsewhere; the item is then removed by its open parent, never
/// through a link and never into another mount (`platform::FileRemover`).
OperationOutcome removeSystemItem(const HelperHost& host, const QString& path);

} // namespace zelvix
