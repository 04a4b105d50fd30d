/*
 * Describes the privacy traces a scan looks for, one rule per row. `rule` makes the plain row, and
 * small wrappers take it by value, set one aspect and return it, so they can be nested. The Mac
 * rows, some of which also name a browser of this system, come first in the scanned list, followed
 * by rows for this system's browsers alone; the clipboard's rule stands apart. The remaining
 * functions start an item from a rule, choose its shown name by identifier and name the journal
 * files of a database.
 */
#include "sweepers/PrivacyTraceTable.h"

#include "sweepers/BrowserDatabaseCleaner.h"
#include "texts/Text.h"


namespace zelvix::PrivacyTraceTable {
namespace {

using Count = PrivacyTraceRule::Count;
using Listing = PrivacyTraceRule::Listing;

// Each base names the profile folder "Default" and ends in a slash, so a file name can follow
// directly: `chrome` and "History" give ".../Chrome/Default/History".
const QString chrome = QStringLiteral("Library/Application Support/Google/Chrome/Default/");
const QString brave = QStringLiteral("Library/Application Support/BraveSoftware/Brave-Browser/Default/");
const QString arc = QStringLiteral("Library/Application Support/Arc/User Data/Default/");
const QString edge = QStringLiteral("Library/Application Support/Microsoft Edge/Default/");
const QString vivaldi = QStringLiteral("Library/Application Support/Vivaldi/Default/");

// Leaves counting, listing and the browser of this system at the defaults of the struct; the
// wrappers below change them. The texts are read as UTF-8 because some names hold Polish letters.
PrivacyTraceRule rule(const char* id, const char* appName, const char* icon, PrivacyCategory category,
                      bool isSafeDefault, QStringList paths)
{
    PrivacyTraceRule r;
    r.id = QString::fromUtf8(id);
    r.appName = QString::fromUtf8(appName);
    r.icon = QString::fromUtf8(icon);
    r.category = category;
    r.isSafeDefault = isSafeDefault;
    r.paths = std::move(paths);
    return r;
}

// Makes the row count the entries inside its folders. Callers pass 2 for rows with three folders,
// of which the first two are counted, and -1 for rows with one or two.
PrivacyTraceRule counted(PrivacyTraceRule r, int countedPaths, Listing listing)
{
    r.count = Count::entriesOfFolders;
    r.countedPaths = countedPaths;
    r.listing = listing;
    return r;
}

/// The row also covers `trace` of the browser of this system with these rows' prefix.
PrivacyTraceRule onLinux(PrivacyTraceRule r, const char* browser, PrivacyTraceRule::BrowserTrace trace)
{
    // The row's paths are left alone: it keeps its Mac places, and the browser comes on top of
    // them under the same identifier.
    r.linuxBrowser = QString::fromLatin1(browser);
    r.browserTrace = trace;
    return r;
}

PrivacyTraceRule existingOnly(PrivacyTraceRule r)
{
    r.existingPathsOnly = true;
    return r;
}

// macOS keeps Safari's folders closed to a process without Full Disk Access. The two Safari rows
// are the ones that carry this mark.
PrivacyTraceRule withFullDiskAccess(PrivacyTraceRule r)
{
    r.needsFullDiskAccess = true;
    return r;
}

/// The three folders of a Chromium browser's cache, counting the first two.
QStringList chromiumCache(const QString& base)
{
    return {base + QStringLiteral("Cache"), base + QStringLiteral("Code Cache"), base + QStringLiteral("GPUCache")};
}

// For Arc, Edge and Vivaldi, whose rows leave out "GPUCache".
QStringList twoCaches(const QString& base)
{
    return {base + QStringLiteral("Cache"), base + QStringLiteral("Code Cache")};
}

// Rows are scanned in the order they are added here. Read each nested call from the inside: the
// plain row first, then its counting, then the wrappers around it. Caches are preselected, while
// histories and cookies are not, as losing them is noticed by the user.
std::vector<PrivacyTraceRule> makeFileRules()
{
    using C = PrivacyCategory;
    using T = PrivacyTraceRule::BrowserTrace;
    std::vector<PrivacyTraceRule> rules;
    // "Favicon Cache" comes third, beyond the two counted folders: it belongs to the row's paths
    // but adds nothing to the count.
    rules.push_back(withFullDiskAccess(counted(
        rule("safari_cache", "Safari", "safari.fill", C::browserCache, true,
             {QStringLiteral("Library/Containers/com.apple.Safari/Data/Library/Caches"),
              QStringLiteral("Library/Containers/com.apple.Safari/Data/Library/HTTPStorages"),
              QStringLiteral("Library/Safari/Favicon Cache")}),
        2, Listing::sizeOrCount)));
    rules.push_back(withFullDiskAccess(rule("safari_history", "Safari", "safari.fill", C::browserHistory, false,
                                            {QStringLiteral("Library/Safari/History.db")})));
    rules.push_back(onLinux(
        counted(rule("chrome_cache", "Google Chrome", "globe", C::browserCache, true, chromiumCache(chrome)), 2,
                Listing::sizeOrCount),
        "chrome", T::cache));
    rules.push_back(onLinux(rule("chrome_history", "Google Chrome", "globe", C::browserHistory, false,
                                 {chrome + QStringLiteral("History")}),
                            "chrome", T::history));
    rules.push_back(onLinux(rule("chrome_cookies", "Google Chrome", "globe", C::browserCookies, false,
                                 {chrome + QStringLiteral("Cookies")}),
                            "chrome", T::cookies));
    rules.push_back(onLinux(counted(rule("brave_cache", "Brave Browser", "shield.lefthalf.filled", C::browserCache,
                                         true, chromiumCache(brave)),
                                    2, Listing::sizeOrCount),
                            "brave", T::cache));
    // No browser of this system is attached, so this row covers the Mac places alone; the same
    // goes for Safari and Opera.
    rules.push_back(counted(rule("arc_cache", "Arc Browser", "circle.grid.2x1.fill", C::browserCache, true,
                                 twoCaches(arc)),
                            -1, Listing::sizeOrCount));
    rules.push_back(onLinux(counted(rule("edge_cache", "Microsoft Edge", "e.circle.fill", C::browserCache, true,
                                         twoCaches(edge)),
                                    -1, Listing::sizeOrCount),
                            "edge", T::cache));
    // The folder above all profiles, so every Firefox profile is covered, whereas the Chromium
    // rows name a single one.
    rules.push_back(onLinux(counted(rule("firefox_cache", "Mozilla Firefox", "flame.fill", C::browserCache, true,
                                         {QStringLiteral("Library/Caches/Firefox/Profiles")}),
                                    -1, Listing::sizeOrCount),
                            "firefox", T::cache));
    // Two applications share this row, and having just one of them is normal, hence the listing
    // that asks for any of the paths.
    rules.push_back(existingOnly(counted(rule("opera_cache", "Opera / Opera GX", "circle.circle.fill",
                                              C::browserCache, true,
                                              {QStringLiteral("Library/Caches/com.operasoftware.Opera"),
                                               QStringLiteral("Library/Caches/com.operasoftware.OperaGX")}),
                                         -1, Listing::anyExistsWithSizeOrCount)));
    rules.push_back(onLinux(existingOnly(counted(rule("vivaldi_cache", "Vivaldi", "v.circle.fill", C::browserCache,
                                                      true, twoCaches(vivaldi)),
                                                 -1, Listing::anyExistsWithSizeOrCount)),
                            "vivaldi", T::cache));
    // Built in a variable because only the listing is to change; `counted` would also switch the
    // row to counting the entries of folders, and this path is a single file.
    PrivacyTraceRule vivaldiHistory = existingOnly(rule("vivaldi_history", "Vivaldi", "v.circle.fill",
                                                        C::browserHistory, false, {vivaldi + QStringLiteral("History")}));
    vivaldiHistory.listing = Listing::anyExists;
    rules.push_back(onLinux(vivaldiHistory, "vivaldi", T::history));
    rules.push_back(counted(rule("system_recent_items", "System macOS", "clock.arrow.circlepath", C::systemTraces,
                                 true, {QStringLiteral("Library/Application Support/com.apple.sharedfilelist")}),
                            -1, Listing::sizeOrCount));
    rules.push_back(rule("system_quicklook_cache", "System macOS", "eye.slash.fill", C::systemTraces, true,
                         {QStringLiteral("Library/Caches/com.apple.QuickLook.thumbnailcache")}));
    // The pinned SSH host keys (".ssh/known_hosts") are no history: removing them would make
    // the next connection to every host trust whatever answers.
    PrivacyTraceRule shell = existingOnly(rule(
        "cli_shell_history", "Terminal & Narzędzia CLI", "terminal.fill", C::cliTraces, false,
        {QStringLiteral(".zsh_history"), QStringLiteral(".bash_history"), QStringLiteral(".local/share/fish/fish_history"),
         QStringLiteral(".lesshst"), QStringLiteral(".viminfo")}));
    // These paths are files, so the row counts those that exist instead of entries in folders:
    // with ".zsh_history" and ".viminfo" present and the other three missing, the count is 2.
    // `counted` cannot be used here, as it sets the other way of counting.
    shell.count = Count::existingPaths;
    shell.listing = Listing::sizeOrCount;
    rules.push_back(shell);
    return rules;
}

/// A row of this system's browser alone: a cache row preselected and listed with something in
/// it, a database row listed where a database exists; none has a Mac place.
PrivacyTraceRule linuxRow(const char* browser, const char* kind, const char* appName, const char* icon,
                          PrivacyTraceRule::BrowserTrace trace)
{
    using T = PrivacyTraceRule::BrowserTrace;
    const PrivacyCategory category = trace == T::cache     ? PrivacyCategory::browserCache
                                     : trace == T::history ? PrivacyCategory::browserHistory
                                                           : PrivacyCategory::browserCookies;
    // "chromium" and "history" give the identifier "chromium_history". The temporary byte array
    // lives until the end of the statement, and `rule` has copied the text by then. The comparison
    // with `T::cache` is the preselection, so history and cookies start unselected.
    PrivacyTraceRule r = onLinux(rule((QByteArray(browser) + '_' + kind).constData(), appName, icon, category,
                                      trace == T::cache, {}),
                                 browser, trace);
    if (trace == T::cache) {
        r.count = Count::entriesOfFolders;
        r.listing = Listing::sizeOrCount;
    } else {
        r.listing = Listing::anyExists;
    }
    return r;
}

std::vector<PrivacyTraceRule> makeLinuxOnlyRules()
{
    using T = PrivacyTraceRule::BrowserTrace;
    // Only the kinds that `makeFileRules` does not attach to a browser already: Brave, Edge and
    // Firefox have their cache there, Vivaldi its cache and history, Chrome all three. Chromium
    // has no Mac row and so gets all three here. A kind listed in both places would give two rows
    // with one identifier, which must be unique within a scan.
    return {
        linuxRow("chromium", "cache", "Chromium", "globe", T::cache),
        linuxRow("chromium", "history", "Chromium", "globe", T::history),
        linuxRow("chromium", "cookies", "Chromium", "globe", T::cookies),
        linuxRow("brave", "history", "Brave Browser", "shield.lefthalf.filled", T::history),
        linuxRow("brave", "cookies", "Brave Browser", "shield.lefthalf.filled", T::cookies),
        linuxRow("edge", "history", "Microsoft Edge", "e.circle.fill", T::history),
        linuxRow("edge", "cookies", "Microsoft Edge", "e.circle.fill", T::cookies),
        linuxRow("firefox", "history", "Mozilla Firefox", "flame.fill", T::history),
        linuxRow("firefox", "cookies", "Mozilla Firefox", "flame.fill", T::cookies),
        linuxRow("vivaldi", "cookies", "Vivaldi", "v.circle.fill", T::cookies),
    };
}

} // namespace

const std::vector<PrivacyTraceRule>& linuxOnlyRules()
{
    static const std::vector<PrivacyTraceRule> rules = makeLinuxOnlyRules();
    return rules;
}

const std::vector<PrivacyTraceRule>& scannedRules()
{
    static const std::vector<PrivacyTraceRule> rules = [] {
        // A copy, so adding the rows of this system's browsers leaves the list that `fileRules`
        // hands out as it was.
        std::vector<PrivacyTraceRule> all = fileRules();
        all.insert(all.end(), linuxOnlyRules().begin(), linuxOnlyRules().end());
        return all;
    }();
    return rules;
}

const std::vector<PrivacyTraceRule>& fileRules()
{
    static const std::vector<PrivacyTraceRule> rules = makeFileRules();
    return rules;
}

// Has no paths and is in none of the lists above, so whoever goes through `scannedRules` has to
// handle the clipboard separately.
const PrivacyTraceRule& clipboardRule()
{
    static const PrivacyTraceRule clipboard = rule(clipboardID, "Bieżący Schowek Systemowy", "doc.on.clipboard.fill",
                                                   PrivacyCategory::systemTraces, false, {});
    return clipboard;
}

// Four identifiers get a name in the interface language at the time of the call, since the names
// in their rules are fixed texts. Browser names are the same in every language and pass through.
// The identifiers are compared as text and must match those in the rules; a renamed one would
// quietly fall back to its fixed name.
QString shownAppName(const PrivacyItem& item)
{
    if (item.id == QLatin1String("cli_shell_history"))
        return t("privacyTraceNameShell"_key);
    if (item.id == QLatin1String(clipboardID))
        return t("privacyTraceNameClipboard"_key);
    if (item.id == QLatin1String("system_recent_items") || item.id == QLatin1String("system_quicklook_cache"))
        return t("privacyTraceNameSystem"_key);
    return item.appName;
}

// Copies only what describes the trace. Paths, size, count and `listed` stay at their defaults for
// the scan to fill; an item left without `listed` counts as one that no scan made.
PrivacyItem itemOf(const PrivacyTraceRule& rule)
{
    PrivacyItem item;
    item.id = rule.id;
    item.appName = rule.appName;
    item.icon = rule.icon;
    item.category = rule.category;
    item.isSafeDefault = rule.isSafeDefault;
    return item;
}

// Only builds names and does not look whether the files exist. A recognised database
// ".../Default/History" gives "History-journal", "History-wal" and "History-shm" in the same
// folder; any other path gives an empty list, so a cache folder gets no companions.
QStringList databaseCompanions(const QString& path)
{
    if (!BrowserDatabaseCleaner::kindOf(path))
        return {};
    // SQLite's rollback journal and write-ahead log: left behind without their database, the
    // next open would replay them into the browser's fresh one.
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

} // namespace zelvix::PrivacyTraceTable
