#pragma once

// The location scanners behind `PersistenceScanner::scanAll()` and the helpers they share.
// Private to the kit and its tests.

#include "FileEntry.h"
#include "GuardPhrase.h"
#include "PersistenceScanner.h"
#include "PropertyList.h"
#include "StartupCatalogue.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix::persistence {

// ---- Shared helpers (PersistenceScanSupport.cpp) ----

/// One direct entry of a listed folder: its name, its logical path and what the entry
/// itself is (links not followed). `name` and `path` are for showing and matching; the
/// entry's own bytes are in `nativePath`, which is what a scanner reads and names it by.
struct ListedEntry
{
    QString name;
    QString path;
    platform::FileEntry entry;
    /// The logical path as the file system stores it (the folder's text, the entry's bytes).
    platform::NativePath nativePath;
};

enum class HiddenEntries { skipped, included };

/// The direct entries of the logical folder `folder`, in the order the file system lists
/// them; absent when it cannot be listed. A folder reached through a link is listed too.
std::optional<std::vector<ListedEntry>> listFolder(const platform::HostPaths& paths, const QString& folder,
                                                   HiddenEntries hidden);
/// `folder` and `name` joined by one "/".
QString joinPath(const QString& folder, const QString& name);
QString lastComponent(const QString& path);
/// The lower-cased text after the last "." of the last component; empty when there is none
/// (or only a leading one, as in ".zshrc").
QString lowerExtension(const QString& path);
/// The last component without its extension.
QString baseName(const QString& path);

/// An entry that starts by itself from the file or folder at `path`: id and both URLs at
/// the path, `label` as given, `runAtLoad` set; the caller adds reasons and metadata.
PersistenceScanItem startingEntry(const QString& path, const GuardSentence& name, FindingCategory category,
                                  const QString& label);
/// The same for a listed entry, named by its bytes.
PersistenceScanItem startingEntry(const ListedEntry& entry, const GuardSentence& name,
                                  FindingCategory category, const QString& label);
/// The file URL of a logical path; a relative path is taken from the current folder.
QUrl fileUrl(const QString& logicalPath);
/// The file URL of exactly these bytes; for a path that is exact text the same URL as the
/// text form gives.
QUrl fileUrl(const platform::NativePath& logicalPath);
/// Names `item` after the logical file `path` (`suffix` appended for one line of it): `id` its
/// text, `nativeId` its bytes when they are not UTF-8, `configurationURL` its URL.
void identifyByFile(PersistenceScanItem& item, const platform::NativePath& path, const QString& suffix = {});
/// Something is at the logical path (links followed). A relative path is looked up from the
/// current folder, unmapped.
bool exists(const platform::HostPaths& paths, const QString& logicalPath);
/// The size of what is at the logical path (links followed); absent when it cannot be read.
std::optional<std::int64_t> sizeOf(const platform::HostPaths& paths, const QString& logicalPath);
/// The regular file at the logical path as strict UTF-8; absent when it is no regular file,
/// cannot be read or is not UTF-8. Never blocks on a FIFO or device.
std::optional<QString> readUtf8Text(const platform::HostPaths& paths, const QString& logicalPath);
std::optional<QString> readUtf8Text(const platform::HostPaths& paths,
                                    const platform::NativePath& logicalPath);
/// The top-level dictionary of the property list at the logical path; absent when the file
/// is missing, unreadable, damaged or holds anything else.
std::optional<platform::PropertyListDictionary> readDictionary(const platform::HostPaths& paths,
                                                               const QString& logicalPath);

/// One line of a text file that is not empty and no "#" comment: its 1-based number and its
/// text trimmed of spaces and tabs.
struct ActiveLine
{
    int number = 0;
    QString text;
};
QList<ActiveLine> activeLines(const QString& text);
/// A cron line as its entry's id holds it: trimmed, each run of spaces and tabs made one space.
QString normalizedCronLine(const QString& line);
/// Whether the lower-cased `text` contains one of `fragments`.
bool containsAny(const QString& lowerText, std::initializer_list<const char*> fragments);

/// Lexical standardization of a program path: "~" to the logical home, ".", ".." and
/// doubled slashes removed, a trailing "/" dropped.
QString standardizedPath(const platform::HostPaths& paths, const QString& path);
/// The first entry that the listing of `bundle`/Contents/MacOS returns (hidden ones
/// included); the bundle itself when that folder cannot be listed or is empty.
QString firstExecutableOf(const platform::HostPaths& paths, const QString& bundle);

/// The standard output of `tool` run with `arguments`, as UTF-8 text; absent when the tool
/// could not run (or timed out) or printed anything but UTF-8.
std::optional<QString> toolOutput(const PersistenceScanner& scanner, const QString& tool,
                                  const QStringList& arguments);
/// The validator's report on the file or bundle at the logical path.
CodeSigningReport verdictOf(const PersistenceScanner& scanner, const QString& logicalPath);
/// Whether that report's status is a trusted one.
bool isTrusted(const PersistenceScanner& scanner, const QString& logicalPath);

/// The launch-job reasons that this system's places give for the same faults.
namespace reasons {
inline const GuardSentence orphaned = GuardSentence::of(GuardPhraseKind::reasonPersistenceOrphaned);
inline const GuardSentence hiddenFolder = GuardSentence::of(GuardPhraseKind::reasonPersistenceHiddenFolder);
inline const GuardSentence downloadAndRun =
    GuardSentence::of(GuardPhraseKind::reasonPersistenceDownloadAndRun);
inline const GuardSentence base64Payload = GuardSentence::of(GuardPhraseKind::reasonPersistenceBase64Payload);
inline GuardSentence temporaryFolderReason(const QString& program)
{
    return GuardSentence::of(GuardPhraseKind::reasonPersistenceTemporaryFolder, {program});
}
} // namespace reasons

// ---- Driver (PersistenceScanner.cpp) ----

/// The 24 location scans in their fixed order, then this system's own, unsorted.
QList<PersistenceScanItem> collectAll(const PersistenceScanner& scanner);
/// The location scanners that read the catalogue's places of `form`, unsorted.
QList<PersistenceScanItem> scanForm(const PersistenceScanner& scanner, StartupParseForm form);
/// Sets each item's `contentDigest` from what it runs (its file read again through the host's
/// paths, or its own line).
void assignContentDigests(const PersistenceScanner& scanner, QList<PersistenceScanItem>& items);
/// Stable: suspicious first, then names in the process locale's case-insensitive order.
void sortForDisplay(QList<PersistenceScanItem>& items);

// ---- launchd jobs (PersistenceLaunchJobs.cpp) ----

QList<PersistenceScanItem> scanLaunchDirectory(const PersistenceScanner& scanner, const QString& folder,
                                               FindingCategory category);

// ---- Scheduled tasks and shell start-up files (PersistenceScheduledTasks.cpp) ----

QList<PersistenceScanItem> scanCronTabs(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanPeriodicScripts(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanShellStartupFiles(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanStartupScripts(const PersistenceScanner& scanner);

// ---- Login and system hooks (PersistenceHooks.cpp) ----

QList<PersistenceScanItem> scanAuthorizationPlugins(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanDirectoryServicesPlugins(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanEventRules(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanLogInOutHooks(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanDylibInserts(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanAppEmbeddedLoginItems(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanBTMBackgroundItems(const PersistenceScanner& scanner);

// ---- System and kernel extensions (PersistenceSystemExtensions.cpp) ----

/// One usable line of `systemextensionsctl list`, read by column position.
struct ParsedSystemExt
{
    bool isEnabled = false;
    bool isActive = false;
    QString teamID;
    QString bundleID;
    QString name;
    QString state;

    bool operator==(const ParsedSystemExt&) const = default;
};

inline const QString kSystemExtensionsTool = QStringLiteral("/usr/bin/systemextensionsctl");
inline const QString kSystemExtensionsDatabase = QStringLiteral("/Library/SystemExtensions/db.plist");

QList<ParsedSystemExt> parseSystemExtensionsCtlOutput(const QString& output);
QList<ParsedSystemExt> runSystemExtensionsCtl(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanSystemExtensions(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanKernelExtensions(const PersistenceScanner& scanner);

// ---- Application extensions (PersistenceAppExtensions.cpp) ----

/// One extension named in the plug-in registry's listing.
struct ParsedPluginKitRecord
{
    QString bundleIdentifier;
    /// "enabled", "disabled" or "unknown".
    QString state;
    std::optional<QString> path;
    std::optional<QString> sdk;

    bool operator==(const ParsedPluginKitRecord&) const = default;
};

inline const QString kPluginKitTool = QStringLiteral("/usr/bin/pluginkit");

QList<ParsedPluginKitRecord> parsePluginKitOutput(const QString& output);
QList<PersistenceScanItem> scanAppExtensions(const PersistenceScanner& scanner);

// ---- Plug-in folders (PersistencePluginFolders.cpp) ----

inline const QString kQuickLookTool = QStringLiteral("/usr/bin/qlmanage");
inline const QString kSpotlightImportTool = QStringLiteral("/usr/bin/mdimport");

QSet<QString> parseQlmanagePlugins(const QString& output);
QSet<QString> parseMdimportImporters(const QString& output);
QSet<QString> runQlmanagePlugins(const PersistenceScanner& scanner);
QSet<QString> runMdimportImporters(const PersistenceScanner& scanner);

QList<PersistenceScanItem> scanQuickLookPlugins(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanSpotlightImporters(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanInternetPlugins(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanDockTilePlugins(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanPreferencePanes(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanScreenSavers(const PersistenceScanner& scanner);
QList<PersistenceScanItem> scanAudioHALPlugins(const PersistenceScanner& scanner);

// ---- This system's own places (PersistenceSystemdUnits.cpp, PersistenceXdgAutostart.cpp,
// PersistenceLinuxSchedules.cpp), read with the launchd job rules on the program they start ----

/// A command line split into words as the service manager, the desktop and a shell split a
/// simple one: spaces and tabs separate, quotes group, a backslash keeps the next character.
QStringList splitCommandLine(const QString& command);
/// A bare program name looked up in the standard command folders; a path standardized.
QString resolvedProgram(const platform::HostPaths& paths, const QString& program);
/// The simple commands of a shell line, split at unquoted ";", "&", "|", new lines,
/// parentheses and backquotes, each split into words.
QList<QStringList> splitShellCommands(const QString& line);
/// The launchd job checks on a command's words: the program it runs missing, in one of the
/// scanner's temporary places or hidden, then `checkCommandText` on the whole line. The
/// program is found through `env [NAME=value]`, `nohup`, `setsid`, `exec`, `nice`, `ionice`
/// and `busybox`, the script a shell or interpreter is given, and every command of the line
/// `sh|bash|dash|zsh -c` runs. Sets `executableURL` and `isOrphaned` for the first absolute
/// program; each reason is added once.
/// `missingIsFault` false: a missing program is no fault (a unit the distribution ships for a
/// package that may not be installed).
void checkCommand(const PersistenceScanner& scanner, const QStringList& words, PersistenceScanItem& item,
                  bool missingIsFault = true);
/// The same for a line a shell runs (a cron command, a modprobe "install" command): every
/// simple command of it.
void checkShellLine(const PersistenceScanner& scanner, const QString& line, PersistenceScanItem& item);
/// The program checks on every simple command of one line of a script that a shell sources
/// (no text checks): a program in a temporary or hidden place. A missing one is no fault
/// there, since the script may test for it first.
void checkScriptLine(const PersistenceScanner& scanner, const QString& line, PersistenceScanItem& item);
/// A `curl` or `wget` download that a shell runs, in lower-cased text: piped into it
/// ("curl -s URL|sh"), given as its command line (`sh -c "$(curl URL)"`, "eval `wget …`") or
/// read as its script (`bash <(wget …)`, `. <(curl …)`). The one fetch rule of every place.
bool pipesDownloadIntoShell(const QString& lowerText);
/// Every active line of a script a shell runs (a start-up file, an X session file, a cron
/// folder's or an at job's script): the fetch rule with the line quoted, the obfuscated-eval
/// rule, then `checkScriptLine`.
void checkScriptText(const PersistenceScanner& scanner, const QString& text, PersistenceScanItem& item);
/// A download piped into a shell, a payload decoded from base64.
void checkCommandText(const QString& command, PersistenceScanItem& item);

/// Unit files and their drop-in overrides of the user's and the system's service manager.
QList<PersistenceScanItem> scanSystemdUnits(const PersistenceScanner& scanner);
/// The desktop's autostart entries, the user's and the system's.
QList<PersistenceScanItem> scanXdgAutostart(const PersistenceScanner& scanner);
/// /etc/crontab, /etc/cron.d and the users' tables (the spool, else `crontab -l`).
QList<PersistenceScanItem> scanLinuxCronTables(const PersistenceScanner& scanner);
/// The scripts of /etc/cron.hourly, daily, weekly and monthly.
QList<PersistenceScanItem> scanCronFolders(const PersistenceScanner& scanner);
/// The "*.sh" files every login shell sources from /etc/profile.d.
QList<PersistenceScanItem> scanProfileScripts(const PersistenceScanner& scanner);
/// The spool's at jobs, each the script atd runs once.
QList<PersistenceScanItem> scanAtJobs(const PersistenceScanner& scanner);
/// The shells' and the X session's start-up files of the catalogue beyond the eight of the
/// Part's table (and /etc/profile.d, read on its own): an item for each file with a reason.
QList<PersistenceScanItem> scanCatalogueShellFiles(const PersistenceScanner& scanner);
/// The applications' desktop entries the launchers start, a user entry in place of a system
/// entry of its file name.
QList<PersistenceScanItem> scanApplicationEntries(const PersistenceScanner& scanner);
/// environment.d, /etc/environment and ~/.pam_environment lines that make the loader put a
/// library into every program of the session (LD_PRELOAD, LD_AUDIT, LD_LIBRARY_PATH).
QList<PersistenceScanItem> scanEnvironmentFiles(const PersistenceScanner& scanner);
/// The PAM rule lines that run a program (pam_exec.so) or load a module from outside the
/// system's module folders.
QList<PersistenceScanItem> scanPamRules(const PersistenceScanner& scanner);
/// The catalogue's places of `form` on the scanner's host.
QList<ResolvedStartupPlace> placesOf(const PersistenceScanner& scanner, StartupParseForm form);
/// The regular files (links followed) directly in the catalogue's places of `form`: a file
/// place itself, a folder place's entries (hidden ones skipped, `extension` when given).
QList<ListedEntry> placeFiles(const PersistenceScanner& scanner, StartupParseForm form,
                              const QString& extension = {});
/// An entry that is one line of a file (a udev rule, a module, a PAM or environment line), named
/// by the file and the line's text with its runs of blanks folded, never by its number.
PersistenceScanItem lineEntry(const ListedEntry& file, const ActiveLine& line, const GuardSentence& name,
                              FindingCategory category);
/// "User " and the path inside the home for a file of the home, else "Global " and the path.
QString placeTitle(const PersistenceScanner& scanner, const QString& path);
/// The lines of /etc/udev/rules.d and /run/udev/rules.d that run a program on a device event.
QList<PersistenceScanItem> scanUdevRules(const PersistenceScanner& scanner);
/// The modules listed for loading at boot (/etc/modules, modules-load.d) and the modprobe
/// "install" lines that run a command instead.
QList<PersistenceScanItem> scanKernelModules(const PersistenceScanner& scanner);

} // namespace zelvix::persistence
