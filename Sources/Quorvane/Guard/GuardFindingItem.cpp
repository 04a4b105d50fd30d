/*
 * Makes the id and title texts from the record on each call; an unset item's id is empty.
 */
#include "GuardFindingItem.h"

#include "GuardJson.h"
#include "guard-texts/GuardKitTexts.h"

namespace zelvix {

QString GuardFindingItem::id() const
{
    return m_isSet ? GuardJson::uuidText(m_finding.id) : QString();
}

QString GuardFindingItem::title() const
{
    return GuardKitTexts::worded(m_finding.title);
}

} // namespace zelvix
