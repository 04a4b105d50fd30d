/*
 * Turns the static tables of categories, sub-tabs and tools into value lists that QML can read,
 * and passes its filter questions on to `ToolsTab`. It keeps no data of its own: the lists are
 * built on each read, so after `chipsChanged` a new read picks up the current titles.
 */
#include "ToolsPresenter.h"

#include "apps/AppsSubTab.h"
#include "preferences/Settings.h"
#include "tools/ToolsTab.h"

namespace zelvix {

ToolsPresenter::ToolsPresenter(QObject* parent) : QObject(parent)
{
    // Signal to signal: a language change makes QML read both chip lists again.
    connect(&Settings::shared(), &Settings::languageChanged, this, &ToolsPresenter::chipsChanged);
}

QList<ToolsCategoryChip> ToolsPresenter::toolsCategories()
{
    QList<ToolsCategoryChip> chips;
    for (ToolsCategory category : ToolsCategories::allCases) {
        chips.append({category, ToolsCategories::rawValue(category), ToolsCategories::title(category),
                      ToolsCategories::symbol(category)});
    }
    return chips;
}

QList<ToolSectionItem> ToolsPresenter::toolSections()
{
    QList<ToolSectionItem> sections;
    for (const ToolsTab::Tool& tool : ToolsTab::tools())
        sections.append({tool.section, tool.identifier});
    return sections;
}

bool ToolsPresenter::isToolPresent(ToolSections::Tool tool, const QString& toolsSearchQuery,
                                   ToolsCategory selectedToolsCategory) const
{
    // QML asks by section while the filter works on identifiers, so the table translates one into
    // the other. A section without an entry is not present.
    for (const ToolsTab::Tool& entry : ToolsTab::tools()) {
        if (entry.section == tool)
            return ToolsTab::isPresent(entry.identifier, toolsSearchQuery, selectedToolsCategory);
    }
    return false;
}

bool ToolsPresenter::shouldShowTool(const QString& identifier, const QString& toolsSearchQuery) const
{
    return ToolsTab::shouldShowTool(identifier, toolsSearchQuery);
}

QList<AppsSubTabChip> ToolsPresenter::appsSubTabs()
{
    QList<AppsSubTabChip> chips;
    for (AppsSubTab subTab : AppsSubTabs::allCases)
        chips.append({subTab, AppsSubTabs::rawValue(subTab), AppsSubTabs::title(subTab), AppsSubTabs::symbol(subTab)});
    return chips;
}

QStringList ToolsPresenter::keepAwakePresetKeys() const
{
    // The order matches `KeepAwakeControlState::presetDurations`, so one index serves both: index
    // 2 is the key for 2 hours and 7200 seconds.
    return {QStringLiteral("keepAwake30Min"), QStringLiteral("keepAwake1Hour"),
            QStringLiteral("keepAwake2Hours"), QStringLiteral("keepAwakeUntilOff")};
}

} // namespace zelvix
