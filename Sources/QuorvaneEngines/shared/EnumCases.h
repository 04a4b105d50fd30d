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

/// Takes a choice from QML into `current`: `chosen` when it is one of `cases` and not already
/// the choice. Whether `current` changed, so the caller refreshes and signals only then.
template <typename Cases, typename Value> bool takeCase(Value& current, Value chosen, const Cases& cases)
{
    if (chosen == current || !isCase(cases, chosen))
        return false;
    current = chosen;
    return true;
}

} // namespace zelvix
