/*
 * Reads launchd property lists from three folders into items, orders them for display, and stops
 * or removes a single one. Each listing reads the folders anew, as the manager holds only where to
 * look and whom to ask. listAll takes one snapshot of the running services and hands it to list
 * for each folder, so all items are judged against the same table. Removal has two steps: remove
 * tries the Trash, and deletePermanently is there for the caller to use after trashRefused.
 */
#include "apps/LaunchAgentManager.h"

#include "apps/LaunchdServices.h"
#include "PropertyList.h"
#include "texts/Text.h"
#include "TrashService.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace zelvix {

namespace {

/// "Label" when it is text; "Program" when text, else the first of "ProgramArguments".
std::optional<QString> programOf(const platform::PropertyListDictionary& list)
{
    // A "Program" that is present but empty still wins over the arguments, and list() then does
    // not count the item as orphaned.
    if (auto program = list.string(QStringLiteral("Program")))
        return program;
    const auto arguments = list.stringArray(QStringLiteral("ProgramArguments"));
    if (arguments && !arguments->isEmpty())
        return arguments->first();
    return std::nullopt;
}

QString baseName(const QString& fileName)
{
    // Only the last extension is cut, and a leading dot does not start one: "a.b.plist" gives
    // "a.b", while ".plist" would stay whole.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

LaunchAgentManager::LaunchAgentManager(const LaunchdServices* launchd, platform::HostPaths paths,
                                       platform::TrashService& trash)
    : m_launchd(launchd), m_paths(std::move(paths)), m_trash(trash)
{
}

LaunchAgentManager LaunchAgentManager::host()
{
    return LaunchAgentManager(nullptr, platform::HostPaths::real(), platform::TrashService::system());
}

QString LaunchAgentManager::directoryPath(LaunchScope scope) const
{
    switch (scope) {
    case LaunchScope::userAgents: return m_paths.home(QStringLiteral("Library/LaunchAgents"));
    case LaunchScope::systemAgents: return QStringLiteral("/Library/LaunchAgents");
    case LaunchScope::systemDaemons: return QStringLiteral("/Library/LaunchDaemons");
    }
    return {};
}

RunningServices LaunchAgentManager::queryRunningServices() const
{
    return m_launchd ? m_launchd->running() : RunningServices();
}

bool LaunchAgentManager::programExists(const QString& program)
{
    // QFileInfo::exists follows links, so a link whose target is gone counts as missing.
    if (program.contains(QLatin1Char('/')))
        return QFileInfo::exists(program);
    // A bare command name is what launchd finds on its own search path.
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"}) {
        if (QFileInfo::exists(QLatin1String(folder) + program))
            return true;
    }
    return false;
}

std::vector<LaunchAgentItem> LaunchAgentManager::list(LaunchScope scope,
                                                      const std::optional<RunningServices>& running) const
{
    // A table passed in is used even when it is empty; only an absent one leads to a query.
    const RunningServices table = running ? *running : queryRunningServices();
    const QString folder = m_paths.map(directoryPath(scope));
    std::vector<LaunchAgentItem> items;
    // Hidden entries are left out (QDir lists them only with QDir::Hidden).
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        // The last extension decides, in either case: "a.PLIST" is taken, "a.plist.bak" is not.
        if (entry.suffix().toLower() != QLatin1String("plist"))
            continue;
        const platform::PropertyListFile file = platform::PropertyList::readFile(entry.filePath(), maxPropertyListBytes);
        const auto dictionary = file.dictionary();
        // A file that cannot be parsed, or whose root is not a dictionary, is left out without
        // failing the rest of the listing.
        if (file.status != platform::PropertyListFile::Status::parsed || !dictionary)
            continue;
        LaunchAgentItem item;
        item.id = entry.filePath();
        item.plistPath = entry.filePath();
        item.name = baseName(entry.fileName());
        item.label = dictionary->string(QStringLiteral("Label")).value_or(QString());
        item.programPath = programOf(*dictionary);
        item.isOrphaned = item.programPath && !item.programPath->isEmpty() && !programExists(*item.programPath);
        item.scope = scope;
        item.sizeBytes = file.sizeBytes;
        // An item without a label cannot be matched to a service, so it stays not running whatever
        // the table holds.
        if (!item.label.isEmpty() && table.contains(item.label)) {
            item.activePid = table.value(item.label);
            item.isRunning = true;
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<LaunchAgentItem> LaunchAgentManager::listAll() const
{
    const RunningServices running = queryRunningServices();
    std::vector<LaunchAgentItem> items;
    for (LaunchScope scope : {LaunchScope::userAgents, LaunchScope::systemAgents, LaunchScope::systemDaemons}) {
        auto scoped = list(scope, running);
        std::move(scoped.begin(), scoped.end(), std::back_inserter(items));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Being orphaned outranks running: an orphaned item that still runs comes before a running one
    // whose program exists. The title decides only when both flags are equal.
    std::stable_sort(items.begin(), items.end(), [&collator](const LaunchAgentItem& a, const LaunchAgentItem& b) {
        if (a.isOrphaned != b.isOrphaned)
            return a.isOrphaned;
        if (a.isRunning != b.isRunning)
            return a.isRunning;
        return collator.compare(a.title(), b.title()) < 0;
    });
    return items;
}

void LaunchAgentManager::stop(const LaunchAgentItem& item) const
{
    // Tested before launchd is, so an item without a label returns quietly even where there is no
    // launchd to ask.
    if (item.label.isEmpty())
        return;
    if (!m_launchd)
        throw LaunchAgentError(t("notAvailableOnThisSystem"_key));
    m_launchd->stop(item.label);
}

LaunchAgentManager::Removal LaunchAgentManager::remove(const LaunchAgentItem& item) const
{
    // Must come before the move, while the property list is still at the path launchd is given.
    if (m_launchd)
        m_launchd->unload(item.plistPath);
    return m_trash.moveToTrash(item.plistPath) ? Removal::trashed : Removal::trashRefused;
}

void LaunchAgentManager::deletePermanently(const LaunchAgentItem& item)
{
    // unlink(2): removes a link itself and refuses a folder.
    if (::unlink(QFile::encodeName(item.plistPath).constData()) != 0)
        throw LaunchAgentError(QStringLiteral("Couldn't delete %1: %2")
                                   .arg(item.plistPath, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace zelvix
