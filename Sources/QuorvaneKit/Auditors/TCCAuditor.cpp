#include "TCCAuditor.h"

#include "GuardPhrase.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>

namespace zelvix {

namespace {

bool isRefusal(int openResult)
{
    return openResult == SQLITE_PERM || openResult == SQLITE_CANTOPEN || openResult == SQLITE_AUTH;
}

QString identity(const TCCPermissionEntry& entry)
{
    return TCCPermissionCategories::rawValue(entry.service) + QLatin1Char(':') + entry.clientIdentifier;
}

/// Per-user rows first; a later duplicate replaces the kept one only when it alone is suspicious.
QList<TCCPermissionEntry> deduplicated(const QList<TCCPermissionEntry>& combined)
{
    QList<TCCPermissionEntry> kept;
    QHash<QString, qsizetype> positions;
    for (const TCCPermissionEntry& entry : combined) {
        const QString key = identity(entry);
        const auto found = positions.constFind(key);
        if (found == positions.constEnd()) {
            positions.insert(key, kept.size());
            kept.append(entry);
        } else if (entry.isSuspicious && !kept[*found].isSuspicious) {
            kept[*found] = entry;
        }
    }
    return kept;
}

} // namespace

TCCAuditor& TCCAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static TCCAuditor& instance = *new TCCAuditor;
    return instance;
}

TCCAuditor::TCCAuditor() : TCCAuditor(platform::HostPaths::real(), AuditorSupport::sharedValidator()) {}

TCCAuditor::TCCAuditor(platform::HostPaths paths, SignatureLookup signatures, TemporaryPlaces temporaryPlaces)
    : m_paths(std::move(paths)), m_signatures(std::move(signatures)),
      m_temporaryPlaces(std::move(temporaryPlaces)), m_locator(m_paths)
{
}

TCCAuditResult TCCAuditor::auditPermissions() const
{
    TCCAuditResult result;
    QList<TCCPermissionEntry> combined;
    bool refused = false;
    const QString databases[] = {m_paths.home(userDatabase), m_paths.map(systemDatabase)};
    bool* found[] = {&result.userDatabaseFound, &result.systemDatabaseFound};
    for (int i = 0; i < 2; ++i) {
        *found[i] = QFileInfo::exists(databases[i]);
        if (!*found[i])
            continue;
        DBReadResult read = readTCCDatabase(databases[i]);
        combined.append(read.entries);
        refused = refused || read.refused;
    }
    result.entries = deduplicated(combined);
    // One program's grants in service order, then the stable suspicious-first, name order.
    std::stable_sort(
        result.entries.begin(), result.entries.end(),
        [](const TCCPermissionEntry& a, const TCCPermissionEntry& b) { return a.service < b.service; });
    AuditorSupport::sortSuspiciousFirst(
        result.entries, [](const TCCPermissionEntry& e) { return e.isSuspicious; },
        [](const TCCPermissionEntry& e) { return e.clientIdentifier; });
    result.needsFullDiskAccess = refused && combined.isEmpty();
    return result;
}

TCCAuditor::DBReadResult TCCAuditor::readTCCDatabase(const QString& file) const
{
    DBReadResult read;
    sqlite3* database = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &database, SQLITE_OPEN_READONLY, nullptr);
    if (opened != SQLITE_OK) {
        sqlite3_close(database);
        read.refused = isRefusal(opened);
        return read;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT service, client, client_type, auth_value FROM access;", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        sqlite3_close(database);
        return read;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto service = AuditorSupport::columnText(statement, 0);
        const auto client = AuditorSupport::columnText(statement, 1);
        if (!service || !client)
            continue;
        const qint64 clientType = sqlite3_column_int64(statement, 2);
        const qint64 authValue = sqlite3_column_int64(statement, 3);
        const auto category = TCCPermissionCategories::fromRawValue(*service);
        if (!category || authValue != 2)
            continue;
        ClientTrust trust = evaluateClientTrust(*client, clientType, *category);
        TCCPermissionEntry entry;
        entry.id = QUuid::createUuid();
        entry.service = *category;
        entry.clientIdentifier = *client;
        entry.clientType = clientType;
        entry.isAllowed = true;
        entry.codeSigning = std::move(trust.report);
        entry.isSuspicious = trust.isSuspicious;
        entry.suspiciousReason = std::move(trust.reason);
        read.entries.append(std::move(entry));
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return read;
}

TCCAuditor::ClientTrust TCCAuditor::evaluateClientTrust(const QString& client, qint64 /*clientType*/,
                                                        TCCPermissionCategory service) const
{
    using enum TCCPermissionCategory;
    const QString name = TCCPermissionCategories::displayName(service);
    std::optional<QString> location;
    if (client.startsWith(QLatin1Char('/')))
        location = client;
    else
        location = m_locator.applicationPath(client);

    ClientTrust trust;
    if (!location || !AuditorSupport::exists(m_paths, *location)) {
        trust.report = CodeSigningReport::unsignedDefault();
        if (service == camera || service == microphone || service == inputMonitoring) {
            trust.isSuspicious = true;
            trust.reason = GuardSentence::of(GuardPhraseKind::reasonGrantOrphaned, {name, client});
        }
        return trust;
    }

    trust.report = m_signatures(*location);
    if (!CodeSignStatuses::isTrusted(trust.report.status)) {
        if (service == camera || service == microphone || service == screenCapture ||
            service == inputMonitoring) {
            trust.isSuspicious = true;
            trust.reason = GuardSentence::of(GuardPhraseKind::reasonGrantUntrustedApp, {name});
        } else if (service == accessibility || service == fullDiskAccess) {
            trust.isSuspicious = true;
            trust.reason = GuardSentence::of(GuardPhraseKind::reasonGrantHighUntrusted, {name});
        }
    }
    if (m_temporaryPlaces.contains(*location)) {
        trust.isSuspicious = true;
        trust.reason = GuardSentence::of(GuardPhraseKind::reasonGrantTemporaryFolder, {name});
    }
    return trust;
}

} // namespace zelvix
