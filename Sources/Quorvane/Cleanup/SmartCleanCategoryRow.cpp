/*
 * Turns the typed item rows into a QVariantList through valueList().
 */
#include "SmartCleanCategoryRow.h"

#include "ValueList.h"

namespace zelvix {

QVariantList SmartCleanCategoryRow::itemValues() const
{
    return valueList(items);
}

} // namespace zelvix
