#include "StartupItemChoices.h"

#include "texts/Text.h"

namespace zelvix::StartupItemChoices {

QList<StartupTabChoice> tabs()
{
    return {
        {StartupItems::Tab::LoginItems, QStringLiteral("loginItems"), t("loginTabLoginItems"_key),
         QStringLiteral("app.badge")},
        {StartupItems::Tab::LaunchAgents, QStringLiteral("launchAgents"), t("loginTabLaunchAgents"_key),
         QStringLiteral("gearshape.2")},
    };
}

QList<StartupAgentFilterChoice> agentFilters()
{
    return {
        {StartupItems::AgentFilter::AllAgents, QStringLiteral("all"), t("filterAll"_key)},
        {StartupItems::AgentFilter::ActiveAgents, QStringLiteral("active"), t("filterActive"_key)},
        {StartupItems::AgentFilter::OrphanedAgents, QStringLiteral("orphaned"), t("filterOrphaned"_key)},
    };
}

} // namespace zelvix::StartupItemChoices
