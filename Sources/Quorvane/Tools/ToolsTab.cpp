/*
 * Decides which tools the tools tab lists, from one table of identifiers, categories and keywords.
 * A tool has to pass the text search first and the category second; `presentTools` applies both to
 * each entry and so keeps the table's order.
 */
#include "ToolsTab.h"

#include "SearchQuery.h"
#include "SpacesAndTabs.h"

namespace zelvix {

const std::vector<ToolsTab::Tool>& ToolsTab::tools()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    // Keywords must be written in lower case: the query is lowered before the search, the keywords
    // are not.
    static const std::vector<Tool> table = {
        {QStringLiteral("spotlight"), ToolsCategory::maintenance,
         QStringLiteral("spotlight index doctor indeksowanie mds mdutil szukanie search")},
        {QStringLiteral("cache"), ToolsCategory::maintenance,
         QStringLiteral("cache bufor font quicklook czcionki ikony launchservices clean")},
        {QStringLiteral("actions"), ToolsCategory::maintenance,
         QStringLiteral("actions akcje konserwacja ram flush dns purge zwolnij")},
        {QStringLiteral("timemachine"), ToolsCategory::diskPrivacy,
         QStringLiteral("time machine tmutil kopia zapasowa wykluczenia backup exclude")},
        {QStringLiteral("shredder"), ToolsCategory::diskPrivacy,
         QStringLiteral("shredder niszczarka pliki trwale usuwanie bezpieczne destroy delete")},
        {QStringLiteral("privacy"), ToolsCategory::diskPrivacy,
         QStringLiteral("privacy prywatność historia przeglądarki ciasteczka pliki cookies")},
        {QStringLiteral("battery"), ToolsCategory::hardwareNetwork,
         QStringLiteral("battery bateria zdrowie cykle zasilanie stan zasilacz health power")},
        {QStringLiteral("network"), ToolsCategory::hardwareNetwork,
         QStringLiteral("network sieć doctor dns ping jakość tester łącze wifi connection")},
        {QStringLiteral("keepawake"), ToolsCategory::hardwareNetwork,
         QStringLiteral("keep awake czuwanie sen uśpienie kofeina caffeinate zapobieganie sleep")},
        {QStringLiteral("extensions"), ToolsCategory::systemStartup,
         QStringLiteral("extensions rozszerzenia kext quicklook wtyczki system")},
        {QStringLiteral("loginitems"), ToolsCategory::systemStartup,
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
        // The whole query is sought as one piece of the keyword string, not word by word: "dns"
        // finds both "actions" and "network", "dns ping" only "network", and "ping dns" neither.
        // Spaces at the ends count too: "search" finds "spotlight", but "search " does not, as the
        // word ends its string.
        if (tool.identifier == identifier)
            return tool.keywords.contains(query);
    }
    // An identifier without an entry is not filtered by text.
    return true;
}

bool ToolsTab::isPresent(const QString& identifier, const QString& toolsSearchQuery,
                         ToolsCategory selectedToolsCategory)
{
    if (!shouldShowTool(identifier, toolsSearchQuery))
        return false;
    if (selectedToolsCategory == ToolsCategory::all)
        return true;
    // With the query "dns" and `hardwareNetwork` chosen, "actions" passes the text search but
    // falls here as `maintenance`, which leaves "network".
    for (const Tool& tool : tools()) {
        if (tool.identifier == identifier)
            return tool.category == selectedToolsCategory;
    }
    // An identifier without an entry has no category to match, so it shows only under `all`.
    return false;
}

QStringList ToolsTab::presentTools(const QString& toolsSearchQuery, ToolsCategory selectedToolsCategory)
{
    QStringList present;
    for (const Tool& tool : tools()) {
        if (isPresent(tool.identifier, toolsSearchQuery, selectedToolsCategory))
            present.append(tool.identifier);
    }
    return present;
}

} // namespace zelvix
