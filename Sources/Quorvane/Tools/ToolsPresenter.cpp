#include "ToolsPresenter.h"

#include "AppsSubTab.h"
#include "ToolsTab.h"

#include <QVariantMap>

namespace zelvix {

ToolsPresenter::ToolsPresenter(QObject* parent) : QObject(parent) {}

QVariantList ToolsPresenter::toolsCategories() const
{
    QVariantList chips;
    for (ToolsCategory category : ToolsCategories::allCases) {
        chips.append(QVariantMap{{QStringLiteral("category"), ToolsCategories::rawValue(category)},
                                 {QStringLiteral("symbol"), ToolsCategories::symbol(category)}});
    }
    return chips;
}

QStringList ToolsPresenter::presentTools(const QString& toolsSearchQuery,
                                         const QString& selectedToolsCategory) const
{
    return ToolsTab::presentTools(
        toolsSearchQuery, ToolsCategories::fromRawValue(selectedToolsCategory).value_or(ToolsCategory::all));
}

bool ToolsPresenter::shouldShowTool(const QString& identifier, const QString& toolsSearchQuery) const
{
    return ToolsTab::shouldShowTool(identifier, toolsSearchQuery);
}

QVariantList ToolsPresenter::appsSubTabs() const
{
    QVariantList chips;
    for (AppsSubTab subTab : AppsSubTabs::allCases) {
        chips.append(QVariantMap{{QStringLiteral("subTab"), AppsSubTabs::rawValue(subTab)},
                                 {QStringLiteral("symbol"), AppsSubTabs::symbol(subTab)}});
    }
    return chips;
}

QStringList ToolsPresenter::keepAwakePresetKeys() const
{
    return {QStringLiteral("keepAwake30Min"), QStringLiteral("keepAwake1Hour"),
            QStringLiteral("keepAwake2Hours"), QStringLiteral("keepAwakeUntilOff")};
}

} // namespace zelvix
