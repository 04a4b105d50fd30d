#pragma once

#include <algorithm>
#include <iterator>

namespace zelvix {

/// Whether `value` is one of `cases` (an enumeration's `allCases`): QML hands an enumeration
/// over as any number, so a choice from QML is checked before it is taken.
template <typename Cases, typename Value> bool isCase(const Cases& cases, Value value)
{
    return std::ranges::find(cases, value) != std::ranges::end(cases);
}

} // namespace zelvix
