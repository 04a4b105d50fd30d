/*
 * Gives QML a menu section's items as a variant list.
 */
#include "CleanupHubButtons.h"

#include "ValueList.h"

namespace zelvix {

QVariantList CleanupMenuSection::itemValues() const
{
    return valueList(items);
}

} // namespace zelvix
