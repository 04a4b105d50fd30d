/*
 * Scans a fixed table of audio content folders and removes one of them on request. The scan turns
 * each table row into a path on this host, drops missing and small folders, and records the state
 * of the rest in each item's `listed`. A removal takes such an item back, checks its path against
 * the home folder or the allowed system roots, and hands the recorded state to the Trash. Only a
 * system library the Trash did not take goes on to the administrator removal.
 */
#include "sweepers/SoundLibrarySweeper.h"

#include "helperlink/PrivilegedOperations.h"
#include "PrivilegedRemovalPlaces.h"
#include "sweepers/SweeperFiles.h"
#include "texts/Text.h"

#include "DirectoryHandle.h"
#include "PathProbe.h"
#include "TrashService.h"

#include <QDir>

#include <algorithm>

namespace zelvix {
namespace {

struct LibraryRow
{
    // Kept as a key and turned into text by each scan, not when the table is built.
    LocalizedKey name;
    /// Absolute: a system folder; relative: below the home folder.
    const char* path;
    LocalizedKey description;
};

// Built on every scan in this order, which also orders libraries of equal size.
const LibraryRow libraryTable[] = {
    {"soundLibrarySystemLoops"_key, "/Library/Audio/Apple Loops", "soundLibrarySystemLoopsAbout"_key},
    {"soundLibraryUserLoops"_key, "Library/Audio/Apple Loops", "soundLibraryUserLoopsAbout"_key},
    {"soundLibraryInstruments"_key, "/Library/Application Support/GarageBand/Instrument Library",
     "soundLibraryInstrumentsAbout"_key},
    {"soundLibraryLessons"_key, "/Library/Application Support/GarageBand/Learn to Play",
     "soundLibraryLessonsAbout"_key},
    {"soundLibraryLogic"_key, "/Library/Application Support/Logic", "soundLibraryLogicAbout"_key},
    {"soundLibraryMainStage"_key, "/Library/Application Support/MainStage",
     "soundLibraryMainStageAbout"_key},
    {"soundLibraryTemplates"_key, "Library/Application Support/GarageBand",
     "soundLibraryTemplatesAbout"_key},
    {"soundLibraryWorkingCopies"_key, "/Library/Application Support/GarageBand/Working Copies",
     "soundLibraryWorkingCopiesAbout"_key},
};

} // namespace

SoundLibrarySweeper::Environment SoundLibrarySweeper::Environment::host()
{
    Environment env;
    env.trash = &platform::TrashService::system();
    env.privileged = &PrivilegedOperations::system();
    return env;
}

SoundLibrarySweeper::SoundLibrarySweeper(Environment environment) : m_env(std::move(environment)) {}

const QStringList& SoundLibrarySweeper::allowedPrefixes()
{
    return PrivilegedRemovalPlaces::folders();
}

std::int64_t SoundLibrarySweeper::calculateSize(const QString& path) const
{
    return SweeperFiles::visibleSize(path, QString());
}

std::vector<SoundLibraryItem> SoundLibrarySweeper::scanSoundLibraries() const
{
    std::vector<SoundLibraryItem> found;
    for (const LibraryRow& row : libraryTable) {
        const QString path = QString::fromUtf8(row.path);
        // The leading slash decides: "/Library/Audio/Apple Loops" goes through the system root,
        // while "Library/Audio/Apple Loops" is joined to the home folder, so dropping a slash in
        // the table names another library.
        const QString url =
            path.startsWith(QLatin1Char('/')) ? m_env.paths.map(path) : m_env.paths.home(path);
        if (!platform::PathProbe::exists(url))
            continue;
        const std::int64_t size = calculateSize(url);
        // The limit itself is excluded: 1,000,000 bytes is dropped, 1,000,001 is listed.
        if (size <= minimumBytes)
            continue;
        // A library whose state cannot be recorded is left out, since a removal would have nothing
        // to compare it with.
        const auto listed = platform::RemovalCandidate::listed(platform::NativePath::fromText(url));
        if (!listed)
            continue;
        found.push_back(
            {url, t(row.name), url, size, t(row.description), false, *listed});
    }
    std::stable_sort(found.begin(), found.end(), [](const SoundLibraryItem& a, const SoundLibraryItem& b) {
        return a.sizeBytes > b.sizeBytes;
    });
    return found;
}

SoundLibrarySweeper::Removal SoundLibrarySweeper::removeAsAdministrator(const SoundLibraryItem& item,
                                                                     const QString& path) const
{
    if (!m_env.privileged)
        return {SoundLibraryError::trashRefused(path)};
    // The helper removes only the library as listed: what it took is what the library held
    // just before, and it walks there again by handles from the root, so a folder swapped for
    // a link since this check sends the removal nowhere else.
    const auto now = platform::DirectoryHandle::describe(item.listed.nativePath);
    if (!now || !item.listed.isUnchanged(*now))
        return {SoundLibraryError::trashRefused(path)};
    // Measured before the call, because after a removal there is nothing left to measure.
    const std::int64_t bytes = platform::RemovalCandidate::measure(*now);
    const QString root = QDir::cleanPath(m_env.paths.systemRoot());
    // The helper takes logical paths, so the system root is cut off the front: with root
    // "/mnt/mac", "/mnt/mac/Library/Audio/Apple Loops" becomes "/Library/Audio/Apple Loops". A
    // root of "/" is left alone, as cutting one character would lose the leading slash.
    const QString logical = root == QLatin1String("/") ? path : path.mid(root.size());
    const PrivilegedOperations::Outcome outcome =
        m_env.privileged->perform(HelperProtocol::Method::removeSystemItem, {logical});
    switch (outcome.status) {
    case PrivilegedOperations::Outcome::Status::done:
        // Only what is really gone counts as freed.
        return {std::nullopt, platform::PathProbe::exists(path) ? 0 : bytes};
    case PrivilegedOperations::Outcome::Status::cancelled:
        return {SoundLibraryError::notAuthorized(t("errorAuthCancelled"_key))};
    case PrivilegedOperations::Outcome::Status::failed:
    case PrivilegedOperations::Outcome::Status::notAuthorized:
        break;
    }
    // The helper's own text is passed on; without one, `notAuthorized` puts in the general
    // wording.
    return {SoundLibraryError::notAuthorized(outcome.text.value_or(QString()))};
}

// `anchor` is the folder below which the caller has already checked the path for links: the home
// folder for a user library, the system root for the others.
SoundLibrarySweeper::Removal SoundLibrarySweeper::moveToTrash(const SoundLibraryItem& item, const QString& path,
                                                              const QString& anchor) const
{
    if (!m_env.trash || item.listed.nativePath.isEmpty())
        return {SoundLibraryError::trashRefused(path)};
    const platform::RemovalResult moved = m_env.trash->moveIfUnchanged(item.listed, anchor);
    if (!moved.removed)
        return {SoundLibraryError::trashRefused(path)};
    // The bytes come from the Trash's result, not from the size the scan measured.
    return {std::nullopt, moved.removedBytes};
}

SoundLibrarySweeper::Removal SoundLibrarySweeper::removeLibrary(const SoundLibraryItem& item) const
{
    const QString path = QDir::cleanPath(item.url);
    const QString home = QDir::cleanPath(m_env.paths.homeDirectory());

    // The listed state is what was found at this path: a record naming another place acts on nothing.
    const bool listedHere = QDir::cleanPath(item.listed.nativePath.displayText()) == path &&
                            item.listed.nativePath.isExactText();

    // The home folder itself is never a library: only what lies below it goes.
    if (path != home && SweeperFiles::isWithin(path, home)) {
        // A path below the home folder is settled in this block, so a user library never reaches
        // the administrator removal.
        if (SweeperFiles::hasLinkBelow(path, home))
            return {SoundLibraryError::outsideAllowedPlaces()};
        return listedHere ? moveToTrash(item, path, home) : Removal{SoundLibraryError::trashRefused(path)};
    }
    const bool allowed =
        std::any_of(allowedPrefixes().begin(), allowedPrefixes().end(), [&](const QString& prefix) {
            // The prefixes are logical paths, so each is mapped to this host before it is
            // compared.
            return SweeperFiles::isWithin(path, m_env.paths.map(prefix));
        });
    if (!allowed || SweeperFiles::hasLinkBelow(path, m_env.paths.systemRoot()))
        return {SoundLibraryError::outsideAllowedPlaces()};
    if (!listedHere)
        return {SoundLibraryError::trashRefused(path)};
    const Removal moved = moveToTrash(item, path, m_env.paths.systemRoot());
    // Any Trash error leads here, also that of a library changed since the scan;
    // `removeAsAdministrator` compares the state again and refuses that one.
    return moved.error ? removeAsAdministrator(item, path) : moved;
}

} // namespace zelvix
