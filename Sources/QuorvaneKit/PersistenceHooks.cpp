/*
 * Looks through macOS places that can make code run at login, on authorization, on an event or
 * inside an application, and returns scan items for them. Each scanner works alone: it lists a
 * folder or reads a property list, then fills an item with its identity, its files and any reasons
 * for suspicion. Missing or unreadable sources are mostly passed over, so one of them does not
 * stop the rest of the scan. The helpers at the top share out the folder listing by extension and
 * the lookup of an injected library.
 */
#include "PersistenceScanner_p.h"

namespace zelvix::persistence {

namespace {

const QStringList kAuthorizationPluginFolders = {
    QStringLiteral("/Library/Security/SecurityAgentPlugins"),
    QStringLiteral("/System/Library/CoreServices/SecurityAgentPlugins")};
const QString kDirectoryVendorsFolder = QStringLiteral("/Library/DirectoryVendors");
const QString kEmondRulesFolder = QStringLiteral("/etc/emond.d/rules/");
const QString kEmondConfiguration = QStringLiteral("/etc/emond.d/emond.plist");
// Written without a leading slash because the same relative path is used twice, once under the
// root and once under the home folder.
const QString kLoginWindowPreferences = QStringLiteral("Library/Preferences/com.apple.loginwindow.plist");
const QString kBackgroundItemsDatabase =
    QStringLiteral("Library/Application Support/com.apple.backgroundtaskmanagementagent/backgrounditems.btm");
// 10 * 1024 * 1024 bytes, that is 10 MiB.
constexpr std::int64_t kBackgroundItemsLimitBytes = 10485760;

QStringList applicationFolders(const PersistenceScanner& scanner)
{
    return {QStringLiteral("/Applications"), scanner.hostPaths().home(QStringLiteral("Applications"))};
}

// The entries of `folders`, in folder order, whose lower-cased extension is `extension`.
std::vector<ListedEntry> entriesWithExtension(const PersistenceScanner& scanner, const QStringList& folders,
                                              QLatin1String extension)
{
    std::vector<ListedEntry> result;
    for (const QString& folder : folders) {
        const auto listing = listFolder(scanner.hostPaths(), folder, HiddenEntries::skipped);
        // A folder that cannot be listed is skipped and the remaining ones are still read; a user
        // without a private Applications folder is an ordinary case.
        if (!listing)
            continue;
        for (const ListedEntry& entry : *listing) {
            if (lowerExtension(entry.name) == extension)
                result.push_back(entry);
        }
    }
    return result;
}

// The plain variable wins when both are set; the `__XPC_` form is consulted only when the first
// gives no string. Absent when neither does.
std::optional<QString> injectedLibrary(const platform::PropertyListDictionary& environment)
{
    if (auto value = environment.string(QStringLiteral("DYLD_INSERT_LIBRARIES")))
        return value;
    return environment.string(QStringLiteral("__XPC_DYLD_INSERT_LIBRARIES"));
}

} // namespace

QList<PersistenceScanItem> scanAuthorizationPlugins(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& bundle :
         entriesWithExtension(scanner, kAuthorizationPluginFolders, QLatin1String("bundle"))) {
        PersistenceScanItem item;
        item.id = bundle.path;
        item.name = GuardSentence::of(GuardPhraseKind::nameAuthorizationPlugin, {bundle.name});
        item.category = FindingCategory::authorizationPlugin;
        item.configurationURL = fileUrl(bundle.path);
        item.executableURL = fileUrl(firstExecutableOf(scanner.hostPaths(), bundle.path));
        item.label = bundle.name;
        item.runAtLoad = true;
        // Each bundle is listed, but only one outside /System/ gets a reason. Of the two folders
        // searched, that means the bundles in /Library/Security.
        if (!bundle.path.startsWith(QLatin1String("/System/")))
            item.suspiciousReasons.append(
                GuardSentence::of(GuardPhraseKind::reasonAuthorizationPluginForeign));
        item.rawMetadata = {{QStringLiteral("pluginPath"), bundle.path}};
        items.append(item);
    }
    return items;
}

QList<PersistenceScanItem> scanDirectoryServicesPlugins(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    const auto listing = listFolder(scanner.hostPaths(), kDirectoryVendorsFolder, HiddenEntries::skipped);
    if (!listing)
        return items;
    // There is no filter by extension here: each visible entry of the folder becomes an item and
    // carries the plugin reason, whatever its kind.
    for (const ListedEntry& entry : *listing) {
        PersistenceScanItem item =
            startingEntry(entry.path, GuardSentence::plain(QStringLiteral("Directory Vendor: ") + entry.name),
                          FindingCategory::directoryServicePlugin, entry.name);
        item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonDirectoryVendorPlugin)};
        item.rawMetadata = {{QStringLiteral("path"), entry.path}};
        items.append(item);
    }
    return items;
}

// Reports each rule file with at least one reason, even when its content cannot be read. The
// actions only add further reasons and the executable.
QList<PersistenceScanItem> scanEventRules(const PersistenceScanner& scanner)
{
    QStringList folders = {kEmondRulesFolder};
    if (const auto configuration = readDictionary(scanner.hostPaths(), kEmondConfiguration)) {
        if (const auto config = configuration->dictionary(QStringLiteral("config"))) {
            // The folders named in the configuration are searched after the standard one. When the
            // file or either key is missing, the standard folder alone is used.
            if (const auto additional = config->stringArray(QStringLiteral("additionalRulesPaths")))
                folders += *additional;
        }
    }

    QList<PersistenceScanItem> items;
    for (const ListedEntry& rule : entriesWithExtension(scanner, folders, QLatin1String("plist"))) {
        QList<GuardSentence> reasons = {GuardSentence::of(GuardPhraseKind::reasonEmondRule, {rule.name})};
        std::optional<QString> lastCommand;
        if (const auto document = readDictionary(scanner.hostPaths(), rule.path)) {
            const auto actions = document->array(QStringLiteral("actions"));
            // Only a list made wholly of dictionaries counts as the rule's actions.
            QList<platform::PropertyListDictionary> dictionaries;
            // Starts as false when the rule has no "actions" array, so the loop below then has
            // nothing to prove or collect.
            bool allDictionaries = actions.has_value();
            for (const platform::PropertyListValue& action :
                 actions.value_or(QList<platform::PropertyListValue>())) {
                const auto dictionary = action.toDictionary();
                if (!dictionary) {
                    // A single action of another type discards the commands of the whole rule,
                    // including those of dictionaries already collected.
                    allDictionaries = false;
                    break;
                }
                dictionaries.append(*dictionary);
            }
            if (allDictionaries) {
                for (const platform::PropertyListDictionary& action : dictionaries) {
                    if (auto command = action.string(QStringLiteral("command"))) {
                        // The sentence must be built before the command is moved away on the next
                        // line. Each command gets its own reason, but the last one wins as the
                        // executable: actions running "/bin/a" and then "/bin/b" give two command
                        // reasons and "/bin/b" as the program.
                        reasons.append(GuardSentence::of(GuardPhraseKind::reasonEmondCommand, {*command}));
                        lastCommand = std::move(command);
                    }
                }
            }
        }
        PersistenceScanItem item;
        item.id = rule.path;
        item.name = GuardSentence::of(GuardPhraseKind::nameEmondRule, {rule.name});
        item.category = FindingCategory::eventRule;
        item.configurationURL = fileUrl(rule.path);
        // A rule without a usable command keeps its executable and arguments unset.
        if (lastCommand) {
            item.executableURL = fileUrl(*lastCommand);
            item.arguments = {*lastCommand};
        }
        item.label = rule.name;
        item.runAtLoad = true;
        item.suspiciousReasons = reasons;
        item.rawMetadata = {{QStringLiteral("emondRule"), rule.path}};
        items.append(item);
    }
    return items;
}

// Reads the machine-wide preferences first and then the user's. One file can yield two items, one
// for each hook, and a hook that is present is suspicious by itself.
QList<PersistenceScanItem> scanLogInOutHooks(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    const QStringList preferenceFiles = {QLatin1Char('/') + kLoginWindowPreferences,
                                         scanner.hostPaths().home(kLoginWindowPreferences)};
    for (const QString& preferences : preferenceFiles) {
        if (!exists(scanner.hostPaths(), preferences))
            continue;
        const auto document = readDictionary(scanner.hostPaths(), preferences);
        if (!document)
            continue;
        for (const QString& key : {QStringLiteral("LoginHook"), QStringLiteral("LogoutHook")}) {
            const std::optional<QString> script = document->string(key);
            // An empty string counts as no hook; otherwise an item would be made that starts
            // nothing.
            if (!script || script->isEmpty())
                continue;
            PersistenceScanItem item;
            // The key is part of the id because both hooks may come from the same file, as in
            // "/Library/Preferences/com.apple.loginwindow.plist:LoginHook".
            item.id = preferences + QLatin1Char(':') + key;
            item.name = GuardSentence::plain(key + QStringLiteral(": ") + *script);
            item.category = FindingCategory::logInOutHook;
            item.configurationURL = fileUrl(preferences);
            item.executableURL = fileUrl(*script);
            item.label = key;
            item.arguments = {*script};
            item.runAtLoad = true;
            item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonLoginHook,
                                                        {key, lastComponent(preferences), *script})};
            if (!exists(scanner.hostPaths(), *script)) {
                item.isOrphaned = true;
                // Appended rather than assigned, so the reason for the hook itself stays in front
                // of the one for the missing script.
                item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonLoginHookOrphaned));
            }
            item.rawMetadata = {{QStringLiteral("hookType"), key}, {QStringLiteral("script"), *script}};
            items.append(item);
        }
    }
    return items;
}

// An application's Info.plist can set environment variables for its launch through
// "LSEnvironment". An app becomes an item only when a library to insert is named there; the others
// leave no trace in the result.
QList<PersistenceScanItem> scanDylibInserts(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& app :
         entriesWithExtension(scanner, applicationFolders(scanner), QLatin1String("app"))) {
        const QString infoPlist = joinPath(app.path, QStringLiteral("Contents/Info.plist"));
        if (!exists(scanner.hostPaths(), infoPlist))
            continue;
        const auto info = readDictionary(scanner.hostPaths(), infoPlist);
        if (!info)
            continue;
        const auto environment = info->dictionary(QStringLiteral("LSEnvironment"));
        const std::optional<QString> library = environment ? injectedLibrary(*environment) : std::nullopt;
        if (!library)
            continue;
        PersistenceScanItem item;
        // The suffix keeps this id apart from that of an item named by the application's own path.
        item.id = app.path + QStringLiteral(":DYLD_INSERT");
        item.name = GuardSentence::of(GuardPhraseKind::nameLibraryInjection, {app.name});
        item.category = FindingCategory::dylibInsert;
        item.configurationURL = fileUrl(infoPlist);
        item.executableURL = fileUrl(*library);
        item.label = app.name;
        item.arguments = {*library};
        // A missing library only sets the flag. The injection reason is the same whether or not
        // the file exists, unlike the login hooks, which gain a second reason.
        item.isOrphaned = !exists(scanner.hostPaths(), *library);
        item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonAppLibraryInjection, {*library})};
        item.rawMetadata = {{QStringLiteral("app"), app.path}, {QStringLiteral("dylib"), *library}};
        items.append(item);
    }
    return items;
}

// Works on two levels: the applications are listed first, and then the helper apps inside each
// one's LoginItems folder. The same listing helper serves both, the second time with that single
// folder.
QList<PersistenceScanItem> scanAppEmbeddedLoginItems(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& app :
         entriesWithExtension(scanner, applicationFolders(scanner), QLatin1String("app"))) {
        const QString loginItems = joinPath(app.path, QStringLiteral("Contents/Library/LoginItems"));
        if (!exists(scanner.hostPaths(), loginItems))
            continue;
        for (const ListedEntry& helper : entriesWithExtension(scanner, {loginItems}, QLatin1String("app"))) {
            PersistenceScanItem item;
            item.id = helper.path;
            // Both names go into the title, since helpers of different applications may be called
            // alike: "LoginItem: Helper.app [Mail Tool.app]".
            item.name = GuardSentence::plain(QStringLiteral("LoginItem: ") + helper.name +
                                             QStringLiteral(" [") + app.name + QLatin1Char(']'));
            item.category = FindingCategory::loginItem;
            item.configurationURL = fileUrl(joinPath(helper.path, QStringLiteral("Contents/Info.plist")));
            item.executableURL = fileUrl(helper.path);
            item.label = helper.name;
            item.runAtLoad = true;
            const CodeSignStatus status = verdictOf(scanner, helper.path).status;
            // Only a missing or an invalid signature gives a reason. With any other status the
            // helper is still listed, but without one.
            if (status == CodeSignStatus::unsigned_ || status == CodeSignStatus::invalidSignature)
                item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonEmbeddedLoginItemUntrusted,
                                                            {CodeSignStatuses::displayName(status)})};
            item.rawMetadata = {{QStringLiteral("parentApp"), app.path},
                                {QStringLiteral("helperPath"), helper.path}};
            items.append(item);
        }
    }
    return items;
}

// Returns one item for the database as a whole, or none when the file is absent. Its records are
// not read; only its size is judged.
QList<PersistenceScanItem> scanBTMBackgroundItems(const PersistenceScanner& scanner)
{
    const QString database = scanner.hostPaths().home(kBackgroundItemsDatabase);
    if (!exists(scanner.hostPaths(), database))
        return {};
    // A size that cannot be found counts as 0, so it gives no oversize reason and appears as "0"
    // in the metadata.
    const std::int64_t size = sizeOf(scanner.hostPaths(), database).value_or(0);
    PersistenceScanItem item;
    item.id = database;
    item.name = GuardSentence::plain(QStringLiteral("macOS Background Tasks (BTM)"));
    item.category = FindingCategory::loginItem;
    item.configurationURL = fileUrl(database);
    item.label = QStringLiteral("com.apple.backgroundtaskmanagementagent");
    item.runAtLoad = true;
    // The limit itself is still accepted: 10485760 bytes give no reason, 10485761 do.
    if (size > kBackgroundItemsLimitBytes)
        item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonBackgroundItemsOversize)};
    item.rawMetadata = {{QStringLiteral("path"), database}, {QStringLiteral("size"), QString::number(size)}};
    return {item};
}

} // namespace zelvix::persistence
