/*
 * Gathers the results of the section presenters into the values QML draws. Each call reads its
 * argument, asks RamPressurePresenter or ProcessInspectorPresenter for the single parts and copies
 * them into a fresh content value. The only state is the locale, which the inspector's cards use.
 */
#include "ProcessPagePresenters.h"

#include "details/DetailFormat.h"
#include "LegendEntry.h"
#include "MemoryDetailPresenter.h"
#include "ProcessInspectorPresenter.h"
#include "RamPressurePresenter.h"
#include "texts/Text.h"
#include "design/Tint.h"

#include <cmath>

namespace zelvix {

ProcessPagePresenters::ProcessPagePresenters(QObject* parent) : QObject(parent) {}

RamPressureSectionContent ProcessPagePresenters::ramPressure(const DashboardRamPressureItem& value) const
{
    // Without a record the default section is returned, before anything dereferences d.
    const std::optional<RamPressureDiagnostics> d = value.optionalRecord();
    if (!d)
        return {};
    RamPressureSectionContent section;
    section.scoreText = RamPressurePresenter::scoreText(d->pressureScore);
    section.scoreColor = RamPressurePresenter::scoreColor(d->pressureScore);
    section.rows = RamPressurePresenter::rows(*d);
    // Missing advice becomes an empty string.
    section.advice = RamPressurePresenter::advice(*d).value_or(QString());
    return section;
}

ProcessInspectorContent ProcessPagePresenters::processInspector(const DashboardProcessItem& entry, const QString&) const
{
    const ProcessInfoEntry& e = entry.entry();
    const bool canTerminate = e.canTerminate();
    // The empty braces keep the defaults of InspectorCallbacks, all true, so only the process's
    // own state decides which buttons show.
    const InspectorActions actions = ProcessInspectorPresenter::actions(e, canTerminate, {});
    ProcessInspectorContent shown;
    shown.name = e.name;
    shown.architecture = e.architectureDescription();
    shown.showsGuardian =
        ProcessInspectorPresenter::showsGuardianBadge(canTerminate, canTerminate && e.isSafeToSoftReset());
    shown.identifierLine = ProcessInspectorPresenter::identifierLine(e);
    // The descriptors come from the item, not from e, and may be absent.
    shown.cards = ProcessInspectorPresenter::cards(e, entry.descriptors(), m_locale);
    shown.showsPath = ProcessInspectorPresenter::showsPathCard(e.executablePath);
    shown.path = e.executablePath.value_or(QString());
    shown.rejuvenate = actions.rejuvenate;
    shown.efficiency = actions.efficiency;
    shown.pause = actions.pause;
    shown.quit = actions.quit;
    shown.quitText = actions.quitText;
    shown.isPaused = e.isPaused;
    shown.isEfficiencyMode = e.isEfficiencyMode;
    return shown;
}

} // namespace zelvix
