#pragma once

#include <QVariant>
#include <QVariantList>

namespace zelvix::VariantRecords {

/// The elements of a list-like value (a list, a typed sequence or a script array) as a map
/// fixture or script hands one over; the typed screens pass their own lists instead.
QVariantList elements(const QVariant& list);

} // namespace zelvix::VariantRecords
