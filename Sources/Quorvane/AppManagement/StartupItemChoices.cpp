#include "StartupItemChoices.h"

#include "texts/Text.h"

namespace zelvix::StartupItemChoices {

QList<StartupTabChoice> tabs()
{
    return {
        {StartupItems::Tab::LoginItems, QStringLiteral("loginItems"), t(LocalizedKey::loginTabLoginItems),
         QStringLiteral("app.badge")},
        {StartupItems::Tab::LaunchAgents, QStringLiteral("launchAgents"), t(LocalizedKey::loginTabLaunchAgents),
         QStringLiteral("gearshape.2")},
    };
}

QList<StartupAgentFilterChoice> agentFilters()
{
    return {
        {StartupItems::AgentFilter::AllAgents, QStringLiteral("all"), t(LocalizedKey::filterAll)},
        {StartupItems::AgentFilter::ActiveAgents, QStringLiteral("active"), t(LocalizedKey::filterActive)},
        {StartupItems::AgentFilter::OrphanedAgents, QStringLiteral("orphaned"), t(LocalizedKey::filterOrphaned)},
    };
}

} // namespace zelvix::StartupItemChoices
