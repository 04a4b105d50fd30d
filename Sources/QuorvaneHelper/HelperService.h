#pragma once

#include "HelperHost.h"
#include "HelperProtocol.h"
#include "OperationOutcome.h"

namespace zelvix {

/// The daemon's operations, one instance per accepted connection. It keeps no state
/// between messages; every message is answered exactly once, on every path, before the
/// call returns.
class HelperService final : public HelperProtocol
{
public:
    explicit HelperService(const HelperHost& host);

    // The tools as the system names them. Where a Linux counterpart is named below it stands
    // in for an absent one; an absent tool without one answers "not available on this system"
    // (`NotAvailableHere`).
    static inline const QString purgeTool = QStringLiteral("/usr/sbin/purge");
    static inline const QString mdutilTool = QStringLiteral("/usr/bin/mdutil");
    // Linux counterparts: the page cache is dropped through /proc when no purge tool is
    // present; the DNS cache is flushed by the system's one flush (`DnsCacheFlush`).
    static inline const QString dropCachesPath = QStringLiteral("/proc/sys/vm/drop_caches");
    static inline const QString mountTablePath = QStringLiteral("/proc/self/mountinfo");

    void purgeMemory(HelperReply reply) override;
    void reindexVolume(const QString& volumePath, HelperReply reply) override;
    void flushDNSCache(HelperReply reply) override;
    void helperVersion(HelperVersionReply reply) override;
    void quarantineSystemPersistenceFile(const QString& sourcePath, const QString& destinationVaultPath,
                                         HelperReply reply) override;
    void restoreSystemPersistenceFile(const QString& vaultPath, const QString& targetPath,
                                      HelperReply reply) override;
    void removeSystemItem(const QString& path, HelperReply reply) override;
    void setBlockedAddresses(const QString& addresses, HelperReply reply) override;
    void blockHostName(const QString& host, HelperReply reply) override;
    void unblockHostName(const QString& host, HelperReply reply) override;

    OperationOutcome purgeMemory();
    OperationOutcome reindexVolume(const QString& volumePath);
    OperationOutcome flushDNSCache();

private:
    OperationOutcome dropPageCache();

    const HelperHost& m_host;
};

} // namespace zelvix
