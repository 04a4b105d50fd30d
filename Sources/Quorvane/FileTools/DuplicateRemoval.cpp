/*
 * Passes each read and request on to the screen model and repeats three of its signals, holding no
 * state of its own.
 */
#include "DuplicateRemoval.h"

#include "DuplicateFinderScreenModel.h"

namespace zelvix {

// The owner is also the QObject parent, so it deletes this object and the reference stays valid
// for as long as this object lives under it. The owner creates it from its own constructor, which
// is why only the reference is stored and signals are connected here.
DuplicateRemoval::DuplicateRemoval(DuplicateFinderScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &DuplicateFinderScreenModel::resultTextChanged, this,
            &DuplicateRemoval::resultTextChanged);
    connect(&owner, &DuplicateFinderScreenModel::confirmingChanged, this,
            &DuplicateRemoval::confirmingChanged);
    connect(&owner, &DuplicateFinderScreenModel::removalListChanged, this,
            &DuplicateRemoval::removalListChanged);
}

QString DuplicateRemoval::resultText() const
{
    return m_owner.resultText();
}

bool DuplicateRemoval::isConfirmingRemoval() const
{
    return m_owner.isConfirmingRemoval();
}

QString DuplicateRemoval::confirmationMessage() const
{
    return m_owner.confirmationMessage();
}

QStringList DuplicateRemoval::confirmationPaths() const
{
    return m_owner.confirmationPaths();
}

void DuplicateRemoval::requestRemoval()
{
    m_owner.requestRemoval();
}

void DuplicateRemoval::cancelRemoval()
{
    m_owner.cancelRemoval();
}

void DuplicateRemoval::confirmRemoval()
{
    m_owner.confirmRemoval();
}

} // namespace zelvix
