/*
 * Turns the launchd job files of one folder into persistence items. The listing supplies kind,
 * size and identity of each file, the property list is then read against these, and its dictionary
 * becomes an item with the reasons that make the job suspicious. Oversized and damaged files still
 * give an item, so they show up in the result, while an unreadable one is passed over. Reasons are
 * gathered in a local list and handed to the item once the checks are done.
 */
#include "PersistenceScanner_p.h"

namespace zelvix::persistence {

namespace {

const GuardSentence& kOrphanedReason = reasons::orphaned;
const GuardSentence& kHiddenFolderReason = reasons::hiddenFolder;
const GuardSentence& kDownloadAndRunReason = reasons::downloadAndRun;
const GuardSentence kOsascriptReason = GuardSentence::of(GuardPhraseKind::reasonPersistenceOsascript);
const GuardSentence& kBase64Reason = reasons::base64Payload;
using reasons::temporaryFolderReason;

GuardSentence injectionReason(const QString& value)
{
    return GuardSentence::of(GuardPhraseKind::reasonPersistenceLibraryInjection, {value});
}

// The item of a job file that is not parsed: too large, or not a dictionary of a property list.
PersistenceScanItem unparsedItem(const ListedEntry& file, FindingCategory category, GuardSentence reason)
{
    PersistenceScanItem item;
    // Nothing was read from the job, so label, program and arguments are left as they are in a new
    // item, and the file name serves as the name.
    identifyByFile(item, file.nativePath);
    item.name = GuardSentence::plain(file.name);
    item.category = category;
    item.suspiciousReasons = {std::move(reason)};
    return item;
}

// Serves both size checks: the one on the listed size and the one made while reading. The same
// number goes into the reason and the metadata.
PersistenceScanItem oversizeItem(const ListedEntry& file, FindingCategory category, std::int64_t size)
{
    const QString bytes = QString::number(size);
    PersistenceScanItem item = unparsedItem(
        file, category, GuardSentence::of(GuardPhraseKind::reasonPersistencePlistOversize, {bytes}));
    item.rawMetadata.insert(QStringLiteral("size"), bytes);
    return item;
}

PersistenceScanItem damagedItem(const ListedEntry& file, FindingCategory category)
{
    return unparsedItem(file, category, GuardSentence::of(GuardPhraseKind::reasonPersistencePlistDamaged));
}

// Keeps the order in which reasons were first found and drops an equal one that comes later.
void addOnce(QList<GuardSentence>& reasons, const GuardSentence& reason)
{
    if (!reasons.contains(reason))
        reasons.append(reason);
}

PersistenceScanItem jobItem(const PersistenceScanner& scanner, const ListedEntry& file,
                            FindingCategory category, const platform::PropertyListDictionary& job)
{
    const QString label = job.string(QStringLiteral("Label")).value_or(baseName(file.name));
    // The optional is kept beside the plain list because the program choice below must tell a
    // missing key from an empty array.
    const std::optional<QStringList> programArguments = job.stringArray(QStringLiteral("ProgramArguments"));
    const QStringList arguments = programArguments.value_or(QStringList());

    // A non-empty Program wins; otherwise the first argument is the program. An empty Program with
    // the arguments "/bin/sh", "-c" gives "/bin/sh". An empty argument array leaves no program at
    // all, and an empty Program without the arguments key stays an empty string.
    std::optional<QString> program = job.string(QStringLiteral("Program"));
    if (!program || program->isEmpty()) {
        if (programArguments)
            program = programArguments->isEmpty() ? std::nullopt : std::optional(programArguments->first());
    }

    PersistenceScanItem item;
    identifyByFile(item, file.nativePath);
    item.name = GuardSentence::plain(label);
    item.category = category;
    item.label = label;
    item.arguments = arguments;
    item.runAtLoad = job.boolean(QStringLiteral("RunAtLoad")).value_or(false);

    QList<GuardSentence> reasons;
    if (program) {
        // The program can still be an empty string here. It then gets no URL and is not called
        // orphaned, as there is no path to look for.
        if (!program->isEmpty()) {
            // Existence is tested on the standardized path, while the folder tests below look at
            // the path as the job spells it.
            const QString standardized = standardizedPath(scanner.hostPaths(), *program);
            item.executableURL = fileUrl(standardized);
            if (!exists(scanner.hostPaths(), standardized)) {
                item.isOrphaned = true;
                addOnce(reasons, kOrphanedReason);
            }
        }
        const QString lowerProgram = program->toLower();
        if (scanner.temporaryPlaces().contains(*program))
            addOnce(reasons, temporaryFolderReason(*program));
        // A parent step such as the one in "/opt/../bin/tool" also contains "/.", so without the
        // second test it would count as a hidden folder.
        if (lowerProgram.contains(QLatin1String("/.")) && !lowerProgram.contains(QLatin1String("/../")))
            addOnce(reasons, kHiddenFolderReason);
    }

    // Joining lets a pattern span two arguments: "base64" followed by "-d" is found as "base64
    // -d". Because the text is lower-cased, the patterns must be written in lower case.
    const QString commandLine = arguments.join(QLatin1Char(' ')).toLower();
    // Both halves are needed: a curl call that is not piped into one of these shells gives no
    // reason here.
    if (commandLine.contains(QLatin1String("curl ")) && containsAny(commandLine, {"| sh", "| bash", "| zsh"}))
        addOnce(reasons, kDownloadAndRunReason);
    if (commandLine.contains(QLatin1String("osascript -e")) &&
        containsAny(commandLine, {"download", "do shell script"}))
        addOnce(reasons, kOsascriptReason);
    if (containsAny(commandLine, {"base64 --decode", "base64 -d"}))
        addOnce(reasons, kBase64Reason);

    // dyld loads the libraries named in this variable into the started program. The second
    // spelling is asked for only when the first is absent, so a job gets at most one such reason.
    if (const auto environment = job.dictionary(QStringLiteral("EnvironmentVariables"))) {
        std::optional<QString> injected = environment->string(QStringLiteral("DYLD_INSERT_LIBRARIES"));
        if (!injected)
            injected = environment->string(QStringLiteral("__XPC_DYLD_INSERT_LIBRARIES"));
        if (injected)
            addOnce(reasons, injectionReason(*injected));
    }
    item.suspiciousReasons = reasons;

    item.rawMetadata.insert(QStringLiteral("label"), label);
    if (program)
        item.rawMetadata.insert(QStringLiteral("program"), *program);
    if (!arguments.isEmpty())
        item.rawMetadata.insert(QStringLiteral("arguments"), arguments.join(QLatin1Char(' ')));
    // Stored as the file gives it and only when the key is there, so the metadata tells an absent
    // key from a false one, which item.runAtLoad cannot.
    if (const auto runAtLoad = job.value(QStringLiteral("RunAtLoad")))
        item.rawMetadata.insert(QStringLiteral("runAtLoad"), runAtLoad->description());
    // KeepAlive may be a dictionary of conditions instead of a boolean, hence the description of
    // the whole value.
    if (const auto keepAlive = job.value(QStringLiteral("KeepAlive")))
        item.rawMetadata.insert(QStringLiteral("keepAlive"), keepAlive->description());
    return item;
}

} // namespace

QList<PersistenceScanItem> scanLaunchDirectory(const PersistenceScanner& scanner, const QString& folder,
                                               FindingCategory category)
{
    QList<PersistenceScanItem> items;
    // A folder that cannot be listed gives an empty result, the same as a folder without jobs.
    const auto listing = listFolder(scanner.hostPaths(), folder, HiddenEntries::skipped);
    if (!listing)
        return items;
    for (const ListedEntry& file : *listing) {
        // The entry's own kind: a job file that is a link is no regular file and is passed over.
        if (lowerExtension(file.name) != QLatin1String("plist") || !file.entry.isRegularFile())
            continue;
        // Spares opening a file already known to be too large. A file of exactly the limit goes on
        // to the read, which gets the same limit because the file may have grown since the
        // listing.
        if (file.entry.sizeBytes > PersistenceScanner::maxPlistSizeBytes) {
            items.append(oversizeItem(file, category, file.entry.sizeBytes));
            continue;
        }
        platform::RegularFile::Options options;
        // Ties the read to the entry that was listed: links are not to be followed, and device and
        // inode name the expected file in case the path has come to lead elsewhere.
        options.noFollow = true;
        options.expected = platform::FileIdentity{file.entry.device, file.entry.inode};
        const platform::PropertyListFile read = platform::PropertyList::readFile(
            scanner.hostPaths().map(file.nativePath), PersistenceScanner::maxPlistSizeBytes, options);
        // Inside this switch "continue" moves on to the next file, while "break" only leaves the
        // switch and goes on to the dictionary below.
        switch (read.status) {
        case platform::PropertyListFile::Status::unreadable:
            continue;
        case platform::PropertyListFile::Status::tooLarge:
            items.append(oversizeItem(file, category, read.sizeBytes));
            continue;
        case platform::PropertyListFile::Status::damaged:
        case platform::PropertyListFile::Status::parsed:
            break;
        }
        // A list that parsed but has, say, an array at its root has no dictionary and is reported
        // as damaged too.
        const std::optional<platform::PropertyListDictionary> job = read.dictionary();
        items.append(job ? jobItem(scanner, file, category, *job) : damagedItem(file, category));
    }
    return items;
}

} // namespace zelvix::persistence
