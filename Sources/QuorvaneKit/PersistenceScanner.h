#pragma once

#include "CodeSignValidator.h"
#include "HostPaths.h"
#include "PersistenceScanItem.h"
#include "TemporaryPlaces.h"
#include "ToolRunner.h"

#include <QFuture>
#include <QList>

#include <cstdint>

namespace zelvix {

/// Lists every place on the machine from which code can start itself (launchd jobs, cron,
/// periodic and start-up scripts, shell files, hooks, injected libraries, embedded login
/// items, system, kernel and application extensions, plug-in folders): 24 locations, then
/// every place of this system's `StartupCatalogue`, read afresh on every call. Each item
/// carries the digest of what it runs, which trusting it keeps.
///
/// Paths stay logical in every item (the locations' folders as written, home ones under the
/// host's home folder); files are read and tools started through the `HostPaths` mapping.
/// Holds no state of its own: any number of scans may run at once on any threads. The
/// runner and validator are kept by reference and must outlive the scanner.
class PersistenceScanner
{
public:
    /// The largest launchd job property list that is parsed (5 MiB).
    static constexpr std::int64_t maxPlistSizeBytes = 5242880;

    /// The process-wide scanner on the real host, the system tool runner and the shared
    /// code-signature validator.
    static const PersistenceScanner& shared();

    /// A scanner like `shared()` (the smart-care scan makes its own).
    PersistenceScanner();
    PersistenceScanner(platform::HostPaths hostPaths, platform::ToolRunner& runner,
                       CodeSignValidator& codeSignValidator,
                       TemporaryPlaces temporaryPlaces = TemporaryPlaces::standard());

    CodeSignValidator& codeSignValidator() const { return m_validator; }
    const platform::HostPaths& hostPaths() const { return m_paths; }
    platform::ToolRunner& toolRunner() const { return m_runner; }
    /// Where a program an entry starts counts as dropped in a temporary folder.
    const TemporaryPlaces& temporaryPlaces() const { return m_temporaryPlaces; }

    /// All entries of every location, suspicious first, then by name (the process
    /// locale's case-insensitive order, ties kept in location order). One pass on Qt's
    /// global thread pool; never fails. The scanner must outlive the future.
    QFuture<QList<PersistenceScanItem>> scanAll() const;
    /// The same pass on the calling thread, for callers already on a worker.
    QList<PersistenceScanItem> scanAllSynchronously() const;

    /// The entries declared by the file at the logical `path` of a start-up catalogue place, read
    /// by that place's own rules (the live watch's judge of a file it reports); empty for a file
    /// of no place.
    QList<PersistenceScanItem> entriesOf(const QString& path) const;

    /// Whether `id` names a cron line by its place in its table (the table's path, ":" and a
    /// line number), as entries were once named. Such an id says nothing about which line
    /// is meant now, so nothing may be trusted by it.
    static bool isPositionalCronId(const QString& id);

private:
    platform::HostPaths m_paths;
    platform::ToolRunner& m_runner;
    CodeSignValidator& m_validator;
    TemporaryPlaces m_temporaryPlaces;
};

} // namespace zelvix
