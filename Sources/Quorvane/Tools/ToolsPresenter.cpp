#include "ToolsPresenter.h"

#include "AppsSubTab.h"
#include "Settings.h"
#include "ToolsTab.h"

namespace zelvix {

ToolsPresenter::ToolsPresenter(QObject* parent) : QObject(parent)
{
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

QStringList ToolsPresenter::presentTools(const QString& toolsSearchQuery, ToolsCategory selectedToolsCategory) const
{
    return ToolsTab::presentTools(toolsSearchQuery, selectedToolsCategory);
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
    return {QStringLiteral("keepAwake30Min"), QStringLiteral("keepAwake1Hour"),
            QStringLiteral("keepAwake2Hours"), QStringLiteral("keepAwakeUntilOff")};
}

} // namespace zelvix
