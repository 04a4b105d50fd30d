/*
 * Turns the controller's latest session and three inputs into the values the findings screen binds
 * to. The constructor, the setters and a language switch all lead to recompute(), which asks the
 * presenter for a whole new list and copies it into the members and the two row models.
 */
#include "GuardFindingsListModel.h"

#include "GuardControllerFollow.h"
#include "GuardFilterChipItem.h"
#include "guard/GuardFindingsPresenter.h"
#include "shared/LanguageFollow.h"
#include "design/Tint.h"
#include "TintColor.h"

namespace zelvix {
namespace {

} // namespace

GuardFindingsListModel::GuardFindingsListModel(QObject* parent)
    : QObject(parent), m_shown(new GuardFindingRows(this)), m_groups(new GuardFindingGroupRows(this))
{
    // The header, chips and group titles are worded here, so a language switch words them again.
    followLanguage(this, [this] { recompute(); });
    // Runs before any controller is set, so the texts for a missing session are in place from the
    // start.
    recompute();
}

void GuardFindingsListModel::setController(GuardController* controller)
{
    // A false result ends the call before anything is announced or recomputed.
    if (!followController(m_controller, controller, this, &GuardController::latestSessionChanged, &GuardFindingsListModel::recompute))
        return;
    emit controllerChanged();
    recompute();
}

void GuardFindingsListModel::setSeverityFilter(GuardSeverityFilter filter)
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
    // With no controller, or one destroyed since (the QPointer is then null), the presenter gets
    // an empty optional.
    const std::optional<ScanSession> session =
        m_controller ? m_controller->latestSessionRecord() : std::optional<ScanSession>();
    const GuardFindingsList list = GuardFindingsPresenter::list(
        session, GuardSeverityFilters::severity(m_severityFilter), m_groupByCategory, m_ignoreLowSeverity);
    m_headerTitle = list.headerTitle;
    m_showsExport = list.showsExport;
    m_showsQuarantineAll = list.showsQuarantineAll;
    m_quarantineAllQuestion = list.quarantineAllQuestion;
    m_chips.clear();
    for (const GuardFilterChip& chip : list.chips) {
        const GuardSeverityFilter filter = GuardSeverityFilters::filter(chip.severity);
        m_chips.append(GuardFilterChipItem{filter, GuardSeverityFilters::name(filter), chip.text,
                                           Tints::color(chip.tint), chip.isSelected});
    }
    m_groups->setGroups(list.groups);
    m_emptyText = list.emptyText;
    m_showsClearFilter = list.showsClearFilter;
    // isEmpty() reads these rows, so they have to be set before listChanged makes bindings read it
    // again. The row models send their own signals earlier, during setGroups() and setFindings().
    m_shown->setFindings(list.shown);
    emit listChanged();
}

} // namespace zelvix
