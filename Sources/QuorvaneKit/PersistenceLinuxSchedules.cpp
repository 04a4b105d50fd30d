/*
 * Lists what Linux starts on a schedule or at login: cron table lines, scripts in the cron folders
 * and the scripts of /etc/profile.d. System and user tables share one path through addCronItems,
 * where the table kind says whether a line carries a user field. When no spool folder can be
 * listed, the current user's table is taken from the crontab tool and treated as if read from the
 * spool. Scripts become items even when their text cannot be read; the text adds only reasons.
 */
#include "PersistenceScanner_p.h"

#include "GuardPhrase.h"
#include "SpacesAndTabs.h"

#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

namespace zelvix::persistence {

namespace {

// Used to build the path under which the crontab tool's output is filed, so those items are
// identified by a table file like the rest.
const QString kUserCrontabs = QStringLiteral("/var/spool/cron/crontabs");
// A place of the catalogue's shell start-up row; its scripts are items even when clean.
const QString kProfileScripts = QStringLiteral("/etc/profile.d");
const QString kCrontabTool = QStringLiteral("/usr/bin/crontab");

// Lines of a system table name the user to run as; a user table belongs to one user and has no
// such field.
enum class TableKind { system, user };

// "PATH=/usr/bin" and "MAILTO=root" set the jobs' environment; they start nothing.
bool isAssignment(const QString& line)
{
    // The name must open the line, so "0 5 * * * A=1 job" is still a job, while "PATH = /bin"
    // counts as an assignment.
    static const QRegularExpression assignment(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\s*="));
    return assignment.match(line).hasMatch();
}

struct CronLine
{
    QString user;
    QString command;
};

// The fields of a cron line: five schedule fields or one "@" word, then (in the system
// tables) the user, then the command as the shell gets it.
std::optional<CronLine> parseCronLine(const QString& line, TableKind kind)
{
    const int fields = (line.startsWith(QLatin1Char('@')) ? 1 : 5) + (kind == TableKind::system ? 1 : 0);
    qsizetype position = 0;
    QString lastField;
    for (int field = 0; field < fields; ++field) {
        while (position < line.size() && platform::SpacesAndTabs::isSpaceOrTab(line.at(position)))
            ++position;
        const qsizetype start = position;
        while (position < line.size() && !platform::SpacesAndTabs::isSpaceOrTab(line.at(position)))
            ++position;
        // No characters were taken, so the line ended before its fields did and is no job line.
        if (start == position)
            return std::nullopt;
        // The user is the last field counted in a system table, so it is what remains here after
        // the loop. "0 3 * * 1 root /bin/save -q" leaves "root", and the command is "/bin/save
        // -q". In a user table the value is a schedule field and is dropped.
        lastField = line.mid(start, position - start);
    }
    const QString command = platform::SpacesAndTabs::trimmed(line.mid(position));
    if (command.isEmpty())
        return std::nullopt;
    return CronLine{kind == TableKind::system ? lastField : QString(), command};
}

void addCronItems(const PersistenceScanner& scanner, const platform::NativePath& table, const QString& text,
                  TableKind kind, QList<PersistenceScanItem>& items)
{
    const QString tableName = table.displayName();
    for (const ActiveLine& line : activeLines(text)) {
        if (isAssignment(line.text))
            continue;
        // The line number appears in the visible name only. It shifts when lines are added above,
        // so it must stay out of the identity set below.
        const QString number = QString::number(line.number);
        PersistenceScanItem item;
        // Named by what it runs, not where: a line added above a trusted one must not take
        // over its trust.
        identifyByFile(item, table, QLatin1Char(':') + normalizedCronLine(line.text));
        item.name = GuardSentence::of(GuardPhraseKind::nameCronLine, {tableName, number});
        item.category = FindingCategory::cronJob;
        item.label = QStringLiteral("cron.") + tableName;
        item.arguments = {line.text};
        item.runAtLoad = true;
        // Looks at the whole line and needs no parsed fields, so a line that parseCronLine turns
        // down is still tested for these words.
        if (containsAny(line.text.toLower(), {"curl", "wget", "python", "perl", "osascript"}))
            item.suspiciousReasons.append(
                GuardSentence::of(GuardPhraseKind::reasonCronInterpreter, {line.text}));
        // A line that does not parse remains an item; it just misses the shell check and the user
        // field.
        const std::optional<CronLine> parsed = parseCronLine(line.text, kind);
        if (parsed)
            checkShellLine(scanner, parsed->command, item);
        // Spool files are named after their owner, so the table name serves as the user there. It
        // also fills in for a system line that did not parse.
        item.rawMetadata = {
            {QStringLiteral("cronEntry"), line.text},
            {QStringLiteral("user"), parsed && kind == TableKind::system ? parsed->user : tableName}};
        items.append(item);
    }
}

QString currentUserName()
{
    // The entry lies in storage that a later call may overwrite, so the name is copied out at
    // once. A user id without an entry gives an empty name.
    if (const passwd* entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

} // namespace

QList<PersistenceScanItem> scanLinuxCronTables(const PersistenceScanner& scanner)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    QList<PersistenceScanItem> items;
    for (const ListedEntry& entry : placeFiles(scanner, StartupParseForm::systemCronTables)) {
        if (const auto text = readUtf8Text(paths, entry.nativePath))
            addCronItems(scanner, entry.nativePath, *text, TableKind::system, items);
    }
    // One listed spool is enough, even an empty one: the tool is asked only when none could be
    // listed.
    bool spoolListed = false;
    for (const ResolvedStartupPlace& spool : placesOf(scanner, StartupParseForm::userCronTables)) {
        const auto listing = listFolder(paths, spool.path, HiddenEntries::skipped);
        spoolListed = spoolListed || listing.has_value();
        for (const ListedEntry& entry : listing.value_or(std::vector<ListedEntry>{})) {
            if (const auto text = readUtf8Text(paths, entry.nativePath))
                addCronItems(scanner, entry.nativePath, *text, TableKind::user, items);
        }
    }
    if (!spoolListed && exists(paths, kCrontabTool)) {
        // Only root may list the spool; the tool shows the user's own table.
        const QString user = currentUserName();
        const std::optional<QString> own = toolOutput(scanner, kCrontabTool, {QStringLiteral("-l")});
        // Without a user name there is no table path to file the lines under, so the output is
        // dropped.
        if (own && !user.isEmpty())
            addCronItems(scanner, platform::NativePath::fromText(joinPath(kUserCrontabs, user)), *own,
                         TableKind::user, items);
    }
    return items;
}

QList<PersistenceScanItem> scanCronFolders(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ResolvedStartupPlace& place : placesOf(scanner, StartupParseForm::cronScripts)) {
        const QString& folder = place.path;
        const auto listing = listFolder(scanner.hostPaths(), folder, HiddenEntries::skipped);
        if (!listing)
            continue;
        for (const ListedEntry& script : *listing) {
            // The script "rotate" in /etc/cron.daily is named "Periodic (cron.daily): rotate".
            PersistenceScanItem item =
                startingEntry(script,
                              GuardSentence::plain(QStringLiteral("Periodic (") + lastComponent(folder) +
                                                   QStringLiteral("): ") + script.name),
                              FindingCategory::periodicScript, script.name);
            if (const auto text = readUtf8Text(scanner.hostPaths(), script.nativePath)) {
                // The text is checked on a scratch item and only the reasons are taken over, so
                // whatever else the check sets cannot replace the script's own fields.
                PersistenceScanItem judged;
                checkScriptText(scanner, *text, judged);
                item.suspiciousReasons = judged.suspiciousReasons;
            }
            item.rawMetadata = {{QStringLiteral("directory"), folder}};
            items.append(item);
        }
    }
    return items;
}

QList<PersistenceScanItem> scanProfileScripts(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    const auto listing = listFolder(scanner.hostPaths(), kProfileScripts, HiddenEntries::skipped);
    // A folder that cannot be listed counts as empty. A directory whose name ends in ".sh" is
    // passed over, since a shell cannot source it.
    for (const ListedEntry& script : listing.value_or(std::vector<ListedEntry>{})) {
        // Login shells source only the "*.sh" files of the folder.
        if (lowerExtension(script.name) != QLatin1String("sh") || script.entry.isDirectory())
            continue;
        PersistenceScanItem item;
        identifyByFile(item, script.nativePath);
        item.name = GuardSentence::plain(QStringLiteral("Global /etc/profile.d/") + script.name);
        item.category = FindingCategory::shellProfile;
        item.label = script.name;
        item.runAtLoad = true;
        // Same pattern as in scanCronFolders: the scratch item keeps the check from touching
        // identity, label or category, and a script without readable text stays listed without
        // reasons.
        if (const auto text = readUtf8Text(scanner.hostPaths(), script.nativePath)) {
            PersistenceScanItem judged;
            checkScriptText(scanner, *text, judged);
            item.suspiciousReasons = judged.suspiciousReasons;
        }
        item.rawMetadata = {{QStringLiteral("path"), script.path}};
        items.append(item);
    }
    return items;
}

} // namespace zelvix::persistence
