#include "DeleteConfirmationCard.h"

#include "ValueList.h"

namespace zelvix {

QVariantList DeleteConfirmationCard::categoryValues() const
{
    return valueList(categories);
}

} // namespace zelvix
