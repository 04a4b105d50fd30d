#include "GuardFindingsListModel.h"

#include "GuardControllerFollow.h"
#include "GuardFilterChipItem.h"
#include "GuardFindingGroupItem.h"
#include "GuardFindingItem.h"
#include "GuardFindingsPresenter.h"
#include "LanguageFollow.h"
#include "Tint.h"

namespace zelvix {
namespace {

QList<GuardFindingItem> itemsOf(const QList<GuardFinding>& findings)
{
    QList<GuardFindingItem> items;
    items.reserve(findings.size());
    for (const GuardFinding& finding : findings)
        items.append(GuardFindingItem(finding));
    return items;
}

} // namespace

GuardFindingsListModel::GuardFindingsListModel(QObject* parent)
    : QObject(parent), m_shown(new GuardFindingRows(this))
{
    // The header, chips and group titles are worded here, so a language switch words them again.
    followLanguage(this, [this] { recompute(); });
    recompute();
}

void GuardFindingsListModel::setController(GuardController* controller)
{
    if (!followController(m_controller, controller, this, &GuardController::latestSessionChanged, &GuardFindingsListModel::recompute))
        return;
    emit controllerChanged();
    recompute();
}

void GuardFindingsListModel::setSeverityFilter(const QString& filter)
{
    if (m_severityFilter == filter)
        return;
    m_severityFilter = filter;
    emit severityFilterChanged();
    recompute();
}

void GuardFindingsListModel::setGroupByCategory(bool group)
{
    if (m_groupByCategory == group)
        return;
    m_groupByCategory = group;
    emit groupByCategoryChanged();
    recompute();
}

void GuardFindingsListModel::setIgnoreLowSeverity(bool ignore)
{
    if (m_ignoreLowSeverity == ignore)
        return;
    m_ignoreLowSeverity = ignore;
    emit ignoreLowSeverityChanged();
    recompute();
}

void GuardFindingsListModel::recompute()
{
    const std::optional<ScanSession> session =
        m_controller ? m_controller->latestSessionRecord() : std::optional<ScanSession>();
    const GuardFindingsList list = GuardFindingsPresenter::list(
        session, ThreatSeverities::fromRawValue(m_severityFilter), m_groupByCategory, m_ignoreLowSeverity);
    m_headerTitle = list.headerTitle;
    m_showsExport = list.showsExport;
    m_showsQuarantineAll = list.showsQuarantineAll;
    m_quarantineAllQuestion = list.quarantineAllQuestion;
    m_chips.clear();
    for (const GuardFilterChip& chip : list.chips) {
        m_chips.append(GuardFilterChipItem{
            chip.severity ? ThreatSeverities::rawValue(*chip.severity) : QString(), chip.text, Tints::color(chip.tint),
            chip.isSelected});
    }
    m_groups.clear();
    for (const GuardFindingGroup& group : list.groups)
        m_groups.append(GuardFindingGroupItem{group.title, group.countText, itemsOf(group.findings)});
    m_emptyText = list.emptyText;
    m_showsClearFilter = list.showsClearFilter;
    m_shown->setFindings(list.shown);
    emit listChanged();
}

} // namespace zelvix
