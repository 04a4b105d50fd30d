/*
 * Finds the files that the startup catalogue names for a given form of parsing and builds scan
 * items from shell startup files and at jobs. Both scanners list their files through the same
 * helper and run the text through the same line checks. They differ in what they report: a shell
 * file yields an item only when a check found something, while an at job is always listed. Helpers
 * for naming a place and for making an item from a single line sit beside them.
 */
#include "PersistenceScanner_p.h"

#include "GuardPhrase.h"

namespace zelvix::persistence {

QList<ResolvedStartupPlace> placesOf(const PersistenceScanner& scanner, StartupParseForm form)
{
    return StartupCatalogue(scanner.hostPaths()).places(form);
}

// Files come in catalogue order, and a folder that cannot be listed adds none. An empty
// `extension` accepts any file name; otherwise it is compared with the lower-cased extension, so
// "fish" also takes "A.FISH".
QList<ListedEntry> placeFiles(const PersistenceScanner& scanner, StartupParseForm form, const QString& extension)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    QList<ListedEntry> files;
    for (const ResolvedStartupPlace& place : placesOf(scanner, form)) {
        if (place.shape == StartupPlaceShape::file) {
            // Listed from its folder, so the entry is described like a folder place's files.
            const QString folder = place.path.left(place.path.lastIndexOf(QLatin1Char('/')));
            // A file directly under the root, such as "/x", leaves an empty folder name, which has
            // to become "/". Hidden entries are included because the named file may itself start
            // with a dot, whereas folder places below skip them.
            const auto listing = listFolder(paths, folder.isEmpty() ? QStringLiteral("/") : folder,
                                            HiddenEntries::included);
            for (const ListedEntry& entry : listing.value_or(std::vector<ListedEntry>{})) {
                if (entry.name == lastComponent(place.path) && !entry.entry.isDirectory())
                    files.append(entry);
            }
            continue;
        }
        const auto listing = listFolder(paths, place.path, HiddenEntries::skipped);
        for (const ListedEntry& entry : listing.value_or(std::vector<ListedEntry>{})) {
            if (entry.entry.isDirectory() || (!extension.isEmpty() && lowerExtension(entry.name) != extension))
                continue;
            files.append(entry);
        }
    }
    return files;
}

// The normalised line goes into the identification after a colon, so that several lines of one
// file can be told apart, while `arguments` keeps the line as it was written.
PersistenceScanItem lineEntry(const ListedEntry& file, const ActiveLine& line, const GuardSentence& name,
                              FindingCategory category)
{
    PersistenceScanItem item;
    identifyByFile(item, file.nativePath, QLatin1Char(':') + normalizedCronLine(line.text));
    item.name = name;
    item.category = category;
    item.label = file.name;
    item.arguments = {line.text};
    item.runAtLoad = true;
    return item;
}

QString placeTitle(const PersistenceScanner& scanner, const QString& path)
{
    // The closing slash keeps a sibling out: with the home "/Users/a", "/Users/a/.x" becomes "User
    // .x", but "/Users/ab/.x" stays "Global /Users/ab/.x".
    const QString home = scanner.hostPaths().homeDirectory() + QLatin1Char('/');
    if (path.startsWith(home))
        return QStringLiteral("User ") + path.mid(home.size());
    return QStringLiteral("Global ") + path;
}

// Adds to the reasons already in `item`, and one line may add several. The patterns are matched on
// a lower-cased copy; the sentence and `checkScriptLine` get the line as written, since paths may
// depend on case. That call can also set the item's executable to the first absolute program it
// meets.
void checkScriptText(const PersistenceScanner& scanner, const QString& text, PersistenceScanItem& item)
{
    for (const ActiveLine& line : activeLines(text)) {
        const QString lower = line.text.toLower();
        if (pipesDownloadIntoShell(lower))
            item.suspiciousReasons.append(
                GuardSentence::of(GuardPhraseKind::reasonShellStartupDownload, {line.text}));
        if (containsAny(lower, {"eval $(base64", "eval $(echo"}))
            item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonObfuscatedEval));
        checkScriptLine(scanner, line.text, item);
    }
}

namespace {

// The shell files of `scanShellStartupFiles` (its fixed table and /etc/zsh) and /etc/profile.d
// are read by their own scanners.
bool isReadElsewhere(const PersistenceScanner& scanner, const QString& path)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    static const QStringList homeFiles = {
        QStringLiteral(".zshrc"),   QStringLiteral(".zprofile"),    QStringLiteral(".zshenv"),
        QStringLiteral(".bash_profile"), QStringLiteral(".bashrc"), QStringLiteral(".profile"),
        QStringLiteral(".bash_login"),   QStringLiteral(".zlogin"),
    };
    // These names are compared as whole paths in the home folder, so a file of the same name
    // deeper down is still read here.
    for (const QString& file : homeFiles) {
        if (path == paths.home(file))
            return true;
    }
    return path == QLatin1String("/etc/profile") || path == QLatin1String("/etc/bash.bashrc") ||
           path.startsWith(QLatin1String("/etc/profile.d/")) || path.startsWith(QLatin1String("/etc/zsh/"));
}

} // namespace

QList<PersistenceScanItem> scanCatalogueShellFiles(const PersistenceScanner& scanner)
{
    QList<ListedEntry> files = placeFiles(scanner, StartupParseForm::shellScripts);
    files += placeFiles(scanner, StartupParseForm::fishScripts, QStringLiteral("fish"));
    QList<PersistenceScanItem> items;
    for (const ListedEntry& file : files) {
        if (isReadElsewhere(scanner, file.path))
            continue;
        const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), file.nativePath);
        if (!text)
            continue;
        PersistenceScanItem item;
        // The checks run on a still unnamed item, so a file without findings is dropped before a
        // title and an identity are made for it.
        checkScriptText(scanner, *text, item);
        if (!item.isSuspicious())
            continue;
        const QString title = placeTitle(scanner, file.path);
        identifyByFile(item, file.nativePath);
        item.name = GuardSentence::plain(title);
        item.category = FindingCategory::shellProfile;
        item.label = title;
        // The line checks may have left the first program of the script here. The item stands for
        // the whole file, so that program must not appear as what the entry starts.
        item.executableURL.reset();
        item.isOrphaned = false;
        item.runAtLoad = true;
        item.rawMetadata = {{QStringLiteral("path"), file.path}};
        items.append(item);
    }
    return items;
}

QList<PersistenceScanItem> scanAtJobs(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& job : placeFiles(scanner, StartupParseForm::atJobs)) {
        PersistenceScanItem item;
        identifyByFile(item, job.nativePath);
        item.name = GuardSentence::plain(QStringLiteral("at: ") + job.name);
        item.category = FindingCategory::cronJob;
        item.label = QStringLiteral("at.") + job.name;
        item.runAtLoad = true;
        // An unreadable job is still reported, only without reasons drawn from its text.
        if (const auto text = readUtf8Text(scanner.hostPaths(), job.nativePath))
            checkScriptText(scanner, *text, item);
        item.executableURL.reset();
        item.rawMetadata = {{QStringLiteral("path"), job.path}};
        items.append(item);
    }
    return items;
}

} // namespace zelvix::persistence
