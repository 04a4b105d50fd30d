/*
 * Finds build-output and dependency folders in the user's project folders, keeps the list with its
 * selection, and moves selected ones to the Trash. A scan walks each existing project folder in
 * the background, recognises artefacts by name and neighbouring marker files, and estimates their
 * size; its delivery replaces the list and preselects the idle ones. A prune works on a copy of
 * the selected artefacts and afterwards removes from the list only those that moved. Each change
 * of state is announced through `changed`, with a separate signal when a scan or prune ends.
 */
#include "sweepers/DevProjectsSweeper.h"

#include "shared/BackgroundWork.h"
#include "applife/SoundEffects.h"

#include "DirectoryHandle.h"
#include "FolderSize.h"
#include "PathProbe.h"
#include "TrashService.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>

namespace zelvix {
namespace {

using platform::DirectoryHandle;

// One way to recognise an artefact: the folder has one of `names` and, if `markers` is not empty,
// at least one of them lies beside it.
struct KindRule
{
    QStringList names;
    /// Beside the folder, the first that exists decides; none means no marker is needed.
    QStringList markers;
    DevArtifactKind kind;
};

// The table is built once, on first use; the language makes that initialisation safe when scans on
// pool threads reach it together.
const std::vector<KindRule>& kindRules()
{
    static const std::vector<KindRule> rules = {
        {{"node_modules"}, {}, DevArtifactKind::nodeModules},
        {{"target"}, {"Cargo.toml"}, DevArtifactKind::rustTarget},
        {{".venv"}, {}, DevArtifactKind::pythonVenv},
        {{"venv"}, {}, DevArtifactKind::pythonVenv},
        {{".build"}, {"Package.swift"}, DevArtifactKind::swiftBuild},
        {{"build", ".gradle"}, {"build.gradle", "build.gradle.kts"}, DevArtifactKind::gradleBuild},
        {{"Pods"}, {"Podfile"}, DevArtifactKind::cocoapods},
        {{".next"}, {"package.json"}, DevArtifactKind::nextCache},
        {{".dart_tool"}, {"pubspec.yaml"}, DevArtifactKind::dartTool},
        {{"vendor"}, {"composer.json"}, DevArtifactKind::composerVendor},
        {{".turbo"}, {}, DevArtifactKind::turboCache},
        {{"zig-out", ".zig-cache"}, {"build.zig"}, DevArtifactKind::zigCache},
        {{".nuxt"}, {}, DevArtifactKind::nuxtCache},
    };
    return rules;
}

// These names are tested before the kind is detected, so such folders are neither listed nor
// walked.
bool isNeverEntered(const QString& name)
{
    return name == QLatin1String("Library") || name == QLatin1String(".git") ||
           name == QLatin1String(".Trash");
}

// The result is in local time, cut to whole milliseconds.
QDateTime dateOf(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    return QDateTime::fromMSecsSinceEpoch(duration_cast<milliseconds>(when.time_since_epoch()).count());
}

// Walks depth first; `depth` is the level of the entries in `folder`. Starting at 1 with a limit
// of 4, "root/a/b/c/d" is still examined, but its contents are not. A recognised artefact ends the
// descent, so a "node_modules" nested in another is not listed or counted a second time.
void collect(const DirectoryHandle& folder, int depth, int maxDepth, const QDateTime& foundAt,
             std::vector<DevProjectArtifact>& found)
{
    // A child that could not be opened arrives here as a closed handle and is passed over, so one
    // such folder does not stop the scan.
    if (depth > maxDepth || !folder.isOpen())
        return;
    const auto entries = folder.entries();
    if (!entries)
        return;
    for (const platform::FileEntry& entry : *entries) {
        if (!entry.isDirectory() || isNeverEntered(entry.name))
            continue;
        // Markers are looked up through the open handle of the parent, not by a rebuilt path. The
        // name is encoded because the lookup takes the file system's bytes.
        const auto kind = DevProjectsSweeper::detectArtifactKind(entry.name, [&folder](const QString& marker) {
            return folder.entry(QFile::encodeName(marker)).has_value();
        });
        if (!kind) {
            collect(folder.openChild(entry), depth + 1, maxDepth, foundAt, found);
            continue;
        }
        const std::int64_t size = DevProjectsSweeper::directorySize(entry.nativePath);
        // A folder of exactly `minimumBytes` is dropped as well, and its contents are still not
        // searched.
        if (size <= DevProjectsSweeper::minimumBytes)
            continue;
        // A zero time stands for one that could not be read. Using the scan's own time makes the
        // folder look fresh, so it is not preselected for removal on an unknown age.
        const QDateTime modified =
            entry.modified.time_since_epoch().count() != 0 ? dateOf(entry.modified) : foundAt;
        const platform::NativePath& project = folder.nativePath();
        // The values follow the field order of `DevProjectArtifact`, so a field moved there must
        // move here. The last one records the entry's state, which the prune compares before
        // moving the folder.
        found.push_back({entry.nativePath.identifier(), project.displayName(), project.displayText(), *kind,
                         entry.path, size, modified, platform::RemovalCandidate::of(entry, size)});
    }
}

} // namespace

DevProjectsSweeper::Environment DevProjectsSweeper::Environment::host()
{
    return {platform::HostPaths(), &platform::TrashService::system(),
            [] { return QDateTime::currentDateTime(); }, [] { SoundEffects::playPoofSound(); }};
}

DevProjectsSweeper::DevProjectsSweeper(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment))
{
}

DevProjectsSweeper& DevProjectsSweeper::shared()
{
    // The instance is never deleted, so it stays valid for users that run late in the program's
    // shutdown.
    static auto* sweeper = new DevProjectsSweeper(Environment::host());
    return *sweeper;
}

QDateTime DevProjectsSweeper::now() const
{
    // An environment without a clock falls back to the system's.
    return m_env.now ? m_env.now() : QDateTime::currentDateTime();
}

std::int64_t DevProjectsSweeper::totalWastedBytes() const
{
    std::int64_t total = 0;
    for (const auto& artifact : m_artifacts)
        total += artifact.sizeBytes;
    return total;
}

std::int64_t DevProjectsSweeper::selectedBytes() const
{
    std::int64_t total = 0;
    for (const auto& artifact : m_artifacts) {
        // The sum runs over the list, so a selected identifier that is not listed adds nothing.
        if (m_selection.contains(artifact.id))
            total += artifact.sizeBytes;
    }
    return total;
}

void DevProjectsSweeper::scan()
{
    if (m_scan.isRunning() || m_isPruning)
        return;
    m_scan.begin();
    // Only the selection is emptied; the previous artefacts stay visible until the new ones are
    // delivered.
    m_selection.clear();
    emit changed();
    // The paths and the time are copied into the task, so the worker does not touch this object's
    // members.
    auto work = BackgroundWork::run(
        [paths = m_env.paths, foundAt = now()] { return scanDeveloperFolders(paths, foundAt); });
    m_scan.deliver(work, [this](std::vector<DevProjectArtifact> found) {
        // Largest first; the stable sort keeps artefacts of equal size in the order they were
        // found.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.sizeBytes > b.sizeBytes; });
        m_artifacts = std::move(found);
        const QDateTime at = now();
        // Cleared again because the selection can be changed while the scan runs, and those
        // identifiers belong to the old list.
        m_selection.clear();
        for (const auto& artifact : m_artifacts) {
            // The limit is inclusive: 30 days selects the artefact, 29 does not.
            if (artifact.daysInactive(at) >= inactiveDays)
                m_selection.select(artifact.id);
        }
        emit changed();
        emit scanFinished();
    });
}

void DevProjectsSweeper::toggleSelection(const DevProjectArtifact& artifact)
{
    m_selection.toggle(artifact.id);
    emit changed();
}

void DevProjectsSweeper::selectAll()
{
    m_selection.clear();
    for (const auto& artifact : m_artifacts)
        m_selection.select(artifact.id);
    emit changed();
}

void DevProjectsSweeper::setSelectedArtifactIDs(const QSet<QString>& ids)
{
    // The identifiers are not checked against the list. An unknown one stays in the selection but
    // matches no artefact when the prune picks its folders.
    m_selection.clear();
    m_selection.select(ids);
    emit changed();
}

void DevProjectsSweeper::pruneSelected()
{
    if (m_selection.isEmpty() || m_isPruning)
        return;
    m_isPruning = true;
    emit changed();
    // The worker gets its own copies, so the list and the selection can change while folders are
    // being moved.
    std::vector<DevProjectArtifact> chosen;
    std::copy_if(m_artifacts.begin(), m_artifacts.end(), std::back_inserter(chosen),
                 [this](const auto& artifact) { return m_selection.contains(artifact.id); });
    struct Pruned
    {
        QSet<QString> moved;
        std::int64_t freedBytes = 0;
    };
    auto work = BackgroundWork::run([trash = m_env.trash, chosen] {
        Pruned pruned;
        platform::CountedInodes counted;
        for (const auto& artifact : chosen) {
            // Without a Trash service nothing is moved, and the prune still ends normally with
            // zero figures.
            if (!trash)
                break;
            const platform::RemovalResult result = trash->moveIfUnchanged(artifact.listed, counted);
            // The bytes are added whatever the outcome, but the identifier only if the folder
            // went, so the freed bytes do not depend on the count of moved folders.
            pruned.freedBytes += result.removedBytes;
            if (result.removed)
                pruned.moved.insert(artifact.id);
        }
        return pruned;
    });
    whenResult(work, this, [this](Pruned pruned) {
        m_lastFreedBytes = pruned.freedBytes;
        m_lastPrunedCount = int(pruned.moved.size());
        // The sound plays only if at least one folder moved.
        if (!pruned.moved.isEmpty() && m_env.playPoofSound)
            m_env.playPoofSound();
        // Only what went leaves: a folder that stayed is still there to be tried again.
        std::erase_if(m_artifacts, [&pruned](const auto& artifact) { return pruned.moved.contains(artifact.id); });
        m_selection.deselect(pruned.moved);
        // The flag falls before the signals, so a handler of either one can already start the next
        // scan or prune.
        m_isPruning = false;
        emit changed();
        emit pruneFinished(pruned.freedBytes);
    });
}

QStringList DevProjectsSweeper::scannedFolders(const platform::HostPaths& paths)
{
    const QString home = paths.homeDirectory();
    const platform::UserFolders userFolders(paths);
    // Gives an empty text when the user's folder is the home itself; otherwise the scan would walk
    // the whole home folder. Both sides are cleaned so that a trailing slash does not hide the
    // match.
    const auto userFolder = [&](platform::UserFolder folder) {
        const QString path = QDir::cleanPath(userFolders.path(folder));
        return path == QDir::cleanPath(home) ? QString() : path;
    };
    const QStringList candidates = {
        paths.home("Developer"),
        paths.home("Projects"),
        userFolder(platform::UserFolder::documents),
        userFolder(platform::UserFolder::desktop),
        paths.home("Workspace"),
        paths.home("WebstormProjects"),
        paths.home("IdeaProjects"),
        paths.home("Sites"),
        paths.home("code"),
        paths.home("src"),
        paths.home("repos"),
        paths.home("git"),
    };
    QStringList folders;
    // Drops the empty texts from above and folders that do not exist, keeping the candidates'
    // order, which also decides the order of equally large artefacts.
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && platform::PathProbe::exists(folder))
            folders << folder;
    }
    return folders;
}

std::vector<DevProjectArtifact> DevProjectsSweeper::scanDeveloperFolders(const platform::HostPaths& paths,
                                                                         const QDateTime& foundAt)
{
    std::vector<DevProjectArtifact> found;
    for (const QString& folder : scannedFolders(paths)) {
        auto inFolder = findArtifactsInTree(folder, 1, maxDepth, foundAt);
        std::move(inFolder.begin(), inFolder.end(), std::back_inserter(found));
    }
    return found;
}

std::vector<DevProjectArtifact> DevProjectsSweeper::findArtifactsInTree(const QString& root, int currentDepth,
                                                                        int maxDepth,
                                                                        const QDateTime& foundAt)
{
    std::vector<DevProjectArtifact> found;
    // The scanned folder itself may be a link the user made; nothing below it is followed.
    collect(DirectoryHandle::open(root, root), currentDepth, maxDepth, foundAt, found);
    return found;
}

// Looks markers up by path for callers that hold no open folder; the scan uses the other overload
// with its directory handle.
std::optional<DevArtifactKind> DevProjectsSweeper::detectArtifactKind(const QString& name,
                                                                      const QString& parent)
{
    return detectArtifactKind(name, [&parent](const QString& marker) {
        return platform::PathProbe::exists(parent + QLatin1Char('/') + marker);
    });
}

// A matching name without its marker does not end the search, and later rules are still tried.
// "target" beside "Cargo.toml" is a Rust artefact; "build" without either Gradle script gives
// none, so the walk enters it as an ordinary folder.
std::optional<DevArtifactKind>
DevProjectsSweeper::detectArtifactKind(const QString& name, const std::function<bool(const QString&)>& hasMarker)
{
    for (const KindRule& rule : kindRules()) {
        if (!rule.names.contains(name))
            continue;
        if (rule.markers.isEmpty())
            return rule.kind;
        for (const QString& marker : rule.markers) {
            if (hasMarker(marker))
                return rule.kind;
        }
    }
    return std::nullopt;
}

std::int64_t DevProjectsSweeper::directorySize(const QString& folder)
{
    return directorySize(platform::NativePath::fromText(folder));
}

// The cap keeps a scan quick at the price of accuracy: a folder with 20000 files is judged by 4001
// of them. The size threshold, the sorting and the totals rest on this figure, whereas the freed
// bytes come from the move itself.
std::int64_t DevProjectsSweeper::directorySize(const platform::NativePath& folder)
{
    // A quick estimate: the logical sizes of the first `measuredFiles` visible entries, a
    // link by its own length; no link is followed.
    platform::FolderSizeOptions options;
    options.includeHidden = false;
    options.links = platform::FolderSizeOptions::Links::ownSize;
    options.fileCap = measuredFiles;
    return platform::FolderSize::measure(folder, options).bytes;
}

} // namespace zelvix
