#include "sweepers/PrivacyTraceTable.h"

#include "texts/Text.h"

#include <QFileInfo>

namespace zelvix::PrivacyTraceTable {
namespace {

using Count = PrivacyTraceRule::Count;
using Listing = PrivacyTraceRule::Listing;

const QString chrome = QStringLiteral("Library/Application Support/Google/Chrome/Default/");
const QString brave = QStringLiteral("Library/Application Support/BraveSoftware/Brave-Browser/Default/");
const QString arc = QStringLiteral("Library/Application Support/Arc/User Data/Default/");
const QString edge = QStringLiteral("Library/Application Support/Microsoft Edge/Default/");
const QString vivaldi = QStringLiteral("Library/Application Support/Vivaldi/Default/");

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

PrivacyTraceRule counted(PrivacyTraceRule r, int countedPaths, Listing listing)
{
    r.count = Count::entriesOfFolders;
    r.countedPaths = countedPaths;
    r.listing = listing;
    return r;
}

PrivacyTraceRule existingOnly(PrivacyTraceRule r)
{
    r.existingPathsOnly = true;
    return r;
}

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

QStringList twoCaches(const QString& base)
{
    return {base + QStringLiteral("Cache"), base + QStringLiteral("Code Cache")};
}

std::vector<PrivacyTraceRule> makeFileRules()
{
    using C = PrivacyCategory;
    std::vector<PrivacyTraceRule> rules;
    rules.push_back(withFullDiskAccess(counted(
        rule("safari_cache", "Safari", "safari.fill", C::browserCache, true,
             {QStringLiteral("Library/Containers/com.apple.Safari/Data/Library/Caches"),
              QStringLiteral("Library/Containers/com.apple.Safari/Data/Library/HTTPStorages"),
              QStringLiteral("Library/Safari/Favicon Cache")}),
        2, Listing::sizeOrCount)));
    rules.push_back(withFullDiskAccess(rule("safari_history", "Safari", "safari.fill", C::browserHistory, false,
                                            {QStringLiteral("Library/Safari/History.db")})));
    rules.push_back(counted(rule("chrome_cache", "Google Chrome", "globe", C::browserCache, true, chromiumCache(chrome)),
                            2, Listing::sizeOrCount));
    rules.push_back(rule("chrome_history", "Google Chrome", "globe", C::browserHistory, false,
                         {chrome + QStringLiteral("History")}));
    rules.push_back(rule("chrome_cookies", "Google Chrome", "globe", C::browserCookies, false,
                         {chrome + QStringLiteral("Cookies")}));
    rules.push_back(counted(rule("brave_cache", "Brave Browser", "shield.lefthalf.filled", C::browserCache, true,
                                 chromiumCache(brave)),
                            2, Listing::sizeOrCount));
    rules.push_back(counted(rule("arc_cache", "Arc Browser", "circle.grid.2x1.fill", C::browserCache, true,
                                 twoCaches(arc)),
                            -1, Listing::sizeOrCount));
    rules.push_back(counted(rule("edge_cache", "Microsoft Edge", "e.circle.fill", C::browserCache, true,
                                 twoCaches(edge)),
                            -1, Listing::sizeOrCount));
    rules.push_back(counted(rule("firefox_cache", "Mozilla Firefox", "flame.fill", C::browserCache, true,
                                 {QStringLiteral("Library/Caches/Firefox/Profiles")}),
                            -1, Listing::sizeOrCount));
    rules.push_back(existingOnly(counted(rule("opera_cache", "Opera / Opera GX", "circle.circle.fill",
                                              C::browserCache, true,
                                              {QStringLiteral("Library/Caches/com.operasoftware.Opera"),
                                               QStringLiteral("Library/Caches/com.operasoftware.OperaGX")}),
                                         -1, Listing::anyExistsWithSizeOrCount)));
    rules.push_back(existingOnly(counted(rule("vivaldi_cache", "Vivaldi", "v.circle.fill", C::browserCache, true,
                                              twoCaches(vivaldi)),
                                         -1, Listing::anyExistsWithSizeOrCount)));
    PrivacyTraceRule vivaldiHistory = existingOnly(rule("vivaldi_history", "Vivaldi", "v.circle.fill",
                                                        C::browserHistory, false, {vivaldi + QStringLiteral("History")}));
    vivaldiHistory.listing = Listing::anyExists;
    rules.push_back(vivaldiHistory);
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
    shell.count = Count::existingPaths;
    shell.listing = Listing::sizeOrCount;
    rules.push_back(shell);
    return rules;
}

} // namespace

const std::vector<PrivacyTraceRule>& fileRules()
{
    static const std::vector<PrivacyTraceRule> rules = makeFileRules();
    return rules;
}

const PrivacyTraceRule& clipboardRule()
{
    static const PrivacyTraceRule clipboard = rule(clipboardID, "Bieżący Schowek Systemowy", "doc.on.clipboard.fill",
                                                   PrivacyCategory::systemTraces, false, {});
    return clipboard;
}

QString shownAppName(const PrivacyItem& item)
{
    if (item.id == QLatin1String("cli_shell_history"))
        return t(LocalizedKey::privacyTraceNameShell);
    if (item.id == QLatin1String(clipboardID))
        return t(LocalizedKey::privacyTraceNameClipboard);
    if (item.id == QLatin1String("system_recent_items") || item.id == QLatin1String("system_quicklook_cache"))
        return t(LocalizedKey::privacyTraceNameSystem);
    return item.appName;
}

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

QStringList databaseCompanions(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name != QLatin1String("History") && name != QLatin1String("Cookies") && name != QLatin1String("History.db"))
        return {};
    // SQLite's rollback journal and write-ahead log: left behind without their database, the
    // next open would replay them into the browser's fresh one.
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

} // namespace zelvix::PrivacyTraceTable
