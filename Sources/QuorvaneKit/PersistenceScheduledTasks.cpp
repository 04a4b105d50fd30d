/*
 * Turns cron lines, periodic scripts, shell start-up files and old boot scripts into scan items.
 * The four scans share no mutable state; each walks fixed tables of paths, reads through the
 * scanner's host paths and passes over a folder that cannot be listed. Cron lines, periodic
 * scripts and boot scripts are reported whenever they are found, whereas a shell file yields an
 * item only when `checkScriptText` gives a reason. Results keep the order of the tables and
 * listings, as nothing is sorted here.
 */
#include "PersistenceScanner_p.h"

#include <algorithm>

namespace zelvix::persistence {

namespace {

const QStringList kCronFolders = {QStringLiteral("/usr/lib/cron/tabs"), QStringLiteral("/var/at/tabs")};
const QStringList kPeriodicFolders = {QStringLiteral("/etc/periodic/daily"),
                                      QStringLiteral("/etc/periodic/weekly"),
                                      QStringLiteral("/etc/periodic/monthly")};
// Matched with `startsWith`, so the dot is part of the test: "100.clean-logs" counts as standard,
// while "1000.clean-logs" and "450.report" do not.
const QStringList kStandardPeriodicPrefixes = {
    QStringLiteral("100."), QStringLiteral("110."), QStringLiteral("130."), QStringLiteral("140."),
    QStringLiteral("150."), QStringLiteral("199."), QStringLiteral("200."), QStringLiteral("300."),
    QStringLiteral("400."), QStringLiteral("500."), QStringLiteral("999."),
};
const QStringList kStartupItemFolders = {QStringLiteral("/Library/StartupItems"),
                                         QStringLiteral("/System/Library/StartupItems")};

// `inHome` must agree with the form of `path`: only a true flag sends the path through `home()`,
// and a relative one left without it would be looked up from the current folder.
struct ShellFile
{
    /// Inside the home folder when `inHome`, else absolute.
    QString path;
    QString title;
    bool inHome;
};

const ShellFile kShellFiles[] = {
    {QStringLiteral(".zshrc"), QStringLiteral("User .zshrc"), true},
    {QStringLiteral(".zprofile"), QStringLiteral("User .zprofile"), true},
    {QStringLiteral(".zshenv"), QStringLiteral("User .zshenv"), true},
    {QStringLiteral(".bash_profile"), QStringLiteral("User .bash_profile"), true},
    {QStringLiteral(".bashrc"), QStringLiteral("User .bashrc"), true},
    {QStringLiteral("/etc/zprofile"), QStringLiteral("Global /etc/zprofile"), false},
    {QStringLiteral("/etc/profile"), QStringLiteral("Global /etc/profile"), false},
    {QStringLiteral("/etc/zshenv"), QStringLiteral("Global /etc/zshenv"), false},
    // What bash and zsh read here besides: bash's login files (Debian's bash reads .profile),
    // zsh's login file, and the system-wide files of Debian's bash and zsh.
    {QStringLiteral(".profile"), QStringLiteral("User .profile"), true},
    {QStringLiteral(".bash_login"), QStringLiteral("User .bash_login"), true},
    {QStringLiteral(".zlogin"), QStringLiteral("User .zlogin"), true},
    {QStringLiteral("/etc/bash.bashrc"), QStringLiteral("Global /etc/bash.bashrc"), false},
};

// zsh's system-wide start-up files on Debian: every file of the folder.
const QString kZshFolder = QStringLiteral("/etc/zsh");

// Gives nothing both for a file that cannot be read as UTF-8 and for one whose lines earn no
// reason. The id is the bare path, so a file yields at most one item.
std::optional<PersistenceScanItem> shellFileItem(const PersistenceScanner& scanner, const QString& path,
                                                 const QString& title)
{
    const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), path);
    if (!text)
        return std::nullopt;
    // The one rule of every start-up script: the fetch forms a shell runs, then the programs
    // of each line.
    PersistenceScanItem judged;
    // `judged` is a scratch item. Only its reasons are copied out, so a program URL or orphan mark
    // that the line checks may set does not reach the reported item, which stands for the whole
    // file.
    checkScriptText(scanner, *text, judged);
    const QList<GuardSentence> reasons = judged.suspiciousReasons;
    if (reasons.isEmpty())
        return std::nullopt;
    PersistenceScanItem item;
    item.id = path;
    item.name = GuardSentence::plain(title);
    item.category = FindingCategory::shellProfile;
    item.configurationURL = fileUrl(path);
    item.label = title;
    item.runAtLoad = true;
    item.suspiciousReasons = reasons;
    item.rawMetadata = {{QStringLiteral("path"), path}};
    return item;
}

// A file whose presence alone is the finding: `reason` is fixed and the content is not read.
// `isCritical` ends up as metadata text and changes neither the reasons nor the order here.
struct LegacyStartupFile
{
    QString path;
    bool isCritical;
    GuardSentence reason;
};

const LegacyStartupFile kLegacyStartupFiles[] = {
    {QStringLiteral("/etc/rc.local"), true, GuardSentence::of(GuardPhraseKind::reasonRcLocal)},
    {QStringLiteral("/etc/launchd.conf"), true, GuardSentence::of(GuardPhraseKind::reasonLaunchdConf)},
    {QStringLiteral("/etc/rc.cleanup"), false, GuardSentence::of(GuardPhraseKind::reasonRcCleanup)},
};

} // namespace

QList<PersistenceScanItem> scanCronTabs(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const QString& folder : kCronFolders) {
        const auto listing = listFolder(scanner.hostPaths(), folder, HiddenEntries::included);
        if (!listing)
            continue;
        for (const ListedEntry& crontab : *listing) {
            const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), crontab.path);
            if (!text)
                continue;
            // Blank lines and comments are gone by now, but a setting such as MAILTO=root still
            // becomes an item.
            for (const ActiveLine& line : activeLines(*text)) {
                const QString number = QString::number(line.number);
                PersistenceScanItem item;
                item.id = crontab.path + QLatin1Char(':') + normalizedCronLine(line.text);
                item.name = GuardSentence::of(GuardPhraseKind::nameCronLine, {crontab.name, number});
                item.category = FindingCategory::cronJob;
                item.configurationURL = fileUrl(crontab.path);
                item.label = QStringLiteral("cron.") + crontab.name;
                item.arguments = {line.text};
                item.runAtLoad = true;
                // A substring test on the lower-cased line: "/usr/bin/python3" matches "python",
                // and a longer word such as "curly" matches "curl". Several matches still add one
                // reason.
                if (containsAny(line.text.toLower(), {"curl", "wget", "python", "perl", "osascript"}))
                    item.suspiciousReasons.append(
                        GuardSentence::of(GuardPhraseKind::reasonCronInterpreter, {line.text}));
                item.rawMetadata = {{QStringLiteral("cronEntry"), line.text},
                                    {QStringLiteral("user"), crontab.name}};
                items.append(item);
            }
        }
    }
    return items;
}

// Every listed entry becomes an item, hidden ones and folders included, since neither type nor
// content is looked at. Only the name decides on the reason: "backup.sh" gets one,
// "110.clean-tmps" does not.
QList<PersistenceScanItem> scanPeriodicScripts(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const QString& folder : kPeriodicFolders) {
        const auto listing = listFolder(scanner.hostPaths(), folder, HiddenEntries::included);
        if (!listing)
            continue;
        for (const ListedEntry& script : *listing) {
            PersistenceScanItem item =
                startingEntry(script.path, GuardSentence::plain(QStringLiteral("Periodic: ") + script.name),
                              FindingCategory::periodicScript, script.name);
            const bool standard =
                std::any_of(kStandardPeriodicPrefixes.cbegin(), kStandardPeriodicPrefixes.cend(),
                            [&](const QString& prefix) { return script.name.startsWith(prefix); });
            if (!standard)
                item.suspiciousReasons.append(
                    GuardSentence::of(GuardPhraseKind::reasonPeriodicScriptCustom, {folder, script.name}));
            item.rawMetadata = {{QStringLiteral("directory"), folder}};
            items.append(item);
        }
    }
    return items;
}

QList<PersistenceScanItem> scanShellStartupFiles(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ShellFile& file : kShellFiles) {
        const QString path = file.inHome ? scanner.hostPaths().home(file.path) : file.path;
        if (!exists(scanner.hostPaths(), path))
            continue;
        if (auto item = shellFileItem(scanner, path, file.title))
            items.append(*item);
    }
    const auto zsh = listFolder(scanner.hostPaths(), kZshFolder, HiddenEntries::skipped);
    // `value_or` returns a vector by value, which the range-for keeps alive for the whole loop. A
    // folder that cannot be listed gives an empty one.
    for (const ListedEntry& entry : zsh.value_or(std::vector<ListedEntry>{})) {
        // The entry describes a link itself and not its target, so a link to a folder passes this
        // test; `shellFileItem` then drops it, because only a regular file gives text.
        if (entry.entry.isDirectory())
            continue;
        if (auto item = shellFileItem(scanner, entry.path, QStringLiteral("Global ") + entry.path))
            items.append(*item);
    }
    return items;
}

QList<PersistenceScanItem> scanStartupScripts(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const LegacyStartupFile& file : kLegacyStartupFiles) {
        if (!exists(scanner.hostPaths(), file.path))
            continue;
        const QString name = lastComponent(file.path);
        PersistenceScanItem item =
            startingEntry(file.path, GuardSentence::of(GuardPhraseKind::nameStartupScript, {name}),
                          FindingCategory::startupScript, name);
        // The field carries the file size for display here, "Rozmiar: 512 B" for 512 bytes. A size
        // that cannot be read shows as 0 B, just like an empty file.
        item.arguments = {QStringLiteral("Rozmiar: ") +
                          QString::number(sizeOf(scanner.hostPaths(), file.path).value_or(0)) +
                          QStringLiteral(" B")};
        item.suspiciousReasons = {file.reason};
        item.rawMetadata = {{QStringLiteral("path"), file.path},
                            {QStringLiteral("isCritical"),
                             file.isCritical ? QStringLiteral("true") : QStringLiteral("false")}};
        items.append(item);
    }
    // Each visible entry of these folders, file or subfolder, is reported with the same reason and
    // without a look inside.
    for (const QString& folder : kStartupItemFolders) {
        const auto listing = listFolder(scanner.hostPaths(), folder, HiddenEntries::skipped);
        if (!listing)
            continue;
        for (const ListedEntry& entry : *listing) {
            PersistenceScanItem item = startingEntry(
                entry.path, GuardSentence::of(GuardPhraseKind::nameLegacyStartupItem, {entry.name}),
                FindingCategory::startupScript, entry.name);
            item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonLegacyStartupItem, {folder})};
            item.rawMetadata = {{QStringLiteral("path"), entry.path}};
            items.append(item);
        }
    }
    return items;
}

} // namespace zelvix::persistence
