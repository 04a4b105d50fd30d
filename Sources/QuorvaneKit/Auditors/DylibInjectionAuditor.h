#pragma once

#include "AuditorSupport.h"

#include "DylibAuditResult.h"
#include "HostPaths.h"
#include "PropertyListValue.h"
#include "TemporaryPlaces.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelvix {

namespace platform {
class LoadedLibraryReader;
struct ProcessLibrariesSnapshot;
class ToolRunner;
} // namespace platform

/// Finds dynamic-loader injection: loader variables in launchd job files and in
/// applications' `LSEnvironment`, and libraries running processes have loaded from
/// temporary or hidden places, without a trusted signature, or acting as re-export
/// proxies. Reports only; changes nothing. No state of its own; any thread.
class DylibInjectionAuditor
{
public:
    /// What the auditor reads through; the pointed-to objects must outlive it.
    struct Environment
    {
        platform::HostPaths paths;
        platform::ToolRunner* runner = nullptr;
        /// The signature verdict of a file (normally the shared validator).
        SignatureLookup signatureOf;
        /// The loaded files; none means the open-files tool's field listing.
        platform::LoadedLibraryReader* libraries = nullptr;
        /// Where a loaded library counts as dropped in a temporary folder.
        TemporaryPlaces temporaryPlaces = TemporaryPlaces::standard();

        /// This host: the kernel's mappings of every readable process, the shared validator.
        static Environment host();
    };

    static inline const QString openFilesTool = QStringLiteral("/usr/sbin/lsof");
    /// The loader variables that count as injection, in the order they are examined.
    static const QStringList& watchedVariables();

    static DylibInjectionAuditor& shared();

    DylibInjectionAuditor();
    explicit DylibInjectionAuditor(Environment environment);

    DylibAuditResult auditAll() const;
    QList<DylibAuditItem> auditLaunchItemsEnvironment() const;
    QList<DylibAuditItem> auditAppBundlesEnvironment() const;

    struct LoadedLibraries
    {
        QList<DylibAuditItem> items;
        /// The distinct libraries looked at, judged or not.
        qint64 totalScanned = 0;
        /// Processes whose libraries this user may not read: not examined.
        int unreadableProcesses = 0;
    };
    LoadedLibraries auditLoadedDynamicLibraries() const;

    /// The items one job file (logical path) yields; absent when none.
    std::optional<QList<DylibAuditItem>> inspectLaunchPlist(const QString& path) const;
    /// The items one bundle's "Contents/Info.plist" yields; absent when none.
    std::optional<QList<DylibAuditItem>> inspectAppInfoPlist(const QString& path,
                                                             const QString& appName) const;

    static bool isSystemLibrary(const QString& path);
    /// Whether the thin Mach-O file's load commands, within its first 4,096 bytes, include
    /// a re-export of another library.
    bool inspectMachOForReexportProxy(const QString& path) const;
    /// The same test on bytes already read (at most the first 4,096 are looked at).
    static bool isReexportProxy(const QByteArray& head);

    /// The paths the open-files tool's field output names ("n" lines), before any filter.
    static QStringList parseOpenFilesFieldOutput(const QString& text);

private:
    struct LibraryQuery
    {
        /// The libraries the rules judge.
        QSet<QString> judged;
        qint64 lookedAt = 0;
        int unreadableProcesses = 0;
    };
    LibraryQuery queryLoadedDylibPaths() const;
    /// On a system that keeps per-process mappings: every shared library is looked at;
    /// those forced in through the loader, or lying outside where the process is expected
    /// to load from (see `SharedLibraryPlaces`), are judged.
    LibraryQuery queryProcessLibraries(const platform::ProcessLibrariesSnapshot& snapshot,
                                       const std::function<bool(const QString&)>& isPrivate) const;
    QList<DylibAuditItem> environmentItems(const QString& plistPath, const char* dictionaryKey,
                                           const QString& ownerName, const QString& processName,
                                           bool isLaunchItem) const;

    Environment m_environment;
};

} // namespace zelvix
