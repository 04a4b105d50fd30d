#include "GuardFindingItem.h"

#include "GuardJson.h"

namespace zelvix {

QString GuardFindingItem::id() const
{
    return m_isSet ? GuardJson::uuidText(m_finding.id) : QString();
}

} // namespace zelvix
