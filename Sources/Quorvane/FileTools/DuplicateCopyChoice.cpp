#include "DuplicateCopyChoice.h"

#include "DuplicateFinderScreenModel.h"

namespace zelvix {

DuplicateCopyChoice::DuplicateCopyChoice(DuplicateFinderScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &DuplicateFinderScreenModel::ruleChanged, this, &DuplicateCopyChoice::ruleChanged);
}

DuplicateAutoSelectRules::DuplicateAutoSelectRule DuplicateCopyChoice::selectedRule() const
{
    return m_owner.selectedRule();
}

QString DuplicateCopyChoice::selectedRuleTitle() const
{
    return m_owner.selectedRuleTitle();
}

QList<DuplicateRuleEntry> DuplicateCopyChoice::rules() const
{
    return m_owner.ruleList();
}

void DuplicateCopyChoice::chooseRule(DuplicateAutoSelectRules::DuplicateAutoSelectRule rule)
{
    m_owner.chooseRule(rule);
}

void DuplicateCopyChoice::selectCopies()
{
    m_owner.selectCopies();
}

void DuplicateCopyChoice::keepFile(const QString& groupId, const QString& fileId)
{
    m_owner.keepFile(groupId, fileId);
}

void DuplicateCopyChoice::reveal(const QString& id)
{
    m_owner.reveal(id);
}

void DuplicateCopyChoice::open(const QString& id)
{
    m_owner.open(id);
}

void DuplicateCopyChoice::preview(const QString& id)
{
    m_owner.preview(id);
}

} // namespace zelvix
