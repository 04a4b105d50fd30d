#include "DylibInjectionAuditor.h"

#include "AuditorSupport.h"
#include "GuardPhrase.h"
#include "LoadedLibraryReader.h"
#include "OwnProcesses.h"
#include "PropertyList.h"
#include "RegularFile.h"
#include "SharedLibraryPlaces.h"
#include "SpacesAndTabs.h"
#include "ToolRunner.h"

#include <QDir>
#include <QUrl>
#include <QUuid>
#include <QtEndian>

#include <unistd.h>

namespace zelvix {

namespace {

constexpr qsizetype kMachOHeadBytes = 4096;

QString fileNameOf(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

bool isTemporaryOrHidden(const TemporaryPlaces& places, const QString& path)
{
    if (places.contains(path))
        return true;
    const QString lower = path.toLower();
    return lower.contains(QLatin1String("/downloads/")) || lower.contains(QLatin1String("/users/shared/")) ||
           lower.contains(QLatin1String("/."));
}

const QStringList& privateUserFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Application Support/AddressBook"),
        QStringLiteral("Library/Calendars"),
        QStringLiteral("Pictures"),
        QStringLiteral("Library/Mail"),
        QStringLiteral("Library/Messages"),
        QStringLiteral("Library/Safari"),
        QStringLiteral("Library/Cookies"),
        QStringLiteral("Library/HomeKit"),
        QStringLiteral("Library/IdentityServices"),
        QStringLiteral("Library/Metadata/CoreSpotlight"),
        QStringLiteral("Library/PersonalizationPortrait"),
        QStringLiteral("Library/Suggestions"),
    };
    return folders;
}

} // namespace

DylibInjectionAuditor::Environment DylibInjectionAuditor::Environment::host()
{
    return {platform::HostPaths(), &platform::ToolRunner::system(), AuditorSupport::sharedValidator(),
            &platform::LoadedLibraryReader::system()};
}

const QStringList& DylibInjectionAuditor::watchedVariables()
{
    static const QStringList variables = {
        QStringLiteral("DYLD_INSERT_LIBRARIES"),
        QStringLiteral("__XPC_DYLD_INSERT_LIBRARIES"),
        QStringLiteral("DYLD_LIBRARY_PATH"),
        QStringLiteral("DYLD_FRAMEWORK_PATH"),
    };
    return variables;
}

DylibInjectionAuditor& DylibInjectionAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static DylibInjectionAuditor& auditor = *new DylibInjectionAuditor;
    return auditor;
}

DylibInjectionAuditor::DylibInjectionAuditor() : DylibInjectionAuditor(Environment::host()) {}

DylibInjectionAuditor::DylibInjectionAuditor(Environment environment) : m_environment(std::move(environment))
{
}

DylibAuditResult DylibInjectionAuditor::auditAll() const
{
    DylibAuditResult result;
    const QList<DylibAuditItem> launchItems = auditLaunchItemsEnvironment();
    const QList<DylibAuditItem> appItems = auditAppBundlesEnvironment();
    const LoadedLibraries loaded = auditLoadedDynamicLibraries();
    result.items = launchItems + appItems + loaded.items;
    result.totalLoadedDylibsScanned = launchItems.size() + appItems.size() + loaded.totalScanned;
    result.suspiciousCount = std::count_if(result.items.cbegin(), result.items.cend(),
                                           [](const DylibAuditItem& item) { return item.isSuspicious; });
    return result;
}

QList<DylibAuditItem> DylibInjectionAuditor::auditLaunchItemsEnvironment() const
{
    QList<DylibAuditItem> items;
    const QStringList folders = {QStringLiteral("/Library/LaunchDaemons"),
                                 QStringLiteral("/Library/LaunchAgents"),
                                 m_environment.paths.home(QStringLiteral("Library/LaunchAgents"))};
    for (const QString& folder : folders) {
        const auto entries = AuditorSupport::listVisibleEntries(m_environment.paths, folder);
        if (!entries)
            continue;
        for (const QString& entry : *entries)
            if (AuditorSupport::lowerExtension(entry) == QLatin1String("plist"))
                if (auto found = inspectLaunchPlist(folder + QLatin1Char('/') + entry))
                    items += *found;
    }
    return items;
}

QList<DylibAuditItem> DylibInjectionAuditor::auditAppBundlesEnvironment() const
{
    QList<DylibAuditItem> items;
    const QStringList folders = {QStringLiteral("/Applications"),
                                 m_environment.paths.home(QStringLiteral("Applications"))};
    for (const QString& folder : folders) {
        const auto entries = AuditorSupport::listVisibleEntries(m_environment.paths, folder);
        if (!entries)
            continue;
        for (const QString& entry : *entries)
            if (AuditorSupport::lowerExtension(entry) == QLatin1String("app"))
                if (auto found = inspectAppInfoPlist(
                        folder + QLatin1Char('/') + entry + QLatin1String("/Contents/Info.plist"), entry))
                    items += *found;
    }
    return items;
}

std::optional<QList<DylibAuditItem>> DylibInjectionAuditor::inspectLaunchPlist(const QString& path) const
{
    const QString fileName = fileNameOf(path);
    const auto bytes = AuditorSupport::readWholeFile(m_environment.paths, path);
    const auto plist = bytes ? platform::PropertyList::parseDictionary(*bytes) : std::nullopt;
    if (!plist)
        return std::nullopt;
    const QString label = plist->string(QStringLiteral("Label"))
                              .value_or(fileName.left(fileName.lastIndexOf(QLatin1Char('.'))));
    QList<DylibAuditItem> items = environmentItems(path, "EnvironmentVariables", fileName, label, true);
    if (items.isEmpty())
        return std::nullopt;
    return items;
}

std::optional<QList<DylibAuditItem>> DylibInjectionAuditor::inspectAppInfoPlist(const QString& path,
                                                                                const QString& appName) const
{
    QList<DylibAuditItem> items = environmentItems(path, "LSEnvironment", appName, appName, false);
    if (items.isEmpty())
        return std::nullopt;
    return items;
}

QList<DylibAuditItem> DylibInjectionAuditor::environmentItems(const QString& plistPath,
                                                              const char* dictionaryKey,
                                                              const QString& ownerName,
                                                              const QString& processName,
                                                              bool isLaunchItem) const
{
    QList<DylibAuditItem> items;
    const auto bytes = AuditorSupport::readWholeFile(m_environment.paths, plistPath);
    const auto plist = bytes ? platform::PropertyList::parseDictionary(*bytes) : std::nullopt;
    const auto variables = plist ? plist->dictionary(QString::fromLatin1(dictionaryKey)) : std::nullopt;
    if (!variables)
        return items;
    for (const QString& variable : watchedVariables()) {
        const auto value = variables->string(variable);
        if (!value || platform::SpacesAndTabs::isBlank(*value))
            continue;
        for (const QString& library : value->split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            DylibAuditItem item;
            item.id = QUuid::createUuid();
            item.name = GuardSentence::plain(ownerName + QStringLiteral(" → ") + variable);
            item.dylibPath = library;
            item.processName = processName;
            item.sourceConfigPath = plistPath;
            item.category = isLaunchItem ? DylibThreatCategory::envInsertLaunchItem
                                         : DylibThreatCategory::envInsertAppBundle;
            item.severity = ThreatSeverity::critical;
            item.codeSigning = AuditorSupport::exists(m_environment.paths, library)
                                   ? m_environment.signatureOf(library)
                                   : CodeSigningReport::unsignedDefault();
            item.isSuspicious = true;
            item.details = isLaunchItem
                               ? GuardSentence::of(GuardPhraseKind::reasonLaunchItemLibraryInjection,
                                                   {ownerName, variable, library})
                               : GuardSentence::of(GuardPhraseKind::reasonAppEnvironmentLibrary,
                                                   {ownerName, variable, library});
            items.append(item);
        }
    }
    return items;
}

bool DylibInjectionAuditor::isSystemLibrary(const QString& path)
{
    for (const char* prefix : {"/System/Library/", "/usr/lib/", "/System/Cryptexes/", "/System/iOSSupport/"})
        if (path.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

QStringList DylibInjectionAuditor::parseOpenFilesFieldOutput(const QString& text)
{
    QStringList paths;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('n')) && line.size() > 2)
            paths.append(line.mid(1));
    return paths;
}

namespace {

bool isMacLibraryPath(const QString& path)
{
    return path.endsWith(QLatin1String(".dylib")) || path.contains(QLatin1String(".framework/")) ||
           path.endsWith(QLatin1String(".bundle"));
}

bool isDevicePath(const QString& path)
{
    // Shared memory is a temporary folder, where a library has no business either.
    return path == QLatin1String("/") || path == QLatin1String("/dev/null") ||
           (path.startsWith(QLatin1String("/dev/")) && !path.startsWith(QLatin1String("/dev/shm/")));
}

} // namespace

DylibInjectionAuditor::LibraryQuery DylibInjectionAuditor::queryLoadedDylibPaths() const
{
    QStringList prefixes;
    for (const QString& folder : privateUserFolders())
        prefixes.append(m_environment.paths.homeDirectory() + QLatin1Char('/') + folder);
    const auto isPrivate = [&](const QString& path) {
        return std::any_of(prefixes.cbegin(), prefixes.cend(),
                           [&](const QString& p) { return path.startsWith(p); });
    };

    LibraryQuery query;
    if (m_environment.libraries) {
        if (const auto snapshot = m_environment.libraries->processLibraries())
            return queryProcessLibraries(*snapshot, isPrivate);
    }
    QStringList candidates;
    if (m_environment.libraries) {
        candidates = m_environment.libraries->loadedFilePaths();
    } else {
        const auto text =
            AuditorSupport::toolOutput(*m_environment.runner, openFilesTool,
                                       {QStringLiteral("-d"), QStringLiteral("txt"), QStringLiteral("-Fn")});
        if (!text)
            return query;
        candidates = parseOpenFilesFieldOutput(*text);
    }
    for (const QString& path : candidates) {
        if (isDevicePath(path) || path.startsWith(QLatin1String("/dev/")) || isPrivate(path))
            continue;
        if (isMacLibraryPath(path))
            query.judged.insert(path);
    }
    query.lookedAt = query.judged.size();
    return query;
}

DylibInjectionAuditor::LibraryQuery
DylibInjectionAuditor::queryProcessLibraries(const platform::ProcessLibrariesSnapshot& snapshot,
                                             const std::function<bool(const QString&)>& isPrivate) const
{
    LibraryQuery query;
    query.unreadableProcesses = snapshot.unreadableProcesses;
    const SharedLibraryPlaces places(m_environment.paths);
    QSet<QString> lookedAt;
    // What /etc/ld.so.preload names goes into every program started from now on, mapped
    // by a process we may read or not.
    for (const QString& preloaded : places.preloadedLibraries()) {
        if (!preloaded.startsWith(QLatin1Char('/')))
            continue;
        const QString path = QDir::cleanPath(preloaded);
        lookedAt.insert(path);
        query.judged.insert(path);
    }
    // This application's own processes load what it was built with: never its own finding.
    QString ownProgram;
    for (const platform::ProcessLibraries& process : snapshot.processes)
        if (process.pid == qint32(::getpid()) && process.executable)
            ownProgram = process.executable->path;
    const OwnProcesses own(ownProgram);
    for (const platform::ProcessLibraries& process : snapshot.processes) {
        const bool isOwn =
            own.contains(process.pid, process.executable ? process.executable->path : QString());
        const QStringList requested = places.preloadedLibraries() + SharedLibraryPlaces::requestedBy(process);
        for (const QString& path : process.mappedFiles) {
            if (isDevicePath(path) || isPrivate(path))
                continue;
            const bool macLibrary = isMacLibraryPath(path);
            if (!macLibrary && !SharedLibraryPlaces::isSharedLibraryName(path))
                continue;
            lookedAt.insert(path);
            const bool forced = std::any_of(requested.cbegin(), requested.cend(), [&](const QString& r) {
                return SharedLibraryPlaces::names(r, path);
            });
            // Forced into us, a library is injection all the same.
            if (forced || (!isOwn && (macLibrary || !places.isExpectedPlace(path, process))))
                query.judged.insert(path);
        }
    }
    query.lookedAt = lookedAt.size();
    return query;
}

DylibInjectionAuditor::LoadedLibraries DylibInjectionAuditor::auditLoadedDynamicLibraries() const
{
    LoadedLibraries result;
    const LibraryQuery query = queryLoadedDylibPaths();
    result.totalScanned = query.lookedAt;
    result.unreadableProcesses = query.unreadableProcesses;
    for (const QString& path : query.judged) {
        if (!AuditorSupport::exists(m_environment.paths, path) || isSystemLibrary(path))
            continue;
        const CodeSigningReport report = m_environment.signatureOf(path);
        const QString fileName = fileNameOf(path);
        DylibAuditItem item;
        item.id = QUuid::createUuid();
        item.dylibPath = path;
        item.codeSigning = report;
        item.isSuspicious = true;
        if (isTemporaryOrHidden(m_environment.temporaryPlaces, path)) {
            item.category = DylibThreatCategory::loadedFromTemporaryDir;
            item.severity = ThreatSeverity::high;
            item.name = GuardSentence::of(GuardPhraseKind::nameLibraryFromTemporaryFolder, {fileName});
            item.details = GuardSentence::of(GuardPhraseKind::reasonLibraryFromTemporaryFolder, {path});
        } else if (CodeSignStatuses::isTrusted(report.status) || report.status == CodeSignStatus::selfSigned) {
            // A self-signed library is signed, so never "an unsigned library": on this system
            // that is a library of a package installed from a local file.
            continue;
        } else if (inspectMachOForReexportProxy(path)) {
            item.category = DylibThreatCategory::reexportProxy;
            item.severity = ThreatSeverity::critical;
            item.name = GuardSentence::plain(QStringLiteral("Proxy Dylib (LC_REEXPORT): ") + fileName);
            item.details = GuardSentence::of(GuardPhraseKind::reasonLibraryReexportProxy, {path});
        } else {
            item.category = DylibThreatCategory::loadedUnsignedDylib;
            item.severity = ThreatSeverity::medium;
            item.name = GuardSentence::of(GuardPhraseKind::nameUnsignedLibrary, {fileName});
            item.details = GuardSentence::of(GuardPhraseKind::reasonLibraryUntrusted, {path});
        }
        result.items.append(item);
    }
    return result;
}

bool DylibInjectionAuditor::inspectMachOForReexportProxy(const QString& path) const
{
    try {
        platform::RegularFile file = platform::RegularFile::open(m_environment.paths.map(path));
        return isReexportProxy(file.readUpTo(kMachOHeadBytes));
    } catch (const std::exception&) {
        return false;
    }
}

bool DylibInjectionAuditor::isReexportProxy(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(kMachOHeadBytes);
    if (head.size() < 32)
        return false;
    const auto* data = reinterpret_cast<const uchar*>(head.constData());
    const quint32 magic = qFromLittleEndian<quint32>(data);
    qsizetype headerSize = 0;
    bool swapped = false;
    switch (magic) {
    case 0xFEEDFACEu:
        headerSize = 28;
        break;
    case 0xFEEDFACFu:
        headerSize = 32;
        break;
    case 0xCEFAEDFEu:
        headerSize = 28;
        swapped = true;
        break;
    case 0xCFFAEDFEu:
        headerSize = 32;
        swapped = true;
        break;
    default:
        return false;
    }
    const auto field = [&](qsizetype offset) {
        const quint32 value = qFromLittleEndian<quint32>(data + offset);
        return swapped ? qbswap(value) : value;
    };
    const quint32 commandCount = field(16);
    const quint64 commandsSize = field(20);
    const qsizetype limit =
        qsizetype(std::min<quint64>(quint64(headerSize) + commandsSize, quint64(head.size())));
    qsizetype offset = headerSize;
    for (quint32 i = 0; i < commandCount; ++i) {
        if (offset + 8 > limit)
            return false;
        const quint32 type = field(offset);
        const quint32 size = field(offset + 4);
        if ((type | 0x80000000u) == 0x8000001Fu)
            return true;
        if (size < 8)
            return false;
        offset += size;
    }
    return false;
}

} // namespace zelvix
