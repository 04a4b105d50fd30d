/*
 * Decides which tools the list shows from one fixed table. A tool has to pass the text search
 * first and the category chip second, and presentTools applies both tests to each row, so the
 * result keeps the table's order. Nothing is stored between calls apart from the table, which is
 * built on first use.
 */
#include "tools/ToolsTab.h"

#include "tools/SearchQuery.h"
#include "SpacesAndTabs.h"

namespace zelvix {

const std::vector<ToolsTab::Tool>& ToolsTab::tools()
{
    // Row order is the display order. Identifiers must stay unique, since the lookups below stop
    // at the first match, and keywords must be lower-case, since the query is lower-cased and the
    // comparison is case-sensitive.
    static const std::vector<Tool> table = {
        {QStringLiteral("spotlight"), ToolSections::Tool::Spotlight, ToolsCategory::maintenance,
         QStringLiteral("spotlight index doctor indeksowanie mds mdutil szukanie search")},
        {QStringLiteral("cache"), ToolSections::Tool::Cache, ToolsCategory::maintenance,
         QStringLiteral("cache bufor font quicklook czcionki ikony launchservices clean")},
        {QStringLiteral("actions"), ToolSections::Tool::Actions, ToolsCategory::maintenance,
         QStringLiteral("actions akcje konserwacja ram flush dns purge zwolnij")},
        {QStringLiteral("timemachine"), ToolSections::Tool::TimeMachine, ToolsCategory::diskPrivacy,
         QStringLiteral("time machine tmutil kopia zapasowa wykluczenia backup exclude")},
        {QStringLiteral("shredder"), ToolSections::Tool::Shredder, ToolsCategory::diskPrivacy,
         QStringLiteral("shredder niszczarka pliki trwale usuwanie bezpieczne destroy delete")},
        {QStringLiteral("privacy"), ToolSections::Tool::Privacy, ToolsCategory::diskPrivacy,
         QStringLiteral("privacy prywatność historia przeglądarki ciasteczka pliki cookies")},
        {QStringLiteral("battery"), ToolSections::Tool::Battery, ToolsCategory::hardwareNetwork,
         QStringLiteral("battery bateria zdrowie cykle zasilanie stan zasilacz health power")},
        {QStringLiteral("network"), ToolSections::Tool::Network, ToolsCategory::hardwareNetwork,
         QStringLiteral("network sieć doctor dns ping jakość tester łącze wifi connection")},
        {QStringLiteral("keepawake"), ToolSections::Tool::KeepAwake, ToolsCategory::hardwareNetwork,
         QStringLiteral("keep awake czuwanie sen uśpienie kofeina caffeinate zapobieganie sleep")},
        {QStringLiteral("extensions"), ToolSections::Tool::Extensions, ToolsCategory::systemStartup,
         QStringLiteral("extensions rozszerzenia kext quicklook wtyczki system")},
        {QStringLiteral("loginitems"), ToolSections::Tool::LoginItems, ToolsCategory::systemStartup,
         QStringLiteral("login items autostart programy rozruch launchagents demony startup")},
    };
    return table;
}

bool ToolsTab::shouldShowTool(const QString& identifier, const QString& toolsSearchQuery)
{
    if (platform::SpacesAndTabs::isBlank(toolsSearchQuery))
        return true;
    const QString query = SearchQuery::lowered(toolsSearchQuery);
    for (const Tool& tool : tools()) {
        // The keywords are searched as one string, not word by word. "dns ping" finds network,
        // "ping dns" finds nothing, and "search " with a trailing space misses spotlight because
        // "search" ends its keywords.
        if (tool.identifier == identifier)
            return tool.keywords.contains(query);
    }
    // An identifier without a row has no keywords to fail on, so the search does not hide it.
    return true;
}

bool ToolsTab::isPresent(const QString& identifier, const QString& toolsSearchQuery,
                         ToolsCategory selectedToolsCategory)
{
    if (!shouldShowTool(identifier, toolsSearchQuery))
        return false;
    // Returning before the lookup means an identifier without a row still counts as present under
    // this chip.
    if (selectedToolsCategory == ToolsCategory::all)
        return true;
    for (const Tool& tool : tools()) {
        if (tool.identifier == identifier)
            return tool.category == selectedToolsCategory;
    }
    // With a particular chip chosen, an identifier without a row has no category to match and is
    // left out.
    return false;
}

QStringList ToolsTab::presentTools(const QString& toolsSearchQuery, ToolsCategory selectedToolsCategory)
{
    QStringList present;
    for (const Tool& tool : tools()) {
        // For "dns" the chip `all` gives actions and network, while `hardwareNetwork` gives only
        // network.
        if (isPresent(tool.identifier, toolsSearchQuery, selectedToolsCategory))
            present.append(tool.identifier);
    }
    return present;
}

} // namespace zelvix
