/*
 * Finds language folders inside application bundles that the user's languages do not need, and
 * moves the chosen ones to the Trash. A background scan works on a copy of the environment and
 * returns the applications, largest first; its completion stores them, selects them all and emits
 * changed(). Pruning takes a copy of the selected applications, compares each folder with what the
 * scan recorded, and then starts a new scan unless one is running. Two flags allow one scan and
 * one prune at a time.
 */
#include "apps/AppLanguagePruner.h"

#include "shared/BackgroundWork.h"
#include "BundleInfo.h"
#include "texts/ByteSizes.h"
#include "DirectoryHandle.h"
#include "maintenance/FilePackages.h"
#include "applife/SoundEffects.h"
#include "texts/Text.h"
#include "TrashService.h"
#include "apps/VisibleEntrySize.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {

namespace {

/// What the entry itself is, links not followed.
enum class EntryKind { missing, folder, other };

EntryKind entryKind(const QString& path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return EntryKind::missing;
    // lstat describes a link itself, so a link to a folder is "other". isCandidate relies on this
    // to turn away linked bundles.
    return S_ISDIR(st.st_mode) ? EntryKind::folder : EntryKind::other;
}

/// The first non-empty part of `text` split at `separator`; `text` itself when there is none.
QString firstPart(const QString& text, QChar separator)
{
    const QStringList parts = text.split(separator, Qt::SkipEmptyParts);
    return parts.isEmpty() ? text : parts.first();
}

/// Folders named after the language in English, as older bundles have them, mapped to the
/// language's code so that a kept language keeps its old-style folder too.
const QHash<QString, QString>& oldStyleLanguageCodes()
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("english"), QStringLiteral("en")}, {QStringLiteral("german"), QStringLiteral("de")},
        {QStringLiteral("french"), QStringLiteral("fr")},  {QStringLiteral("japanese"), QStringLiteral("ja")},
        {QStringLiteral("spanish"), QStringLiteral("es")}, {QStringLiteral("italian"), QStringLiteral("it")},
        {QStringLiteral("dutch"), QStringLiteral("nl")},
    };
    return codes;
}

// Keeps the path as the system names it, which the "/System/" rule is tested on, beside the mapped
// path that is really opened.
struct ApplicationFolder
{
    QString logical;
    QString path;
};

std::vector<ApplicationFolder> applicationFolders(const platform::HostPaths& paths)
{
    // The Utilities folders are named separately because the listing does not descend into
    // subfolders.
    const QStringList logical{QStringLiteral("/Applications"), QStringLiteral("/Applications/Utilities"),
                              paths.home(QStringLiteral("Applications")),
                              paths.home(QStringLiteral("Applications/Utilities"))};
    std::vector<ApplicationFolder> folders;
    for (const QString& folder : logical)
        folders.push_back({folder, paths.map(folder)});
    return folders;
}

QFileInfoList listing(const QString& folder, QDir::Filters extra)
{
    // Hidden entries appear only if the caller adds QDir::Hidden through extra.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | extra,
                                      QDir::NoSort);
}

} // namespace

AppLanguagePrunerEnvironment AppLanguagePrunerEnvironment::host()
{
    AppLanguagePrunerEnvironment environment;
    environment.preferredLanguages = [] { return QLocale::system().uiLanguages(); };
    environment.mayWrite = [](const QString& path) {
        return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
    };
    environment.trash = &platform::TrashService::system();
    environment.playTrashSound = [] { SoundEffects::playTrashSound(); };
    return environment;
}

AppLanguagePruner::AppLanguagePruner(AppLanguagePrunerEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment))
{
}

AppLanguagePruner& AppLanguagePruner::shared()
{
    // Never deleted, so no destructor runs at exit after the application object has gone. As a
    // QObject it belongs to the thread that makes the first call.
    static auto* pruner = new AppLanguagePruner(AppLanguagePrunerEnvironment::host());
    return *pruner;
}

void AppLanguagePruner::setSelectedAppIDs(const QSet<QString>& ids)
{
    // Emitting only on a real change keeps a listener that writes the same set back from causing
    // an endless round of signals.
    if (ids == m_selectedAppIDs)
        return;
    m_selectedAppIDs = ids;
    emit changed();
}

void AppLanguagePruner::setSelected(const QString& id, bool selected)
{
    if (m_selectedAppIDs.contains(id) == selected)
        return;
    if (selected)
        m_selectedAppIDs.insert(id);
    else
        m_selectedAppIDs.remove(id);
    emit changed();
}

QSet<QString> AppLanguagePruner::keepSet(const QStringList& preferredLanguages)
{
    // These three stay whatever the user prefers. Base.lproj holds the interface files that the
    // other languages build on.
    QSet<QString> keep{QStringLiteral("pl"), QStringLiteral("en"), QStringLiteral("base")};
    for (const QString& tag : preferredLanguages)
        keep.insert(firstPart(tag, QLatin1Char('-')).toLower());
    return keep;
}

bool AppLanguagePruner::isKept(const QString& folderName, const QSet<QString>& keep)
{
    QString lower = folderName.toLower();
    // An old English name is exchanged for its code and anything else passes unchanged: "German"
    // becomes "german", then "de".
    lower = oldStyleLanguageCodes().value(lower, lower);
    const QString shortName = firstPart(lower, QLatin1Char('_'));
    const QString primaryCode = firstPart(shortName, QLatin1Char('-'));
    // Regional folders are matched by the later forms. "zh_TW" gives "zh_tw", then "zh"; "pt-BR"
    // stays "pt-br" until the dash is split, which gives "pt". One match is enough to keep the
    // folder.
    return keep.contains(lower) || keep.contains(shortName) || keep.contains(primaryCode);
}

bool AppLanguagePruner::isCandidate(const QString& logicalPath, const QString& path,
                                    const AppLanguagePrunerEnvironment& environment)
{
    if (FilePackages::pathExtension(logicalPath) != QLatin1String("app") ||
        logicalPath.startsWith(QLatin1String("/System/")))
        return false;
    // A link in place of the bundle or of its folders would send the prune elsewhere.
    const QString contents = path + QStringLiteral("/Contents");
    if (entryKind(path) != EntryKind::folder || entryKind(contents) != EntryKind::folder ||
        entryKind(contents + QStringLiteral("/Resources")) != EntryKind::folder)
        return false;
    // A bundle without an identifier passes this test and is judged by the remaining ones.
    const auto identifier = platform::BundleInfo::read(path).identifier();
    if (identifier && identifier->startsWith(QLatin1String("com.apple.")))
        return false;
    // With no mayWrite function set, no bundle is a candidate.
    if (!environment.mayWrite || !environment.mayWrite(path))
        return false;
    // Changing a signed bundle's resources breaks its seal.
    return entryKind(contents + QStringLiteral("/_CodeSignature")) == EntryKind::missing;
}

// Uses nothing but its argument, which lets startScan run it in the background without touching
// the object's members.
std::vector<PrunableApp> AppLanguagePruner::performScan(const AppLanguagePrunerEnvironment& environment)
{
    // Without a language source, only the fixed entries of keepSet are kept.
    const QSet<QString> keep =
        keepSet(environment.preferredLanguages ? environment.preferredLanguages() : QStringList());
    std::vector<PrunableApp> apps;
    for (const ApplicationFolder& folder : applicationFolders(environment.paths)) {
        if (!QFileInfo::exists(folder.path))
            continue;
        for (const QFileInfo& entry : listing(folder.path, {})) {
            const QString logical = folder.logical + QLatin1Char('/') + entry.fileName();
            if (!isCandidate(logical, entry.filePath(), environment))
                continue;
            PrunableApp app;
            app.id = entry.filePath();
            app.path = entry.filePath();
            app.name = FilePackages::deletingPathExtension(entry.fileName());
            // Listed by their bytes, so a folder whose name is not UTF-8 is the one that moves.
            const platform::DirectoryHandle resources =
                platform::DirectoryHandle::open(entry.filePath() + QStringLiteral("/Contents/Resources"));
            // A Resources folder that cannot be listed counts as having no entries, so no language
            // and no bytes are added.
            for (const platform::FileEntry& resource : resources.entries().value_or(std::vector<platform::FileEntry>())) {
                if (FilePackages::pathExtension(resource.name) != QLatin1String("lproj"))
                    continue;
                const QString folderName = FilePackages::deletingPathExtension(resource.name);
                if (isKept(folderName, keep)) {
                    app.keptLanguages.append(folderName);
                } else {
                    const std::int64_t size = visibleEntrySize(resource.nativePath);
                    app.totalBytes += size;
                    app.prunableLanguages.append(resource.path);
                    // Records the entry as it looks now, together with its size, so that prune can
                    // later tell whether it is still the same folder.
                    app.listedLanguages.push_back(platform::RemovalCandidate::of(resource, size));
                }
            }
            // The two limits differ: the folder count may equal its minimum, but the bytes must
            // exceed theirs.
            if (app.prunableLanguages.size() >= minimumPrunableFolders &&
                app.totalBytes > minimumPrunableBytes)
                apps.push_back(std::move(app));
        }
    }
    // Applications of equal size keep the order in which they were found, so repeated scans do not
    // shuffle them needlessly.
    std::stable_sort(apps.begin(), apps.end(),
                     [](const PrunableApp& a, const PrunableApp& b) { return a.totalBytes > b.totalBytes; });
    return apps;
}

std::int64_t AppLanguagePruner::prune(const std::vector<PrunableApp>& apps, platform::TrashService& trash)
{
    std::int64_t freed = 0;
    for (const PrunableApp& app : apps) {
        for (const platform::RemovalCandidate& listed : app.listedLanguages) {
            // Only the folder the scan listed, as it was: one replaced or gone since stays out.
            const auto now = platform::DirectoryHandle::describe(listed.nativePath);
            // If an application was updated after the scan and its folder replaced, the new folder
            // differs from the record and is left alone.
            if (!now || !listed.isUnchanged(*now))
                continue;
            // Measured before the move, because afterwards nothing is left at this path to
            // measure.
            const std::int64_t size = visibleEntrySize(now->nativePath);
            // The Trash only: a folder it refuses stays where it is and is not counted.
            if (trash.moveNativeToTrash(listed.nativePath.bytes()))
                freed += size;
        }
    }
    return freed;
}

void AppLanguagePruner::scan()
{
    if (m_isScanning)
        return;
    startScan(true);
}

// The scan that follows a prune passes false, so the message with the freed amount stays visible
// while the list is refreshed.
void AppLanguagePruner::startScan(bool clearMessage)
{
    m_isScanning = true;
    if (clearMessage)
        m_actionMessage.reset();
    emit changed();
    // The background work gets its own copy and so does not read m_environment. Its
    // preferredLanguages and mayWrite functions are called from that work and must allow it.
    const AppLanguagePrunerEnvironment environment = m_environment;
    BackgroundWork::whenDone(BackgroundWork::run([environment] { return performScan(environment); }), this,
                             [this](QFuture<std::vector<PrunableApp>> done) {
                                 // Work that ended without a result leaves an empty list; result()
                                 // may be asked only when there is one.
                                 m_apps = done.resultCount() > 0 ? done.result() : std::vector<PrunableApp>();
                                 // An earlier selection does not survive a scan: every application
                                 // found starts out selected.
                                 m_selectedAppIDs.clear();
                                 for (const PrunableApp& app : m_apps)
                                     m_selectedAppIDs.insert(app.id);
                                 // Cleared before the signal, so that listeners already see the
                                 // finished state and may start another scan.
                                 m_isScanning = false;
                                 emit changed();
                             });
}

void AppLanguagePruner::pruneSelected()
{
    // Without a Trash service the request is ignored, as there is no other way of removing
    // folders.
    if (m_isPruning || !m_environment.trash)
        return;
    m_isPruning = true;
    m_actionMessage.reset();
    std::vector<PrunableApp> chosen;
    // Copied now, so a later change of the selection or a scan that replaces m_apps does not alter
    // what this prune handles.
    std::copy_if(m_apps.begin(), m_apps.end(), std::back_inserter(chosen),
                 [this](const PrunableApp& app) { return m_selectedAppIDs.contains(app.id); });
    emit changed();
    // Only the pointer is captured, so the service must outlive the background work.
    platform::TrashService* trash = m_environment.trash;
    BackgroundWork::whenDone(BackgroundWork::run([chosen, trash] { return prune(chosen, *trash); }), this,
                             [this](QFuture<std::int64_t> done) {
                                 const std::int64_t freed = done.resultCount() > 0 ? done.result() : 0;
                                 m_isPruning = false;
                                 // Set after the earlier reset and before changed(), so listeners
                                 // get the new amount together with the cleared flag.
                                 m_actionMessage =
                                     t("resultFreedAmount"_key, ByteSizes::text(freed));
                                 emit changed();
                                 if (m_environment.playTrashSound)
                                     m_environment.playTrashSound();
                                 // A scan already under way will replace m_apps itself, and
                                 // starting a second would break the rule of one at a time.
                                 if (!m_isScanning)
                                     startScan(false);
                             });
}

} // namespace zelvix
